// Compiles the design tables from their text sources: one source per table and feature,
// merged in path order (a repeated id is an error naming both places), every line read with
// the game's own row parser, the layout rules the game relies on checked, and each of the
// tables written in the binary form. Errors name file and line.
#pragma once

#include "game/tables/io/DataTables.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class TableCompiler {
public:
    TableCompiler();

    // One source: the table it holds rows of, the path shown in messages, and its text.
    void AddSource(std::string_view tableName, std::string displayPath, std::string_view text);
    // Every "<root>/<feature>/<Table>.txt", in path order.
    void AddSourceFolder(const std::filesystem::path& root);

    // Ids the asset table defines; when given, every form and sound must find its asset.
    void SetAssetIds(std::set<int> ids) { m_assetIds = std::move(ids); }
    // The configured first level of the replay cycle; when given, it must lie below the
    // level count once there are levels.
    void SetCycleFloor(int cycleFloor) { m_cycleFloor = cycleFloor; }

    // Runs the layout checks; true when no source or check failed.
    bool Check();
    const std::vector<std::string>& Errors() const { return m_errors; }

    // The binary file of a table (empty when it has no rows).
    std::vector<std::uint8_t> Bytes(std::string_view tableName) const;
    // Writes "<Table>.bytes" for every table and reads each back with the game's loader.
    bool WriteAll(const std::filesystem::path& outFolder);

    std::size_t RowCount(std::string_view tableName) const;

private:
    struct Origin {
        std::string file;
        int line = 0;
    };
    struct Merged {
        DataTableBase* table = nullptr;
        std::map<int, Origin> origins;
        std::vector<Origin> order; // origin of each row, in table order
    };

    void Error(const Origin& where, const std::string& message);
    void CheckLegendPaths();
    void CheckLayout();
    // TableCompilerMerge.cpp: the merge board's and the store's rows.
    void CheckMergeCells();
    void CheckMergeOrders();
    void CheckStoreGoods();

    DataTables m_tables;
    std::map<std::string, Merged, std::less<>> m_merged;
    std::vector<std::string> m_errors;
    std::optional<std::set<int>> m_assetIds;
    std::optional<int> m_cycleFloor;
};

} // namespace brindle
