// The game's design tables: creates a table for a row class by table name (the row-class
// registry generated from the table schema), loads it from a file's bytes, finds it again by
// row class and variant, and destroys them all before a reload.
#pragma once

#include "game/tables/io/DataTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DataTables {
public:
    // The tables of this run of the game.
    static DataTables& Main();

    // The table names in load order; each is a file name before ".bytes" and, after "DR",
    // a row class name.
    static const std::vector<std::string_view>& DataTableNames();
    static bool HasRowClass(std::string_view tableName);

    // None, with an error logged, when the table already exists.
    DataTableBase* CreateDataTable(std::string_view tableName, std::string_view variant = {});
    DataTableBase* GetDataTable(std::string_view tableName, std::string_view variant = {}) const;
    template <class Row>
    DataTable<Row>* GetDataTable(std::string_view variant = {}) const {
        return static_cast<DataTable<Row>*>(GetDataTable(Row::TableName, variant));
    }
    // The row of an id in the table without variant; none when the table or row is absent.
    template <class Row>
    std::shared_ptr<const Row> GetDataRow(int id) const {
        const auto* table = GetDataTable<Row>();
        return table ? table->GetDataRow(id) : nullptr;
    }

    std::vector<DataTableBase*> GetAllDataTables() const;
    bool DestroyDataTable(std::string_view tableName, std::string_view variant = {});
    void DestroyAllDataTables();

    // Loads one table from its file. `dataTableName` is a table name, optionally followed by
    // "_" and a variant. An empty name, more than one "_" or a name without a row class
    // loads nothing and says nothing (none). Otherwise the table is created and read; a
    // failing row is logged with the asset name and row number.
    std::optional<TableReadResult> LoadDataTable(std::string_view dataTableName, std::string_view dataTableAssetName,
                                                 std::span<const std::uint8_t> bytes);

private:
    std::vector<std::unique_ptr<DataTableBase>> m_tables;
};

// One row class of the catalogue: its table name and how to make an empty table of it.
struct DataTableClass {
    std::string_view name;
    std::unique_ptr<DataTableBase> (*create)(std::string variant);
};

// Every row class, in load order (generated with the row classes).
const std::vector<DataTableClass>& DataTableCatalog();

} // namespace brindle
