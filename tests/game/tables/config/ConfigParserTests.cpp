// The global configuration's text and binary forms: exactly four columns, key and value as they
// stand, comments only with "#" first, and a bad line or repeated key failing the whole load
// with the entries before it kept.
#include "game/tables/config/CsvConfigHelper.h"
#include "game/tables/io/BinaryRowWriter.h"

#include "framework/EventComponent.h"
#include "framework/ResourceComponent.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace brindle;

namespace {

// Feeds texts and byte rows to one CsvConfigHelper and checks what ends up in a ConfigComponent.
// The text test walks a table of cases that share one store, so the store is emptied before each.
// Every case is judged three ways: the returned flag, the entries found under a list of known
// keys, and the total count. The binary test builds its input with BinaryRowWriter and reaches the
// other ParseData overload through a byte span.
struct ConfigCase {
    const char* name;
    const char* text;
    bool ok;
    std::map<std::string, std::string> entries;   // what the store holds afterwards
};

// The expected entries matter for failing cases too. In "x|y|A|1\nx|y|A|2\nx|y|B|3" the second
// line repeats A, so the result is false, A keeps "1", and B is never stored. "|||" has three
// separators and so four empty cells, which makes an empty key with an empty value.
const ConfigCase kCases[] = {
    {"four columns", "a|b|Key|Value", true, {{"Key", "Value"}}},
    {"a fifth column fails", "a|b|Key|Value|e", false, {}},
    {"three columns fail", "a|Key|Value", false, {}},
    {"a '#' first is a comment", "#a|b|Key|Value", true, {}},
    {"a '#' after a blank is no comment", " #a|b|Key|Value", true, {{"Key", "Value"}}},
    {"blanks around the key are kept", "a|b| Key |Value", true, {{" Key ", "Value"}}},
    {"empty lines are skipped, any line break", "\r\nx|y|A|1\r\n\nx|y|B|2\rx|y|C|3\n", true, {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
    {"a line of blanks is one column", "x|y|A|1\n   \nx|y|B|2", false, {{"A", "1"}}},
    {"a repeated key fails and keeps the first", "x|y|A|1\nx|y|A|2\nx|y|B|3", false, {{"A", "1"}}},
    {"empty cells are values too", "|||", true, {{"", ""}}},
    {"an empty text loads nothing", "", true, {}},
};

class ConfigParser : public ::testing::Test {
protected:
    // Looks up just the keys it is given, so an unexpected entry does not show here; the Count()
    // check beside it catches that. A case with a new key needs that key added to the list at the
    // call.
    std::map<std::string, std::string> Entries(std::initializer_list<const char*> keys) const {
        std::map<std::string, std::string> found;
        for (const char* key : keys)
            if (m_config.HasConfig(key)) found[key] = m_config.GetString(key);
        return found;
    }
    EventComponent m_events;
    ResourceComponent m_resources;
    ConfigComponent m_config{m_events, m_resources};
    CsvConfigHelper m_helper;
};

TEST_F(ConfigParser, TextLines) {
    for (const ConfigCase& c : kCases) {
        // Without this, the A, B and C of one case would still be stored when the next one reads
        // A, and that read would fail as a repeat.
        m_config.RemoveAllConfigs();
        EXPECT_EQ(m_helper.ParseData(m_config, std::string_view(c.text)), c.ok) << c.name;
        EXPECT_EQ(Entries({"Key", " Key ", "A", "B", "C", ""}), c.entries) << c.name;
        EXPECT_EQ(m_config.Count(), c.entries.size()) << c.name;
    }
}

// Writes the strings one after another and adds neither a count nor an end mark, so an odd number
// of strings leaves the last key without a value.
std::vector<std::uint8_t> Pairs(const std::vector<std::string>& strings) {
    BinaryRowWriter writer;
    for (const auto& s : strings) writer.WriteString(s);
    return writer.Bytes();
}

TEST_F(ConfigParser, BinaryPairs) {
    const auto good = Pairs({"Scene.Home", "5", "MaxChapter", "6"});
    EXPECT_TRUE(m_helper.ParseData(m_config, std::span<const std::uint8_t>(good)));
    EXPECT_EQ(m_config.GetInt("Scene.Home"), 5);
    EXPECT_EQ(m_config.GetInt("MaxChapter"), 6);

    m_config.RemoveAllConfigs();
    const auto repeated = Pairs({"A", "1", "A", "2"});
    EXPECT_FALSE(m_helper.ParseData(m_config, std::span<const std::uint8_t>(repeated)));
    EXPECT_EQ(m_config.GetString("A"), "1");

    // A key without its value is cut data: the read throws, which the component counts as failure.
    m_config.RemoveAllConfigs();
    // The pair A and 1 is complete and stored before the read reaches B and runs out of bytes,
    // which is why A can still be checked after the throw.
    const auto cut = Pairs({"A", "1", "B"});
    EXPECT_ANY_THROW(m_helper.ParseData(m_config, std::span<const std::uint8_t>(cut)));
    EXPECT_EQ(m_config.GetString("A"), "1");
}

} // namespace
