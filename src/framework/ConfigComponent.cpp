/*
 * Loads a configuration asset, hands its contents to the installed helper, and keeps each entry
 * with its readings made in advance. ReadData queues the load; when it ends, a callback picks the
 * helper's text or bytes overload, and the helper is given this component so it can store what it
 * parses. The outcome is posted with Fire, so handlers hear of it on a later event update. The
 * getters go through Find or Require and never parse, since AddConfig has already done so.
 */
#include "framework/ConfigComponent.h"

#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"
#include "framework/ResourceComponent.h"
#include "framework/TextReading.h"

#include "engine/core/Errors.h"

namespace brindle {

ConfigComponent::ConfigComponent(EventComponent& events, ResourceComponent& resources)
    : m_events(events), m_resources(resources) {}

ConfigComponent::~ConfigComponent() = default;

// The three readings share one rule: text that does not parse becomes the zero value, with no
// error raised, so a caller cannot tell a bad number from a real 0.
bool ConfigComponent::ReadBool(std::string_view text) { return TextReading::Bool(text).value_or(false); }
int32_t ConfigComponent::ReadInt(std::string_view text) { return TextReading::Int32(text).value_or(0); }
float ConfigComponent::ReadFloat(std::string_view text) { return TextReading::Float(text).value_or(0.f); }

void ConfigComponent::ReadData(std::string assetName, UserData userData) {
    LoadAssetCallbacks callbacks;
    // Runs once the asset is there, possibly long after ReadData returned. It holds a bare this,
    // so the component must still exist when the load ends.
    callbacks.success = [this](const std::string& name, const LoadedAsset& asset, float, const UserData& data) {
        bool ok = false;
        std::string error = "configuration parse failed";
        if (!m_helper) {
            error = "no configuration helper";
        } else {
            // The helper gets a view into the asset's own buffer, not a copy. The view is good
            // only until the UnloadAsset call below, so a parser must copy what it wants to keep.
            const std::string& bytes = *asset.bytes;
            // A parser that throws has failed like one that answers false; the requester reports it.
            try {
                ok = TextReading::EndsWith(name, ".bytes")
                         ? m_helper->ParseData(*this, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
                         : m_helper->ParseData(*this, std::string_view(bytes));
            } catch (const std::exception& e) {
                ok = false;
                error = e.what();
            }
        }
        // A helper that answers false without throwing leaves the general error text set above; a
        // thrown exception replaces it with its own message.
        if (ok) {
            auto args = ReferencePool::Acquire<LoadConfigSuccessEventArgs>();
            args->name = name;
            args->assetName = name;
            args->userData = data;
            m_events.Fire(std::move(args));
        } else {
            auto args = ReferencePool::Acquire<LoadConfigFailureEventArgs>();
            args->name = name;
            args->assetName = name;
            args->errorMessage = error;
            args->userData = data;
            m_events.Fire(std::move(args));
        }
        // Reached after success and failure alike, because a missing helper and a caught exception
        // both fall through to here. It must stay after the parse, which still reads the asset's
        // bytes.
        m_resources.UnloadAsset(name);
    };
    // Here the asset itself did not load, so there is nothing to parse or to unload; the loader's
    // error text is passed on as it is.
    callbacks.failure = [this](const std::string& name, LoadResourceStatus, const std::string& error, const UserData& data) {
        auto args = ReferencePool::Acquire<LoadConfigFailureEventArgs>();
        args->name = name;
        args->assetName = name;
        args->errorMessage = error;
        args->userData = data;
        m_events.Fire(std::move(args));
    };
    // Worked out before assetName is moved away in the next call. The success callback tests the
    // same ending to choose the overload, so the two tests must change together.
    const AssetKind kind = TextReading::EndsWith(assetName, ".bytes") ? AssetKind::Bytes : AssetKind::Text;
    m_resources.LoadAsset(std::move(assetName), kind, std::move(callbacks), std::move(userData));
}

// A parser that throws (cut binary data) has failed, like one that answers false.
bool ConfigComponent::ParseData(std::string_view text) {
    try {
        // Without a helper the && stops early and the answer is false.
        return m_helper && m_helper->ParseData(*this, text);
    } catch (const std::exception&) {
        return false;
    }
}

bool ConfigComponent::ParseData(std::span<const std::uint8_t> bytes) {
    try {
        return m_helper && m_helper->ParseData(*this, bytes);
    } catch (const std::exception&) {
        return false;
    }
}

// The value is read three times before it is moved into the text; moving it first would leave the
// readings an emptied string. A value of "abc" is stored with intValue 0 and floatValue 0, and its
// text stays "abc".
bool ConfigComponent::AddConfig(std::string key, std::string value) {
    if (HasConfig(key)) return false;
    Value v;
    v.boolValue = ReadBool(value);
    v.intValue = ReadInt(value);
    v.floatValue = ReadFloat(value);
    v.text = std::move(value);
    m_values.emplace(std::move(key), std::move(v));
    return true;
}

// Removing an entry also ends the life of the string that GetString(key) returned by reference.
bool ConfigComponent::RemoveConfig(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    m_values.erase(it);
    return true;
}

// The pointer stays good while other keys are added, since map entries do not move, and ends when
// its own entry is removed.
const ConfigComponent::Value* ConfigComponent::Find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

const ConfigComponent::Value& ConfigComponent::Require(std::string_view key) const {
    if (const Value* v = Find(key)) return *v;
    throw ConfigError("configuration key '" + std::string(key) + "' is missing");
}

bool ConfigComponent::GetBool(std::string_view key) const { return Require(key).boolValue; }
bool ConfigComponent::GetBool(std::string_view key, bool fallback) const {
    const Value* v = Find(key);
    return v ? v->boolValue : fallback;
}
int32_t ConfigComponent::GetInt(std::string_view key) const { return Require(key).intValue; }
// The fallback stands in for a missing key, not for a bad value: with "abc" stored under the key,
// GetInt(key, 3) gives 0, and 3 comes back only if the key is absent.
int32_t ConfigComponent::GetInt(std::string_view key, int32_t fallback) const {
    const Value* v = Find(key);
    return v ? v->intValue : fallback;
}
float ConfigComponent::GetFloat(std::string_view key) const { return Require(key).floatValue; }
float ConfigComponent::GetFloat(std::string_view key, float fallback) const {
    const Value* v = Find(key);
    return v ? v->floatValue : fallback;
}
const std::string& ConfigComponent::GetString(std::string_view key) const { return Require(key).text; }
// Returns a copy, unlike the overload above, because the fallback has no stored string to refer
// to.
std::string ConfigComponent::GetString(std::string_view key, std::string_view fallback) const {
    const Value* v = Find(key);
    return v ? v->text : std::string(fallback);
}

} // namespace brindle
