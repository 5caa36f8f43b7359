// The NPC gift event: a timed event around a story character. While it runs the other modes pay
// its token, which buys the character's outfit piece by piece (the exchange events) or pays the
// makeover tasks that dress her between extra story parts (the story events). One event runs at a
// time; each is offered once, the next after a rest, announced by a preview while none runs. The
// record lives in the activity save and is read afresh on every call, so a table reload, which
// rebuilds this object, loses nothing.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ActivityModel.h"
#include "game/playerdata/Grants.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brindle {

class ChangeJsonConfigModel;
class DRChangeNpcGift;
class DRLegendExtraInfo;
class DRNPCGift;
class DROp9Info;
class DRTaskInfo;
class Node;
class RandomStream;
struct ChangeSectionData;
class ItemData;

enum class NpcGiftSceneStatus : int { Home = 0, Legend = 1 };

class NPCGiftActivity final : public AbstractActivity {
public:
    static constexpr int kFirstEventId = 51;
    static constexpr int kFirstEventLastSection = 22;   // row 51 is offered only below this section
    static constexpr int kFirstEventPreviewSection = 5;
    static constexpr int kFirstEventPreviewLogins = 2;
    static constexpr int kOldRecordSeconds = 1036800;   // 12 days: records from before `Version`
    static constexpr int kMilestoneRowBase = 20000;
    static constexpr int kDefaultArrivalFx = 31014;
    static constexpr int kStoryActType = 1;
    static constexpr int kChestFirst = 401;
    static constexpr int kChestLast = 403;
    static constexpr int kMainFormId = 10065;
    static constexpr int kDressFormId = 10636;
    static constexpr float kShowTaskDialogDelay = 0.1f;
    static constexpr float kStoryTransitionSeconds = 0.5f;

    using AbstractActivity::AbstractActivity;
    // The registered event (ActivityManager::NPCGift), for callers that know no other activity.
    static NPCGiftActivity* Current();
    ActivityType Type() const override { return ActivityType::NPCGift; }
    bool IsEnabled() const override;
    bool NeedBubble() const override { return true; }
    bool PreviewEnable() const override;
    int RemainTime() const override;
    bool IsLaseChance() const override;
    void Initial() override;
    void Activate() override;
    void Close() override;
    void Update() override;
    void CheckActivity() override;
    void OnNotifyPurchase(const std::string& productId) override;
    int GetRedPointNum() const override;
    int GetForeshowRemainTime() const override;
    void LostIt() override;
    void CheckPreviewActivity() override;

    // ---- Record and rows ------------------------------------------------------------------
    std::shared_ptr<NPCGiftModel> NpcGiftModel() const;
    void Save() const;
    bool IsStoryEvent() const;
    static bool IsChest(int itemId) { return itemId >= kChestFirst && itemId <= kChestLast; }
    int GetActivityIndex(int activityId) const;
    int GetCanUseActivity() const;

    // ---- Tokens -----------------------------------------------------------------------------
    int CurrencyId() const;
    int ElementId() const;
    // The token tile raised along its chain while the merge board's x2 or x4 booster runs.
    int BoostElementId(int boosterLevels) const;
    int CurrencyNum() const;
    int GetActivityDuration() const;
    int GetPVPTokenCoins(int rank) const;
    // The running event's token for the other modes' rewards, 0 while no event runs.
    static int RunningCurrency();
    // Tokens one flip card pays: FlipTokenCoinsRange[0] <= n < FlipTokenCoinsRange[1].
    int DrawFlipTokenCoins(RandomStream& random) const;

    // ---- Exchange events ----------------------------------------------------------------------
    const std::vector<std::shared_ptr<const DRNPCGift>>* CurrentNpcGifts() const;
    // Open pieces in table order, then the worn ones in reverse table order.
    std::vector<std::shared_ptr<const DRNPCGift>> GetNPCGifts(int actId) const;
    std::shared_ptr<const DRNPCGift> FindNpcGiftPart(int itemId) const;
    bool IsExchange(int itemId) const;
    bool HasDependencyItemsLock(const std::vector<int>& ids) const;
    int GetNextNPCGiftCost() const;
    // What a tap paid for: nothing, a piece (recorded), or a chest (owed).
    struct ExchangeResult {
        bool paid = false;
        bool chest = false;
        GrantId grant = Grants::kNone;
    };
    // Takes the price and, in the same commit, records the piece or owes the chest, so a kill
    // during the token's flight neither loses the tokens nor pays twice. The fly only shows it.
    ExchangeResult PayExchange(const DRNPCGift& gift);
    // Pays, flies one token from `from` to `to` and then reports: 0 a piece (worn now), 1 a chest
    // whose claim dialog has closed.
    void ExchangeItem(std::shared_ptr<const DRNPCGift> gift, Node* from, Node* to, std::function<void(int)> complete);
    std::vector<int> GetExchangedItems(int actId) const;
    bool HasExchangedAll(int actId) const;
    bool HasActivitySuit(int activityId) const;
    bool AnyExechange() const;
    void AddActivityTaskSlotId(int id);
    bool HasActitvityTaskSlotId(int id) const;
    // Records milestone `key` and owes its rewards in one commit; kNone when it was claimed.
    GrantId ClaimMilestone(int key, const std::vector<ItemData>& rewards);
    // Saves the character's whole outfit as her look (skin row body type -> skin id).
    static void AddHeroData(const DRChangeNpcGift& npc);
    // Grants the outfit of a completed exchange (her look, the pack owned and pending) in one commit.
    static void GrantOutfit(const DRChangeNpcGift& npc);

    // Starts event `activityId` now, past its section gates and the rest after the last one: the
    // play scripts' way to a running event. False while one runs or when its rows are missing.
    bool StartEvent(int activityId);

    // ---- Joining and the story ------------------------------------------------------------
    void Join(std::function<void()> callback);
    void PlayEndPlot(std::function<void()> callback);

    // ---- Story events -------------------------------------------------------------------------
    void InitTaskModel(const DROp9Info& op9Info);
    void GenCurTaskList();
    std::shared_ptr<const ChangeJsonConfigModel> GetLastJsonModel() const;
    // Moves on once the open section is empty: the next section, or after the last one (with
    // `switchPart`) the part's reveal on the dress screen or the next story part.
    void CheckAndSwitchTaskList(bool switchPart);
    // 0.1 s later the open dress screen shows its task list again.
    void IShowTaskDialog();
    // The milestones of the current task file: finished count -> rewards; none without a row.
    std::optional<std::map<int, std::vector<ItemData>>> GetTaskReward() const;
    // A story task bought with tokens: the charge and the paid mark commit together, so a task
    // the game stopped in is handed on again without a second charge. False when too few tokens.
    bool PayTask(const DRTaskInfo& task);
    bool IsTaskPaid(int taskId) const;
    void CheckAndSwitchLegendStatus();
    void SwitchPartOrTask(bool isChangePart, bool isReachAllEnd);
    void ResetTaskData();
    void ResetTaskGroupID();
    void RemoveTask(const std::shared_ptr<ChangeSectionData>& task);
    void AddCliamTaskSlot(int id);
    bool HasCliamTaskSlot(int id) const;
    void SetLegendStatus(int status);
    bool IsLastPart(const DRLegendExtraInfo* info) const;
    void SetSceneStatus(NpcGiftSceneStatus status);

    std::shared_ptr<const DRChangeNpcGift> NpcInfo;
    std::shared_ptr<const DROp9Info> Op9Info;
    std::shared_ptr<const DRLegendExtraInfo> LegendExtraInfo;
    TaskModel taskModel;
    std::shared_ptr<const ChangeJsonConfigModel> curJsonModel;
    std::vector<std::shared_ptr<ChangeSectionData>> curTaskList;
    std::vector<int> FlipTokenCoinsRange;
    std::vector<int> Match3TokenCoinsRange;
    std::vector<int> PVPTokenCoins;
    int CoopTokenCoins = 0;
    bool updateAddedToQueue = false;
    bool isProcessingLeagend = false;
    bool isFirstDeruGuide = false;

private:
    void CalcuPreviewData();
    int FindAvailable() const;
    int CurrentSection() const;
    void BindRows(int activityId);
    void SaveTaskModel();
    // The paid list of the running event's row; created on demand when `create`.
    std::vector<int>* PaidTasks(bool create);
    void ClearPaidTasks();
    void EnterStory(int legendStatus, std::function<void()> beforeChange, bool queueAfter);
    // The moment from which the rest after the last event lets the next one start.
    int RestEnd(const NPCGiftModel& record) const;
    bool RestPassed(const NPCGiftModel& record) const;

    std::vector<std::shared_ptr<const DRActivityInfo>> m_AllActivitys;
    std::map<int, std::vector<std::shared_ptr<const DRNPCGift>>> m_MapNpcGifts;
    int m_purchaseDelayTime = 0;
    int m_NpcGiftMinDuraing = 0;
    bool m_rowMissing = false;   // the saved running event's row is gone: no event, record kept
};

} // namespace brindle
