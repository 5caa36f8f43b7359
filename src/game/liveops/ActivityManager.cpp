/*
 * Owns the live-ops activities in an ordered list and serves as the single way to reach them.
 * Initial rebuilds the list from the tables and then starts listening, and ClearListeners empties
 * it again. Between the two, Update ticks the entries in order and the bus handlers pass each
 * event on as a check of the kinds it concerns. The static getters look an activity up afresh on
 * each call, so they follow a rebuild, while a pointer kept from before it dangles. The previews
 * list holds plain pointers into the same registry and must be emptied whenever the activities are
 * destroyed.
 */
#include "game/liveops/ActivityManager.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ChemicalReactionActivity.h"
#include "game/liveops/DepthADUserActivity.h"
#include "game/liveops/GiftBoxActivity.h"
#include "game/competitions/MatchActivity.h"
#include "game/liveops/LaterActivities.h"
#include "game/liveops/CollectActivity.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/ServerOfferActivities.h"
#include "game/liveops/UserLayerActivity.h"
#include "game/liveops/TaskActivity.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/RouterManger.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

ActivityManager::ActivityManager() = default;
// The bus holds delegates bound to this object, so they are removed before it goes.
ActivityManager::~ActivityManager() { Listen(false); }

// Appends without looking for an entry of the same kind. Each activity receives the manager itself
// in its constructor.
template <class T> void ActivityManager::Add(ActivityType key) {
    m_activities.emplace_back(key, std::make_unique<T>(*this));
}

void ActivityManager::Initial() {
    // The table is fetched before any activity is built, so GetActivityInfo already answers from
    // the current rows while they initialise.
    m_tableActivityInfo = DataTables::Main().GetDataTable<DRActivityInfo>();
    // Listening stops for the whole rebuild, so no bus event is passed to a half-built registry.
    Listen(false);
    // The activities waiting to be announced go with the activities themselves.
    previews.clear();
    m_activities.clear();
    // Every constructor runs before any Initial; the order is the order of initialisation and of
    // the tick, and later activities read earlier ones (the offer ladder reads the advert-user
    // pack and the newbie gift).
    Add<brindle::CollectActivity>(ActivityType::Collect);
    Add<NewbieGiftActivity>(ActivityType::Newbie);
    Add<DepthADUserActivity>(ActivityType::DepthADUser);
    Add<GiftBoxActivity>(ActivityType::GiftBox);
    Add<ContinueWinActivity>(ActivityType::ContinueWin);
    Add<UserLayerActivity>(ActivityType::UserLayer);
    Add<BundlePackActivity>(ActivityType::BundlePack);
    Add<PiggyBankActivity>(ActivityType::PiggyBank);
    Add<ChemicalReactionActivity>(ActivityType::Chemical);
    Add<GamePassActivity>(ActivityType::GamePass);
    Add<AddStepActivity>(ActivityType::AddStep);
    Add<OperatingGiftActivity>(ActivityType::OperatingGift);
    Add<TaskActivity>(ActivityType::Task);
    Add<VIPActivity>(ActivityType::VIP);
    Add<OpR21Activity>(ActivityType::OpR21);
    Add<NPCGiftActivity>(ActivityType::NPCGift);
    Add<MatchActivity>(ActivityType::Match);
    Add<RecommendPackActivity>(ActivityType::IAPPack);
    Add<ADStrategyActivity>(ActivityType::ADStrategy);
    // A separate pass after all the constructors lets an activity find any other through the
    // registry, though those later in the list are not initialised yet.
    for (auto& [type, activity] : m_activities) activity->Initial();
    // Comes last, so the first event handled meets activities that have all been initialised.
    Listen(true);
}

// Safe to repeat in effect: clearing empty lists and a second Listen(false) change nothing. Typed
// getters return null from here until the next Initial.
void ActivityManager::ClearListeners() {
    previews.clear();
    m_activities.clear();
    Listen(false);
}

void ActivityManager::Update() {
    // Indexed, and the entry looked up again each step, in case an activity rebuilds the registry.
    for (std::size_t i = 0; i < m_activities.size(); ++i) {
        AbstractActivity* activity = m_activities[i].second.get();
        // The try sits inside the loop, so an exception costs one activity its tick and the next
        // still runs. Only types derived from std::exception are caught.
        try {
            activity->Update();
        } catch (const std::exception& e) {
            Log::Error("activity {} failed its tick: {}", static_cast<int>(m_activities[i].first), e.what());
        }
    }
}

void ActivityManager::RegisterForTests(std::size_t position, ActivityType type, std::unique_ptr<AbstractActivity> activity) {
    // A position past the end is cut to the size, so 50 with 19 entries appends. The activity is
    // not initialised here.
    position = std::min(position, m_activities.size());
    m_activities.insert(m_activities.begin() + static_cast<std::ptrdiff_t>(position), {type, std::move(activity)});
}

// The first entry of the kind wins, so one inserted ahead of another of the same kind hides it.
// The registry keeps ownership of the result.
AbstractActivity* ActivityManager::GetActivity(ActivityType type) const {
    for (const auto& [key, activity] : m_activities)
        if (key == type) return activity.get();
    return nullptr;
}

std::vector<ActivityType> ActivityManager::Types() const {
    std::vector<ActivityType> types;
    for (const auto& entry : m_activities) types.push_back(entry.first);
    return types;
}

std::shared_ptr<const DRActivityInfo> ActivityManager::GetActivityInfo(int id) const {
    // Gives null before the first Initial, when no table has been fetched.
    return m_tableActivityInfo ? m_tableActivityInfo->GetDataRow(id) : nullptr;
}

void ActivityManager::CheckPreviewFunction(ActivityType type) {
    AbstractActivity* activity = GetActivity(type);
    if (!activity || !activity->PreviewEnable() || !activity->PreviewActivity) return;
    // The event for the next new function is sent from the route's callback, not straight away.
    // When the activity is missing or announces nothing, neither the route nor the event happens.
    RouterManger::Instance().Goto(RouterManger::GetHomeEntryURL(*activity->PreviewActivity), [] {
        EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
    });
}

bool ActivityManager::ExisActivityIsClosing() const {
    return std::any_of(m_activities.begin(), m_activities.end(), [](const auto& entry) {
        // Exactly 0 seconds left does not count as run out; the value has to be negative. The
        // piggy bank is passed over whatever its time.
        return entry.first != ActivityType::PiggyBank && entry.second->RemainTime() < 0;
    });
}

bool ActivityManager::HasLastChance() const {
    return std::any_of(m_activities.begin(), m_activities.end(), [](const auto& entry) { return entry.second->IsLaseChance(); });
}

// Shows the queued previews one at a time, each route's callback starting the next.
void ActivityManager::_PopupPreviewFunc() {
    if (previews.empty()) return;
    AbstractActivity* activity = previews.front();
    // Removed before routing, so the callback finds the following entry at the front.
    previews.erase(previews.begin());
    // An entry without a preview is dropped and the next is tried. With A lacking one and B and C
    // having one, B is routed first and C follows from its callback.
    if (!activity->PreviewActivity) return _PopupPreviewFunc();
    RouterManger::Instance().Goto(RouterManger::GetHomeEntryURL(*activity->PreviewActivity), [] {
        // The callback may come after the manager is gone, so it asks for the instance again
        // instead of capturing this.
        if (HasInstance()) Instance()._PopupPreviewFunc();
    });
}

void ActivityManager::Listen(bool on) {
    // Asking for the current state does nothing, so handlers are never added twice and callers
    // need not track it.
    if (on == m_listening) return;
    m_listening = on;
    EventManager& bus = EventManager::Instance();
    // One table serves both adding and removing, so a new event placed here is also taken off the
    // bus.
    const std::pair<int, void (ActivityManager::*)(const EventArgs&)> handlers[] = {
        {Constant::Event::PuzzleFloorChange, &ActivityManager::OnPuzzleFloorChange},
        {Constant::Event::UserProfileChanged, &ActivityManager::OnUserProfileChanged},
        {Constant::Event::TaskRefresh, &ActivityManager::OnTaskRefresh},
        {Constant::Event::AfterShopBuy, &ActivityManager::OnShopBuy},
        {Constant::Event::AfterShowAd, &ActivityManager::OnShowAd},
    };
    for (const auto& [id, method] : handlers) {
        if (on) bus.AddEventListener(id, EventDelegate::Bind(*this, method));
        else bus.RemoveEventListener(id, EventDelegate::Bind(*this, method));
    }
}

// The checks go through the base class: an activity needs no more than its kind to be checked.
void ActivityManager::Check(ActivityType type) {
    // A kind that is not registered is skipped.
    if (AbstractActivity* activity = GetActivity(type)) activity->CheckActivity();
}

void ActivityManager::OnPuzzleFloorChange(const EventArgs&) { Check(ActivityType::Collect); }
void ActivityManager::OnUserProfileChanged(const EventArgs&) {
    Check(ActivityType::OperatingGift);
    Check(ActivityType::OpR21);
}
// The checks run in the order written, each finishing before the next begins.
void ActivityManager::OnTaskRefresh(const EventArgs&) {
    Check(ActivityType::BundlePack);
    Check(ActivityType::VIP);
    Check(ActivityType::OpR21);
}
void ActivityManager::OnShopBuy(const EventArgs&) { Check(ActivityType::OpR21); }
void ActivityManager::OnShowAd(const EventArgs&) {
    Check(ActivityType::OpR21);
    Check(ActivityType::DepthADUser);
}

template <class T> T* ActivityManager::Typed(ActivityType type) {
    // Tested first so that a getter gives null when there is no manager, rather than reaching for
    // the instance.
    if (!HasInstance()) return nullptr;
    // A test may register an activity of another class under a kind: that reads as none.
    return dynamic_cast<T*>(Instance().GetActivity(type));
}

// Within the class the bare name CollectActivity means this getter, so the type needs its
// namespace in front.
brindle::CollectActivity* ActivityManager::CollectActivity() { return Typed<brindle::CollectActivity>(ActivityType::Collect); }
NewbieGiftActivity* ActivityManager::NewbieGift() { return Typed<NewbieGiftActivity>(ActivityType::Newbie); }
ContinueWinActivity* ActivityManager::ContinueWin() { return Typed<ContinueWinActivity>(ActivityType::ContinueWin); }
UserLayerActivity* ActivityManager::UserLayer() { return Typed<UserLayerActivity>(ActivityType::UserLayer); }
BundlePackActivity* ActivityManager::BundlePack() { return Typed<BundlePackActivity>(ActivityType::BundlePack); }
PiggyBankActivity* ActivityManager::PiggyBank() { return Typed<PiggyBankActivity>(ActivityType::PiggyBank); }
ChemicalReactionActivity* ActivityManager::Chemical() { return Typed<ChemicalReactionActivity>(ActivityType::Chemical); }
GamePassActivity* ActivityManager::GamePass() { return Typed<GamePassActivity>(ActivityType::GamePass); }
AddStepActivity* ActivityManager::AddStep() { return Typed<AddStepActivity>(ActivityType::AddStep); }
OperatingGiftActivity* ActivityManager::OperatingGift() { return Typed<OperatingGiftActivity>(ActivityType::OperatingGift); }
TaskActivity* ActivityManager::Task() { return Typed<TaskActivity>(ActivityType::Task); }
VIPActivity* ActivityManager::VIP() { return Typed<VIPActivity>(ActivityType::VIP); }
OpR21Activity* ActivityManager::OpR21() { return Typed<OpR21Activity>(ActivityType::OpR21); }
DepthADUserActivity* ActivityManager::DepthADUser() { return Typed<DepthADUserActivity>(ActivityType::DepthADUser); }
NPCGiftActivity* ActivityManager::NPCGift() { return Typed<NPCGiftActivity>(ActivityType::NPCGift); }
GiftBoxActivity* ActivityManager::GiftBox() { return Typed<GiftBoxActivity>(ActivityType::GiftBox); }
MatchActivity* ActivityManager::Match() { return Typed<MatchActivity>(ActivityType::Match); }
// The kind and the class are named differently here: IAPPack is the key under which Initial
// registers RecommendPackActivity.
RecommendPackActivity* ActivityManager::IAPPack() { return Typed<RecommendPackActivity>(ActivityType::IAPPack); }
ADStrategyActivity* ActivityManager::ADStrategy() { return Typed<ADStrategyActivity>(ActivityType::ADStrategy); }

} // namespace brindle
