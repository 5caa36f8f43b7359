/*
 * Fills and reads the key-to-text dictionary. ReadData queues a text asset with the resource
 * component; when that answers, the helper parses the text, and a success or failure event carries
 * the requester's user data back. ParseData takes text already in memory and answers by its return
 * value alone.
 */
#include "framework/LocalizationComponent.h"

#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"
#include "framework/ResourceComponent.h"


namespace brindle {

LocalizationComponent::LocalizationComponent(EventComponent& events, ResourceComponent& resources)
    : m_events(events), m_resources(resources) {}

LocalizationComponent::~LocalizationComponent() = default;

// Only makes a helper; the slot keeps its present one until SetHelper is called. Null when no
// factory is set.
std::unique_ptr<LocalizationHelper> LocalizationComponent::CreateDefaultHelper() const {
    return m_defaultFactory ? m_defaultFactory() : nullptr;
}

void LocalizationComponent::ReadData(std::string assetName, UserData userData) {
    LoadAssetCallbacks callbacks;
    // Runs when the load is answered, so the component must still exist then. Earlier dictionary
    // entries are not cleared here first.
    callbacks.success = [this](const std::string& name, const LoadedAsset& asset, float, const UserData& data) {
        bool ok = false;
        std::string error = "dictionary parse failed";
        if (!m_helper) {
            error = "no dictionary helper";
        } else {
            // A parser that throws has failed like one that answers false; the requester reports it.
            try {
                ok = m_helper->ParseData(*this, *asset.bytes);
            } catch (const std::exception& e) {
                ok = false;
                error = e.what();
            }
        }
        if (ok) {
            auto args = ReferencePool::Acquire<LoadDictionarySuccessEventArgs>();
            args->name = name;
            args->assetName = name;
            args->userData = data;
            m_events.Fire(std::move(args));
        } else {
            auto args = ReferencePool::Acquire<LoadDictionaryFailureEventArgs>();
            args->name = name;
            args->assetName = name;
            args->errorMessage = error;
            args->userData = data;
            m_events.Fire(std::move(args));
        }
        // Done after a failed parse too: the entries live in m_strings, so the raw text need not
        // stay held.
        m_resources.UnloadAsset(name);
    };
    // A failed load raises the same event as a failed parse, so a requester watches one failure
    // event; the status is dropped and only the message passed on.
    callbacks.failure = [this](const std::string& name, LoadResourceStatus, const std::string& error, const UserData& data) {
        auto args = ReferencePool::Acquire<LoadDictionaryFailureEventArgs>();
        args->name = name;
        args->assetName = name;
        args->errorMessage = error;
        args->userData = data;
        m_events.Fire(std::move(args));
    };
    m_resources.LoadAsset(std::move(assetName), AssetKind::Text, std::move(callbacks), std::move(userData));
}

bool LocalizationComponent::ParseData(std::string_view text) {
    if (!m_helper) return false;
    try {
        return m_helper->ParseData(*this, text);
    } catch (const std::exception&) {
        return false;
    }
}

bool LocalizationComponent::AddRawString(std::string key, std::string text) {
    // An existing entry is left alone: adding "Ok" as "Yes" and then as "No" returns false the
    // second time and keeps "Yes".
    return m_strings.emplace(std::move(key), std::move(text)).second;
}

std::string LocalizationComponent::GetString(std::string_view key) const {
    if (const std::string* text = FindRawString(key)) return *text;
    return std::string(kNoKeyPrefix) + std::string(key);
}

// The pointer stays good while other keys are added or removed, and ends with its own entry.
const std::string* LocalizationComponent::FindRawString(std::string_view key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? nullptr : &it->second;
}

bool LocalizationComponent::RemoveRawString(std::string_view key) {
    auto it = m_strings.find(key);
    if (it == m_strings.end()) return false;
    m_strings.erase(it);
    return true;
}

} // namespace brindle
