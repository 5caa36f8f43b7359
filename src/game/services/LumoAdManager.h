// The one advert component of the game: it drives the advert services (rewarded, interstitial,
// banner and MREC units, and the offerwall), reports every advert step to usage analytics and
// every advert's revenue to the three analytics services, counts watched adverts, and turns gems
// earned in the offerwall into a claim. Every reward-by-advert button calls showRewardedAD and
// grants its goods only inside the reward callback, which may come after the fail callback when
// the advert was not ready at first. Callbacks outlive their caller: they must capture values.
#pragma once

#include "game/core/SceneSingleton.h"
#include "game/services/LumoSettings.h"

#include "device/ads/AdService.h"

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class LumoAdManager final : public SceneSingleton<LumoAdManager> {
public:
    static constexpr std::string_view kNodeName = "LumoAdManager";
    static constexpr std::string_view TAG = "AD";
    static constexpr std::string_view _SHOULD_SHOW_LAUNCH_INTERSTITIAL = "shouldShowLaunchInterstialAdsKey";
    // The usage event of advert revenue; the attribution token table names the same event.
    static constexpr std::string_view kAdRevenueEvent = "ad_revenue_paid";
    static constexpr std::string_view kOfferwallLoadingToast = "Gems offer is loading, try later";
    static constexpr std::string_view kOfferwallCurrency = "Gems";
    static constexpr int kMaxRetryAttempt = 10;
    static constexpr float kDefaultWaitForRetrySeconds = 8.f;

    using ShowCallback = std::function<void(const std::string& unitId, const std::optional<AdInfo>& info)>;
    using RewardCallback =
        std::function<void(const std::string& unitId, const AdReward& reward, const std::optional<AdInfo>& info)>;
    using FailCallback = std::function<void(const std::string& unitId, const std::optional<AdError>& error,
                                            const std::optional<AdInfo>& info)>;
    using Step = std::function<void()>;

    // Extra listeners a caller may add to the service's events of one kind.
    struct ExtraListeners {
        std::function<void(const std::string& unitId, const AdInfo&)> loaded, displayed, clicked, hidden, revenuePaid;
        std::function<void(const std::string& unitId, const AdError&)> loadFailed, displayFailed;
        std::function<void(const std::string& unitId, const AdReward&, const AdInfo&)> rewarded;
    };

    std::string mrecAdUnitId;
    bool StartManually = true;
    bool SkipAd = false;
    int interstitialRetryAttempt = 0, rewardedRetryAttempt = 0;
    const int maxInterstitialRetryAttempt = kMaxRetryAttempt, maxRewardedRetryAttempt = kMaxRetryAttempt;
    float loadInterstitialAdDelaySeconds = 0.f, loadRewardAdDelaySeconds = 0.f;
    bool waitForRetry = false;
    float waitTimeForRetry = kDefaultWaitForRetrySeconds;
    int64_t interstitialSpace = 0;
    int64_t preTime = 0;
    std::vector<std::string> stockAds;

    // What the start-up registers with setInitCallback: on success, the 8-second wait for
    // rewarded adverts that are not ready (the loading screen without time-out, then toast 143),
    // the country the advert service reports (kept in the common save, or the one kept before
    // when it reports none), and the player's information sent again with that country.
    static void OnGameAdsReady(bool initialised);
    static constexpr std::string_view kNotReadyToast = "Video is currently unavailable. Please try again later.";
    static constexpr int kNotReadyToastText = 143;

    void Init();
    bool IsInitAdManager() const { return m_isInitAdManager; }
    bool SdkInitComplete() const { return m_sdkInitComplete; }
    void setInitCallback(std::function<void(bool)> callback);
    void EnableWaitForRetry(bool enable, float waitTime, Step showLoading, Step closeLoading, Step showFailToast);

    void showRewardedAD(const std::string& placementID, ShowCallback shown = {}, ShowCallback click = {},
                        ShowCallback close = {}, RewardCallback reward = {}, FailCallback fail = {});
    bool IsRewardedAdReady();
    bool IsInterstitialReady();
    bool showInterstitialAD(const std::string& placementID, std::function<void(const std::string& unitId)> close = {});
    void setInterstitialSpace(int64_t seconds) { interstitialSpace = seconds; }
    void showLaunchInterstitialAds(const std::string& unitId);

    void showBannerAD(const std::string& placementID);
    void hideBannerAD(const std::string& placementID);
    void showMRecAD(const std::string& placementID);
    void hideMRecAD(const std::string& placementID);

    void ShowOfferwall();
    bool IsOfferwallReady();

    void Preload();
    void loadRewardedAD(const std::string& unitId);
    void loadInterstitialAD(const std::string& unitId);
    void loadBannerAD(const std::string& unitId);
    void loadMRecAD();

    bool IsStackAD(std::string_view placement) const;
    void setInitInterstitialCallback(ExtraListeners listeners) { m_extraInterstitial.push_back(std::move(listeners)); }
    void setRewardCallback(ExtraListeners listeners) { m_extraRewarded.push_back(std::move(listeners)); }
    void setBannnerCallback(ExtraListeners listeners) { m_extraBanner.push_back(std::move(listeners)); }
    std::string getSearchId(std::string_view unitId) const;
    bool IsAding() const { return m_isShowingReward; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    // The five callbacks of the rewarded advert being shown.
    struct RewardedRequest {
        std::string placement;
        ShowCallback shown, click, close;
        RewardCallback reward;
        FailCallback fail;
    };

    LumoSettings* Settings() const;
    void OnServiceInitialized();
    void ConnectOfferwall();
    void ListenToService();
    void OnLoaded(AdFormat format, const std::string& unit);
    void OnLoadFailed(AdFormat format, const std::string& unit, const AdError& error);
    void OnDisplayed(AdFormat format, const std::string& unit, const AdInfo& info);
    void OnClicked(AdFormat format, const std::string& unit, const AdInfo& info);
    void OnHidden(AdFormat format, const std::string& unit, const AdInfo& info);
    void OnDisplayFailed(AdFormat format, const std::string& unit, const AdError& error, const AdInfo& info);
    void OnRevenuePaid(AdFormat format, const std::string& unit, const AdInfo& info);
    void OnRewarded(const std::string& unit, const AdReward& reward, const AdInfo& info);
    void OnOfferwallEarned(const std::string& currency, int amount);
    void RecordRevenue(const AdInfo& info);
    void ShowRewardedNow(const std::string& unit, RewardedRequest request);
    void LoadUnit(AdFormat format, const std::string& unit);
    std::vector<ExtraListeners>* ExtrasOf(AdFormat format);
    Routine WaitForRewarded(std::string unit, RewardedRequest request);
    Routine RetryLoads(AdFormat format, float seconds);

    bool m_isInitAdManager = false;
    bool m_sdkInitComplete = false;
    std::function<void(bool)> m_sdkInitAction;
    Step m_showLoadingAction, m_closeLoadingAction, m_showFailToastAction;
    RewardedRequest m_reward;
    std::function<void(const std::string&)> m_interstitialCloseAction;
    bool m_isShowingReward = false;
    bool m_offerwallPlacementMade = false;
    std::string m_offerwallPlacement;
    std::vector<ExtraListeners> m_extraInterstitial, m_extraRewarded, m_extraBanner;
};

} // namespace brindle
