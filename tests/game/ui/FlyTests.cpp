// Flies that land on the top cover: icons of a swarm leave 0.05 s apart and land 0.9 s after
// their start, the counter bounces to 1.2 and back in 0.2 s, cost flies leave 0.07 s apart, a
// reward list flies group by group, and the rising count label goes back to its pool.
#include "UITestWorld.h"

#include "game/competitions/coop/CoOpMatchListForm.h"
#include "game/home/UITopCoverForm.h"
#include "game/liveops/rewards/SmallRewardItem.h"
#include "game/merge/energy/MergeEnergyDialog.h"
#include "game/tables/ItemData.h"
#include "game/ui/EffectManager.h"
#include "game/ui/FlyElementTarget.h"
#include "game/ui/FlyElements.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"

#include <vector>

namespace brindle::uitest {
namespace {

// Starts flies through EffectManager and steps the frames by hand, judging the result by pool use,
// landing times and the counter's scale. An icon is taken from pool 31005 when the fly starts and
// given back when it lands, so a drop in that pool's use is the sign of a landing. The set-up
// opens the top cover, which carries the icons and holds the counter they fly to, and has the
// pools build their nodes in code. The pool manager's template loader is shared state, so the
// tear-down clears it again.
class Flies : public UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        UI().AddUIGroup("Cover-0", 30);
        // The form table is dropped and read again as a whole: the common rows plus one for the
        // cover, which cannot open without a row.
        DataTables::Main().DestroyDataTable("UIForm");
        ASSERT_TRUE(DataTables::Main().LoadDataTable(
            "UIForm", "uitest/UIForm.txt", Bytes(std::string(kRows) + "Cover|10502|UITopCoverForm|Cover|0|False|False|False\n")));
        // The counter stands at 200,700, the same numbers the flies below are given as their end.
        TemplateLibrary::Instance().AddSource(std::string(UITopCoverForm::kTemplate),
                                              "<Node name=\"UITopCoverForm\"><UITopCoverForm/>"
                                              "<Node name=\"Counter\" pos=\"200,700\" size=\"80,80\"/></Node>");
        // Every effect gets a rect, an image and its pool component with the asset id. Only 31007
        // also gets a text, a canvas group and the FlyElements wired to both, which the rising
        // count label needs.
        PoolManager::SetTemplateLoader([](int id) -> std::unique_ptr<Node> {
            auto node = std::make_unique<Node>("Effect" + std::to_string(id));
            node->SetRect(true);
            node->AddComponent<Image>();
            node->AddComponent<EffectPool>().AssetId = id;
            if (id == 31007) {
                Node& text = node->AddChild("Text");
                text.SetRect(true);
                auto& label = text.AddComponent<Label>();
                auto& group = node->AddComponent<CanvasGroup>();
                auto& rising = node->AddComponent<FlyElements>();
                rising.txtNum = Ref<Label>(label);
                rising.group = Ref<CanvasGroup>(group);
            }
            return node;
        });
        m_ppm = PoolManager::Check();
        for (int id : {31004, 31005, 31007, 31013}) m_ppm->Configure(id, 30, false, "fixture");
        // The cover opens on the first ask and answers from the frame it has opened.
        EXPECT_EQ(UITopCoverForm::Instance(), nullptr);
        // Waits at most five frames, so a cover that never opens fails the assertion below and
        // does not hang the test.
        for (int i = 0; i < 5 && !UITopCoverForm::Current(); ++i) Frame();
        ASSERT_NE(UITopCoverForm::Current(), nullptr);
        m_counter = EngineFind("Counter");
        ASSERT_NE(m_counter, nullptr);
    }
    void TearDown() override {
        m_ppm->GetNode().Destroy();
        PoolManager::SetTemplateLoader({});
        UIWorld::TearDown();
    }
    static Node* EngineFind(std::string_view name) { return UITopCoverForm::Current()->GetNode().Find(name); }
    // Items in use are all items less the free ones. A pool that does not exist counts as 0, so
    // this can be asked before the first spawn and after the pools were cleared.
    int InUse(int id) const {
        PrefabPool* const* pool = m_ppm->Pools.Find(id);
        return pool ? (*pool)->TotalCount() - (*pool)->FreeCount() : 0;
    }
    // Frames of 1/100 s, noting the time of every change of the icons in flight.
    std::vector<float> LandingTimes(float seconds, int flying) {
        std::vector<float> landed;
        // Adding 0.5 rounds to the nearest whole frame: 0.89 s gives 89 frames even if the float
        // product falls just below 89. Times are counted from this call and not from the start of
        // the fly.
        for (int step = 1; step <= static_cast<int>(seconds * 100.f + 0.5f); ++step) {
            Frame(0.01f);
            // Adds one entry for each icon returned, so two landings in the same frame give the
            // same time twice.
            for (int now = InUse(31005); flying > now; --flying) landed.push_back(static_cast<float>(step) / 100.f);
        }
        return landed;
    }
    PoolManager* m_ppm = nullptr;
    Node* m_counter = nullptr;
};

TEST_F(Flies, SwarmIconsLandFromNineTenthsApartByTheirGapAndTheCounterBouncesOnce) {
    struct Case {
        const char* name;
        int item, flyNum;
        bool consume;
        int icons;
        float gap;
    };
    // The icon count is what the pool must show right after the start. For gems, 25 are asked for
    // and 10 fly; the other two cases fly as many as they ask for.
    const Case cases[] = {
        {"coins gained fly all their icons", 3, 4, false, 4, 0.05f},
        {"gems gained are clamped to ten", 2, 25, false, 10, 0.05f},
        {"a cost fly leaves 0.07 s apart", 3, 3, true, 3, 0.07f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int finished = 0;
        auto fly = FlyParams::Create(c.item, {0.f, 0.f}, {200.f, 700.f}, c.flyNum, 90.f);
        fly->Consume = c.consume;
        fly->PunchTrans = Ref<Node>(*m_counter);
        fly->OnFinishCall = [&] { ++finished; };
        EffectManager::Instance().ExecuteFlyElement(std::move(fly));
        EXPECT_EQ(InUse(31005), c.icons);
        int onCover = 0;
        for (const auto& child : UITopCoverForm::Current()->GetNode().Children())
            if (auto* icon = child->GetComponent<EffectPool>(); icon && icon->AssetId == 31005 && icon->IsSpawned()) {
                ++onCover;
                EXPECT_EQ(child->SizeDelta(), Vec2(90.f)) << "each icon at the fly's size";
            }
        EXPECT_EQ(onCover, c.icons) << "the icons fly on the top cover";

        const std::vector<float> landed = LandingTimes(0.89f, c.icons);
        EXPECT_TRUE(landed.empty()) << "nothing lands before 0.9 s";
        EXPECT_EQ(finished, 0);
        // The clock starts anew at 0.89 s. With ten icons 0.05 s apart the last lands 0.45 s after
        // the first, so a window of 0.47 s covers them all with a little to spare.
        const std::vector<float> rest = LandingTimes(0.02f + c.gap * static_cast<float>(c.icons - 1), c.icons);
        ASSERT_EQ(static_cast<int>(rest.size()), c.icons);
        // For coins, icon 2 is due at 0.01 + 2 × 0.05 = 0.11 s on this clock, which is 1.00 s
        // after the start. The tolerance is one and a half frames.
        for (int i = 0; i < c.icons; ++i)
            EXPECT_NEAR(rest[static_cast<size_t>(i)], 0.01f + c.gap * static_cast<float>(i), 0.0151f) << "icon " << i;
        EXPECT_EQ(finished, 1) << "the finish runs when the last icon has landed";
        // The counter's template has no such component, so finding one here shows that the fly
        // added it to the node it was told to punch.
        ASSERT_NE(m_counter->GetComponent<FlyElementTarget>(), nullptr);
        RunFor(0.5f);
        EXPECT_FLOAT_EQ(m_counter->LocalScale().x, 1.f) << "back after the last bounce";
    }
}

TEST_F(Flies, TheCounterReachesOnePointTwoATenthAfterALandingAndIsBackATenthLater) {
    auto fly = FlyParams::Create(3, {0.f, 0.f}, {200.f, 700.f}, 1, 90.f);
    fly->PunchTrans = Ref<Node>(*m_counter);
    EffectManager::Instance().ExecuteFlyElement(std::move(fly));
    ASSERT_EQ(LandingTimes(0.91f, 1).size(), 1u);
    float peak = 0.f;
    // Ten frames cover the first tenth of a second after the landing. The highest scale is kept
    // because the peak may fall on any of these frames.
    for (int i = 0; i < 10; ++i) {
        Frame(0.01f);
        peak = std::max(peak, m_counter->LocalScale().x);
    }
    EXPECT_NEAR(peak, 1.2f, 0.01f);
    // Together with the ten frames above this makes 0.22 s, just past the 0.2 s of a whole bounce.
    RunFor(0.12f);
    EXPECT_FLOAT_EQ(m_counter->LocalScale().x, 1.f);

    // A second landing within 1.5 s bounces again but sparkles no more.
    const int sparkles = InUse(31013);
    m_counter->GetComponent<FlyElementTarget>()->Punch(3, 1, true, false);
    EXPECT_EQ(InUse(31013), sparkles);
}

TEST_F(Flies, RewardsFlyGroupByGroupToTheCountersOfTheBarTheyAreGiven) {
    // Has a counter for item 3 and returns null for every other type, so the two icons expected
    // below can only be the coins.
    struct Bar final : ICurrencyGroup {
        Node* coins = nullptr;
        Node* userIcon() const override { return nullptr; }
        Node* GetItemTransform(int type) const override { return type == 3 ? coins : nullptr; }
    } bar;
    bar.coins = m_counter;
    int done = 0;
    // Item 5 flies nothing; its group still waits its pause.
    EffectManager::Instance().ShowRewardEffects({{5}, {3, {}, 2}}, [&] { ++done; }, &bar);
    Frame();
    Frame();
    EXPECT_EQ(InUse(31005), 2) << "the coins' two icons";
    RunFor(1.7f);
    EXPECT_EQ(done, 1) << "coins landed, then both group pauses";
}

// A won co-op floor and the merge board's bought energy fly a few icons for their amount, as
// every other reward does: a floor of 600 coins once sent 600 icons across the screen.
TEST_F(Flies, CoopFloorsAndBoughtEnergyFlyAFewIconsForTheirAmount) {
    Node& card = UITopCoverForm::Current()->GetNode().AddChild("Card");
    // The icons do not grow in step with the amount: 600 coins are about 43 times 14 coins, but 42
    // icons are only 21 times 2.
    const struct {
        int item, amount, icons;
    } kSlots[] = {{3, 600, 42}, {3, 14, 2}, {1, 40, 4}, {531, 2, 2}};
    std::vector<Ref<Node>> slots;
    for (const auto& s : kSlots) {
        Node& slot = card.AddChild("Slot");
        slot.AddComponent<SmallRewardItem>().UpdateReward2(ItemData(s.item, s.amount));
        slots.emplace_back(slot);
    }
    // This slot has no reward component. It comes last so that the flies and the slots before it
    // keep the same index in the loop below.
    slots.emplace_back(card.AddChild("NoReward"));
    const std::vector<FlyObject> flies = CoOpMatchListForm::RewardFlies(slots);
    ASSERT_EQ(flies.size(), std::size(kSlots)) << "a slot without a reward flies nothing";
    for (size_t i = 0; i < flies.size(); ++i) {
        EXPECT_EQ(flies[i].itemId, kSlots[i].item);
        EXPECT_EQ(flies[i].count, kSlots[i].icons) << kSlots[i].amount << " of item " << kSlots[i].item;
        EXPECT_EQ(flies[i].obj.TryGet(), slots[i].TryGet()) << "from its own slot";
    }

    // Bought energy flies as item 1, and here too the icons stay few: 8 for 100 energy and 2 for
    // 5.
    const struct {
        int energy, icons;
    } kEnergy[] = {{100, 8}, {5, 2}};
    for (const auto& e : kEnergy) {
        const FlyObject fly = MergeEnergyCell::RewardFly(e.energy, Ref<Node>(card));
        EXPECT_EQ(fly.itemId, 1);
        EXPECT_EQ(fly.count, e.icons) << e.energy << " energy";
    }
    card.DestroyImmediate();
}

TEST_F(Flies, AFlyWhosePoolGivesNoIconEndsAtOnce) {
    // With the pools gone no icon can be spawned, so there is no landing to trigger the finish.
    m_ppm->Clear();
    int finished = 0;
    auto fly = FlyParams::Create(3, {0.f, 0.f}, {200.f, 700.f}, 4, 90.f);
    fly->OnFinishCall = [&] { ++finished; };
    EffectManager::Instance().ExecuteFlyElement(std::move(fly));
    // No frame has run since the call, so the finish came from inside ExecuteFlyElement.
    EXPECT_EQ(finished, 1);
    // Four icons would have landed by 0.9 + 3 × 0.05 = 1.05 s, so 1.5 s is long enough for a
    // second finish to show.
    RunFor(1.5f);
    EXPECT_EQ(finished, 1) << "and only once";
}

TEST_F(Flies, TheCountLabelRisesFadesAndGoesBackToItsPool) {
    EffectPool* label = m_ppm->Spawn<EffectPool>(31007);
    ASSERT_NE(label, nullptr);
    // Starts at y 20. After 0.9 s it must stand near 90, and after 1.35 s in all it must be back
    // in its pool.
    label->AttachFlyElement(3, 12, {10.f, 20.f}, 100.f);
    EXPECT_EQ(label->GetNode().GetComponentInChildren<Label>()->Text(), "+12");
    RunFor(0.9f);
    EXPECT_NEAR(label->GetNode().AnchoredPosition().y, 90.f, 1.f);
    RunFor(0.45f);
    EXPECT_FALSE(label->IsSpawned());
}

} // namespace
} // namespace brindle::uitest
