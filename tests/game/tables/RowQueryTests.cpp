// Typed row queries: the empty-cell conventions, story steps counted by position, product
// ids and prices, robot scores and merge weights.
#include "TableFixture.h"

#include "engine/core/Log.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DataRows.h"

namespace brindle {
namespace {

using RowQueries = TablesTest;

TEST(RowQueryMarkers, EmptyTextAndArraysFollowTheTableConventions) {
    // The cast selects the overload for a string pointer, where null counts as an empty cell.
    EXPECT_TRUE(DRExcelExtend::IsTableEmpty(static_cast<const std::string*>(nullptr)));
    for (std::string_view empty : {"", "-1", "-1.0"}) EXPECT_TRUE(DRExcelExtend::IsTableEmpty(empty)) << empty;
    // Cells are compared as text, not as numbers, so -1.00 and a -1 with a leading space are real
    // values even though they would parse to the same number as the marker.
    for (std::string_view set : {"-1.00", " -1", "0"}) EXPECT_FALSE(DRExcelExtend::IsTableEmpty(set)) << set;
    EXPECT_TRUE(DRExcelExtend::IsEmptyArray({}));
    EXPECT_TRUE(DRExcelExtend::IsEmptyArray({-1}));
    // Only a single -1 stands for an empty array. Two of them are data, and so is a lone 0.
    EXPECT_FALSE(DRExcelExtend::IsEmptyArray({-1, -1}));
    EXPECT_FALSE(DRExcelExtend::IsEmptyArray({0}));
}

TEST_F(RowQueries, StoryStepsAreReadByPositionThoughTheirNumbersStartAtOne) {
    // After the id come pairs of picture and path. Row 1 fills the first and third path and leaves
    // the second empty, row 2 has a path without a number in it, and row 3 has no path.
    LoadRows("LegendTaskInfo", "|1|a|Story/A/1101.json|b||c|Story/C/1203.json|||T|1|img|1|-1|0|-1|0\n"
                               "|2|a|Tasks/first|||||||T|1|img|2|-1|1|-1|1\n"
                               "|3|||||||||T|1|img|3|-1|2|-1|2\n");
    LoadRows("LegendExtraInfo", "|9|71|p1|t1|p2|t2|p3||-1|0\n");
    const auto& tables = DataTables::Main();
    const auto gap = tables.GetDataRow<DRLegendTaskInfo>(1);
    // Counting stops at the first empty path, so the third one is not counted here.
    EXPECT_EQ(DRExcelExtend::GetLegendTaskCount(*gap), 1);
    // The search for the newest story does not stop at the gap: it returns the third path, and the
    // section id below is the number in that path's file name.
    EXPECT_EQ(DRExcelExtend::GetLegendNewStoryTask(*gap), "Story/C/1203.json");
    EXPECT_EQ(DRExcelExtend::GetLegendNewStorySectionId(*gap, 7), 1203);
    // Tasks/first holds no section number, so the fallback passed by the caller, 7, comes back.
    EXPECT_EQ(DRExcelExtend::GetLegendNewStorySectionId(*tables.GetDataRow<DRLegendTaskInfo>(2), 7), 7);
    const auto none = tables.GetDataRow<DRLegendTaskInfo>(3);
    EXPECT_EQ(DRExcelExtend::GetLegendTaskCount(*none), 0);
    EXPECT_FALSE(DRExcelExtend::GetLegendNewStoryTask(*none));
    EXPECT_EQ(DRExcelExtend::GetLegendNewStorySectionId(*none, 7), 7);

    const auto extra = tables.GetDataRow<DRLegendExtraInfo>(9);
    // The third path is empty, so the task count ends at 2. The other count goes on through p3 and
    // the -1 after it and reaches 4.
    EXPECT_EQ(DRExcelExtend::GetLegendTaskCount(*extra), 2);
    EXPECT_EQ(DRExcelExtend::GetLegendCount(*extra), 4); // "-1" is text here, not empty
}

TEST_F(RowQueries, ProductIdsDropQuotesAndLogPiecesThatAreNoNumbers) {
    // 30 columns; IAPProduct is the eleventh.
    auto activity = [](std::string_view products) {
        return fmt::format("|1|5|log|N|0|S|0|||1|{}|1|0|0|0|0|False|False|False|0|act/x|True|d|i|r|0|0|b|r|False\n", products);
    };
    // Quotes are removed before the pieces are read. An empty cell, or one with just a pair of
    // quotes, gives the marker list {-1}, but a cell of bare commas gives a list with nothing in
    // it. In the last case 101 survives and the word costs one logged error.
    const struct {
        std::string products;
        std::vector<int> ids;
        int errors;
    } cases[] = {
        {"\"101\",\"102\"", {101, 102}, 0},
        {"", {-1}, 0},
        {"\"\"", {-1}, 0},
        {",,", {}, 0},
        {"101,word", {101}, 1},
    };
    for (const auto& c : cases) {
        // Every case loads a row with id 1 into the same table, so the tables are emptied first
        // and the row read below belongs to this case.
        DataTables::Main().DestroyAllDataTables();
        LoadRows("ActivityInfo", activity(c.products));
        const auto row = DataTables::Main().GetDataRow<DRActivityInfo>(1);
        EXPECT_EQ(DRExcelExtend::GetIAPProductID(*row), c.ids) << c.products;
        Log::ExpectErrors(c.errors);
    }
}

TEST_F(RowQueries, PricesComeFromTheStoreElseFromTheTableInDollars) {
    LoadRows("ItemIAP", "|1005|gems.small|0|0|Gems|3|p|1.99|2,100|tag|-1|1|3.98|1\n"
                        "|1006|gems.big|0|0|Gems|3|p|4.99|2,500|tag|-1|1|9.98|1\n");
    const auto small = DataTables::Main().GetDataRow<DRItemIAP>(1005);
    const auto big = DataTables::Main().GetDataRow<DRItemIAP>(1006);
    // Without store metadata the price is the table's number with a dollar sign in front.
    EXPECT_EQ(DRExcelExtend::GetPrize(*small), "$1.99");
    EXPECT_EQ(DRExcelExtend::GetOriginalPrize(*small), "$3.98");
    const ProductMetadata euros{"EUR €4,99", 4.99};
    // The three letters of the currency code are cut off and the space after them stays, which is
    // why the expected text begins with a blank.
    EXPECT_EQ(DRExcelExtend::GetPrize(*big, &euros), " €4,99");
    // A store price written with its code alone shows the code's sign, never bare digits.
    const ProductMetadata dollars{"USD 4.99", 4.99}, francs{"CHF 4.99", 4.99};
    EXPECT_EQ(DRExcelExtend::GetPrize(*big, &dollars), "$4.99");
    // There is no sign to put in place of CHF, so the store text is kept whole, code included.
    EXPECT_EQ(DRExcelExtend::GetPrize(*big, &francs), "CHF 4.99");
    // With store metadata the original price carries no sign, unlike the $3.98 above, because a
    // dollar sign would be wrong beside a euro price.
    EXPECT_EQ(DRExcelExtend::GetOriginalPrize(*big, &euros), "9.98");
    EXPECT_EQ(DRExcelExtend::GetResumeType(*big), PurchaseResumeType::Reward);
}

TEST_F(RowQueries, RobotScoresAndMergeWeights) {
    LoadRows("Rabot", "|1|100|300|60,40|0|0,0\n|2|1|2|50|0|0,0\n");
    EXPECT_FLOAT_EQ(DRExcelExtend::GetRabotExpectationScore(*DataTables::Main().GetDataRow<DRRabot>(1), 10), 1000.f);
    // Row 2 has the single number 50 where row 1 has 60,40, and the same call throws
    // std::out_of_range instead of returning a score.
    EXPECT_THROW(DRExcelExtend::GetRabotExpectationScore(*DataTables::Main().GetDataRow<DRRabot>(2), 10), std::out_of_range);

    // Id Group CreateBy Icon Level ... MainProduct MainPtLimit VicePtLimit ...
    auto cell = [](int id, int group, int createBy, int level, bool main, std::string_view builds) {
        // The placeholders take builds before main, the reverse of the parameter order, so keep
        // the argument list in step with the columns when changing either.
        return fmt::format("|{}|{}|{}|icon|{}|5|1|0|0|0|True|t|{}|-1|-1|-1|-1|0|0|0|True|{}|-1|3,6|-1|0|n|0\n", id, group,
                           createBy, level, builds, main ? "True" : "False");
    };
    LoadRows("MergeCell", cell(600001, 1, 101, 4, false, "-1") + cell(600002, 1, 101, 3, false, "-1") +
                              cell(600003, 1, 103, 5, true, "-1") + cell(600004, 1, 103, 6, true, "-1") +
                              cell(600101, 101, 0, 1, false, "600001") + cell(600102, 101, 0, 2, false, "-1"));
    const auto& t = DataTables::Main();
    // With the main flag unset, level 4 is important and level 3 only pre-important. With it set,
    // the same step lies between levels 6 and 5. The builder 600101 is both at level 1.
    const struct {
        int id;
        bool important, preImportant;
    } cases[] = {
        {600001, true, true}, {600002, false, true}, {600003, false, true}, {600004, true, true}, {600101, true, true},
    };
    for (const auto& c : cases) {
        const auto row = t.GetDataRow<DRMergeCell>(c.id);
        EXPECT_EQ(DRExcelExtend::IsImportantItem(*row), c.important) << c.id;
        EXPECT_EQ(DRExcelExtend::IsPreImportantItem(*row), c.preImportant) << c.id;
    }
    const auto builder = t.GetDataRow<DRMergeCell>(600101);
    EXPECT_TRUE(DRExcelExtend::IsBuilderAndCanProduct(*builder));
    // Its list of products is the marker -1, so this builder has nothing to make.
    EXPECT_FALSE(DRExcelExtend::IsBuilderAndCanProduct(*t.GetDataRow<DRMergeCell>(600102)));
    // Three levels up are asked for, but group 101 ends at level 2, so the answer is the highest
    // row there is and not null.
    EXPECT_EQ(DRExcelExtend::GetNextNLevel(builder, 3)->Id(), 600102);
    // The main limit cell holds the marker -1 and the minimum is still 2. The vice cell holds 3,6
    // and its maximum is the second number.
    EXPECT_EQ(DRExcelExtend::GetMainMinLimit(*builder), 2);
    EXPECT_EQ(DRExcelExtend::GetViceMaxLimit(*builder), 6);
}

} // namespace
} // namespace brindle
