// The pack builder: turns a compiled content folder into content packs. It writes the read-only
// store the game ships (packs, the read-only list, the compressed remote list under its hashed
// name, "Version.json") and one folder per version for the content server (the compressed list
// and packs under their hashed names, and the version record).
//
// Packs: one per bundle name of the asset table, then one per top folder for everything loaded
// by path; "Chapters/<N>/" is chapter N's own pack ("chapterNN"), and so is every file the chapter
// map gives to chapter N, under its own path, so a build can leave a chapter's story and task files
// to the download. Tables and the asset table are binary packs. The same input always gives the
// same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::packc {

struct Options {
    std::filesystem::path content;        // the compiled content folder
    std::filesystem::path store;          // the read-only store written (empty: none)
    std::filesystem::path server;         // the server's folder; the version goes in server/<version>
    int32_t version = 1;                  // InternalResourceVersion
    std::string gameVersion = "0.1.0";    // LatestGameVersion
    int32_t internalGameVersion = 1;
    int32_t shippedChapters = -1;         // chapters whose packs the store keeps; -1: all
    std::map<std::string, int32_t> chapterOf;   // content path -> the chapter whose pack holds it
};

struct Result {
    std::vector<std::string> errors;
    std::vector<std::string> packs;       // names built
    bool Ok() const { return errors.empty(); }
};

Result Build(const Options& options);

// Reads a chapter map: one "CHAPTER PATH" a line (a chapter from 1, a path inside the content
// folder), "#" lines and blank lines passed over. Each malformed line is one message.
std::map<std::string, int32_t> ReadChapterMap(std::string_view text, std::vector<std::string>& errors);

// The name rules every pack name must pass: no dot, not contained in another's name, and no
// variant. Returns one message per offence.
std::vector<std::string> CheckNames(const std::vector<std::string>& names);

} // namespace brindle::packc
