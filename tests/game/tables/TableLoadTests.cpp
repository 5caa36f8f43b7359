// Loading design tables: the text form, the binary form written from it, the loader's
// silent stops, and failing rows that end a read while the rows before them stay.
#include "engine/core/Log.h"
#include "game/tables/io/BinaryRowWriter.h"
#include "game/tables/io/DataRowError.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DataRows.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// The span only points into the text and copies nothing, so the characters must stay alive until
// the load is finished.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The binary file of a loaded table, as the table compiler writes it.
std::vector<std::uint8_t> BinaryOf(const DataTableBase& table) {
    std::vector<std::uint8_t> file;
    BinaryRowWriter row;
    for (const auto& data : table.GetAllBaseRows()) {
        // One writer serves all rows, so it has to be emptied each time, or every row would also
        // contain the cells of those before it.
        row.Clear();
        data->WriteDataRow(row);
        // AppendRow puts the row's byte count in front of its cells, which is what lets the loader
        // step from one row to the next.
        BinaryRowWriter::AppendRow(file, row.Bytes());
    }
    return file;
}

// Loads one text line, writes the table as bytes and loads those into a second, separate set of
// tables, so the row returned can only come from the binary form. The file ending selects the
// form: .txt for text, .bytes for binary. The checks are EXPECT and not ASSERT because a gtest
// ASSERT can only be used in a function returning void.
template <class Row>
std::shared_ptr<const Row> RoundTrip(std::string_view line) {
    DataTables text, binary;
    const auto fromText = text.LoadDataTable(Row::TableName, "Fixture.txt", AsBytes(line));
    EXPECT_TRUE(fromText && fromText->ok) << (fromText ? fromText->error : "not loaded");
    const auto bytes = BinaryOf(*text.GetDataTable<Row>());
    const auto fromBytes = binary.LoadDataTable(Row::TableName, "Fixture.bytes", bytes);
    EXPECT_TRUE(fromBytes && fromBytes->ok) << (fromBytes ? fromBytes->error : "not loaded");
    auto rows = binary.GetDataTable<Row>()->GetAllDataRows();
    // The shared pointer keeps the row alive after both sets of tables are destroyed at the end of
    // this function.
    return rows.empty() ? nullptr : rows.front();
}

TEST(TableLoad, EveryColumnKindSurvivesTextToBytesToRow) {
    // ItemAd holds int, text, bool and int-array columns; HeroInfo floats and vectors.
    const auto ad = RoundTrip<DRItemAd>(
        "chest|7|\"Épica\"|12|desc|-1|#FF0000|#00FF00|-1|-1|2|5|30|rv|10|90|2,1;3,5|-1|401|False|600101,-1,7|True|-1");
    // A failed load gives a null row, so the test has to stop here before the lines below use it.
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->Id(), 7);
    EXPECT_EQ(ad->Name(), "Épica");
    EXPECT_EQ(ad->DescLocalId(), -1);
    EXPECT_EQ(ad->Rewards(), "2,1;3,5");
    EXPECT_FALSE(ad->IsMulti());
    EXPECT_TRUE(ad->IsRandom());
    // A -1 in the middle of a longer array is kept as a value.
    EXPECT_EQ(ad->ItemArr(), (std::vector<int>{600101, -1, 7}));
    EXPECT_EQ(ad->GetDiamond(10), 90);
    EXPECT_EQ(ad->ItemType(), -1);

    const auto hero = RoundTrip<DRHeroInfo>("heroine|6001|0|1|Rigs/Heroine|0,1.5,-10|0,0,0|1,2,3|0,0,0|0,0,0|5.5|2|3.25|1|1.5|0.75");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->RigPath(), "Rigs/Heroine");
    EXPECT_EQ(hero->DressUpCamPos(), (RowVector3{0.f, 1.5f, -10.f}));
    EXPECT_EQ(hero->HalfCamPos(), (RowVector3{1.f, 2.f, 3.f}));
    EXPECT_FLOAT_EQ(hero->DUCamOrthoSize(), 5.5f);
    EXPECT_FLOAT_EQ(hero->HalfBgScale(), 0.75f);
}

TEST(TableLoad, TextFormSkipsRemarksAndFailsOnABlankLine) {
    DataTables tables;
    // The text has a remark, a good row ending in a carriage return, a blank line and another good
    // row. The carriage return must not become part of the last cell, which is read as a bool.
    const auto result = tables.LoadDataTable("Scene", "Scene.txt", AsBytes("# remark\nhome|5|Home|False|1001|False\r\n\nx|6|A|True|1|True\n"));
    Log::ExpectErrors(1);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    // Remarks and rows are counted together from 1, so the blank line is number 3. The row after
    // it is never read, which leaves one row added.
    EXPECT_EQ(result->failedRow, 3);
    EXPECT_EQ(result->rowsAdded, 1);
    EXPECT_TRUE(tables.GetDataRow<DRScene>(5));
}

TEST(TableLoad, AShortLineLogsTheFileAndRowAndKeepsEarlierRows) {
    DataTables tables;
    const std::string_view sounds = "music|1001|70001|Music|0|0|1|64|100|1|1|True\n"
                                    "five|1002|70002|Sound|0|0\n";
    // The first line has twelve cells and the second only six, so the second runs out in the
    // middle of the row and must not be added half filled.
    const auto result = tables.LoadDataTable("Sound", "DataTables/Sound.txt", AsBytes(sounds));
    Log::ExpectErrors(1);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->failedRow, 2);
    // The log line has to name both file and row, as that is how a broken cell is found among many
    // tables.
    EXPECT_NE(Log::LastError().find("DataTables/Sound.txt"), std::string::npos);
    EXPECT_NE(Log::LastError().find("row 2"), std::string::npos);
    EXPECT_TRUE(tables.GetDataRow<DRSound>(1001));
    EXPECT_EQ(tables.GetDataTable<DRSound>()->Count(), 1u);
}

TEST(TableLoad, BinaryReadStopsAtATruncatedOrRepeatedRow) {
    DataTables source;
    source.LoadDataTable("FakeName", "FakeName.txt", AsBytes("|1|Ann\n|2|Bo\n|3|Cy\n"));
    const auto good = BinaryOf(*source.GetDataTable<DRFakeName>());

    auto truncated = good;
    truncated.pop_back(); // the last row's text now runs past the file
    auto repeated = good;
    // Six bytes are the whole first row: its length 5, the id, the text length 3 and the letters
    // of Ann. Copying fewer or more would test a damaged row instead of a repeated id.
    repeated.insert(repeated.end(), good.begin(), good.begin() + 6); // row "1|Ann" again

    for (const auto& file : {truncated, repeated}) {
        DataTables tables;
        const auto result = tables.LoadDataTable("FakeName", "FakeName.bytes", file);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        const auto& rows = tables.GetDataTable<DRFakeName>()->GetAllDataRows();
        // The truncated file keeps two rows and the one with the repeat keeps three, so the shared
        // check asks for at least two.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0]->Name(), "Ann");
        EXPECT_EQ(rows[1]->Name(), "Bo");
    }
    // One error is expected from each of the two files.
    Log::ExpectErrors(2);
}

TEST(TableLoad, ARowLongerThanItsCellsIsSkippedPastItsStatedLength) {
    // FakeName row {1, "A"} padded with two spare bytes, then row {2, "B"}.
    const std::vector<std::uint8_t> file = {0x05, 0x01, 0x01, 'A', 0xEE, 0xEE, 0x03, 0x02, 0x01, 'B'};
    // The leading 0x05 covers id, text length, the letter and both spare bytes. The loader must
    // move on by that number and not by the three bytes it used, or it would take 0xEE for the
    // length of the next row.
    DataTables tables;
    const auto result = tables.LoadDataTable("FakeName", "FakeName.bytes", file);
    ASSERT_TRUE(result && result->ok);
    EXPECT_EQ(tables.GetDataRow<DRFakeName>(2)->Name(), "B");

    const auto empty = tables.LoadDataTable("Item", "Item.bytes", {});
    // A file of zero bytes is a valid table with no rows, and the table exists afterwards.
    ASSERT_TRUE(empty && empty->ok);
    EXPECT_EQ(tables.GetDataTable<DRItem>()->Count(), 0u);
}

TEST(TableLoad, NamesWithoutARowClassLoadNothingAndSayNothing) {
    DataTables tables;
    EXPECT_TRUE(tables.LoadDataTable("Item", "Item.bytes", {}));
    // The part before the underscore picks the row class and the part after it names a second
    // table of that class, which is fetched below by that name.
    EXPECT_TRUE(tables.LoadDataTable("Item_Extra", "Item_Extra.bytes", {}));
    EXPECT_TRUE(tables.GetDataTable<DRItem>());
    EXPECT_TRUE(tables.GetDataTable<DRItem>("Extra"));
    // An empty name, a second underscore and an unknown class all give an empty result, which is
    // different from a result whose ok is false.
    for (std::string_view name : {"", "Item_A_B", "Nothing", "Nothing_A"})
        EXPECT_FALSE(tables.LoadDataTable(name, "x.bytes", {})) << name;
    // Only the two Item tables exist, so the rejected names have left no empty tables behind.
    EXPECT_EQ(tables.GetAllDataTables().size(), 2u);
    // Adding or removing a table changes this number, and MergeCell has to stay first in the list.
    EXPECT_EQ(DataTables::DataTableNames().size(), 60u);
    EXPECT_EQ(DataTables::DataTableNames().front(), "MergeCell");
}

TEST(TableLoad, RowsOutliveATableReloadAndEnumerateInFileOrder) {
    DataTables tables;
    // The ids are out of order on purpose: walking the table gives CAB, the order of the file,
    // where sorting by id would give ABC.
    tables.LoadDataTable("FakeName", "FakeName.txt", AsBytes("|3|C\n|1|A\n|2|B\n"));
    std::string order;
    for (const auto& row : *tables.GetDataTable<DRFakeName>()) order += row->Name();
    EXPECT_EQ(order, "CAB");
    // This pointer shares ownership of the row, so its name can still be read after the tables are
    // destroyed. Only the lookup through the tables stops working.
    const auto kept = tables.GetDataRow<DRFakeName>(1);
    tables.DestroyAllDataTables();
    EXPECT_FALSE(tables.GetDataTable<DRFakeName>());
    EXPECT_EQ(kept->Name(), "A");
}

TEST(RowGroups, NumberedColumnsAnswerByNumberAndByPosition) {
    DataTables tables;
    tables.LoadDataTable("LegendTaskInfo", "LegendTaskInfo.txt",
                         AsBytes("|11|p1|t1|p2|t2|||||Title|5|img|1|-1|0|12|-1\n"));
    const auto part = tables.GetDataRow<DRLegendTaskInfo>(11);
    ASSERT_TRUE(part);
    // GetTaskPath counts from 1 and GetTaskPathAt from 0, so number 2 is t2 and position 0 is t1.
    // Mixing them up gives a neighbouring column without any error, except at the ends.
    EXPECT_EQ(part->GetTaskPath(2), "t2");
    // An empty column within the group is a normal answer. Only a number outside the group throws.
    EXPECT_EQ(part->GetTaskPath(3), "");
    EXPECT_EQ(part->GetTaskPathAt(0), "t1");
    EXPECT_EQ(part->GetNextPartID(2), 12);
    EXPECT_EQ(part->NextPartIDCount(), 2);

    // These calls lie just outside the group: 0 is below the first number, and position 4 is one
    // past the last of the four paths.
    const struct {
        std::function<void()> call;
        const char* message;
    } failures[] = {
        {[&] { part->GetTaskPath(0); }, "GetTaskPath with invalid id '0'."},
        {[&] { part->GetTaskPathAt(4); }, "GetTaskPathAt with invalid index '4'."},
        {[&] { part->GetParentIDAt(-1); }, "GetParentIDAt with invalid index '-1'."},
    };
    for (const auto& f : failures) {
        // The exception is caught by hand because EXPECT_THROW would check its type but not its
        // text, and the text must name the method and the rejected number.
        try {
            f.call();
            ADD_FAILURE() << "no error for " << f.message;
        } catch (const DataRowGroupError& e) {
            EXPECT_STREQ(e.what(), f.message);
        }
    }
}

} // namespace
} // namespace brindle
