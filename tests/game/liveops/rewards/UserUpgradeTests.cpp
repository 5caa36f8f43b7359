// The grade-up dialog pays the grade's owed rewards once: doubled when the advert pays out,
// claimable only after the advert offer, and paid by a close before the claim.
#include "RewardsFixture.h"

#include "game/liveops/GradeManager.h"
#include "game/liveops/rewards/UserUpgradeDialog.h"
#include "game/tables/rows/DRGradeInfo.h"
#include "game/ui/RouterManger.h"

#include "engine/io/KeyValueStore.h"
#include "engine/text/Label.h"

#include <nlohmann/json.hpp>

namespace brindle::test {
namespace {

class UserUpgrade : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        // Id League Name NameLocalId Exp Desc DescLocalId Rewards
        LoadRows("GradeInfo", "|1|1|Bronze|0|0|d|0|\n|2|1|Bronze|0|100|d|0|3,50;2,5\n");
        user().SetGrade(1);
    }
    UserUpgradeDialog* GradeUp() {
        user().AddExp(100);
        EXPECT_TRUE(GradeManager::Instance().CheckAndUpgrade([this] { ++m_closed; }));
        for (int i = 0; i < 5; ++i) Frame();
        return dynamic_cast<UserUpgradeDialog*>(UIComponentExtend::GetUIForm(UI(), UserUpgradeDialog::FormId));
    }
    static bool Shown(GuiForm& form, const char* tag) {
        Node* node = form.GetRef(tag);
        return node && node->ActiveSelf();
    }
    int m_closed = 0;
};

TEST_F(UserUpgrade, TheAdvertOfferComesAfterASecondForFiveAndDoublesTheOwedRewards) {
    UserUpgradeDialog* dialog = GradeUp();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(user().Model().Grade, 2);
    EXPECT_EQ(dialog->GetRef<Label>("LevelDesc")->Text(), "Level 2");
    ASSERT_NE(dialog->Grant(), Grants::kNone);      // the owe the grade-up made

    TapMask(*dialog);                               // locked while the offer comes
    EXPECT_FALSE(dialog->IsClaimed());
    EXPECT_FALSE(Shown(*dialog, "AdBuyBtn"));
    RunFor(1.05);
    EXPECT_TRUE(Shown(*dialog, "AdBuyBtn"));
    TapMask(*dialog);
    EXPECT_FALSE(dialog->IsClaimed());

    dialog->OnAdvertRewarded();
    EXPECT_FALSE(Shown(*dialog, "AdBuyBtn"));
    EXPECT_TRUE(Shown(*dialog, "Tap2Claim"));
    const auto owed = Grants::Find(dialog->Grant());
    ASSERT_TRUE(owed);
    ASSERT_EQ(owed->items.size(), 2u);
    EXPECT_EQ(owed->items[0].num, 100);             // the doubling is in the owe itself
    EXPECT_EQ(owed->items[1].num, 10);

    TapMask(*dialog);
    EXPECT_TRUE(dialog->IsClaimed());
    RunFor(2.0);
    EXPECT_FALSE(IsOpen(UserUpgradeDialog::FormId));
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 100);
    EXPECT_EQ(user().ItemCount(ItemType::diamond), m_gems + 10);
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(Grants::SettleAll(), 0);
    EXPECT_EQ(user().Model().Grade, 2);
}

TEST_F(UserUpgrade, WithoutTheAdvertTheClaimWaitsSixSecondsAndACloseBeforeItStillPays) {
    UserUpgradeDialog* dialog = GradeUp();
    ASSERT_NE(dialog, nullptr);
    RunFor(5.9);
    TapMask(*dialog);
    EXPECT_FALSE(dialog->IsClaimed());
    RunFor(0.2);
    EXPECT_TRUE(Shown(*dialog, "Tap2Claim"));
    EXPECT_TRUE(dialog->CanClaim());
    // Closed before the claim (a scene change): the owed rewards are paid once, single.
    UIComponentExtend::CloseUIForm(UI(), UserUpgradeDialog::FormId);
    RunFor(0.5);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 50);
    EXPECT_EQ(Grants::SettleAll(), 0);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 50);
}

// The raised grade and its owed rewards are on disk before the dialog shows, so a kill before the
// claim keeps the grade and the next start pays the rewards once.
TEST_F(UserUpgrade, AKillBeforeTheClaimKeepsTheGradeAndTheNextStartPaysOnce) {
    user().AddExp(100);
    ASSERT_TRUE(GradeManager::Instance().CheckAndUpgrade({}));
    EXPECT_FALSE(KeyValueStore::Instance().HasPending());
    const auto saved = nlohmann::json::parse(KeyValueStore::Instance().GetText("UserProxy", ""));
    EXPECT_EQ(saved["Grade"].get<int>(), 2);
    ASSERT_EQ(Grants::OwedWithTag(GradeManager::GrantTag(2)).size(), 1u);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins);

    EXPECT_EQ(Grants::SettleAll(), 1);              // the next start
    EXPECT_EQ(Grants::SettleAll(), 0);
    EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + 50);
    EXPECT_EQ(user().ItemCount(ItemType::diamond), m_gems + 5);
    EXPECT_EQ(user().Model().Grade, 2);
}

} // namespace
} // namespace brindle::test
