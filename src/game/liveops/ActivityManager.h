// The live-ops registry: makes one activity of each kind, initialises them in a fixed order (later
// activities read earlier ones), ticks every one each frame and passes bus events to those that
// care. It lives on its own node across scenes. A table reload rebuilds every activity, so callers
// reach them through the typed getters and hold none across a wait.
#pragma once

#include "game/core/EventManager.h"
#include "game/core/SceneSingleton.h"
#include "game/liveops/ActivityType.h"

#include <memory>
#include <utility>
#include <vector>

namespace brindle {

class AbstractActivity;
class ADStrategyActivity;
class AddStepActivity;
class BundlePackActivity;
class ChemicalReactionActivity;
class CollectActivity;
class ContinueWinActivity;
class DepthADUserActivity;
class DRActivityInfo;
class GamePassActivity;
class GiftBoxActivity;
class MatchActivity;
class NewbieGiftActivity;
class NPCGiftActivity;
class OperatingGiftActivity;
class OpR21Activity;
class PiggyBankActivity;
class RecommendPackActivity;
class TaskActivity;
class UserLayerActivity;
class VIPActivity;
template <class Row> class DataTable;

class ActivityManager : public SceneSingleton<ActivityManager> {
public:
    static constexpr std::string_view kNodeName = "ActivityManager";

    ActivityManager();
    ~ActivityManager() override;
    std::string_view TypeName() const override { return "ActivityManager"; }

    // Builds the registry from the current tables; run at start-up and after a table reload.
    void Initial();
    // Empties the registry and stops listening (before the tables are destroyed for a reload).
    void ClearListeners();
    // Ticks every activity in registry order; one that fails is logged and the rest go on.
    void Update() override;

    AbstractActivity* GetActivity(ActivityType type) const;
    // The registered kinds in registry order.
    std::vector<ActivityType> Types() const;
    const DataTable<DRActivityInfo>* tableActivityInfo() const { return m_tableActivityInfo; }
    // The activity table's row, or none.
    std::shared_ptr<const DRActivityInfo> GetActivityInfo(int id) const;

    // Routes to the announced run's entrance when the activity of `type` announces one.
    void CheckPreviewFunction(ActivityType type);
    // Some activity other than the piggy bank has run out.
    bool ExisActivityIsClosing() const;
    bool HasLastChance() const;
    void _PopupPreviewFunc();
    std::vector<AbstractActivity*> previews;

    // Puts an activity at `position` of the registry order (tests).
    void RegisterForTests(std::size_t position, ActivityType type, std::unique_ptr<AbstractActivity> activity);

    // Typed getters: none before the first Initial and between ClearListeners and Initial.
    static class CollectActivity* CollectActivity();
    static NewbieGiftActivity* NewbieGift();
    static ContinueWinActivity* ContinueWin();
    static UserLayerActivity* UserLayer();
    static BundlePackActivity* BundlePack();
    static PiggyBankActivity* PiggyBank();
    static ChemicalReactionActivity* Chemical();
    static GamePassActivity* GamePass();
    static AddStepActivity* AddStep();
    static OperatingGiftActivity* OperatingGift();
    static TaskActivity* Task();
    static VIPActivity* VIP();
    static OpR21Activity* OpR21();
    static DepthADUserActivity* DepthADUser();
    static NPCGiftActivity* NPCGift();
    static GiftBoxActivity* GiftBox();
    static MatchActivity* Match();
    static RecommendPackActivity* IAPPack();
    static ADStrategyActivity* ADStrategy();

private:
    void Check(ActivityType type);
    template <class T> static T* Typed(ActivityType type);
    template <class T> void Add(ActivityType key);
    void Listen(bool on);
    void OnPuzzleFloorChange(const EventArgs&);
    void OnUserProfileChanged(const EventArgs&);
    void OnTaskRefresh(const EventArgs&);
    void OnShopBuy(const EventArgs&);
    void OnShowAd(const EventArgs&);

    // Insertion order is registry order; a handful of entries, so a list beats a map.
    std::vector<std::pair<ActivityType, std::unique_ptr<AbstractActivity>>> m_activities;
    const DataTable<DRActivityInfo>* m_tableActivityInfo = nullptr;
    bool m_listening = false;
};

} // namespace brindle
