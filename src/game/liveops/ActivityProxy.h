// The activity save ("ActivityProxy", mirrored to the game server): the live-ops activities'
// records, a few one-time flags and the login and advert-revenue counters. Every setter stores
// its value and asks for a debounced save, so a burst of changes writes once, with the state
// after the last one; the quit, pause and restart flushes write what is still waiting.
#pragma once

#include "game/liveops/ActivityModel.h"
#include "game/playerdata/MirroredProxy.h"

#include <memory>
#include <string>
#include <string_view>

namespace brindle {

template <class Row> class DataTable;
class DRChangeNpcGift;
class DRGameTask;
class DRMatchActivity;
class DRNPCGift;
class DROp9Info;
class DRTreasureFest;

class ActivityProxy final : public MirroredProxy {
public:
    static constexpr std::string_view kName = "ActivityProxy";
    static constexpr int kSecondsPerDay = 86400;
    static constexpr int kPopUpWinnerShareBit = 2;

    explicit ActivityProxy(std::string proxyName = std::string(kName));

    ActivityModel& Model() { return m_model; }
    const ActivityModel& Model() const { return m_model; }
    // The stored record's text and back; false with the reason for a text that is no record.
    static bool ReadModel(std::string_view text, ActivityModel& model, std::string& why);
    static std::string WriteModel(const ActivityModel& model);
    // The design tables several activities read through the save.
    const DataTable<DRGameTask>* tableGameTask() const { return m_tableGameTask; }
    const DataTable<DRTreasureFest>* tableTreasure() const { return m_tableTreasure; }
    const DataTable<DRNPCGift>* tableNPCGift() const { return m_tableNPCGift; }
    const DataTable<DRChangeNpcGift>* tableChangeNpcGift() const { return m_tableChangeNpcGift; }
    const DataTable<DROp9Info>* tableOp9Info() const { return m_tableOp9Info; }
    const DataTable<DRMatchActivity>* tableMatch() const { return m_tableMatch; }

    void OnRegister() override { OnReloadTable(); }
    void OnReloadTable() override;
    void Save() override;
    void OnReset() override;

    void SetNewbieModel(std::shared_ptr<NewbieModel> model);
    void SetPiggyModel(std::shared_ptr<PiggyBankModel> model);
    void SetGamePass(std::shared_ptr<GamePassModel> model);
    void SetNPCGiftModel(std::shared_ptr<NPCGiftModel> model);
    void SetMatchModel(std::shared_ptr<MatchModel> model);
    void SetWinnerShareModel(std::shared_ptr<RawRecord> model);
    void SetZidorSlot(std::shared_ptr<RawRecord> model);
    void SetDepthUserAd(std::shared_ptr<DepthAdUser> model);
    void SetIAPPack(std::shared_ptr<IAPPack> model);
    // Stores each list given (none keeps the stored one), then saves once.
    void SetGameTaskModel(std::shared_ptr<GameTaskModel> daily, std::shared_ptr<GameTaskModel> weekly);

    bool IsPopUpWinnerShare() const { return (m_model.checkMask & kPopUpWinnerShareBit) != 0; }
    void SetPopUpWinnerShare();
    void ClearNewbiePopupNum();
    void SetFlipGuide();
    void SetPVPUnlock();
    void SetDothingMask(int maskId);
    bool IsHasDoThingMask(int maskId) const;
    // The new-day step: one more login day.
    void ClearData();
    void AddAdRevenue(float revenue);
    void SetLastAdRevenue(float revenue);
    void AddUACRecordEvent(std::string id);
    void SetUACRecordStage(int stage);
    void SetUACRecordEpisode(int episode);
    void SetUACRecordRewardedAds(int ads);
    void SetUACRecordGems(int gems);
    void SetCashBoxClaimTS(int ts);
    void SetMatchUnlockTime(int time);
    void UnlockActivity(int activityId);
    void FinishActivityQue(int activityId);

    // The record as its stored text, and a whole record replaced from such a text (the
    // user-acquisition reports keep their members through these). A text that does not read
    // leaves the record as it was and answers false.
    std::string Text() const { return Serialize(); }
    bool SetText(std::string_view json);

protected:
    std::string Serialize() const override;

private:
    void Load();

    ActivityModel m_model;
    const DataTable<DRGameTask>* m_tableGameTask = nullptr;
    const DataTable<DRTreasureFest>* m_tableTreasure = nullptr;
    const DataTable<DRNPCGift>* m_tableNPCGift = nullptr;
    const DataTable<DRChangeNpcGift>* m_tableChangeNpcGift = nullptr;
    const DataTable<DROp9Info>* m_tableOp9Info = nullptr;
    const DataTable<DRMatchActivity>* m_tableMatch = nullptr;
};

} // namespace brindle
