// The game pass (activity kind 8): while a pass runs, every merge order the player finishes counts
// towards a ladder of levels, each with a free and a paid reward; the last level is a paid-only
// final bonus. Level L is reached after L(L+1)/2 orders. One purchase opens the paid track. The
// game server names the pass on offer; it starts once the story is past its row's section, runs
// for its row's duration, offers a last chance when it ran out unbought, and ends only when the
// player dismisses the end dialog, after which the next pass of the table is previewed.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ActivityModel.h"
#include "game/tables/ItemData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRGamePass;
class DRItemIAP;

class GamePassActivity final : public AbstractActivity {
public:
    static constexpr int kFirstPass = 24;
    static constexpr int kFigureAssetBase = 41000;   // the pass's figure is asset row id + this
    static constexpr int kRetries = 3;
    static constexpr std::string_view kPath = "/activities/game-pass";
    static constexpr std::string_view kStatusPath = "/activities/game-pass/status?activityID={}&status={}";

    // The server's answer: the pass on offer.
    struct GamePassResponseData {
        int ongoingActivityID = 0;
    };

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::GamePass; }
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
    // The paid track was bought, whatever the product.
    void OnNotifyPurchase(const std::string& productId) override;
    int GetRedPointNum() const override;
    int GetForeshowRemainTime() const override;
    // Closes the pass and looks for the next one to preview (the end dialog's close).
    void LostIt() override;

    std::shared_ptr<GamePassModel> PassModel() const;
    bool EnableAndReady() const;
    const std::vector<std::shared_ptr<const DRGamePass>>& UsingPass() const { return m_usingPass; }
    bool BindDRGamePassData(int activityId);
    // The pass product: the first goods id of the row's product list.
    std::shared_ptr<const DRItemIAP> PassProduct() const;
    // The pass name in the running language.
    std::string PassName() const;
    static std::string PassName(const class DRActivityInfo& row);

    // Orders finished since activation.
    int Progress() const;
    static int Threshold(int lv) { return lv * (lv + 1) / 2; }
    bool IsAchieve(int lv) const;
    int RemainCount(int lv) const;
    int GetCurrentLv() const;
    bool CanClaimed(int lv, bool isPurchased) const;
    bool HasClaimed(int lv, bool isPurchased) const;
    // Marks the track of that level claimed and saves; crediting is the caller's, owed with it.
    void DoClaimed(int lv, bool isPurchased);
    std::optional<ItemData> GetNewestReward() const;
    // The paid track of every level, duplicates merged: what the last chance sells.
    std::vector<ItemData> GetPurchaseTotalRewards() const;
    void ShowedForeshowPopup();
    void Save(std::shared_ptr<GamePassModel> model) const;

    void RequestActivityId(std::function<void()> callback);
    void PostGamePassStatus(int activityId, bool isBegin);
    // Takes the server's named pass (the request's success); public for the tests' offline runs.
    void OnRequestedId(int id);
    int RequestedActivityId() const { return requestedActivityId; }

    void CalcuPreviewData();
    void CheckForGuide();
    bool _CheckForGuide();
    bool IsNewPass() const { return m_isNewPass; }
    void SetIsNewPass(bool value) { m_isNewPass = value; }

    // "2026-01-05" or "2026-01-05 09:30[:00]" in local time; none for "-1", empty or malformed.
    static std::optional<int> ParseDate(std::string_view text);
    // The pass the server names in the data of its "/activities/game-pass" answer, or in the
    // envelope the status answer's data holds; none when it names no whole number.
    static std::optional<int> ReadOngoingId(std::string_view dataJson);
    static std::optional<int> ReadStatusAnswerId(std::string_view dataJson);

private:
    void SetGuideStep() const;

    std::vector<std::shared_ptr<const DRActivityInfo>> m_AllPassActivitys;
    std::vector<std::shared_ptr<const DRGamePass>> m_usingPass;
    bool updateAddedToQueue = false;
    bool m_isNewPass = false;
    int requestedActivityId = 0;
};

} // namespace brindle
