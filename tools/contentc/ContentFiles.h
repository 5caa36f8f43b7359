// Finding content: the feature folders under content/ and the files of one kind inside them,
// always in path order so that every run sees them the same way.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace brindle::ContentFiles {

// The folders directly under the content root, sorted.
std::vector<std::filesystem::path> Features(const std::filesystem::path& contentRoot);
// Files below `folder` (recursively) whose extension (lower case, with the dot) is one of
// `extensions`; all files when the list is empty. Sorted; nothing when the folder is missing.
std::vector<std::filesystem::path> Find(const std::filesystem::path& folder,
                                        std::initializer_list<std::string_view> extensions = {},
                                        bool recursive = true);
// The lower-case extension with its dot.
std::string Extension(const std::filesystem::path& file);

} // namespace brindle::ContentFiles
