// Debug save archives: prepared player states kept among the built-in resources, each a named list
// of preference keys with their values as text. The package holds them all in one file,
// "ArchiveSave/SaveData/SaveData.json", a list in file-name order; `SaveDateModel` is the list
// the panel keeps under the preference "ArchiveSaveKey".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct ArchiveAsset {
    std::string fileName;               // the shown name
    std::vector<std::string> dataName;  // preference keys
    std::vector<std::string> data;      // values as text, in key order (never more than keys)

    // One archive as JSON; none, with the reason, when it does not read or holds more values
    // than keys.
    static std::optional<ArchiveAsset> Parse(std::string_view json, std::string& why);
    // The package's list of archives; none, with the reason, when any of it does not read.
    static std::optional<std::vector<ArchiveAsset>> ParseList(std::string_view json, std::string& why);
    std::string ToJson() const;
    static std::string ListToJson(const std::vector<ArchiveAsset>& archives);
};

// How an archive value is stored: as text, then again as a decimal and as a whole number when it
// reads as one, the last store deciding: 3 is whole, 2.5 decimal, "x" text.
struct ArchiveValue {
    enum class Kind { Text, Decimal, Whole };
    Kind kind = Kind::Text;
    double decimal = 0.0;
    int64_t whole = 0;
    static ArchiveValue Of(std::string_view text);
};

struct SaveDateModel {
    static constexpr std::string_view kPreference = "ArchiveSaveKey";
    std::vector<ArchiveAsset> saveDateStructs;

    // The stored model; empty when the key is absent or does not read.
    static SaveDateModel Load();
    std::string ToJson() const;
};

// The built-in archives, in file-name order (none when the file is missing or refused).
class ArchiveLibrary {
public:
    static constexpr std::string_view kPath = "ArchiveSave/SaveData/SaveData.json";
    static std::vector<ArchiveAsset> LoadAll();
    // Scripted runs may show another set (a folder of archive files) in place of the built-in one.
    static void UseFolder(std::string folder);
    // Every "*.json" archive of a folder, in file-name order; refused files are logged and skipped.
    static std::vector<ArchiveAsset> LoadFolder(const std::string& folder);
};

} // namespace brindle
