/*
 * Turns a content folder into packs and writes them as a store of uncompressed packs and a
 * versioned server folder of compressed ones. Build sorts each file into a named pack, checks the
 * names, then encodes each pack and records its sizes and hashes in the version lists. The lists
 * come after the packs, and Version.json after the full list, because each holds figures of the
 * one before. ReadChapterMap parses text into a map of paths to chapters, the form Build takes as
 * chapterOf. Problems are gathered as error texts, and those found before encoding stop the build
 * with nothing written.
 */
#include "PackBuilder.h"

#include "engine/io/FileIo.h"
#include "engine/pack/PackCompression.h"
#include "engine/pack/PackFile.h"
#include "engine/pack/PackHash.h"
#include "engine/pack/VersionList.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

namespace brindle::packc {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kChapterFolder = "Chapters";
// Folders whose files the game reads through the binary loads.
const std::set<std::string, std::less<>> kBinaryFolders = {"DataTables"};

struct PackInput {
    packs::LoadType loadType = packs::LoadType::Plain;
    int chapter = 0;   // 0: needed whatever the chapter
    // Bytes by content path. The map's order means the same files reach WritePack in the same
    // order on every run.
    std::map<std::string, std::string, std::less<>> files;
};

// "DataTables" becomes "datatables" and "UI_Icons" becomes "uiicons". Folders that reduce to the
// same name share a pack; one without letters or digits gives an empty name, which CheckNames
// refuses.
std::string PackNameOf(std::string_view folder) {
    std::string name;
    for (char c : folder)
        if (std::isalnum(static_cast<unsigned char>(c))) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// One dotted part is enough, as in "Maps/.cache/a.txt". The path must be relative to the content
// folder, or a dotted folder above it would hide everything.
bool Hidden(const fs::path& relative) {
    return std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part.string().starts_with('.'); });
}

// The asset table's bundle names, by asset path ("RPA/NWE.EXT" as the game asks for it).
std::map<std::string, std::string> BundlesByPath(const fs::path& content) {
    std::map<std::string, std::string> bundles;
    auto text = FileIo::Read((content / "DataTables" / "AssetTable.xml").string());
    // Without the table no path has a bundle, and Build falls back on the folder names.
    if (!text) return bundles;
    // The attributes must stand in exactly this order with single spaces; a row written otherwise
    // is passed over silently.
    static const std::regex row(R"re(<AssetInfo AID="[^"]*" NWE="([^"]*)" GID="[^"]*" BDN="([^"]*)" RPA="([^"]*)" EXT="([^"]*)")re");
    for (std::sregex_iterator it(text->begin(), text->end(), row), end; it != end; ++it) {
        const std::string bundle = (*it)[2];
        if (bundle.empty()) continue;
        const std::string folder = (*it)[3];
        // RPA "UI/Icons", NWE "star" and EXT "png" give "UI/Icons/star.png"; an empty RPA gives
        // "star.png" without a leading slash. The key must equal the generic relative path Build
        // looks up.
        const std::string path = (folder.empty() ? "" : folder + "/") + std::string((*it)[1]) + "." + std::string((*it)[4]);
        bundles[path] = bundle;
    }
    return bundles;
}

// Writes `bytes` unless the file already holds exactly them.
bool WriteIfChanged(const fs::path& path, std::string_view bytes, std::vector<std::string>& errors) {
    if (auto old = FileIo::Read(path.string()); old && *old == bytes) return true;
    std::error_code ec;
    // The error code is not looked at here, because a folder that could not be made shows up as a
    // failed write just below.
    fs::create_directories(path.parent_path(), ec);
    if (!FileIo::WriteAtomic(path.string(), bytes, 0644)) {
        errors.push_back(fmt::format("{}: could not be written", path.string()));
        return false;
    }
    return true;
}

// Removes the files of a folder that this run did not write, so a renamed pack leaves nothing.
void RemoveOthers(const fs::path& folder, const std::set<std::string>& kept) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && !kept.contains(entry.path().filename().string())) fs::remove(entry.path(), ec);
}

// Keeps the 32 bits and changes only how they read: 0xFFFFFFFF is written to the JSON as -1.
int32_t Signed(uint32_t v) { return static_cast<int32_t>(v); }

} // namespace

std::vector<std::string> CheckNames(const std::vector<std::string>& names) {
    std::vector<std::string> errors;
    for (const std::string& name : names) {
        // A dot would read as a variant or an extension, and the damaged-pack name a repair
        // starts from drops every dot, so it would never match again.
        const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (!plain) errors.push_back(fmt::format("pack name '{}' must be a plain lower-case name: no dot, no variant", name));
    }
    // Both orders of each pair are tried, so "map" and "worldmap" clash whichever comes first,
    // with one error for the pair.
    for (const std::string& a : names)
        for (const std::string& b : names)
            if (&a != &b && !a.empty() && a != b && b.find(a) != std::string::npos)
                errors.push_back(fmt::format("pack name '{}' is contained in '{}'; a repair of one would take both", a, b));
    return errors;
}

Result Build(const Options& options) {
    Result result;
    std::error_code ec;
    if (!fs::is_directory(options.content, ec)) {
        result.errors.push_back(fmt::format("{}: no such content folder", options.content.string()));
        return result;
    }

    const auto bundles = BundlesByPath(options.content);
    std::map<std::string, PackInput> inputs;
    std::set<std::string> packedPaths;   // every path put in a pack
    std::map<std::string, std::string> looseFiles;   // root files the game reads before any pack
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(options.content, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) files.push_back(it->path());
    // Directory iteration has no set order; sorting makes the packs and the order of the errors
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(options.content);
        if (Hidden(relative)) continue;
        const std::string path = relative.generic_string();
        auto bytes = FileIo::Read(file.string());
        if (!bytes) {
            result.errors.push_back(fmt::format("{}: could not be read", file.string()));
            continue;
        }
        // One path part means the file lies directly in the content folder. Such files join no
        // pack and are copied to the store as they are, not to the server folder.
        if (std::distance(relative.begin(), relative.end()) == 1) {
            looseFiles[path] = std::move(*bytes);
            continue;
        }
        const std::string top = relative.begin()->string();
        std::string pack;
        int chapter = 0;
        // The first rule that fits names the pack: the chapter map, then the asset table's bundle,
        // then the Chapters folder, then the top folder. A mapped file thus goes to its chapter
        // even if the table gives it a bundle.
        if (auto given = options.chapterOf.find(path); given != options.chapterOf.end()) {
            chapter = given->second;
            pack = fmt::format("chapter{:02}", chapter);
        } else if (auto bundle = bundles.find(path); bundle != bundles.end()) {
            pack = bundle->second;
        } else if (top == kChapterFolder) {
            const std::string number = std::next(relative.begin())->string();
            // At most three digits reach stoi, so it cannot overflow; any other folder name gives
            // 0 and is refused below.
            chapter = std::all_of(number.begin(), number.end(), ::isdigit) && !number.empty() && number.size() < 4 ? std::stoi(number) : 0;
            // "Chapters/7/map.txt" has three parts and goes to chapter07; a file "Chapters/7" has
            // two and is refused.
            if (chapter < 1 || std::distance(relative.begin(), relative.end()) < 3) {
                result.errors.push_back(fmt::format("{}: chapter files go in Chapters/<number>/", path));
                continue;
            }
            pack = fmt::format("chapter{:02}", chapter);
        } else {
            pack = PackNameOf(top);
        }
        PackInput& input = inputs[pack];
        input.chapter = chapter;
        packedPaths.insert(path);
        // A single file from a binary folder makes its whole pack Binary, whatever else a bundle
        // puts in there.
        if (kBinaryFolders.contains(top)) input.loadType = packs::LoadType::Binary;
        input.files.emplace(path, std::move(*bytes));
    }
    // A chapter map naming a file the content lacks is stale: its chapter would download less
    // than the map says.
    for (const auto& [path, chapter] : options.chapterOf)
        if (!packedPaths.contains(path)) result.errors.push_back(fmt::format("{}: the chapter map names a file the content lacks", path));
    std::vector<std::string> names;
    for (const auto& [name, input] : inputs) names.push_back(name);
    for (std::string& error : CheckNames(names)) result.errors.push_back(std::move(error));
    // The last stop before anything is written: a bad name, an unreadable file or a stale chapter
    // map leaves the store and the server folder as they were.
    if (!result.Ok()) return result;

    // `remote` lists all packs, `readOnly` just the shipped ones that go into the store.
    packs::VersionList remote, readOnly;
    remote.internalResourceVersion = readOnly.internalResourceVersion = options.version;
    std::map<std::string, std::string> stored, sent;   // pack file name -> bytes
    nlohmann::ordered_json packed = nlohmann::ordered_json::array();
    std::map<int, std::vector<std::string>> chapters;
    for (auto& [name, input] : inputs) {
        const std::string plain = packs::WritePack(input.files);
        packs::PackRecord record;
        record.name = name;
        record.loadType = input.loadType;
        record.length = static_cast<int64_t>(plain.size());
        // Taken of the plain bytes, before XorWithKey changes the copy, because this hash is also
        // the key.
        record.hashCode = packs::Hash32(plain);
        std::string kept = plain;
        if (record.loadType == packs::LoadType::Binary) packs::XorWithKey(kept, record.hashCode);
        // Compressed after the XOR step, so the server's copy is the deflated form of the same
        // bytes the store holds. `length` and `hashCode` still describe the plain pack.
        const std::string compressed = packs::Deflate(kept);
        record.compressedLength = static_cast<int64_t>(compressed.size());
        record.compressedHashCode = packs::Hash32(compressed);
        for (const auto& [path, bytes] : input.files) record.assets.push_back(path);
        if (input.chapter == 0) packed.push_back(name);
        else chapters[input.chapter].push_back(name);
        // A negative shippedChapters ships everything, 0 only the packs without a chapter, and 3
        // adds chapters 1 to 3. The other packs go to the server alone.
        const bool shipped = input.chapter == 0 || options.shippedChapters < 0 || input.chapter <= options.shippedChapters;
        if (shipped) {
            // `kept` is moved away here, so the compression has to come first.
            stored[record.FileName()] = std::move(kept);
            readOnly.Put(record);
        }
        // The hash is part of the file name, so changed content gets a new name. This must run
        // before `record` is moved into the list.
        sent[packs::HashedFileName(record.name, record.extension, record.hashCode)] = compressed;
        remote.Put(std::move(record));
        result.packs.push_back(name);
    }

    const std::string list = packs::WriteVersionList(remote);
    const std::string listCompressed = packs::Deflate(list);
    // Hash and length are of the uncompressed list; Version.json carries both these and the
    // compressed figures.
    const uint32_t listHash = packs::Hash32(list);
    const std::string listFile = packs::HashedFileName("GameFrameworkVersion", "dat", listHash);
    nlohmann::ordered_json chapterJson = nlohmann::ordered_json::object();
    for (const auto& [chapter, packNames] : chapters) chapterJson[std::to_string(chapter)] = packNames;
    const nlohmann::ordered_json record{
        {"ForceUpdateGame", false},
        {"LatestGameVersion", options.gameVersion},
        {"InternalGameVersion", options.internalGameVersion},
        {"InternalResourceVersion", options.version},
        {"UpdatePrefixUri", ""},
        {"VersionListLength", static_cast<int32_t>(list.size())},
        {"VersionListHashCode", Signed(listHash)},
        {"VersionListCompressedLength", static_cast<int32_t>(listCompressed.size())},
        {"VersionListCompressedHashCode", Signed(packs::Hash32(listCompressed))},
        {"PackedResources", packed},
        {"ChapterResources", chapterJson},
    };
    const std::string recordText = record.dump();

    if (!options.store.empty()) {
        std::set<std::string> kept;
        for (const auto& [file, bytes] : stored) {
            // The name is kept even if the write fails, so RemoveOthers does not delete an older
            // copy of that file.
            WriteIfChanged(options.store / file, bytes, result.errors);
            kept.insert(file);
        }
        for (const auto& [file, bytes] : looseFiles) {
            WriteIfChanged(options.store / file, bytes, result.errors);
            kept.insert(file);
        }
        // Written after the root files, so a root file with one of these names is replaced by the
        // generated one.
        const std::pair<std::string, std::string> extra[] = {{std::string(packs::kReadOnlyListName), packs::WriteVersionList(readOnly)},
                                                             {listFile, listCompressed},
                                                             {"Version.json", recordText}};
        for (const auto& [file, bytes] : extra) {
            WriteIfChanged(options.store / file, bytes, result.errors);
            kept.insert(file);
        }
        RemoveOthers(options.store, kept);
    }
    if (!options.server.empty()) {
        // Version 12 goes to a folder "12" of its own, and the clean-up below touches only that
        // one, so other versions stay available.
        const fs::path folder = options.server / std::to_string(options.version);
        std::set<std::string> kept;
        sent[listFile] = listCompressed;
        sent["Version.json"] = recordText;
        for (const auto& [file, bytes] : sent) {
            WriteIfChanged(folder / file, bytes, result.errors);
            kept.insert(file);
        }
        RemoveOthers(folder, kept);
    }
    return result;
}

// A bad line is reported and skipped, and the rest is still read, so one call reports all bad
// lines. The caller has to look at `errors` before using the map.
std::map<std::string, int32_t> ReadChapterMap(std::string_view text, std::vector<std::string>& errors) {
    std::map<std::string, int32_t> chapterOf;
    // Up to three digits keep stoi in range. The path cannot contain spaces, and the closing \s*
    // takes up the carriage return of a Windows line ending.
    static const std::regex line(R"re(\s*([0-9]{1,3})\s+(\S+)\s*)re");
    int number = 0;
    size_t start = 0;
    // `end` is the text's size when no newline is left, so a last line without one is still read;
    // `start` then passes the size and the loop ends.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string row(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in an editor.
        ++number;
        // The blank test comes first because front() must not be called on an empty row. A comment
        // needs its # in the first column.
        if (row.find_first_not_of(" \t\r") == std::string::npos || row.front() == '#') continue;
        std::smatch match;
        // A line that does not match and a chapter written as 0 both give 0, and share the one
        // error below.
        const int chapter = std::regex_match(row, match, line) ? std::stoi(match[1]) : 0;
        const std::string path = chapter > 0 ? std::string(match[2]) : std::string();
        const fs::path relative(path);
        // Build compares these paths as text with paths relative to the content folder, so
        // "../a.txt" and "./a.txt" are refused.
        const bool inside = !path.empty() && relative.is_relative() &&
                            std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".." || part == "."; });
        if (chapter < 1 || !inside) {
            errors.push_back(fmt::format("chapter map line {}: expected CHAPTER PATH (a chapter from 1, a relative path)", number));
            continue;
        }
        // Repeating a path with the same chapter is accepted; with a different one the first stays
        // and the line is reported.
        if (auto [it, added] = chapterOf.emplace(path, chapter); !added && it->second != chapter)
            errors.push_back(fmt::format("chapter map line {}: {} is given to chapters {} and {}", number, path, it->second, chapter));
    }
    return chapterOf;
}

} // namespace brindle::packc
