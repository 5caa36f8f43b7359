// The language of a start: the stored setting when the game offers it and ships its dictionary,
// else English, stored back every start; and a switch stores the choice and reads the new
// dictionary with the built-in texts kept meanwhile.
#include "game/tables/Constant.h"
#include "game/tables/config/GameLanguage.h"
#include "game/tables/config/LocalizationExtension.h"

#include "framework/BaseComponent.h"
#include "framework/EventComponent.h"
#include "framework/LocalizationComponent.h"
#include "framework/ResourceComponent.h"
#include "framework/SettingComponent.h"

#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace brindle;

namespace {

// English and Spanish ship dictionaries.
bool Shipped(Language language) { return language == Language::English || language == Language::Spanish; }

// The stored name has to match exactly, so "spanish" falls back to English just as an unknown
// name, an empty text and no stored value do. Korean falls back for another reason: Shipped
// answers false for it. The last check passes no such function, and then Korean is accepted.
TEST(GameLanguageChoice, StoredTextToLanguage) {
    const struct {
        std::optional<std::string> stored;
        Language expected;
    } cases[] = {
        {std::nullopt, Language::English},   {"Spanish", Language::Spanish}, {"spanish", Language::English},
        {"Arabic", Language::English},       {"Klingon", Language::English}, {"Korean", Language::English},
        {"Unspecified", Language::English},  {"", Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameLanguage::ChooseStartLanguage(c.stored, Shipped), c.expected) << c.stored.value_or("(none)");
    EXPECT_EQ(GameLanguage::ChooseStartLanguage(std::string("Korean"), nullptr), Language::Korean)
        << "offered, with no check of shipped dictionaries";
}

// Runs the start and the switch against a real store in a temporary file, so that the tests can
// also see whether a setting was saved. The settings work on a pointer to the store, which is
// declared before them and therefore outlives them.
class GameLanguageStart : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = std::filesystem::temp_directory_path() / ("brindle-language-" + std::to_string(::getpid()) + ".db");
        ASSERT_TRUE(m_store.Open(m_file.string()));
        // In this mode the stored setting decides the language. The test of the editor's language
        // changes the mode for itself.
        m_base.SetResourceLoadMode(ResourceLoadMode::AssetPack);
        // The switch fills the dictionary from XML and leaves it ready for lines, so the parsers
        // must be in place before a test begins.
        LocalizationExtension::Install(m_dictionary);
    }
    void TearDown() override {
        m_store.Close();
        // The store is closed first, then its file and the two possible side files are deleted.
        // Removing a file that does not exist returns false and does not throw, so it does not
        // matter which of them were made.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(m_file.string() + suffix);
    }
    std::filesystem::path m_file;
    KeyValueStore m_store;
    SettingComponent m_settings{&m_store};
    BaseComponent m_base;
    EventComponent m_events;
    ResourceComponent m_resources;
    LocalizationComponent m_dictionary{m_events, m_resources};
};

TEST_F(GameLanguageStart, AFirstStartStoresEnglishAndAnUnofferedLanguageBecomesEnglish) {
    // Nothing is stored yet, so English is the fallback, and the next check shows that the
    // fallback itself is written to the setting.
    EXPECT_EQ(GameLanguage::ApplyStartLanguage(m_base, m_settings, m_dictionary, Shipped), Language::English);
    EXPECT_EQ(m_settings.GetString(Constant::Setting::Language), "English");
    EXPECT_FALSE(m_store.HasPending()) << "saved at once";

    // Replaces the stored English with a language the game does not offer. Afterwards the returned
    // value, the setting and the dictionary must all say English, so Arabic does not survive to
    // the next start.
    m_settings.SetString(Constant::Setting::Language, "Arabic");
    EXPECT_EQ(GameLanguage::ApplyStartLanguage(m_base, m_settings, m_dictionary, Shipped), Language::English);
    EXPECT_EQ(m_settings.GetString(Constant::Setting::Language), "English");
    EXPECT_EQ(m_dictionary.GetLanguage(), Language::English);
}

TEST_F(GameLanguageStart, TheEditorsLanguageWinsOverTheSettingWithCompiledContent) {
    m_base.SetResourceLoadMode(ResourceLoadMode::Editor);
    m_base.SetEditorLanguage(Language::Spanish);
    m_dictionary.SetLanguage(Language::Spanish);
    // The setting differs from the editor's language on purpose: if both were Spanish, the result
    // would not show which of them was used.
    m_settings.SetString(Constant::Setting::Language, "English");
    EXPECT_EQ(GameLanguage::ApplyStartLanguage(m_base, m_settings, m_dictionary, Shipped), Language::Spanish);
    EXPECT_EQ(m_settings.GetString(Constant::Setting::Language), "English") << "nothing stored";
}

TEST_F(GameLanguageStart, ASwitchStoresTheLanguageAndKeepsTheBuiltInTextsWhileTheNewDictionaryLoads) {
    // A Spanish block is enough, because the switch makes Spanish the current language and the XML
    // read takes only the current language's block.
    constexpr std::string_view kBuiltin = R"(<Dictionaries>
      <Dictionary Language="Spanish"><String Key="NetworkError.Retry" Value="Reintentar"/></Dictionary>
    </Dictionaries>)";
    // An entry of the dictionary before the switch. It is in neither the built-in texts nor any
    // file read here, so its absence later proves that the dictionary was emptied.
    m_dictionary.AddRawString("7", "OK");
    GameLanguage::SwitchLanguage(m_settings, m_dictionary, Language::Spanish, "Localization/uiText_Spanish.csv", kBuiltin);
    EXPECT_EQ(m_settings.GetString(Constant::Setting::Language), "Spanish");
    EXPECT_FALSE(m_store.HasPending());
    EXPECT_EQ(m_dictionary.GetLanguage(), Language::Spanish);
    EXPECT_FALSE(m_dictionary.HasRawString("7"));
    EXPECT_EQ(m_dictionary.GetString("NetworkError.Retry"), "Reintentar");
    // The resource component is never updated in this test, so the requested file stays in loading
    // and the checks above see the dictionary as it is in the meantime.
    EXPECT_EQ(m_resources.LoadingCount(), 1u) << "the new dictionary is on its way";
}

} // namespace
