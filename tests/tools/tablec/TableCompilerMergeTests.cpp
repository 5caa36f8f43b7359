// The merge board's and the store's table rules: each broken fixture is rejected with its file
// and line, and the sound fixture passes.
#include "TableCompiler.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace brindle {
namespace {

// Builds MergeCell tables in memory, breaks them one rule at a time, and checks the messages
// TableCompiler reports. A Cell holds the columns the cases vary, and Row turns it into one table
// line; SoundCells gives a set that passes, and Text joins cells under a header. The first test
// spoils a fresh copy of that set for each case, while the other two feed it in unchanged so that
// orders and store goods have rows to refer to. The expected messages carry line numbers, so the
// order of SoundCells and the header line are part of them.
struct Cell {
    int id = 0, group = 1, level = 1, gems = 1;
    // Lists are kept as text and go into the row as written, with -1 for none. The designated
    // initializers below must name fields in the order declared here, so moving a field breaks
    // them.
    std::string builds = "-1", rates = "-1", vice = "-1";
    int productNum = -1, cooldown = 0;
    std::string mainLimit = "-1", viceLimit = "-1";
    int changeItem = 0, changeValue = 0;
    // The line opens with a separator because the first column is left empty, which puts id in the
    // second. Arguments fill the placeholders purely by position: a new column must go in at the
    // same place in the format text and, if it varies, in the argument list.
    std::string Row() const {
        return fmt::format("|{}|{}|0|i|{}|5|1|{}|0|0|True|1|{}|{}|{}|-1|{}|{}|0|0|True|True|{}|{}|{}|{}|1|0\n", id, group,
                           level, gems, builds, rates, vice, productNum, cooldown, mainLimit, viceLimit, changeItem, changeValue);
    }
};

Cell Plain(int id, int group, int level) { return {.id = id, .group = group, .level = level}; }
// These values depend on the rows in SoundCells. The outputs belong to chain 1, whose levels run 1
// to 3, so mainLimit 1,3 fits; the vice output 600101 belongs to chain 2 with levels 1 and 2, so
// viceLimit 1,2 fits; the rates 70 and 30 make 100.
Cell Maker(int id, int group) {
    return {.id = id, .group = group, .level = 4, .gems = 20, .builds = "600001,600002", .rates = "70,30", .vice = "600101",
            .productNum = 16, .cooldown = 3600, .mainLimit = "1,3", .viceLimit = "1,2"};
}

// Three plain levels, two of another chain, a generator piece and its maker, an energy drop.
std::vector<Cell> SoundCells() {
    // The cases pick these out by index, so add new cells at the end and renumber the expected
    // lines of cases that push a row.
    return {Plain(600001, 1, 1), Plain(600002, 1, 2), Plain(600003, 1, 3), Plain(600101, 2, 1), Plain(600102, 2, 2),
            {.id = 610001, .group = 101, .gems = 5, .productNum = 0}, Maker(610004, 101),
            {.id = 600901, .group = 15, .changeItem = 1, .changeValue = 1}};
}

std::string Text(const std::vector<Cell>& cells) {
    std::string text = "# header\n";
    for (const Cell& c : cells) text += c.Row();
    return text;
}

std::string AllErrors(const TableCompiler& compiler) {
    std::string all;
    for (const auto& e : compiler.Errors()) all += e + "\n";
    return all;
}

TEST(TableCompilerMerge, RejectsEachBrokenMergeRowByFileAndLine) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Cell>&)> breakIt;
        const char* expected; // empty: sound
    };
    const Case cases[] = {
        {"sound", [](auto&) {}, ""},
        {"plain with a count", [](auto& c) { c[1].productNum = 5; }, "m.txt:3: MergeCell 600002: a plain, currency or pick item keeps BProductNum -1"},
        {"piece without gems", [](auto& c) { c[5].gems = 0; }, "m.txt:7: MergeCell 610001: a generator piece"},
        {"box feeding orders", [](auto& c) { c.push_back({.id = 620001, .group = 201, .builds = "600001", .rates = "100"}); },
         "m.txt:10: MergeCell 620001: outputs with BColddown 0 and BProductNum -1"},
        {"maker never cools", [](auto& c) { c[6].cooldown = 0; }, "m.txt:8: MergeCell 610004: a recharging generator with outputs needs a BColddown"},
        {"output outside the plain chains", [](auto& c) { c[6].builds = "600001,600901"; }, "m.txt:8: MergeCell 610004: output 600901 is of chain 15"},
        {"output without a row", [](auto& c) { c[6].builds = "600001,600555"; }, "m.txt:8: MergeCell 610004: output 600555 has no row"},
        {"bag box without a charge", [](auto& c) { c[6].group = 105; c[6].vice = "-1"; c[6].viceLimit = "-1"; c[6].productNum = 0; },
         "m.txt:8: MergeCell 610004: a bag box with outputs needs a BProductNum"},
        {"rates short of 100", [](auto& c) { c[6].rates = "60,30"; }, "m.txt:8: MergeCell 610004: BBuildRates sum to 90"},
        {"pick box with outputs", [](auto& c) { c.push_back({.id = 630001, .group = 301, .builds = "600001", .rates = "100", .cooldown = 5}); },
         "m.txt:10: MergeCell 630001: a pick box or collectable has no outputs"},
        {"collectable paying nothing", [](auto& c) { c[7].changeItem = 0; }, "m.txt:9: MergeCell 600901: a collectable names the item it pays"},
        {"limit past the chain", [](auto& c) { c[6].mainLimit = "1,5"; }, "m.txt:8: MergeCell 610004: MainPtLimit is two levels of the product chain 1 (1 to 3)"},
        {"one limit value", [](auto& c) { c[6].viceLimit = "2"; }, "m.txt:8: MergeCell 610004: VicePtLimit is two levels"},
        {"two recharging feeders", [](auto& c) { c.push_back(Maker(610104, 102)); },
         "m.txt:10: MergeCell 610104: plain chain 1 is fed by the recharging generators 101 and 102"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps one case's damage out of the next.
        std::vector<Cell> cells = SoundCells();
        c.breakIt(cells);
        TableCompiler compiler;
        compiler.AddSource("MergeCell", "m.txt", Text(cells));
        const bool ok = compiler.Check();
        if (std::string_view(c.expected).empty()) {
            EXPECT_TRUE(ok) << c.name << ": " << AllErrors(compiler);
            continue;
        }
        EXPECT_FALSE(ok) << c.name;
        const auto& errors = compiler.Errors();
        // One broken cell can trip several rules, so the expected message need only be among the
        // errors. Matching by prefix lets a case leave out the end of a long message.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.starts_with(c.expected); }))
            << c.name << ":\n" << AllErrors(compiler);
    }
}

TEST(TableCompilerMerge, AnOrderShowsOneToThreeItemsThatHaveRows) {
    TableCompiler compiler;
    compiler.AddSource("MergeCell", "m.txt", Text(SoundCells()));
    compiler.AddSource("MergeOrder", "o.txt",
                       "|0|600001,600002|1|True|0|1|False\n|1|600001,600001,600002,600101|1|True|0|1|False\n"
                       "|2|-1|1|True|0|1|False\n|3|600001,600444|1|True|0|1|False\n");
    EXPECT_FALSE(compiler.Check());
    ASSERT_EQ(compiler.Errors().size(), 3u) << AllErrors(compiler);
    EXPECT_EQ(compiler.Errors()[0], "o.txt:2: MergeOrder 1: an order wants 1 to 3 items, not 4");
    EXPECT_EQ(compiler.Errors()[1], "o.txt:3: MergeOrder 2: an order wants 1 to 3 items, not 0");
    EXPECT_EQ(compiler.Errors()[2], "o.txt:4: MergeOrder 3: item 600444 has no MergeCell row");
}

TEST(TableCompilerMerge, StoreGoodsNeedTheirProductAdvertAndBoardRows) {
    TableCompiler compiler;
    compiler.AddSource("MergeCell", "m.txt", Text(SoundCells()));
    // Remark|Id|UIGroup|Type|GoodsId|Group|GroupName|GroupNameLocalId|NeedCommonTitle|GroupTitleBg|GroupIcon|Style|DailyLimit|Offerwall|Platform
    compiler.AddSource("StoreItem", "s.txt",
                       "|1|2|1|8|11|G|0|True|g|g|0|999|0|0\n|2|2|2|9|12|G|0|False|g|g|0|999|0|0\n"
                       "|3|2|1|50|11|G|0|False|g|g|0|999|0|0\n|4|2|2|60|12|G|0|False|g|g|0|999|0|0\n");
    compiler.AddSource("ChestItem", "c.txt", "|1|2|61|1|C|0|c|-1|4\n|2|0|0|110|Cash|0|c|-1|0\n");
    compiler.AddSource("ADUserPack", "a.txt", "|1|1|8|0|1\n|2|1|51|0|0\n");
    compiler.AddSource("ItemIAP", "i.txt", "|1008|p.8|0|0|P|0|$1|1|2,80|-1|-1|0|0|1\n");
    // Remark|Id|Name|NameLocalId|Desc|DescLocalId|TitleBgColor|LightColor|BgSprite|BgImage|FreeTimes|MaxTimes|Interval|Prize|Diamond|Diamond10|Rewards|FreeRewards|ItemId|IsMulti|ItemArr|IsRandom|ItemType
    compiler.AddSource("ItemAd", "d.txt",
                       "|9|G|0|d|0|||-1|-1|0|0|1440|0|0|0|-1|-1|0|False|8,70|False|0\n"
                       "|8|A|0|d|0|||-1|-1|0|1|0|0|0|0|600001,1|-1|600001|False|-1|False|3\n"
                       "|10|B|0|d|0|||-1|-1|0|1|0|0|5|0|600777,1|-1|600777|False|-1|False|1\n");
    EXPECT_FALSE(compiler.Check());
    const std::string all = AllErrors(compiler);
    // The whole list is compared as one text, so an extra error or a changed order fails too.
    EXPECT_EQ(all,
              "s.txt:3: StoreItem 3: goods 50 has no ItemIAP row 1050\n"
              "s.txt:4: StoreItem 4: goods 60 has no ItemAd row\n"
              "c.txt:1: ChestItem 1: goods 61 has no ItemAd row\n"
              "a.txt:2: ADUserPack 2: goods 51 has no ItemIAP row 1051\n"
              "d.txt:1: ItemAd 9: goods 70 in ItemArr has no row\n"
              "d.txt:3: ItemAd 10: merge item 600777 has no MergeCell row\n");
}

} // namespace
} // namespace brindle
