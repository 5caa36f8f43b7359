/*
 * Works through the saved unlock queue one id at a time. OnLegendEndUnlockFunction takes the id at
 * the front, hands it to CheckActivity and then has the activity proxy finish it. CheckActivity
 * lets the matching activity run its own check and posts CheckNextNewFunction, unless a guide
 * takes over. HasEnable answers from saved player data and changes nothing, while
 * ICheckPreviewActivity is a separate path that waits for the tutorial before it does the gift
 * preview.
 */
#include "game/services/rate/ScoreGuideDialog.h"
#include "game/home/UnlockFlowManager.h"

#include "game/core/EventManager.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/LaterActivities.h"
#include "game/liveops/TaskActivity.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"

#include "engine/core/Log.h"

namespace brindle {

namespace {

// Null when the manager does not exist yet or has no such activity, so callers test the result
// before using it.
AbstractActivity* Activity(ActivityType type) {
    return ActivityManager::HasInstance() ? ActivityManager::Instance().GetActivity(type) : nullptr;
}

// Runs the activity's own check, then announces it when it is on.
void CheckAndAnnounce(ActivityType type, PopUpDialogType announcement) {
    AbstractActivity* activity = Activity(type);
    if (!activity) return;
    // Must come before IsEnabled below, which is read for the state this check leaves behind. An
    // activity that stays off gets no announcement.
    activity->CheckActivity();
    if (CommonProxy* common = ProxyManager::common(); common && activity->IsEnabled()) common->AddNewFunction(announcement, false);
}

} // namespace

void UnlockFlowManager::OnLegendEndUnlockFunction() {
    // Without a proxy, or with an empty queue, nothing runs and no event is posted.
    ActivityProxy* activities = ProxyManager::activity();
    if (!activities || activities->Model().unlockedAcQue.empty()) return;
    // The id is copied, not referenced, because the queue may change during the check. With 24 and
    // 32 queued, this call handles 24 alone, and 32 waits for a later call.
    const int id = activities->Model().unlockedAcQue.front();
    CheckActivity(id);
    // Taken out after its check: an announcement cut short by a kill is not processed again.
    if (ActivityProxy* again = ProxyManager::activity()) again->FinishActivityQue(id);
}

// A case that breaks reaches the event at the bottom; a case that returns leaves it unposted,
// because a guide has the screen. A missing activity still breaks, so it cannot stall the chain.
void UnlockFlowManager::CheckActivity(int activityId) {
    switch (activityId) {
    case 7: CheckAndAnnounce(ActivityType::Newbie, PopUpDialogType::Op1); break;
    case 17: CheckAndAnnounce(ActivityType::BundlePack, PopUpDialogType::Op5_1); break;
    case 21: CheckAndAnnounce(ActivityType::VIP, PopUpDialogType::Vip); break;
    case 22: CheckAndAnnounce(ActivityType::PiggyBank, PopUpDialogType::PiggyBank); break;
    case 24:
        if (auto* pass = dynamic_cast<GamePassActivity*>(Activity(ActivityType::GamePass))) {
            pass->CheckActivity();
            if (pass->IsEnabled()) {
                // Read before CheckForGuide, so the choice below rests on the state before that
                // call. An enabled pass that is not new still runs CheckForGuide and then posts
                // the event.
                const bool isNew = pass->IsNewPass();
                pass->CheckForGuide();
                if (isNew) return;   // the pass's guide takes over
            }
        }
        break;
    case 32:
        if (AbstractActivity* tasks = Activity(ActivityType::Task)) {
            tasks->CheckActivity();
            if (tasks->IsEnabled()) {
                // The daily-task guide points at the new entrance; no announcement.
                TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_DailyTask, 1);
                return;
            }
        }
        break;
    case 51:
        if (AbstractActivity* gift = Activity(ActivityType::NPCGift)) gift->CheckActivity();
        break;
    case 71:
        if (AbstractActivity* match = Activity(ActivityType::Match)) match->CheckActivity();
        break;
    case kNpcGiftPreview:
        if (AbstractActivity* gift = Activity(ActivityType::NPCGift)) gift->CheckPreviewActivity();
        break;
    case kStoreRating:
        ScoreGuideDialog::Show(nullptr);
        break;
    // An unknown id switches nothing on but still posts the event.
    default: break;
    }
    EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
}

// A missing proxy answers false for the features it covers, and so does an id with no case here.
bool UnlockFlowManager::HasEnable(int activityId) const {
    const ActivityProxy* activities = ProxyManager::activity();
    const MatchProxy* match = ProxyManager::matchProxy();
    const UserProxy* user = ProxyManager::userProxy();
    switch (activityId) {
    // The level has to be past the first: 1 answers false and 2 answers true. Case 5 follows the
    // same rule.
    case 2: return match && match->Model().CurrentCoOpLevel > 1;
    case 3: return activities && activities->Model().FlipGuide;
    case 4: return (TutorialManager::Instance().WeakGuideStatus() & static_cast<unsigned>(WeakGuideMask::EndlessMatchFinish)) != 0;
    case 5: return match && match->Model().CurrentPVPLevel > 1;
    // The NPC gift's saved model, as for 51: the newbie gift is asked about through its own row.
    case 7: return activities && activities->Model().NPCGift != nullptr;
    case 12: return activities && activities->Model().Piggy != nullptr;
    case 21: return user && user->Model().isVip;
    case 24: return activities && activities->Model().GamePass != nullptr;
    case 32: return activities && activities->Model().DailyTask != nullptr;
    case 51: return activities && activities->Model().NPCGift != nullptr;
    default: return false;
    }
}

Routine UnlockFlowManager::ICheckPreviewActivity() {
    // Holds the routine while the common step is 1 or more. The gift is looked up only after the
    // wait, so no pointer is kept across it.
    co_await Until([] { return TutorialManager::Instance().GetIntVariable(BlackboardKey::Int_CommonStep) < 1; });
    if (AbstractActivity* gift = Activity(ActivityType::NPCGift)) gift->CheckPreviewActivity();
    EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
}

} // namespace brindle
