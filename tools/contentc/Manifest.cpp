/*
 * Turns the step records into a JSON document and back, treating a document it cannot use as an
 * empty manifest, so that the steps simply have no record.
 */
#include "Manifest.h"

#include "engine/io/FileIo.h"

#include <nlohmann/json.hpp>

namespace brindle {

namespace {
// Load drops a manifest with another number, so raise this when the layout changes.
constexpr int kVersion = 1;
}

Manifest Manifest::Load(const std::filesystem::path& outFolder) {
    Manifest manifest;
    const std::optional<std::string> text = FileIo::Read((outFolder / kFileName).string());
    if (!text) return manifest;
    // With exceptions off, broken JSON gives a discarded value, which fails the is_object test
    // below.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || doc.value("version", 0) != kVersion || !doc.contains("steps") || !doc["steps"].is_object())
        return manifest;
    for (const auto& [name, step] : doc["steps"].items()) {
        // One malformed step is skipped without losing the others.
        if (!step.is_object() || !step.contains("key") || !step["key"].is_string()) continue;
        Entry entry;
        entry.key = step["key"].get<std::string>();
        if (step.contains("outputs") && step["outputs"].is_array())
            for (const auto& output : step["outputs"])
                if (output.is_string()) entry.outputs.push_back(output.get<std::string>());
        manifest.m_steps[name] = std::move(entry);
    }
    return manifest;
}

bool Manifest::Save(const std::filesystem::path& outFolder) const {
    // Set to an object explicitly so that an empty manifest saves "steps" as {}, which Load
    // requires, and not as null.
    nlohmann::json steps = nlohmann::json::object();
    for (const auto& [name, entry] : m_steps) steps[name] = {{"key", entry.key}, {"outputs", entry.outputs}};
    const nlohmann::json doc = {{"version", kVersion}, {"steps", steps}};
    return FileIo::WriteAtomic((outFolder / kFileName).string(), doc.dump(2) + "\n", 0644);
}

// The pointer leads into the map and is dead once the step is erased or the manifest destroyed.
const Manifest::Entry* Manifest::Find(const std::string& step) const {
    auto it = m_steps.find(step);
    return it == m_steps.end() ? nullptr : &it->second;
}

} // namespace brindle
