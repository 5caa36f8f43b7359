// The save proxy "CommonProxy" of device-local, mostly daily state: home pop-up rotation and its
// daily and weekly records, the queue of new features to announce, the welcome-back check, daily
// counters, today's speed pack, leaderboard refresh times, flags learnt from the server at
// start, and the recorded store transaction ids. It writes at once on every change and is never
// uploaded; the rotation, the queue and the server answers live only for the run.
#pragma once

#include "game/playerdata/BaseProxy.h"
#include "game/playerdata/CommonModel.h"
#include "game/playerdata/ServerRecords.h"
#include "game/core/boot/VersionInfo.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class DRABTest;
class DRPlayerIcon;

class CommonProxy final : public BaseProxy {
public:
    static constexpr std::string_view kName = "CommonProxy";
    static constexpr std::string_view kTransactionID = "IapTransactionID";
    static constexpr double kFetchSaveDelaySeconds = 8.0;
    static constexpr int kFetchRetries = 5;

    explicit CommonProxy(std::string proxyName = std::string(kName));
    ~CommonProxy() override = default;

    CommonModel& Model() { return m_model; }
    const CommonModel& Model() const { return m_model; }

    void OnRegister() override;
    void OnReloadTable() override;
    void Save() override { WriteNow(); }
    void _Save() { Save(); }
    void Tick(double realNow) override;

    void FetchDataFromBackend();
    void RequestSampleConfig();

    // ---- Server flags --------------------------------------------------------------------
    bool HasNewClient = false;
    std::optional<ScoreConfigData> ScoreConfig;
    std::optional<ClientApplication> clientApp;
    // The version record the last sample request brought, and whether it is newer content.
    std::optional<VersionInfo> m_VersionInfo;
    bool CouldHotUpdate() const;
    bool SettingRedPoint4ResUpdate() const;
    bool SettingRedPoint4Feedback() const;
    bool SettingRedPoint() const { return SettingRedPoint4ResUpdate() || SettingRedPoint4Feedback(); }

    // ---- Home pop-ups --------------------------------------------------------------------
    float lastPopupStamp = std::numeric_limits<float>::lowest();
    float lastJumpStoreStamp = std::numeric_limits<float>::lowest();
    int currentPopUpIndex = 0;
    int totalPopupNum = 0;
    const std::vector<PopUpDialogType>& DefaultPopUpQueues() const { return m_defaultPopUpQueues; }
    int GetCurrentPopUpDialogType();
    bool CheckPopupDialog(PopUpDialogType type) const;
    bool ContainsInPopupedDataForWeek(PopUpDialogType type);
    void AddPopupedDialog(PopUpDialogType type);
    void RemovePopupedDialog(PopUpDialogType type);
    bool CanShowWelcomeBack(int& type) const;
    void SetShowWelcomeBack();

    // ---- New features to announce (this run only) -----------------------------------------
    void AddNewFunction(PopUpDialogType newFunc, bool insertFirst = false);
    void FinishNewFunction(PopUpDialogType newFunc);
    bool HasNewFunction(PopUpDialogType func) const;
    bool HasTargetFunction(PopUpDialogType type) const { return HasNewFunction(type); }
    bool HasAnyNewFunction() const { return !m_newFunctionQue.empty(); }
    void LogNewFunctionQueue() const {}
    const std::vector<PopUpDialogType>& NewFunctionQue() const { return m_newFunctionQue; }

    // ---- Daily counters -----------------------------------------------------------------
    void AddADNum();
    void AddDebugADNum(int count);
    void OnAdCount(std::string_view type, int count);
    int OnGetAdCount(std::string_view type) const;
    void OnAddMergeEnergy(std::string_view type, int count);
    int OnGetMergeEnergy(std::string_view type) const;
    void AddDailyPack(int goodsId, int count = 1);
    int GetDailyPackCount(int goodsId) const;
    void ClearDataOnNewDay();

    // ---- Speed pack --------------------------------------------------------------------
    const CommonDateTimeData& GetSpeedPackData();
    int GetSpeedPackId() { return GetSpeedPackData().key; }
    void UpdateRandomSpeedPackData();
    void SetSpeedPackData(int goodsId);
    void SetSpeedPackPurchased(bool done);

    // ---- Other records -------------------------------------------------------------------
    void AddRewardedTaskSection(int sectionId);
    bool IsRewardedTaskSection(int sectionId) const;
    void SetBundlePackData(std::optional<BundlePackData> data);
    void SetOperatingGits(std::optional<std::vector<BundlePackData>> list);
    int GamePassId() const { return m_model.lastGamePassId; }
    void SetGamePassId(int id);
    void AddDuplicatedSkin(int num = 1);
    void ResetDuplicatedSkin();
    int DuplicatedSkinCnt() const { return m_model.duplicatedSkinCnt; }
    void AddDrawSkinCnt(int num = 1);
    void ResetDrawSkinCnt();
    int GetDrawSkinCnt() const { return m_model.drawSkinCnt; }
    void SetWeWantUShowed(bool show);
    // An inbox award claimed here: saved with the claim's owe, so it is never offered again.
    void AddClaimedInboxId(const std::string& messageId);
    bool HasClaimedInboxId(const std::string& messageId) const;
    void SetLastTaskId(int taskId);
    int GetLastTaskId() const { return m_model.lastTaskId; }
    void SetLastUpdateRankTS(int rankType, int ts);
    int GetLastUpdateRankTS(int rankType) const;
    void SetBoosterStatus(int index, bool select);
    void SetLastGemsCost(int costGems);
    void SetCountryCode(std::string code);

    // ---- Configuration and tables ----------------------------------------------------------
    std::vector<std::string> Expression;
    std::vector<std::string> FlipIcon;
    std::vector<int> RatePopupFloors;
    std::vector<std::shared_ptr<const DRABTest>> ABTestList;
    std::vector<std::shared_ptr<const DRPlayerIcon>> PlayerIcons;
    std::string GetExpressionName(int index) const;
    std::string GetFlipIconName(int index) const;
    int GetRndPlayerIconId() const;

    // ---- Store transaction ids ---------------------------------------------------------------
    static bool HasTransactionID(std::string_view transactionID);
    static void AddTransactionID(std::string_view transactionID, std::string_view productId);

protected:
    std::string Serialize() const override { return m_model.ToJson(); }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    static double SecondsSinceStart();

    CommonModel m_model;
    std::vector<PopUpDialogType> m_defaultPopUpQueues;
    std::vector<PopUpDialogType> m_newFunctionQue;
    double m_fetchSaveAt = -1;
};

} // namespace brindle
