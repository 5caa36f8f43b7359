/*
 * Fetches a table's asset as raw bytes, lets the installed helper build the table from them, and
 * posts one success or failure event. The two load callbacks carry the table name along, since the
 * loader reports only the asset name. Both failure routes, a failed load and a failed parse, meet
 * in Fail.
 */
#include "framework/DataTableComponent.h"

#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"
#include "framework/ResourceComponent.h"

namespace brindle {

DataTableComponent::DataTableComponent(EventComponent& events, ResourceComponent& resources)
    : m_events(events), m_resources(resources) {}

DataTableComponent::~DataTableComponent() = default;

void DataTableComponent::Fail(const std::string& tableName, const std::string& assetName, const std::string& error,
                              const UserData& data) {
    auto args = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
    args->name = tableName;
    args->assetName = assetName;
    args->errorMessage = error;
    args->userData = data;
    m_events.Fire(std::move(args));
}

void DataTableComponent::LoadDataTable(std::string tableName, std::string assetName, UserData userData) {
    LoadAssetCallbacks callbacks;
    // tableName is captured by copy because the callback runs after LoadDataTable has returned.
    callbacks.success = [this, tableName](const std::string& name, const LoadedAsset& asset, float, const UserData& data) {
        std::string error;
        bool ok = false;
        if (!m_helper) {
            error = "no data table helper";
        } else {
            const std::string& bytes = *asset.bytes;
            try {
                // The helper writes its reason into error; if it throws instead, the exception's
                // message takes that place.
                ok = m_helper->LoadTable(tableName, name, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, error);
            } catch (const std::exception& e) {
                ok = false;
                error = e.what();
            }
        }
        // Comes after the helper is done with the bytes and before the outcome is examined, so
        // both outcomes release the asset.
        m_resources.UnloadAsset(name);
        if (!ok) return Fail(tableName, name, error, data);
        auto args = ReferencePool::Acquire<LoadDataTableSuccessEventArgs>();
        args->name = tableName;
        args->assetName = name;
        args->userData = data;
        m_events.Fire(std::move(args));
    };
    callbacks.failure = [this, tableName](const std::string& name, LoadResourceStatus, const std::string& error, const UserData& data) {
        Fail(tableName, name, error, data);
    };
    m_resources.LoadAsset(std::move(assetName), AssetKind::Bytes, std::move(callbacks), std::move(userData));
}

} // namespace brindle
