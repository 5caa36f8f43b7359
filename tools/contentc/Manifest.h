// What the last build made: for every step, the digest of everything it read and the files it
// wrote (relative to the output folder). Kept in <out>/.contentc-manifest.json; a step whose
// digest is unchanged and whose outputs are all still there is not run again.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace brindle {

class Manifest {
public:
    struct Entry {
        std::string key;                  // SHA-256 over the step's inputs
        std::vector<std::string> outputs; // relative to the output folder
    };

    static constexpr const char* kFileName = ".contentc-manifest.json";

    // Reads the manifest of an output folder; a missing or unreadable file gives an empty one.
    static Manifest Load(const std::filesystem::path& outFolder);
    bool Save(const std::filesystem::path& outFolder) const;

    const Entry* Find(const std::string& step) const;
    void Set(const std::string& step, Entry entry) { m_steps[step] = std::move(entry); }
    void Erase(const std::string& step) { m_steps.erase(step); }

private:
    std::map<std::string, Entry> m_steps;
};

} // namespace brindle
