// Loads design tables by name from the package and reports each load through events. The
// framework knows no tables: the game installs a helper that creates, reads and destroys them.
#pragma once
#include "framework/GameEventArgs.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace brindle {

class EventComponent;
class ResourceComponent;

class DataTableHelper {
public:
    virtual ~DataTableHelper() = default;
    // Creates the named table and reads its rows from the asset's bytes. False with `error` set
    // when the table cannot be made or a row fails (the rows before it stay).
    virtual bool LoadTable(std::string_view tableName, std::string_view assetName, std::span<const std::uint8_t> bytes,
                           std::string& error) = 0;
    virtual bool HasTable(std::string_view tableName) const = 0;
    virtual bool DestroyTable(std::string_view tableName) = 0;
    virtual void DestroyAllTables() = 0;
};

class DataTableComponent {
public:
    DataTableComponent(EventComponent& events, ResourceComponent& resources);
    ~DataTableComponent();

    void SetHelper(std::unique_ptr<DataTableHelper> helper) { m_helper = std::move(helper); }
    DataTableHelper* Helper() const { return m_helper.get(); }

    // Reads the asset on the next update; raises LoadDataTableSuccess or Failure with the table
    // name, asset name and user data.
    void LoadDataTable(std::string tableName, std::string assetName, UserData userData = {});
    bool HasDataTable(std::string_view tableName) const { return m_helper && m_helper->HasTable(tableName); }
    bool DestroyDataTable(std::string_view tableName) { return m_helper && m_helper->DestroyTable(tableName); }
    void DestroyAllDataTables() {
        if (m_helper) m_helper->DestroyAllTables();
    }

private:
    void Fail(const std::string& tableName, const std::string& assetName, const std::string& error, const UserData& data);

    EventComponent& m_events;
    ResourceComponent& m_resources;
    std::unique_ptr<DataTableHelper> m_helper;
};

} // namespace brindle
