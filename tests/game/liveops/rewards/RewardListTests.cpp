// Where the reward list puts each reward, what flies and what is credited.
#include "RewardsFixture.h"

#include "game/liveops/rewards/RewardItemCellList.h"
#include "game/liveops/rewards/RewardListPanel.h"

#include "engine/object/Clone.h"

namespace brindle::test {
namespace {

class RewardList : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        auto proto = TemplateLibrary::Instance().Load("rewardstest/ClaimRewardsDialog#10613");
        ASSERT_TRUE(proto);
        m_root = &Instantiate(*proto->Prototype().FindChild("List"), m_canvas);
        m_panel = m_root->GetComponent<RewardListPanel>();
        ASSERT_NE(m_panel, nullptr);
    }
    // The row each fly object's cell sits in, by name, and its template by width.
    std::string Placement(const std::vector<FlyObject>& flies) const {
        std::string out;
        for (const FlyObject& fly : flies) {
            Node* cell = fly.obj.TryGet();
            if (!cell) return "missing cell";
            out += (out.empty() ? "" : " ") + cell->Parent()->Name() + ":" + std::to_string(static_cast<int>(cell->Size().x));
        }
        return out;
    }
    static std::vector<ItemData> Items(int plain, int cards) {
        std::vector<ItemData> items;
        for (int i = 0; i < plain; ++i) items.emplace_back(2, 5);
        for (int i = 0; i < cards; ++i) items.emplace_back(2, 5, ChangeSetGrade::epic);
        return items;
    }
    Node* m_root = nullptr;
    RewardListPanel* m_panel = nullptr;
};

TEST_F(RewardList, RewardsTakeTheirRowsAndCellsByCount) {
    struct Case {
        const char* what;
        int plain, cards;
        bool force130;
        std::string expected;
    };
    const Case cases[] = {
        {"three plain fill the large row", 3, 0, false, "Row:200 Row:200 Row:200"},
        {"the switch forces small cells", 2, 0, true, "R0:130 R0:130"},
        {"four plain use the small rows", 5, 0, false, "R0:130 R0:130 R0:130 R0:130 R1:130"},
        {"two plain and two cards count as four", 2, 2, false, "R0:130 R0:130 C0:140 C0:140"},
        // The large row and the card rows share the middle: with a card, plain rewards go small.
        {"two plain and a card stack above it", 2, 1, false, "R0:130 R0:130 C0:140"},
        {"one plain and a card", 1, 1, false, "R0:130 C0:140"},
        {"six cards: four, then two", 0, 6, false, "C0:140 C0:140 C0:140 C0:140 C1:140 C1:140"},
    };
    for (const Case& c : cases) {
        m_panel->forceUse130 = c.force130;
        EXPECT_EQ(Placement(m_panel->UpdateRewardInfo(Items(c.plain, c.cards))), c.expected) << c.what;
    }
    // 21 plain rewards: indexes 16 to 20 all go to the fifth small row.
    m_panel->forceUse130 = false;
    const auto flies = m_panel->UpdateRewardInfo(Items(21, 0));
    ASSERT_EQ(flies.size(), 21u);
    for (size_t i = 12; i < 21; ++i) EXPECT_EQ(flies[i].obj->Parent()->Name(), i < 16 ? "R3" : "R4") << i;
    // A new layout leaves no cell of the last one.
    m_panel->UpdateRewardInfo(Items(1, 0));
    EXPECT_EQ(m_root->Find("Root130/R4")->ChildCount(), 0u);
    EXPECT_FALSE(m_root->Find("Root130/R4")->ActiveSelf());
}

TEST_F(RewardList, AnOwnedOutfitCardFliesAndIsCreditedAsItsWorth) {
    LoadRows("SkinInfo", "|1501|6001|2|False|Hair||s0|||False|sp|an|ad|False|-1|||0|0||||||||||||3,45;2,1|-1\n");
    user().AddPendingExSkin(1501);
    std::vector<ItemData> credited;
    const auto flies = m_panel->UpdateRewardInfo({ItemData(3, 30), ItemData(1501, 1, ChangeSetGrade::normal)}, credited);
    ASSERT_EQ(flies.size(), 2u);
    EXPECT_EQ(flies[1].itemId, 3);
    EXPECT_EQ(flies[1].count, FlyParams::GetFlyNum(3, 1));   // the card's own count
    ASSERT_EQ(credited.size(), 2u);
    EXPECT_EQ(credited[1].id, 3);
    EXPECT_EQ(credited[1].num, 45);
    EXPECT_EQ(flies[0].count, 30 / 15 + 2);
}

TEST_F(RewardList, LongListsSplitByGroupWithASmallGroupFoldedIntoTheCommonOne) {
    // Item: Id Name NameLocalId Desc DescLocalId Type Skill Group Priority Style Icon Icon2 Rewards
    DataTables::Main().DestroyDataTable("Item");
    LoadRows("Item", "|2|g|0|g|0|1|0|1|2|1|i|i|\n|3|c|0|c|0|1|0|1|1|1|i|i|\n|19|t|0|t|0|1|0|3|1|1|i|i|\n"
                     "|27|o|0|o|0|1|0|1|3|1|i|i|\n");
    Node& holder = m_canvas->AddChild("CellList");
    auto& list = holder.AddComponent<RewardItemCellList>();
    list.cells.resize(2);
    const auto groups = list.SplitItems({ItemData(19, 1), ItemData(2, 5), ItemData(27, 1), ItemData(3, 9)});
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].size(), 1u);
    EXPECT_EQ(groups[0][0].id, 19);                 // group 3 with one item joined group 0
    ASSERT_EQ(groups[1].size(), 3u);
    EXPECT_EQ(groups[1][0].id, 3);                  // sorted by priority within group 1
    EXPECT_EQ(groups[1][2].id, 27);
    // While the templates cover the list it stays one sorted group.
    list.cells.resize(4);
    EXPECT_EQ(list.SplitItems({ItemData(27, 1), ItemData(3, 9)}).size(), 1u);
    EXPECT_EQ(list.ScaleIndex(9), 3);
}

} // namespace
} // namespace brindle::test
