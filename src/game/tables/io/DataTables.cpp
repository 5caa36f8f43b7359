/*
 * Keeps the loaded design tables in one list and finds them by row class and variant with a linear
 * search. LoadDataTable splits a name into those two parts, has CreateDataTable make an empty
 * table from the catalogue entry, then lets that table read the bytes. The list owns the tables,
 * so the raw pointers handed out hold until the table is destroyed.
 */
#include "game/tables/io/DataTables.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

DataTables& DataTables::Main() {
    static DataTables tables;
    return tables;
}

// The list is built once, on the first call; its views point at the names held by the catalogue.
const std::vector<std::string_view>& DataTables::DataTableNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& rowClass : DataTableCatalog()) list.push_back(rowClass.name);
        return list;
    }();
    return names;
}

bool DataTables::HasRowClass(std::string_view tableName) {
    const auto& catalog = DataTableCatalog();
    return std::any_of(catalog.begin(), catalog.end(), [&](const DataTableClass& c) { return c.name == tableName; });
}

// Row class and variant together form the key, so "Item" may exist once plain and once for each
// variant. An unknown row class gives null without a log line.
DataTableBase* DataTables::CreateDataTable(std::string_view tableName, std::string_view variant) {
    if (GetDataTable(tableName, variant)) {
        Log::Error("Data table '{}' (variant '{}') already exists", tableName, variant);
        return nullptr;
    }
    for (const auto& rowClass : DataTableCatalog()) {
        if (rowClass.name != tableName) continue;
        m_tables.push_back(rowClass.create(std::string(variant)));
        // The pointer stays valid when m_tables grows, because the vector moves only the owning
        // pointers and not the tables.
        return m_tables.back().get();
    }
    return nullptr;
}

DataTableBase* DataTables::GetDataTable(std::string_view tableName, std::string_view variant) const {
    for (const auto& table : m_tables)
        if (table->Name() == tableName && table->Variant() == variant) return table.get();
    return nullptr;
}

std::vector<DataTableBase*> DataTables::GetAllDataTables() const {
    std::vector<DataTableBase*> all;
    for (const auto& table : m_tables) all.push_back(table.get());
    return all;
}

// Returns false when there is no such table; otherwise every pointer to it that was handed out
// earlier dangles.
bool DataTables::DestroyDataTable(std::string_view tableName, std::string_view variant) {
    const auto it = std::find_if(m_tables.begin(), m_tables.end(), [&](const auto& table) {
        return table->Name() == tableName && table->Variant() == variant;
    });
    if (it == m_tables.end()) return false;
    m_tables.erase(it);
    return true;
}

void DataTables::DestroyAllDataTables() { m_tables.clear(); }

std::optional<TableReadResult> DataTables::LoadDataTable(std::string_view dataTableName,
                                                         std::string_view dataTableAssetName,
                                                         std::span<const std::uint8_t> bytes) {
    if (dataTableName.empty()) return std::nullopt;
    const std::size_t bar = dataTableName.find('_');
    // Without a "_" bar is npos and substr takes the whole name. "Item_B" gives row class "Item"
    // and variant "B"; "Item_" gives an empty variant, the same key as "Item"; "Item_B_C" is
    // turned away below.
    const std::string_view rowClass = dataTableName.substr(0, bar);
    std::string_view variant;
    if (bar != std::string_view::npos) {
        variant = dataTableName.substr(bar + 1);
        if (variant.find('_') != std::string_view::npos) return std::nullopt;
    }
    if (!HasRowClass(rowClass)) return std::nullopt;

    DataTableBase* table = CreateDataTable(rowClass, variant);
    if (!table) return TableReadResult{false, 0, 0, "the table already exists"};
    // The table is already registered here, so it can still be found after a failed read, and
    // loading the same name again reports that it exists until it is destroyed.
    TableReadResult result = table->Read(dataTableAssetName, bytes);
    if (!result.ok)
        Log::Error("Data table '{}' failed at row {} of '{}': {} ({} rows read before it)", dataTableName,
                   result.failedRow, dataTableAssetName, result.error, result.rowsAdded);
    return result;
}

} // namespace brindle
