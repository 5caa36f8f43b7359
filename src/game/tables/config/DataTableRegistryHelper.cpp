/*
 * Passes the framework's table calls on to a single registry and turns its load result into a flag
 * and an error text.
 */
#include "game/tables/config/DataTableRegistryHelper.h"

#include "game/tables/io/DataTables.h"

#include <fmt/format.h>

namespace brindle {

DataTableRegistryHelper::DataTableRegistryHelper(DataTables* tables) : m_tables(tables) {}

// The main registry is looked up on each call, not in the constructor. A registry passed in is not
// owned, so it must outlive this helper.
DataTables& DataTableRegistryHelper::Tables() const { return m_tables ? *m_tables : DataTables::Main(); }

bool DataTableRegistryHelper::LoadTable(std::string_view tableName, std::string_view assetName,
                                        std::span<const std::uint8_t> bytes, std::string& error) {
    const auto result = Tables().LoadDataTable(tableName, assetName, bytes);
    // An empty result means the name matched no table; a row that failed to read comes back as a
    // result with ok false. The error text is written only on these two paths.
    if (!result) {
        error = fmt::format("no table '{}'", tableName);
        return false;
    }
    if (!result->ok) {
        error = fmt::format("{} row {}: {}", assetName, result->failedRow, result->error);
        return false;
    }
    return true;
}

bool DataTableRegistryHelper::HasTable(std::string_view tableName) const { return Tables().GetDataTable(tableName) != nullptr; }

bool DataTableRegistryHelper::DestroyTable(std::string_view tableName) { return Tables().DestroyDataTable(tableName); }

void DataTableRegistryHelper::DestroyAllTables() { Tables().DestroyAllDataTables(); }

} // namespace brindle
