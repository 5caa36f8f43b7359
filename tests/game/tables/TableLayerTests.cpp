// The small members of the table layer: the heroine's layer, the server copy of four tables
// (read, never applied) and the sheet item's identities.
#include "game/tables/Constant.h"
#include "game/tables/DataItem.h"
#include "game/tables/RemoteTableData.h"

#include "engine/scene/Layers.h"

#include <gtest/gtest.h>

namespace brindle::test {

TEST(TableLayer, TheHeroLayerIsSixByNameAndByConstant) {
    EXPECT_EQ(Layer::NameToLayer("Hero"), 6);
    // The layer's name and the constant are kept in separate places, so a change to one has to be
    // made to the other.
    EXPECT_EQ(Layer::NameToLayer("Hero"), Constant::HeroLayerId);
    EXPECT_EQ(Layer::LayerToName(Constant::HeroLayerId), "Hero");
}

TEST(TableLayer, AServerCopyReadsItsRecordsByColumnNameAndAMissingKeyIsEmpty) {
    const RemoteTableData data = RemoteTableData::FromJson(R"({
        "ItemIAP": [
            {"Id": 1008, "ProductId": "brindle.gems.1", "ProductType": 0, "PrizeValue": 1.99, "Rewards": "2,100"},
            {"Id": 1027, "ProductId": "brindle.vip.week", "ProductType": 1, "Unknown": true}
        ],
        "GamePass": "not a list"
    })");
    ASSERT_EQ(data.ItemIAP.size(), 2u);
    // A missing table and a malformed one both end up as an empty list, so a caller cannot tell
    // them apart by the result.
    EXPECT_TRUE(data.ActivityInfo.empty()) << "a missing key";
    EXPECT_TRUE(data.ActivityShow.empty());
    EXPECT_TRUE(data.GamePass.empty()) << "a key that holds no list";
    const auto rows = DRItemIAP::ConvertTo(data.ItemIAP);
    // The second record has a column that no row knows. It is passed over, and the record still
    // becomes a row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Id(), 1008);
    EXPECT_EQ(rows[0]->ProductId(), "brindle.gems.1");
    EXPECT_FLOAT_EQ(rows[0]->PrizeValue(), 1.99f);
    EXPECT_EQ(rows[0]->Rewards(), "2,100");
    EXPECT_EQ(rows[1]->ProductType(), 1);
    EXPECT_EQ(rows[1]->Rewards(), "") << "a missing column keeps its empty value";
    // Valid JSON whose top level is an array, not an object, gives empty tables too and does not
    // throw.
    EXPECT_TRUE(RemoteTableData::FromJson("[1, 2]").ItemIAP.empty());
}

TEST(TableLayer, ASheetItemIsKnownByItsIdAndTheBaseByNothing) {
    sheet2Item item;
    item.ID = 7;
    item.Name = "seven";
    EXPECT_EQ(item.Identity(), 7);
    // The base class answers with neutral values, 0 and empty text, so an item type that overrides
    // none of them has no identity of its own.
    const DataItem base;
    EXPECT_EQ(base.Identity(), 0);
    EXPECT_EQ(base.IndexIdentity(), 0);
    EXPECT_EQ(base.StringIdentity(), "");
}

} // namespace brindle::test
