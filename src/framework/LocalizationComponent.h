// The dictionary of the current language: text keys to display texts. The file format belongs
// to the game: a helper in the slot parses dictionary text, and the game may swap the helper
// (for example between the built-in dictionary's format and the shipped one's). A missing key
// reads as "<NoKey>" followed by the key, so a screen shows which text it lacks. Templates'
// "@key" texts are resolved through this dictionary.
#pragma once
#include "framework/GameEventArgs.h"
#include "framework/Language.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brindle {

class EventComponent;
class LocalizationComponent;
class ResourceComponent;

class LocalizationHelper {
public:
    virtual ~LocalizationHelper() = default;
    // Adds the entries of a dictionary text; false when it is malformed (entries added stay).
    virtual bool ParseData(LocalizationComponent& localization, std::string_view text) = 0;
};

class LocalizationComponent {
public:
    using HelperFactory = std::function<std::unique_ptr<LocalizationHelper>()>;
    static constexpr std::string_view kNoKeyPrefix = "<NoKey>";

    LocalizationComponent(EventComponent& events, ResourceComponent& resources);
    ~LocalizationComponent();

    Language GetLanguage() const { return m_language; }
    void SetLanguage(Language language) { m_language = language; }

    // The helper slot; replacing it destroys the previous helper.
    void SetHelper(std::unique_ptr<LocalizationHelper> helper) { m_helper = std::move(helper); }
    LocalizationHelper* Helper() const { return m_helper.get(); }
    // The component's configured helper type, made again by ResetToDefaultHelper.
    void SetDefaultHelperFactory(HelperFactory factory) { m_defaultFactory = std::move(factory); }
    std::unique_ptr<LocalizationHelper> CreateDefaultHelper() const;

    // Loads the text asset on the next update and parses it with the helper then in the slot;
    // raises LoadDictionarySuccess or Failure with the user data.
    void ReadData(std::string assetName, UserData userData = {});
    // Through the helper, at once and without events.
    bool ParseData(std::string_view text);

    bool AddRawString(std::string key, std::string text);
    bool HasRawString(std::string_view key) const { return m_strings.find(key) != m_strings.end(); }
    // The stored text, "" included; "<NoKey>key" when absent.
    std::string GetString(std::string_view key) const;
    // The stored text or none, for callers with a default of their own.
    const std::string* FindRawString(std::string_view key) const;
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings() { m_strings.clear(); }
    size_t DictionaryCount() const { return m_strings.size(); }

private:
    EventComponent& m_events;
    ResourceComponent& m_resources;
    Language m_language = Language::Unspecified;
    std::unique_ptr<LocalizationHelper> m_helper;
    HelperFactory m_defaultFactory;
    std::map<std::string, std::string, std::less<>> m_strings;
};

} // namespace brindle
