// Plain file and folder operations for the web image cache: whether a path exists, create,
// delete (false when there was nothing), copy, last write time, whole texts and bytes.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace brindle {

class FileOps {
public:
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    static bool Copy(const std::string& from, const std::string& to);
    // Unix seconds (UTC) of the last write; none when missing.
    static std::optional<int64_t> LastWriteTime(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path) { return ReadAllBytes(path); }
    static bool WriteAllText(const std::string& path, const std::string& text) { return WriteAllBytes(path, text); }
    static std::optional<std::string> ReadAllBytes(const std::string& path);
    // Through a temporary file and a rename: the file is wholly old or wholly new.
    static bool WriteAllBytes(const std::string& path, const std::string& bytes);
};

class DirectoryOps {
public:
    static bool Exists(const std::string& path);
    static bool Create(const std::string& path);
    // False when missing; else deletes (with everything inside when `recursive`) and answers true.
    static bool Delete(const std::string& path, bool recursive = false);
};

} // namespace brindle
