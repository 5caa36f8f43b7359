/*
 * Typed access to a key-value store, with each call going straight through Store() and no value
 * cached here. The getters choose their fallback by whether the key has a value, so a stored 0 or
 * false is returned as it is.
 */
#include "framework/SettingComponent.h"

#include "engine/io/KeyValueStore.h"

namespace brindle {

SettingComponent::SettingComponent(KeyValueStore* store) : m_store(store) {}

// Looked up on each call; without a store given at construction, the shared instance is used.
KeyValueStore& SettingComponent::Store() const { return m_store ? *m_store : KeyValueStore::Instance(); }

bool SettingComponent::HasSetting(std::string_view key) const { return Store().Has(key); }
void SettingComponent::RemoveSetting(std::string_view key) { Store().Delete(key); }

bool SettingComponent::GetBool(std::string_view key, bool fallback) const {
    const auto value = Store().GetInt(key);
    // Any nonzero integer reads as true, so a key written with SetInt as 2 gives true here.
    return value ? *value != 0 : fallback;
}
void SettingComponent::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

int32_t SettingComponent::GetInt(std::string_view key, int32_t fallback) const {
    const auto value = Store().GetInt(key);
    return value ? static_cast<int32_t>(*value) : fallback;
}
void SettingComponent::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }

float SettingComponent::GetFloat(std::string_view key, float fallback) const {
    const auto value = Store().GetFloat(key);
    return value ? static_cast<float>(*value) : fallback;
}
void SettingComponent::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

std::string SettingComponent::GetString(std::string_view key, std::string_view fallback) const {
    // Unlike the other getters, this one leaves the choice of the fallback to the store.
    return Store().GetText(key, fallback);
}
void SettingComponent::SetString(std::string_view key, std::string value) { Store().SetText(key, std::move(value)); }

bool SettingComponent::Save() { return Store().Flush(); }

} // namespace brindle
