// Lets the framework's data-table component load the game's design tables: it creates, reads
// and destroys tables in the game's table registry.
#pragma once
#include "framework/DataTableComponent.h"

namespace brindle {

class DataTables;

class DataTableRegistryHelper final : public DataTableHelper {
public:
    // The game's tables unless given others (tests).
    explicit DataTableRegistryHelper(DataTables* tables = nullptr);

    bool LoadTable(std::string_view tableName, std::string_view assetName, std::span<const std::uint8_t> bytes,
                   std::string& error) override;
    bool HasTable(std::string_view tableName) const override;
    bool DestroyTable(std::string_view tableName) override;
    void DestroyAllTables() override;

private:
    DataTables& Tables() const;
    DataTables* m_tables;
};

} // namespace brindle
