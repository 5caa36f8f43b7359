/*
 * Lists feature folders and content files in sorted order. Directory iteration promises no order,
 * so each list is sorted before it is returned; callers that let the first of two duplicates win
 * depend on that. Names starting with a dot are left out.
 */
#include "ContentFiles.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace brindle::ContentFiles {

namespace fs = std::filesystem;

std::vector<fs::path> Features(const fs::path& contentRoot) {
    std::vector<fs::path> features;
    std::error_code ec;
    // A missing root sets the error code and gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(contentRoot, ec))
        if (entry.is_directory(ec) && entry.path().filename().string()[0] != '.') features.push_back(entry.path());
    std::sort(features.begin(), features.end());
    return features;
}

std::string Extension(const fs::path& file) {
    std::string ext = file.extension().string();
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes outside ASCII can be.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::vector<fs::path> Find(const fs::path& folder, std::initializer_list<std::string_view> extensions, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    auto consider = [&](const fs::directory_entry& entry) {
        if (!entry.is_regular_file(ec) || entry.path().filename().string()[0] == '.') return;
        const std::string ext = Extension(entry.path());
        // Only the file's extension is lowered, so "A.PNG" matches ".png" but an entry ".PNG" in
        // the list would match nothing.
        if (extensions.size() == 0 || std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            files.push_back(entry.path());
    };
    if (recursive)
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) consider(entry);
    else
        for (const auto& entry : fs::directory_iterator(folder, ec)) consider(entry);
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace brindle::ContentFiles
