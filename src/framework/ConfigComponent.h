// The global configuration: named values the game reads by key (scene ids, limits, reward
// texts). Each value is kept as its text and also read once as a bool, a 32-bit integer and a
// 32-bit float; a reading that does not parse is false, 0 and 0. The file format belongs to the
// game, which installs the parser in the helper slot.
#pragma once
#include "framework/GameEventArgs.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brindle {

class ConfigComponent;
class EventComponent;
class ResourceComponent;

// A key read without a default that the configuration does not have.
class ConfigError : public std::logic_error {
public:
    explicit ConfigError(const std::string& what) : std::logic_error(what) {}
};

// Parses configuration data into the store. Text for most assets, bytes for ".bytes" ones.
class ConfigHelper {
public:
    virtual ~ConfigHelper() = default;
    virtual bool ParseData(ConfigComponent& config, std::string_view text) = 0;
    virtual bool ParseData(ConfigComponent& config, std::span<const std::uint8_t> bytes) = 0;
};

class ConfigComponent {
public:
    ConfigComponent(EventComponent& events, ResourceComponent& resources);
    ~ConfigComponent();

    void SetHelper(std::unique_ptr<ConfigHelper> helper) { m_helper = std::move(helper); }
    ConfigHelper* Helper() const { return m_helper.get(); }

    // Loads the asset on the next update and parses it; raises LoadConfigSuccess or Failure
    // with the user data. Entries parsed before a failure stay.
    void ReadData(std::string assetName, UserData userData = {});
    // Through the helper, at once and without events.
    bool ParseData(std::string_view text);
    bool ParseData(std::span<const std::uint8_t> bytes);

    // False, storing nothing, when the key is there already. Keys are exact: case and blanks count.
    bool AddConfig(std::string key, std::string value);
    bool HasConfig(std::string_view key) const { return m_values.find(key) != m_values.end(); }
    bool RemoveConfig(std::string_view key);
    void RemoveAllConfigs() { m_values.clear(); }
    size_t Count() const { return m_values.size(); }

    // Without a default a missing key throws ConfigError.
    bool GetBool(std::string_view key) const;
    bool GetBool(std::string_view key, bool fallback) const;
    int32_t GetInt(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t fallback) const;
    float GetFloat(std::string_view key) const;
    float GetFloat(std::string_view key, float fallback) const;
    const std::string& GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    // The readings the store makes of a value's text (locale-free; blanks around allowed).
    static bool ReadBool(std::string_view text);
    static int32_t ReadInt(std::string_view text);
    static float ReadFloat(std::string_view text);

private:
    struct Value {
        std::string text;
        bool boolValue = false;
        int32_t intValue = 0;
        float floatValue = 0.f;
    };
    const Value& Require(std::string_view key) const;
    const Value* Find(std::string_view key) const;

    EventComponent& m_events;
    ResourceComponent& m_resources;
    std::unique_ptr<ConfigHelper> m_helper;
    std::map<std::string, Value, std::less<>> m_values;
};

} // namespace brindle
