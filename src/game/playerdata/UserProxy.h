// The save proxy of the player's main record ("UserProxy"): builds the first-run record from the
// configured amounts, migrates older records, shares the story progress object with the story
// manager, and is the only way to grant, spend and count items. It saves debounced and mirrors
// every write to the game server, remembering whether the last upload arrived. The player's
// identity is kept beside the record in plain preferences.
#pragma once

#include "game/playerdata/MirroredProxy.h"
#include "game/playerdata/UserModel.h"

#include "game/tables/ItemData.h"
#include "game/tables/ItemType.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRItem;

class UserProxy final : public MirroredProxy {
public:
    static constexpr std::string_view kName = "UserProxy";
    static constexpr std::string_view UserImageFileName = "My-Profile.png";
    static constexpr int kDefaultHeroId = 5999;

    explicit UserProxy(std::string proxyName = std::string(kName));

    UserModel& Model() { return m_model; }
    const UserModel& Model() const { return m_model; }

    void OnRegister() override;
    void OnReloadTable() override;
    void OnReset() override;
    void Save() override;
    void ManualSave() { Save(); }
    void SaveGameVersion(int version);
    void SaveLoginInfo(std::string loginType);
    void ClearLoginData();
    bool IsLoginUser() const;

    // ---- Identity, kept as preferences --------------------------------------------------
    static std::string UserId();
    static void SetUserId(std::string value);
    static std::string UserName();
    static void SetUserName(std::string value);
    static std::string UserMail();
    static void SetUserMail(std::string value);
    static int UserRLevel();
    static void SetUserRLevel(int value);
    static bool IsCorePlayer();
    static void SetIsCorePlayer(bool value);
    static bool IsLegendPlayer();
    static void SetIsLegendPlayer(bool value);
    // The player's photo in the capture folder, and the same as a file address.
    static std::string UserImage();
    static std::string UserImageLocal() { return "file://" + UserImage(); }
    static bool HasSyncSuccess();
    static void SetHasSyncSuccess(bool value);
    // Raised by the migration; the merge save is rebuilt when it is read.
    static inline bool NeedResetMergeData = false;
    // The item a gem purchase is for; the gem record sends it and resets it.
    static inline int consume_id = 0;
    static inline std::string UserImageRemote;
    // Coins of a finished order still flying to the coin bar.
    int flyingCoins = 0;

    // ---- Items ---------------------------------------------------------------------------
    int ItemCount(int itemId) const;
    int ItemCount(ItemType type) const { return ItemCount(static_cast<int>(type)); }
    bool HasItem(int itemId) const { return ItemCount(itemId) > 0; }
    bool HasItem(ItemType type) const { return HasItem(static_cast<int>(type)); }
    bool EnoughItem(ItemType type, int count) const { return ItemCount(type) >= count; }
    std::optional<ItemData> GetItemData(int itemId) const;
    std::shared_ptr<const DRItem> GetDRItem(int itemId) const;
    int GetTimelimitItem(int itemId) const;
    bool HasEnoughItems4Cost(const std::vector<ItemData>& items);
    static std::optional<ItemData> GetCostItemByType(const std::vector<ItemData>& items, ItemType type);
    int GetBoosterNum(int boosterType) const { return ItemCount(boosterType); }

    void SetItemCount(int itemId, int count);
    void SetBoosterNum(int boosterType, int amount) { SetItemCount(boosterType, amount); }
    void AddTimelimitItem(int itemId, int seconds);

    bool AddItem(int itemId, int count = 1, bool autoSave = true, std::string_view source = {}, int source_num = 0,
                 bool purchase = false);
    void AddItems(const std::vector<ItemData>& items, bool purchase = false, std::string_view source = {},
                  int source_num = 0);
    void AddPendingExSkin(int skinId);
    void SetEnergy(int count, bool notify = true);
    void SetEnergyTime(int lastTime, bool notify = true);

    bool CostItem(int itemId, int count, bool justCheck = false, std::string_view source = {}, int source_num = 0);
    void CostItems(const std::vector<ItemData>& items, std::string_view source = {}, int source_num = 0);
    void CostCoin(int count, bool notify = true, std::string_view source = {});
    void CostDiamond(int count, bool notify = true, std::string_view source = {}, int source_num = 0);
    void CostTicket(int count, bool notify = true);

    void AddCostCoin(int cost);
    void AddCostEnergys(int cost);
    void AddCostGems(int cost);
    int CostGemsMask() const { return m_model.costGemsMask; }
    void SetCostGemsMask(int mask);

    // Computed counts of the record (never stored).
    int CoinCount() const { return ItemCount(ItemType::coin); }
    int DiamondCount() const { return ItemCount(ItemType::diamond); }
    int EnergyCount() const { return ItemCount(ItemType::energy); }
    int EnergyTime() const { return ItemCount(ItemType::energy_time); }
    int Tickets() const { return ItemCount(ItemType::steptickets); }

    // ---- Progress ------------------------------------------------------------------------
    bool HasHeroData(int heroId) const { return GetHeroData(heroId) != nullptr; }
    const HeroModel* GetHeroData(int heroId) const;
    void AddHeroData(int heroId, HeroModel data);
    void ClearHeroData(int heroId);
    void SaveHeroImg(int heroId, std::string img);
    void CreateHeroData(int heroId);
    bool HasHeroSkin(int skinId, bool includePending = true, bool includeCurModel = true) const;
    bool HasHeroExSkin(int skinId, bool includePending = true) const;
    void AddDoneExSkin(int skinId);
    void AddBuyExSkin(int skinId);
    void AddRewardAlbum(int albumId);
    void RemoveRewardAlbum(int albumId);
    void AddRewardChangeSet(int setId);
    void SetProfileChangeSet(int setId);
    void SetAutoDress(bool enable);

    void AddBuyNpcSkin(int itemIapId);
    bool HasBuyNpcSkin(int itemIapId) const;
    void AddPendingNpcSkin(int itemIapId);
    bool IsPendingNpcSkin(int itemIapId) const;
    void RemovePendingNpcSkin(int itemIapId);
    bool HasFinishNpcHero(int heroId) const;
    void AddFinishNpcHero(int heroId);
    bool IsPendingNpcHero(int heroId) const;
    void AddPendingNpcHero(int heroId);
    void RemovePendingNpcHero(int heroId);

    void SetLegendData(std::shared_ptr<LegendModel> data);
    void SetTaskData(std::optional<TaskModel> data);
    const std::optional<TaskModel>& GetTaskData() const { return m_model.TaskData; }
    void SetSceneStatus(SceneStatus status);
    void CheckAndSetR11Task();
    void JumpPartAfterLogin(int partId);

    void SetGrade(int grade);
    void AddExp(int count);
    void SetCorePlayer(bool core);
    void SetVip(bool vip);
    void UpdateVipRewardClaimTime();
    void SetBuyGems(bool buy);
    void AddPayment(float prize, float prizeUsd, std::string currency);
    void SetPackModel(std::optional<RecommendPackModel> packModel);

    bool TutorialIsComplete() const { return m_model.TutorialComplete; }
    void SetTutorialIsComplete(bool complete);
    int WeakGuideStatus() const { return m_model.WeakGuideStatus; }
    void SetWeakGuideStatus(int status);
    void SetUnlockAnimationMask(int mask, bool domask);
    bool IsUnlockAnimation(int mask) const;
    bool CheckGuideNormalPuzzle(int lv);
    void CompleteNormalPuzzleGuide(int lv);

protected:
    std::string Serialize() const override { return m_model.ToJson(); }

private:
    void CreateFirstRun();
    void Migrate();
    bool LoadModel();

    UserModel m_model;
};

} // namespace brindle
