// The text-table helpers: typed tables with quoted cells, delimited data tables, the JSON helper
// and the font character-set builder.
#include "AltJsonHelper.h"
#include "CSV.h"
#include "CharacterProcessor.h"
#include "CsvHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace brindle;

namespace {

// Runs the text helpers on small inputs and pins down their edge cases: short and overlong rows,
// empty cells, wrong types and missing text. The CSV test registers a cell type of its own, this
// enum, before it parses a table that uses it. The CsvHelper test works on real files in a
// temporary folder, while the other tests stay in memory.
enum class Colour { Red, Blue };

TEST(TextToolsCsv, ReadsTypedRowsWithQuotedCells) {
    // The converter turns a cell's text into a std::any, and the name must match the one in the
    // table's type line. It has to be registered before Run meets that type.
    CSV::Parser::RegisterType("Game.Colour", [](const std::string& cell) {
        if (cell == "Red") return std::any(Colour::Red);
        if (cell == "Blue") return std::any(Colour::Blue);
        throw std::runtime_error("no colour " + cell);
    });
    const char* text =
        "Id\tName\tOn\tRate\tColour\r\n"
        "int\tSTRING\tbool\tfloat\tGame.Colour\n"
        "key\tshown name\tswitch\tper second\ttint\n"
        "1\t\"a\tb\"\t1\t0.5\tBlue\n"
        "2\t\"two\nlines\"\ttrue\t\tRed\t\n";
    const CSV::Content table = CSV::Parser::Run(text, '\t');
    ASSERT_EQ(table.Length(), 2u);
    EXPECT_EQ(table[0]["Id"].To<int32_t>(), 1);
    EXPECT_EQ(table[0]["Name"].To<std::string>(), "a\tb");   // the separator inside quotes stays, the quotes go
    EXPECT_TRUE(table[0]["On"].To<bool>());
    EXPECT_FALSE(table[1]["On"].To<bool>());                  // only "1" is true
    EXPECT_EQ(table[1]["Rate"].To<float>(), 0.f);             // empty number
    EXPECT_EQ(table[1]["Name"].To<std::string>(), "two\nlines");
    EXPECT_EQ(table[1]["Colour"].To<Colour>(), Colour::Red);
    EXPECT_EQ(table[1].Length(), 5u);                          // a trailing separator starts no cell
    EXPECT_EQ(table[1]["Unknown"].To<int32_t>(), 2);           // an unknown column gives the first cell
    // To does not convert: a cell parsed as int must be read as an integer, or the any_cast
    // throws.
    EXPECT_THROW(table[0]["Id"].To<std::string>(), std::bad_any_cast);
    EXPECT_EQ(table[0].GetHeaders().size(), 5u);

    EXPECT_THROW(CSV::Parser::Run("A\nnumber\nx\n1\n", ','), std::runtime_error);
    try {
        CSV::Parser::Run("A\nnumber\n", ',');
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "error type:number");
    }
    EXPECT_THROW(CSV::Parser::Run("A\nint\nx\n1,2\n", ','), std::runtime_error);   // more cells than types
}

TEST(TextToolsCsvHelper, WritesAndReadsDelimitedTables) {
    const auto folder = std::filesystem::temp_directory_path() / "brindle-texttools";
    std::filesystem::create_directories(folder);
    DataTable dt;
    dt.columns = {"Id", "Name"};
    dt.rows = {{"2", "b"}, {"1", "a"}};
    const auto csv = (folder / "t.csv").string();
    // The title and the column line come before the rows, which is why csv2dt is told 2 below.
    // Rows come back in the order written, 2 before 1, with no sorting.
    ASSERT_TRUE(CsvHelper::dt2csv(dt, csv, "Title", "Id,Name"));
    DataTable back;
    back.columns = {"Id", "Name"};
    CsvHelper::csv2dt(csv, 2, back);
    EXPECT_EQ(back.rows, dt.rows);
    // The parent folder does not exist; the write reports false and does not throw.
    EXPECT_FALSE(CsvHelper::dt2csv(dt, (folder / "missing" / "t.csv").string(), "", ""));

    // The temporary stream closes at the end of this statement, so the file is complete before
    // OpenCSV reads it. The rows are unsorted, one with a cell too many and one with a cell too
    // few.
    std::ofstream(folder / "p.txt") << "Key|Text\n3|c|extra\n1|a\n2\n";
    const DataTable opened = CsvHelper::OpenCSV((folder / "p.txt").string());
    EXPECT_EQ(opened.sort, "Key asc");
    // View applies the sort on Key: the extra cell of row 3 is dropped, and the missing one of row
    // 2 becomes an empty text.
    const auto view = opened.View();
    ASSERT_EQ(view.size(), 3u);
    EXPECT_EQ(view[0], (std::vector<std::string>{"1", "a"}));
    EXPECT_EQ(view[1], (std::vector<std::string>{"2", ""}));
    EXPECT_EQ(view[2], (std::vector<std::string>{"3", "c"}));
    std::ofstream(folder / "h.txt") << "Key|Text\n";
    const DataTable headerOnly = CsvHelper::OpenCSV((folder / "h.txt").string());
    EXPECT_EQ(headerOnly.columns.size(), 2u);
    EXPECT_TRUE(headerOnly.rows.empty());
    // A sort is set only when there are rows to order.
    EXPECT_TRUE(headerOnly.sort.empty());
    std::filesystem::remove_all(folder);
}

TEST(TextToolsAltJson, EmptyTextIsNoneAndTypesRoundTrip) {
    const std::string empty;
    EXPECT_FALSE(AltJsonHelper::ToObject<std::vector<int>>(&empty));
    // Null and empty text both give no object, so callers must test the result before using it.
    EXPECT_FALSE(AltJsonHelper::ToObject<std::vector<int>>(nullptr));
    const std::string json = AltJsonHelper::ToJson(std::vector<int>{1, 2}, false);
    EXPECT_EQ(json, "[1,2]");
    EXPECT_EQ(*AltJsonHelper::ToObject<std::vector<int>>(&json), (std::vector<int>{1, 2}));
    const std::string wrong = "\"text\"";
    // JSON of the wrong type throws and does not give none, so the two failures need separate
    // handling.
    EXPECT_ANY_THROW(AltJsonHelper::ToObject<std::vector<int>>(&wrong));
    EXPECT_THROW(AltJsonHelper::ToObject("Type", "{}"), std::logic_error);
}

TEST(TextToolsCharacterProcessor, KeepsWhatTheBlueprintsLackWithBothCases) {
    // Dropping b and the space leaves a, n and ñ; upper-case forms are added only for these, so no
    // B appears. Each character comes once, in code point order: A, N, a, n, then Ñ and ñ as
    // UTF-8.
    EXPECT_EQ(CharacterProcessor::Build("banana ñ", {"b", " "}, true), "ANan\xC3\x91\xC3\xB1");
    EXPECT_EQ(CharacterProcessor::Build("cab", {}, false), "abc");
}

} // namespace
