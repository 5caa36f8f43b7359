#include "LiveopsFixture.h"

#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ChemicalReactionActivity.h"
#include "game/liveops/GiftBoxActivity.h"
#include "game/liveops/LaterActivities.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRActivityInfo.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace brindle::test {

namespace {

// Counts its ticks; with `fail` every tick throws.
class ProbeActivity final : public AbstractActivity {
public:
    // The registry takes ownership of the probe, so the count is kept in the caller's variable,
    // which has to outlive the probe.
    ProbeActivity(ActivityManager& manager, bool fail, int& ticks) : AbstractActivity(manager), m_fail(fail), m_ticks(ticks) {}
    void Initial() override {}
    void Activate() override {}
    void Close() override {}
    void Update() override {
        if (m_fail) throw std::runtime_error("probe failed");
        ++m_ticks;
    }

private:
    bool m_fail;
    int& m_ticks;
};

// A missing record reads as an empty object. The ordered JSON type keeps keys as they were
// written, which the check of the first and last key depends on; plain nlohmann::json would sort
// them.
nlohmann::ordered_json Stored() { return nlohmann::ordered_json::parse(KeyValueStore::Instance().GetText("ActivityProxy", "{}")); }

} // namespace

using LiveopsRegistry = LiveopsTest;

TEST_F(LiveopsRegistry, BuildsEveryKindInItsOrderAndAnswersNoneForKindsWithoutAnActivity) {
    registry().Initial();
    using T = ActivityType;
    // Types() must return exactly this sequence, so adding, removing or moving a kind in the
    // registry means changing this list too.
    const std::vector<T> order = {T::Collect, T::Newbie,       T::DepthADUser, T::GiftBox, T::ContinueWin, T::UserLayer, T::BundlePack,
                                  T::PiggyBank, T::Chemical,  T::GamePass,    T::AddStep, T::OperatingGift, T::Task,     T::VIP,
                                  T::OpR21,   T::NPCGift,      T::Match,       T::IAPPack, T::ADStrategy};
    EXPECT_EQ(registry().Types(), order);
    for (T kind : order)
        if (kind != T::Chemical) EXPECT_EQ(registry().GetActivity(kind)->Type(), kind) << static_cast<int>(kind);
    // The chemical event is registered under its kind but keeps the base answer.
    EXPECT_EQ(ActivityManager::Chemical()->Type(), T::None);
    for (T none : {T::None, T::WinnersShare, T::ZidorSlot}) EXPECT_EQ(registry().GetActivity(none), nullptr);
    // Nothing announced, nothing closing, no last chance: the placeholders answer "no event".
    EXPECT_FALSE(registry().ExisActivityIsClosing());
    EXPECT_FALSE(registry().HasLastChance());
    EXPECT_FALSE(ActivityManager::NPCGift()->IsEnabled());
    EXPECT_EQ(ActivityManager::NPCGift()->RemainTime(), 0);

    // A rebuild replaces every activity, so none waits to be announced any more.
    registry().previews.push_back(ActivityManager::Task());
    // After clearing, the activity is gone, so a preview entry still held would refer to one that
    // no longer exists. The same is then tried with Initial() alone, which has to empty the list
    // without a clear before it.
    registry().ClearListeners();
    EXPECT_EQ(ActivityManager::Task(), nullptr);
    EXPECT_TRUE(registry().previews.empty());
    registry().Initial();
    EXPECT_NE(ActivityManager::Task(), nullptr);
    registry().previews.push_back(ActivityManager::Task());
    registry().Initial();
    EXPECT_TRUE(registry().previews.empty());
    registry()._PopupPreviewFunc();   // nothing left to announce
}

TEST_F(LiveopsRegistry, AnActivityThatFailsItsTickIsLoggedAndTheOthersGoOnTicking) {
    registry().Initial();
    int first = 0, last = 0, never = 0;
    // The failing probe is registered between two working ones, so an exception that ended the
    // round would leave one of them short of 3.
    registry().RegisterForTests(0, ActivityType::None, std::make_unique<ProbeActivity>(registry(), false, first));
    registry().RegisterForTests(1, ActivityType::None, std::make_unique<ProbeActivity>(registry(), true, never));
    registry().RegisterForTests(99, ActivityType::None, std::make_unique<ProbeActivity>(registry(), false, last));
    // Three updates with one failing tick each make three logged errors, announced before the loop
    // so that they count as expected.
    Log::ExpectErrors(3);
    for (int i = 0; i < 3; ++i) registry().Update();
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 3);
}

TEST_F(LiveopsRegistry, ARebuiltRegistryHearsEachEventOnce) {
    struct Checked final : AbstractActivity {
        Checked(ActivityManager& m, int& checks) : AbstractActivity(m), checks(checks) {}
        void Initial() override {}
        void Activate() override {}
        void Close() override {}
        void CheckActivity() override { ++checks; }
        int& checks;
    };
    // Initial() runs three times here, with a single clear in between. If each run added its
    // listener beside the old one, one notification would raise the count by more than 1.
    registry().Initial();
    registry().ClearListeners();
    registry().Initial();
    registry().Initial();
    int checks = 0;
    // Put in after the last rebuild, which would otherwise have replaced it, and under the kind
    // whose CheckActivity the after-ad event calls.
    registry().RegisterForTests(0, ActivityType::DepthADUser, std::make_unique<Checked>(registry(), checks));
    EventManager::Instance().NotifyEvent(Constant::Event::AfterShowAd, {});
    EXPECT_EQ(checks, 1);
    registry().ClearListeners();
    EventManager::Instance().NotifyEvent(Constant::Event::AfterShowAd, {});
    EXPECT_EQ(checks, 1);
}

TEST_F(LiveopsRegistry, AnActivityRunsOutOnlyBelowZeroAndThePiggyBankNeverCounts) {
    registry().Initial();
    struct Timed final : AbstractActivity {
        Timed(ActivityManager& m, int left) : AbstractActivity(m), left(left) {}
        int RemainTime() const override { return left; }
        void Initial() override {}
        void Activate() override {}
        void Close() override {}
        int left;
    };
    const struct {
        ActivityType kind;
        int left;
        // Zero seconds left still counts as running and -1 is the first value that closes. The
        // piggy bank is passed over even at -5.
        bool closing;
    } cases[] = {{ActivityType::PiggyBank, -5, false}, {ActivityType::Collect, 0, false}, {ActivityType::Collect, -1, true}};
    for (const auto& c : cases) {
        registry().Initial();
        registry().RegisterForTests(0, c.kind, std::make_unique<Timed>(registry(), c.left));
        EXPECT_EQ(registry().ExisActivityIsClosing(), c.closing) << static_cast<int>(c.kind) << " " << c.left;
    }
}

TEST_F(LiveopsRegistry, TheGiftBoxIsListedOncePastItsSection) {
    registry().Initial();
    // No task file: section 0, which is not past the row's section 0.
    EXPECT_FALSE(ActivityManager::GiftBox()->IsEnabled());
    EXPECT_EQ(ActivityManager::GiftBox()->ActivityInfo->Id(), GiftBoxActivity::kActivityRow);
}

using LiveopsActivitySave = LiveopsTest;

TEST_F(LiveopsActivitySave, AFirstRunWritesTheNewbieRecordAndEmptyListsAndABurstWritesOnce) {
    KeyValueStore::Instance().Flush();
    EXPECT_FALSE(KeyValueStore::Instance().Has("ActivityProxy"));
    // Each change starts the 0.3 s wait again. The changes fall at 0, 0.1 and 0.2 s; at 0.4 s only
    // 0.2 s have passed since the last, so nothing is stored, and at 0.6 s the whole burst has
    // been written.
    activity().SetFlipGuide();
    RunFor(0.1);
    activity().SetPVPUnlock();
    RunFor(0.1);
    activity().UnlockActivity(32);
    activity().UnlockActivity(32);   // once only
    RunFor(0.2);
    EXPECT_FALSE(KeyValueStore::Instance().Has("ActivityProxy"));   // still within 0.3 s of the last
    RunFor(0.2);
    const auto saved = Stored();
    EXPECT_TRUE(saved.contains("Newbie"));
    EXPECT_EQ(saved["Newbie"]["Claimed"], nlohmann::ordered_json::array({false, false, false}));
    EXPECT_EQ(saved["TotalLogin"], 0);
    EXPECT_EQ(saved["UACRecordEvents"], nlohmann::ordered_json::array());
    EXPECT_EQ(saved["unlockedAcQue"], nlohmann::ordered_json::array({32}));
    EXPECT_EQ(saved["FlipGuide"], true);
    EXPECT_EQ(saved["PVPUnlocked"], true);
    // Records this run never touched must be left out altogether; a key written with a null value
    // would still count as contained and fail.
    for (const char* absent : {"Piggy", "GamePass", "DailyTask", "WeeklyTask", "NPCGift", "Matchs", "DepthAD", "IapPack"})
        EXPECT_FALSE(saved.contains(absent)) << absent;
    // Keys in their stored order.
    std::vector<std::string> keys;
    for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys.front(), "Newbie");
    EXPECT_EQ(keys.back(), "checkMask");
}

// The wait is real time: a paused game (time scale 0) still writes, and a restart keeps the change.
TEST_F(LiveopsActivitySave, APausedGameStillWritesAndARestartKeepsTheChange) {
    Clock::Instance().SetTimeScale(0.f);
    activity().UnlockActivity(7);
    // Longer than the 0.3 s wait, so the write must have happened although game time stood still.
    RunFor(0.4);
    Clock::Instance().SetTimeScale(1.f);
    EXPECT_EQ(Stored()["unlockedAcQue"], nlohmann::ordered_json::array({7}));
    activity().UnlockActivity(8);
    // Shorter than the wait, so 8 is still only in memory when the restart comes, while 7 is
    // already stored.
    RunFor(0.1);
    Restart();   // the quit flushes what still waits
    ProxyManager::Instance().InitProxy();
    EXPECT_EQ(activity().Model().unlockedAcQue, (std::vector<int>{7, 8}));
}

TEST_F(LiveopsActivitySave, OldSavesCountTheirLoginDaysFromActivation) {
    const struct {
        int storedLogins;
        int expected;
    } cases[] = {{0, 3}, {5, 5}};
    for (const auto& c : cases) {
        // Three and a half days ago gives 3 whole days. The half day keeps the result away from a
        // day boundary, so the moment at which the test runs cannot change it.
        user().Model().ActivateTimeStamp = static_cast<int>(PlayerDataLinks::GameTimeSeconds() - 3.5 * 86400);
        KeyValueStore::Instance().SetText("ActivityProxy", fmt::format(R"({{"TotalLogin":{},"FlipGuide":true}})", c.storedLogins));
        // The proxy is replaced by a new one so that it loads the text just stored. A login count
        // of 0 is filled in from the activation time and becomes 3, while a stored 5 is kept.
        ProxyManager::Instance().RemoveProxy(ActivityProxy::kName);
        ProxyManager::Instance().RegisterProxy(std::make_unique<ActivityProxy>());
        EXPECT_EQ(activity().Model().TotalLogin, c.expected) << c.storedLogins;
        EXPECT_TRUE(activity().Model().FlipGuide);
        EXPECT_NE(activity().Model().Newbie, nullptr);   // put in when missing
        // A save is due only where loading changed the login count; adding the missing newbie
        // record does not ask for one by itself.
        EXPECT_EQ(activity().HasPendingSave(), c.storedLogins < 1);
    }
}

TEST_F(LiveopsActivitySave, MaskBitsStayWithinTheStoredWidth) {
    // Bits outside the 32-bit mask are refused: 32 and -1 leave it at 0 and ask for no save.
    activity().SetDothingMask(32);
    activity().SetDothingMask(-1);
    EXPECT_EQ(activity().Model().DothingMask, 0);
    EXPECT_FALSE(activity().HasPendingSave());
    activity().SetDothingMask(1);
    // The query wraps where the setter refuses: 33 - 32 = 1, so asking for 33 finds the bit set
    // through 1.
    EXPECT_TRUE(activity().IsHasDoThingMask(33));
    EXPECT_FALSE(activity().IsHasDoThingMask(2));
    activity().FinishActivityQue(7);   // not queued: nothing to save
    // Writes out the save still waiting from the mask change, so that the last check shows whether
    // finishing an unqueued activity asks for one of its own.
    ProxyManager::Instance().FlushAll();
    activity().FinishActivityQue(7);
    EXPECT_FALSE(activity().HasPendingSave());
}

} // namespace brindle::test
