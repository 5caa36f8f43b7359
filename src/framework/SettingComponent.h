// Local settings and preferences in one key space, over the engine's settings store: typed
// reads with defaults, writes committed with the frame, and Save to commit at once.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace brindle {

class KeyValueStore;

class SettingComponent {
public:
    // The game's store unless given another (tests).
    explicit SettingComponent(KeyValueStore* store = nullptr);

    bool HasSetting(std::string_view key) const;
    void RemoveSetting(std::string_view key);

    // Booleans are kept as the integers 0 and 1.
    bool GetBool(std::string_view key, bool fallback = false) const;
    void SetBool(std::string_view key, bool value);
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    void SetInt(std::string_view key, int32_t value);
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string value);

    // Commits every pending write now; false when the file cannot be written.
    bool Save();

private:
    KeyValueStore& Store() const;
    KeyValueStore* m_store;
};

} // namespace brindle
