// The two dictionary formats, the swap between them, and emptying the dictionary for a reload:
// the built-in texts come back at once and the line format is in the slot for the next read.
#include "game/tables/config/CsvLocalizationHelper.h"
#include "game/tables/config/LocalizationExtension.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/config/XmlLocalizationHelper.h"

#include "framework/EventComponent.h"
#include "framework/LocalizationComponent.h"
#include "framework/ResourceComponent.h"

#include <gtest/gtest.h>

#include <string>

using namespace brindle;

namespace {

// Checks the line parser and the XML parser by handing each a dictionary directly, then checks the
// dictionary's own ParseData, which uses whichever parser is currently in its slot. The current
// language decides which block of the XML is read, so it is set before each XML read.
// LocalizationExtension changes the parser in the slot and empties the dictionary, and the last
// test follows that through a start, a reload and a language switch. This text serves both the XML
// test and the reload test.
constexpr std::string_view kBuiltin = R"(<?xml version="1.0" encoding="utf-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="NetworkError.Retry" Value="Retry"/>
    <String Key="loadingText" Value="Loading..."/>
  </Dictionary>
  <Dictionary Language="Spanish">
    <String Key="NetworkError.Retry" Value="Reintentar"/>
  </Dictionary>
</Dictionaries>)";

// Each test gets a dictionary of its own. The event and resource components are declared first
// because the dictionary is built from them, and members are constructed in the order of
// declaration.
class Dictionary : public ::testing::Test {
protected:
    EventComponent m_events;
    ResourceComponent m_resources;
    LocalizationComponent m_dictionary{m_events, m_resources};
};

TEST_F(Dictionary, LineFormatSkipsHeaderAndLinesWithoutAPositiveKey) {
    CsvLocalizationHelper lines;
    // Of the eight lines only 12 and 8 give entries. The first is the header, 0 and -3 are not
    // positive, x is no number, and the other two have no separator. The last line counts although
    // no line break ends it.
    const std::string text =
        "7|header looks like an entry\n"
        "12|first\\nsecond\n"
        "0|zero\n"
        "-3|negative\n"
        "x|not a number\n"
        "no separator\n"
        "\n"
        "8|last";
    // Unusable lines are passed over and the read still succeeds, unlike a repeated key, which
    // makes it fail.
    ASSERT_TRUE(lines.ParseData(m_dictionary, text));
    EXPECT_FALSE(m_dictionary.HasRawString("7")) << "the header is never read";
    EXPECT_EQ(m_dictionary.GetString("12"), "first\nsecond") << "a written \\n is a line break";
    EXPECT_EQ(m_dictionary.GetString("8"), "last");
    EXPECT_EQ(m_dictionary.DictionaryCount(), 2u);
}

TEST_F(Dictionary, LineFormatKeysAreCanonicalAndARepeatFails) {
    CsvLocalizationHelper lines;
    // The key is stored as a plain number: "  012 " becomes 12 and "+9" becomes 9. Blanks around
    // the text are dropped, "5|a|b" keeps just the "a" after the first separator, and "4|" stores
    // an empty text.
    EXPECT_TRUE(lines.ParseData(m_dictionary, "header\n  012 | padded  \n5|a|b\n+9|signed\n4|\n"));
    EXPECT_EQ(m_dictionary.GetString("12"), "padded");
    EXPECT_EQ(m_dictionary.GetString("5"), "a");
    EXPECT_EQ(m_dictionary.GetString("9"), "signed");
    EXPECT_EQ(m_dictionary.GetString("4"), "");
    // The dictionary itself returns the empty text for 4, while this helper treats an empty text
    // like the missing key 404 and gives the default for both.
    EXPECT_EQ(LocalizationUtils::GetString(m_dictionary, "4", "default"), "default") << "an empty text gives the default";
    EXPECT_EQ(LocalizationUtils::GetString(m_dictionary, "404", "default"), "default");
    EXPECT_EQ(LocalizationUtils::GetString(m_dictionary, "12", "default"), "padded");

    m_dictionary.RemoveAllRawStrings();
    // "001" is the same key as "1" once read as a number, so the third line is the repeat that
    // ends the read with the first text kept.
    EXPECT_FALSE(lines.ParseData(m_dictionary, "header\n1|one\n001|again\n2|two\n"));
    EXPECT_EQ(m_dictionary.GetString("1"), "one");
    EXPECT_FALSE(m_dictionary.HasRawString("2")) << "the read stops at the repeat";
}

TEST_F(Dictionary, XmlFormatReadsOnlyTheCurrentLanguage) {
    XmlLocalizationHelper xml;
    m_dictionary.SetLanguage(Language::Spanish);
    ASSERT_TRUE(xml.ParseData(m_dictionary, kBuiltin));
    EXPECT_EQ(m_dictionary.GetString("NetworkError.Retry"), "Reintentar");
    // The English block has two entries and the Spanish one has one, so a count of 1 shows that
    // nothing English was read.
    EXPECT_EQ(m_dictionary.DictionaryCount(), 1u);

    const struct {
        const char* name;
        const char* text;
    } bad[] = {
        {"not XML", "<Dictionaries><Dictionary"},
        {"no root", "<Other/>"},
        {"a String without Value", R"(<Dictionaries><Dictionary Language="English"><String Key="a"/></Dictionary></Dictionaries>)"},
        {"a repeated key", R"(<Dictionaries><Dictionary Language="English"><String Key="a" Value="1"/><String Key="a" Value="2"/></Dictionary></Dictionaries>)"},
    };
    // The entries in the last two bad texts stand in an English block, so English has to be
    // current for them to be read at all.
    m_dictionary.SetLanguage(Language::English);
    for (const auto& c : bad) {
        // Emptied for each case, so that a key left from the one before cannot be the cause of the
        // failure.
        m_dictionary.RemoveAllRawStrings();
        EXPECT_FALSE(xml.ParseData(m_dictionary, c.text)) << c.name;
    }
}

TEST_F(Dictionary, EmptyingForAReloadKeepsTheBuiltInTextsAndRestoresTheLineFormat) {
    // From here on the dictionary parses through its own slot and not through a parser made by the
    // test, so a parser has to be installed first.
    LocalizationExtension::Install(m_dictionary);
    m_dictionary.SetLanguage(Language::English);
    // A start: the built-in dictionary through the XML parser, then the shipped one by lines.
    LocalizationExtension::ChangeToXmlLocalizationHelper(m_dictionary);
    ASSERT_TRUE(m_dictionary.ParseData(kBuiltin));
    // Needed before the next read: "header\n7|OK\n" is not XML, so the parser for the built-in
    // texts could not read it.
    LocalizationExtension::ResetDefaultLocalizationHelper(m_dictionary);
    ASSERT_TRUE(m_dictionary.ParseData("header\n7|OK\n"));

    // A refresh or a language switch empties the dictionary before reading it again.
    ASSERT_TRUE(LocalizationExtension::EmptyDictionary(m_dictionary, kBuiltin));
    EXPECT_EQ(m_dictionary.GetString("NetworkError.Retry"), "Retry") << "the error window's button keeps its text";
    EXPECT_FALSE(m_dictionary.HasRawString("7")) << "the shipped texts are gone until read again";
    EXPECT_NE(dynamic_cast<CsvLocalizationHelper*>(m_dictionary.Helper()), nullptr) << "the line parser is back";
    EXPECT_TRUE(m_dictionary.ParseData("header\n7|OK again\n"));
    EXPECT_EQ(m_dictionary.GetString("7"), "OK again");

    // Another language's switch brings that language's built-in texts.
    m_dictionary.SetLanguage(Language::Spanish);
    ASSERT_TRUE(LocalizationExtension::EmptyDictionary(m_dictionary, kBuiltin));
    EXPECT_EQ(m_dictionary.GetString("NetworkError.Retry"), "Reintentar");
    // One entry is left: key 7 from the read above is gone, and so is the English loadingText,
    // which has no Spanish counterpart.
    EXPECT_EQ(m_dictionary.DictionaryCount(), 1u);
}

} // namespace
