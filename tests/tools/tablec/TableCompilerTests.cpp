// The table compiler: sources merged by path, traps that the game would trip on named with
// file and line, and the layout rules the game reads tables by.
#include "TableCompiler.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DataRows.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// Feeds small table texts to TableCompiler and checks what it accepts, the messages it gives, and
// that its bytes load in the game's own DataTables. Each test adds its sources, sets asset ids or
// the cycle floor where the rule needs them, and only then calls Check, after which it reads
// Errors, RowCount or Bytes. AllErrors joins the messages so that a failed assertion shows them
// all.
std::string AllErrors(const TableCompiler& compiler) {
    std::string all;
    for (const auto& e : compiler.Errors()) all += e + "\n";
    return all;
}

TEST(TableCompiler, MergesFeatureSourcesAndRejectsARepeatedId) {
    TableCompiler compiler;
    compiler.AddSource("FakeName", "core/FakeName.txt", "# Remark|Id|Name\n|1|Ann\n|2|Bo\n");
    compiler.AddSource("FakeName", "story/FakeName.txt", "|3|Cy\n|2|Again\n");
    EXPECT_FALSE(compiler.Check());
    ASSERT_EQ(compiler.Errors().size(), 1u) << AllErrors(compiler);
    EXPECT_EQ(compiler.Errors()[0], "story/FakeName.txt:2: FakeName id 2 is already defined at core/FakeName.txt:3");
    // Four rows were given; the repeated one is not counted.
    EXPECT_EQ(compiler.RowCount("FakeName"), 3u);
}

TEST(TableCompiler, WritesRowsTheGameReadsBack) {
    TableCompiler compiler;
    compiler.AddSource("Scene", "core/Scene.txt", "home|5|Home|False|1001|False\nmerge|4|Merge|True|1001|False\n");
    ASSERT_TRUE(compiler.Check()) << AllErrors(compiler);
    const auto bytes = compiler.Bytes("Scene");
    DataTables tables;
    const auto result = tables.LoadDataTable("Scene", "Scene.bytes", bytes);
    ASSERT_TRUE(result && result->ok);
    // Scene 5 comes before scene 4 in the source and is still first after loading, so rows keep
    // their source order and are not sorted by id.
    EXPECT_EQ(tables.GetDataTable<DRScene>()->GetAllDataRows()[0]->AssetName(), "Home");
    EXPECT_TRUE(tables.GetDataRow<DRScene>(4)->NeedLoadScene());
    // A table that was given no source yields no bytes.
    EXPECT_TRUE(compiler.Bytes("Item").empty());
}

TEST(TableCompiler, NamesTheFileAndLineOfEachTrap) {
    const struct {
        const char* table;
        const char* text;
        const char* expected;
    } cases[] = {
        {"Scene", "\xEF\xBB\xBFhome|5|Home|False|1001|False\n", "t.txt:1: the file starts with a byte-order mark"},
        {"Scene", "home|5|Home|False|1001|False\n\n", "t.txt:2: blank line"},
        {"Scene", "home|5|Home|False|1001\n", "t.txt:1: Scene row does not read: cell 5 is missing"},
        {"Scene", "home|5|Home|Maybe|1001|False\n", "t.txt:1: Scene row does not read: cell 3: 'Maybe' is not True or False"},
        {"Rabot", "|1|1|2||0|0,0\n", "t.txt:1: Rabot row does not read: cell 4: an empty cell is no integer array (write -1 for none)"},
        {"Nope", "|1\n", "t.txt: there is no table named 'Nope'"},
    };
    for (const auto& c : cases) {
        TableCompiler compiler;
        compiler.AddSource(c.table, "t.txt", c.text);
        EXPECT_FALSE(compiler.Check());
        // Exactly one error is wanted, so a trap must not set off follow-up messages. A failure
        // here ends the whole test and leaves the later cases unrun.
        ASSERT_EQ(compiler.Errors().size(), 1u) << AllErrors(compiler);
        EXPECT_TRUE(compiler.Errors()[0].starts_with(c.expected)) << compiler.Errors()[0];
    }
}

TEST(TableCompiler, ChecksTheLayoutsTablesAreReadBy) {
    // FakeName ids may stand in any order but must fill 1 to the row count, so ids 1 and 3 in two
    // rows fail on 3. A MergeOrder id must equal its position counted from 0. The Notification31
    // message names no file or line, as it concerns the row count. An unused LegendTaskInfo path
    // is an empty cell, not -1, and used paths come first without a gap.
    const struct {
        const char* table;
        std::string text;
        const char* expected; // empty: no error
    } cases[] = {
        {"FakeName", "|2|A\n|1|B\n", ""},
        {"FakeName", "|1|A\n|3|B\n", "t.txt:2: FakeName ids run 1 to the row count (2); 3 is outside"},
        {"MergeOrder", "|0|600001|1|False|0|1|False\n|1|600001|1|False|0|1|False\n", ""},
        {"MergeOrder", "|1|600001|1|False|0|1|False\n", "t.txt:1: MergeOrder id 1 stands at position 0"},
        {"Notification31", "|1|t|d\n", "Notification31: has 1 rows; it holds none or 93"},
        {"LegendTaskInfo", "|1|a|t1|b|-1|||||T|1|i|1|-1|0|-1|0\n", "t.txt:1: LegendTaskInfo 1: an unused task path is left empty"},
        {"LegendTaskInfo", "|1|a|t1|||c|t3|||T|1|i|1|-1|0|-1|0\n", "t.txt:1: LegendTaskInfo 1: task path 3 follows an empty one"},
    };
    for (const auto& c : cases) {
        TableCompiler compiler;
        compiler.AddSource(c.table, "t.txt", c.text);
        const bool ok = compiler.Check();
        if (std::string_view(c.expected).empty()) {
            EXPECT_TRUE(ok) << c.table << ": " << AllErrors(compiler);
            continue;
        }
        ASSERT_EQ(compiler.Errors().size(), 1u) << c.table << ": " << AllErrors(compiler);
        EXPECT_TRUE(compiler.Errors()[0].starts_with(c.expected)) << compiler.Errors()[0];
    }
}

TEST(TableCompiler, FormsAndSoundsNeedTheirAssetsAndTheCycleFloorItsLevels) {
    TableCompiler compiler;
    compiler.AddSource("UIForm", "f.txt", "|10000|UIHomeForm|Home|0|False|False|False\n|10050|LanguageDialog|Dialog|0|False|True|False\n");
    compiler.AddSource("Sound", "s.txt", "|1001|70001|Music|0|0|1|64|100|1|1|True\n");
    compiler.AddSource("LevelInfo", "l.txt", "|1|0|1|1|2|3|0|0\n|2|0|1|1|2|3|0|0\n");
    // A form is looked up by its own id, so 10000 passes and 10050 fails; the sound is covered by
    // 70001 from its second column, not by its id 1001.
    compiler.SetAssetIds({10000, 70001});
    // The floor must be strictly below the number of levels, so 2 with two levels is the smallest
    // value that fails.
    compiler.SetCycleFloor(2);
    EXPECT_FALSE(compiler.Check());
    ASSERT_EQ(compiler.Errors().size(), 2u) << AllErrors(compiler);
    // This error comes first although the UIForm source was added before LevelInfo.
    EXPECT_EQ(compiler.Errors()[0], "GlobalConfig: CYCLE_FLOOR 2 is not below the 2 levels");
    EXPECT_EQ(compiler.Errors()[1], "f.txt:2: UIForm 10050 has no template in the asset table");
}

} // namespace
} // namespace brindle
