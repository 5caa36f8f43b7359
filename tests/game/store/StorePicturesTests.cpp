// The store's count pictures: which pile a count shows, for every step boundary, and that every
// picture the lookups name is drawn in the shipped "Store" atlas. Store rows made from the
// advert watchers' packs.
#include "game/store/LumoIapSettings.h"
#include "game/store/StoreUtils.h"
#include "game/tables/StoreEntries.h"
#include "game/tables/rows/DRADUserPack.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace brindle::test {

namespace fs = std::filesystem;

// One row of the step table. The lookups are held as plain function pointers, so gems, coins,
// tickets and boosters share one loop; what only labels a failure.
struct PictureCase {
    const char* what;
    std::string_view (*pick)(int count);
    int count;
    std::string_view name;
};

// Most rows stand in pairs on either side of a step. A pile keeps its upper bound: 200 gems still
// show Gems-1 and 201 show Gems-2. The top gem pile differs, as it begins at the round number
// itself: 9999 shows Gems-5 and 10000 shows Gems-6. Both picture tests read this table, so a name
// added here must also be drawn in the atlas.
const PictureCase kPictureCases[] = {
    {"gems", StoreUtils::GemSpriteName, 200, "MultiReward/Gems-1"},
    {"gems", StoreUtils::GemSpriteName, 201, "MultiReward/Gems-2"},
    {"gems", StoreUtils::GemSpriteName, 600, "MultiReward/Gems-2"},
    {"gems", StoreUtils::GemSpriteName, 601, "MultiReward/Gems-3"},
    {"gems", StoreUtils::GemSpriteName, 1201, "MultiReward/Gems-4"},
    {"gems", StoreUtils::GemSpriteName, 3001, "MultiReward/Gems-5"},
    {"gems", StoreUtils::GemSpriteName, 9999, "MultiReward/Gems-5"},
    {"gems", StoreUtils::GemSpriteName, 10000, "MultiReward/Gems-6"},
    {"coins", StoreUtils::StarSpriteName, 40, "MultiReward/star1"},
    {"coins", StoreUtils::StarSpriteName, 41, "MultiReward/star2"},
    {"coins", StoreUtils::StarSpriteName, 150, "MultiReward/star2"},
    {"coins", StoreUtils::StarSpriteName, 151, "MultiReward/star3"},
    {"tickets", StoreUtils::TicketSpriteName, 5, "MultiReward/ticket_1"},
    {"tickets", StoreUtils::TicketSpriteName, 6, "MultiReward/ticket_2"},
    {"tickets", StoreUtils::TicketSpriteName, 25, "MultiReward/ticket_2"},
    {"tickets", StoreUtils::TicketSpriteName, 26, "MultiReward/ticket_3"},
    {"boosters", StoreUtils::BoosterSpriteName, 5, "MultiReward/booster_1"},
    {"boosters", StoreUtils::BoosterSpriteName, 6, "MultiReward/booster_2"},
    {"boosters", StoreUtils::BoosterSpriteName, 15, "MultiReward/booster_2"},
    {"boosters", StoreUtils::BoosterSpriteName, 16, "MultiReward/booster_3"},
};

TEST(StorePictures, EachCountShowsItsStepsPile) {
    for (const PictureCase& c : kPictureCases) EXPECT_EQ(c.pick(c.count), c.name) << c.what << " " << c.count;
    struct Pack { int item, goods; std::string_view name; };
    // For item 2 the goods number picks the picture: 1 gives diamond_pack and 5 gives
    // diamond_pack2. Item 7 has no picture of its own here and gets the diamond one.
    for (const Pack& p : {Pack{2, 1, "MultiReward/diamond_pack"}, Pack{2, 5, "MultiReward/diamond_pack2"},
                          Pack{3, 0, "MultiReward/star_pack"}, Pack{7, 0, "MultiReward/diamond_pack"}})
        EXPECT_EQ(StoreUtils::PackSpriteName(p.item, p.goods), p.name) << p.item << " " << p.goods;
    // Coins, step tickets and gems each climb their own steps; anything else is counted as gems.
    EXPECT_EQ(StoreUtils::RewardSpriteByNumName(3, 41), "MultiReward/star2");
    // Six is one past the first ticket step, so a lookup that counted item 19 on the gem steps
    // would answer Gems-1 and fail.
    EXPECT_EQ(StoreUtils::RewardSpriteByNumName(19, 6), "MultiReward/ticket_2");
    EXPECT_EQ(StoreUtils::RewardSpriteByNumName(2, 601), "MultiReward/Gems-3");
    // Without a count there is one picture per item, whatever the amount.
    EXPECT_EQ(StoreUtils::RewardSpriteName(3), "MultiReward/mutil_star");
    EXPECT_EQ(StoreUtils::RewardSpriteName(2), "MultiReward/mutil_diamond");
}

// Looks the pictures up in the compiled content, first by name and then through the sprite
// getters. The package root and the sprites are process-wide, so the test puts the root back and
// clears the sprites when it is done.
TEST(StorePictures, EveryNamedPictureIsDrawnInTheStoreAtlas) {
    const char* source = std::getenv("BRINDLE_SOURCE_DIR");
    const fs::path package = fs::path(source ? source : ".") / "build/content";
    // The skip comes before any shared state is touched, so a run without compiled content leaves
    // the package root as it was.
    if (!fs::exists(package / "Atlases/Store.json")) GTEST_SKIP() << "the content is not compiled: run build/release/bin/contentc";
    const std::string oldRoot = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(package.string());
    // Cleared once the root has changed, and again before it is restored, so sprites looked up
    // under one root do not answer for the other.
    Sprites::Clear();
    // The lambda runs at once and returns the number of warnings logged during the lookups.
    const int warnings = [] {
        int n = 0;
        // The callback holds n by reference, so it must be removed before the lambda returns. The
        // comparison adds 1 for a warning and 0 for any other level; errors are not counted here.
        const int handle = Log::AddCallback([&n](LogLevel level, std::string_view, std::string_view) { n += level == LogLevel::Warning; });
        for (const PictureCase& c : kPictureCases) EXPECT_TRUE(Sprites::Exists("Store/" + std::string(c.name))) << c.name;
        // One count for each of the six gem piles: 300 falls in 201 to 600, 700 in the third pile,
        // 2000 in the fourth and 5000 in the fifth.
        for (int count : {1, 300, 700, 2000, 5000, 10000}) EXPECT_NE(StoreUtils::GetGemSprite(2, count), nullptr) << count;
        for (int count : {1, 100, 500}) {
            EXPECT_NE(StoreUtils::GetStarSprite(3, count), nullptr) << count;
            // Integer division makes these 0, 10 and 50 tickets, so a count of zero must have a
            // picture too.
            EXPECT_NE(StoreUtils::GetTicketSprite(19, count / 10), nullptr) << count;
            // These are 0, 5 and 25 boosters. Five is still the first pile, so the second is
            // covered by the name loop above.
            EXPECT_NE(StoreUtils::GetBoosterSprite(0, count / 20), nullptr) << count;
        }
        for (int item : {2, 3}) {
            EXPECT_NE(StoreUtils::GetRewardSprite(item, 1), nullptr) << item;
            EXPECT_NE(StoreUtils::GetPackSprite(item, 1), nullptr) << item;
            EXPECT_NE(StoreUtils::GetPackSprite(item, 2), nullptr) << item;
        }
        Log::RemoveCallback(handle);
        return n;
    }();
    // Checked besides the pointers, so a lookup that returns a sprite but logs a warning still
    // fails.
    EXPECT_EQ(warnings, 0) << "every picture is found without a warning";
    Sprites::Clear();
    Assets::Instance().SetPackageRoot(oldRoot);
}

// The record's numbers all differ, so a field copied from the wrong column shows: GoodsId must be
// the product 1021, not the row's Id 4.
TEST(StoreRows, AnAdvertWatchersPackIsATypeOneGoodsRowOfItsProduct) {
    DRADUserPack::RMADUserPack record;
    record.Id = 4;
    record.Group = 3;
    record.IAPProduct = 1021;
    record.Style = 2;
    const StoreData goods = StoreUtils::GenStoreData(*DRADUserPack::ConvertTo(record));
    EXPECT_EQ(goods.Group, 3);
    // The record carries no group texts, and the store row gets empty strings for them.
    EXPECT_EQ(goods.GroupName, "");
    EXPECT_EQ(goods.GroupTitleBg, "");
    // The type is not set on the record; the conversion supplies it.
    EXPECT_EQ(goods.Type, 1);
    EXPECT_EQ(goods.GoodsId, 1021);
    EXPECT_EQ(goods.Style, 2);
}

TEST(PurchaseSettings, AProductIsFoundByItsExactIdOnly) {
    LumoIapSettings settings;
    std::string error;
    EXPECT_FALSE(settings.GetIpaItemByProductId("brindle.gems.1")) << "an empty list finds nothing";
    // The first product has three different ids, so the checks can tell the key it is found by
    // from the platform ids it carries. The second uses one id throughout.
    ASSERT_TRUE(settings.LoadFrom(R"({"ipaItems": [
        {"productId": "brindle.gems.1", "productIdAndroid": "a.gems.1", "productIdiOS": "i.gems.1", "productType": 0},
        {"productId": "brindle.vip.week", "productIdAndroid": "brindle.vip.week", "productIdiOS": "brindle.vip.week", "productType": 1}]})",
                                  error))
        << error;
    const auto vip = settings.GetIpaItemByProductId("brindle.vip.week");
    // Stops here when nothing is found, since the next line dereferences the result.
    ASSERT_TRUE(vip);
    EXPECT_EQ(vip->productType, 1);
    EXPECT_EQ(settings.GetIpaItemByProductId("brindle.gems.1")->productIdiOS, "i.gems.1");
    EXPECT_FALSE(settings.GetIpaItemByProductId("brindle.gems")) << "a near miss";
    // The id is compared as given: a trailing space is not trimmed.
    EXPECT_FALSE(settings.GetIpaItemByProductId("brindle.gems.1 "));
    // Well-formed JSON with the wrong type for the list is refused by the return value, just as
    // text that is not JSON is. What the settings hold after a failed load is not checked.
    EXPECT_FALSE(settings.LoadFrom(R"({"ipaItems": 3})", error));
    EXPECT_FALSE(settings.LoadFrom("not json", error));
}

} // namespace brindle::test
