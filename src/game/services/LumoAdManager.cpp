/*
 * Loads, shows and accounts for the game's adverts on top of AdService. Init completes the unit
 * list, registers the listener and starts the service, whose ready report makes
 * OnServiceInitialized preload the units. Show calls that take a placement note it under the unit
 * id; later reports look it up there, run the caller's callbacks and then tell the extra
 * listeners. A rewarded or interstitial advert that closes or fails to display is followed by a
 * new load, and failed loads are retried from Update after a growing delay. The unit list,
 * statuses and placements live in LumoSDK's settings.
 */
#include "game/services/LumoAdManager.h"

#include "game/services/AttributionManager.h"
#include "game/services/GLog.h"
#include "game/services/LumoLog.h"
#include "game/services/LumoSDK.h"
#include "game/services/ServiceLinks.h"
#include "game/services/Usage.h"
#include "game/services/Utility.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/StaticDataManager.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIManager.h"

#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"

#include "framework/GameFramework.h"
#include "framework/Language.h"
#include "framework/LocalizationComponent.h"

#include <fmt/format.h>

#include <limits>

namespace brindle {

namespace {

constexpr std::string_view kRewardedType = "rewarded";
constexpr std::string_view kInterstitialType = "interstitial";
constexpr std::string_view kBannerType = "banner";
constexpr std::string_view kDefaultOfferwallPlacement = "DefaultPlacement";
constexpr std::string_view kUsd = "USD";

AdService& Service() { return AdService::Instance(); }

// MREC has no AdsType of its own and would come out as Banner, which is why Init skips MREC offers
// before calling this.
AdsType TypeOf(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return AdsType::Reward;
    case AdFormat::Interstitial: return AdsType::Interstitial;
    default: return AdsType::Banner;
    }
}

int64_t NowSeconds() { return Clock::Instance().UtcSeconds(); }

// Calls one member of every extra listener that has it.
template <class Member, class... Args>
void Tell(const std::vector<LumoAdManager::ExtraListeners>* extras, Member member, const Args&... args) {
    // Null stands for a format without extra listeners, as ExtrasOf returns for MREC. The loop
    // walks the live vector, so a listener must not add or remove entries while it is being told.
    if (!extras) return;
    for (const auto& listeners : *extras)
        if (listeners.*member) (listeners.*member)(args...);
}

} // namespace

// Points at the SDK's one shared settings object, so changes made through it are seen by
// everything else that reads those settings. It is never null.
LumoSettings* LumoAdManager::Settings() const { return &LumoSDK::Settings(); }

void LumoAdManager::OnCreate() {
    // Prefixes for IsStackAD, which matches nothing until this has run.
    stockAds = {"rv_lack_moves_get_booster", "rv_get_booster_", "rv_get_more_step_"};
    // With StartManually set, nothing is loaded or shown until other code calls Init.
    if (!StartManually) Init();
}

void LumoAdManager::OnGameAdsReady(bool initialised) {
    // A failed start leaves everything as it was: no waiting for late adverts and no user info
    // update.
    if (!initialised) return;
    Instance().EnableWaitForRetry(
        true, kDefaultWaitForRetrySeconds, [] { UIManager::ShowLoading(false, std::numeric_limits<float>::max()); },
        [] { UIManager::CloseLoading(); },
        [] { UIManager::Toast(LocalizationUtils::GetString(kNotReadyToastText, kNotReadyToast)); });
    // The advert-strategy caps follow the country; the common save keeps it either way.
    std::string country = Service().CountryCode();
    if (!country.empty()) {
        if (ADStrategyActivity* strategy = ActivityManager::ADStrategy()) strategy->SetCountryCode(country);
        else if (CommonProxy* common = ProxyManager::common()) common->SetCountryCode(country);
    } else if (CommonProxy* common = ProxyManager::common()) {
        // The service gave no country, so the one kept in the common save is used. With no common
        // proxy either, the user info goes out with an empty country.
        country = common->Model().countryCode;
    }
    LumoSDK::UpdateUserInfo(std::string(LanguageName(GameFramework::Instance().Localization().GetLanguage())), country,
                            UserProxy::UserName(), UserProxy::UserMail(), {});
}

void LumoAdManager::Init() {
    LumoLog::Log(TAG, "init ad module..");
    // Makes a second call harmless: the listener is not registered again and the service is not
    // started twice.
    if (m_isInitAdManager) return;
    LumoSettings* settings = Settings();
    // Settings without units of their own take the ones the service offers (the desktop sandbox).
    const auto offered = Service().OfferedUnits();
    if (settings->adsItems.empty()) {
        for (const AdUnitOffer& offer : offered) {
            // MREC is handled through mrecAdUnitId below and would be listed as a banner here.
            if (offer.format == AdFormat::Mrec) continue;
            LumoAdsItem item;
            item.adKey = offer.key;
            item.androidAdUnitId = offer.unitId;
            item.adsType = TypeOf(offer.format);
            settings->adsItems.push_back(std::move(item));
        }
    }
    // An id already set on the manager wins, then the one in the settings, then an offered MREC
    // unit. If several are offered, the last one is taken.
    if (mrecAdUnitId.empty()) mrecAdUnitId = settings->mrecAdUnitId;
    if (mrecAdUnitId.empty())
        for (const AdUnitOffer& offer : offered)
            if (offer.format == AdFormat::Mrec) mrecAdUnitId = offer.unitId;

    // The listener goes in before Initialize so that a ready report made during that call is not
    // missed.
    ListenToService();
    const std::string userId = LumoSDK::GetDistinctId();
    Service().Initialize(settings->adSdkKey, userId);
    LumoLog::Log(TAG, "advert user id " + userId);
    m_isInitAdManager = true;
}

// Works in either order: set before the service is ready, the callback is run by
// OnServiceInitialized; set afterwards, it runs at once. An empty function clears the earlier one.
void LumoAdManager::setInitCallback(std::function<void(bool)> callback) {
    m_sdkInitAction = std::move(callback);
    if (m_sdkInitComplete && m_sdkInitAction) m_sdkInitAction(true);
}

// Only stores the settings. They are read when a rewarded advert is asked for and is not ready;
// waitTime is in seconds, and each of the three steps may be empty.
void LumoAdManager::EnableWaitForRetry(bool enable, float waitTime, Step showLoading, Step closeLoading, Step showFailToast) {
    waitForRetry = enable;
    waitTimeForRetry = waitTime;
    m_showLoadingAction = std::move(showLoading);
    m_closeLoadingAction = std::move(closeLoading);
    m_showFailToastAction = std::move(showFailToast);
}

// Routes the service's reports to the On... methods. The lambdas capture nothing, so they hold no
// pointer to a manager that might be gone by the time a report comes in.
void LumoAdManager::ListenToService() {
    // The service reports to whichever manager is registered when the report arrives.
    AdListener l;
    l.initialized = [] { Instance().OnServiceInitialized(); };
    l.loaded = [](AdFormat f, const std::string& u, const AdInfo&) { Instance().OnLoaded(f, u); };
    l.loadFailed = [](AdFormat f, const std::string& u, const AdError& e) { Instance().OnLoadFailed(f, u, e); };
    l.displayed = [](AdFormat f, const std::string& u, const AdInfo& i) { Instance().OnDisplayed(f, u, i); };
    l.clicked = [](AdFormat f, const std::string& u, const AdInfo& i) { Instance().OnClicked(f, u, i); };
    l.displayFailed = [](AdFormat f, const std::string& u, const AdError& e, const AdInfo& i) {
        Instance().OnDisplayFailed(f, u, e, i);
    };
    l.hidden = [](AdFormat f, const std::string& u, const AdInfo& i) { Instance().OnHidden(f, u, i); };
    l.revenuePaid = [](AdFormat f, const std::string& u, const AdInfo& i) { Instance().OnRevenuePaid(f, u, i); };
    l.rewarded = [](const std::string& u, const AdReward& r, const AdInfo& i) { Instance().OnRewarded(u, r, i); };
    l.offerwallConnected = [](bool connected) {
        LumoLog::Log(TAG, connected ? "offerwall connected" : "offerwall not connected");
        if (connected) Instance().IsOfferwallReady();   // asks for the content
    };
    // A closed wall may have paid something, so the balance is asked for; the answer arrives in
    // offerwallBalance. The readiness check then requests content for the next visit.
    l.offerwallClosed = [](const std::string&) {
        Service().RequestOfferwallBalance();
        Instance().IsOfferwallReady();
    };
    l.offerwallBalance = [](int balance) { GLog::offerwall_get_reward_balance(balance); };
    l.offerwallEarned = [](const std::string& currency, int amount) { Instance().OnOfferwallEarned(currency, amount); };
    Service().SetListener(std::move(l));
}

void LumoAdManager::OnServiceInitialized() {
    LumoLog::Log(TAG, m_sdkInitAction ? "advert service ready, init callback set" : "advert service ready, no init callback");
    // Runs before the preload, so whatever the callback sets up is in place when the first loads
    // go out.
    if (m_sdkInitAction) m_sdkInitAction(true);
    ConnectOfferwall();
    Preload();
    m_sdkInitComplete = true;
}

void LumoAdManager::ConnectOfferwall() {
    Service().ConnectOfferwall(Settings()->offerwallSdkKey);
    LumoLog::Log(TAG, "offerwall connecting");
}

// Starts a load for each listed unit by its type. MREC comes last and on its own, because its id
// is kept outside the list.
void LumoAdManager::Preload() {
    for (const LumoAdsItem& item : Settings()->adsItems) {
        switch (item.adsType) {
        case AdsType::Banner: loadBannerAD(item.androidAdUnitId); break;
        case AdsType::Reward: loadRewardedAD(item.androidAdUnitId); break;
        case AdsType::Interstitial: loadInterstitialAD(item.androidAdUnitId); break;
        }
    }
    loadMRecAD();
}

// Strips are created rather than loaded through LoadUnit, so no readiness check is made and no
// status is set here. Empty ids are skipped.
void LumoAdManager::loadBannerAD(const std::string& unitId) {
    if (unitId.empty()) return;
    Settings()->RefreshAdItem(unitId);
    Service().CreateStrip(AdFormat::Banner, unitId);
}

void LumoAdManager::loadMRecAD() {
    if (!mrecAdUnitId.empty()) Service().CreateStrip(AdFormat::Mrec, mrecAdUnitId);
}

void LumoAdManager::loadRewardedAD(const std::string& unitId) {
    LumoLog::Log(TAG, "loadRewardedAD : " + unitId);
    LoadUnit(AdFormat::Rewarded, unitId);
}

void LumoAdManager::loadInterstitialAD(const std::string& unitId) {
    LumoLog::Log(TAG, "loadInterstitialAD : " + unitId);
    LoadUnit(AdFormat::Interstitial, unitId);
}

void LumoAdManager::LoadUnit(AdFormat format, const std::string& unit) {
    // A ready advert is kept, so callers may ask for a load freely, even straight after another
    // one has finished.
    if (unit.empty() || Service().IsReady(format, unit)) return;
    Settings()->RefreshAdItem(unit);
    // Reset before Load, not after, so that a failure reported during the call is not overwritten.
    // It also takes the unit off the list RetryLoads collects until it fails again.
    Settings()->SetStatus(unit, AdsStatus::Default);
    Service().Load(format, unit);
}

// The returned list belongs to the manager. Null means that the format has no extra listeners, and
// Tell accepts that.
std::vector<LumoAdManager::ExtraListeners>* LumoAdManager::ExtrasOf(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return &m_extraRewarded;
    case AdFormat::Interstitial: return &m_extraInterstitial;
    case AdFormat::Banner: return &m_extraBanner;
    case AdFormat::Mrec: return nullptr;
    }
    return nullptr;
}

// ---- Loading and its retries -----------------------------------------------------------------

void LumoAdManager::OnLoaded(AdFormat format, const std::string& unit) {
    const bool rewarded = format == AdFormat::Rewarded;
    LumoSDK::Usage().recordADLoaded(unit, rewarded ? kRewardedType : kInterstitialType);
    (rewarded ? rewardedRetryAttempt : interstitialRetryAttempt) = 0;
    Settings()->SetStatus(unit, AdsStatus::Ok);
    // The listeners get an empty AdInfo here, because ListenToService does not pass the service's
    // info on to this method.
    Tell(ExtrasOf(format), &ExtraListeners::loaded, unit, AdInfo{});
}

void LumoAdManager::OnLoadFailed(AdFormat format, const std::string& unit, const AdError& error) {
    const bool rewarded = format == AdFormat::Rewarded;
    LumoLog::Log(TAG, fmt::format("load failed {} : {}, {}", unit, error.code, error.message));
    LumoSDK::Usage().recordADLoadFail(unit, rewarded ? kRewardedType : kInterstitialType);
    // The counter belongs to the kind of advert, not to the unit: two rewarded units failing once
    // each make the second failure attempt 2.
    int& attempt = rewarded ? rewardedRetryAttempt : interstitialRetryAttempt;
    // Counted before the delay is worked out, so the first failure waits 1 << 1 = 2 seconds, the
    // second 4 and the third 8. A successful load sets the counter back to 0. The delay is only
    // noted here; Update starts the wait.
    ++attempt;
    // From the tenth failure in a row nothing is retried until a load succeeds.
    if (attempt < kMaxRetryAttempt) {
        (rewarded ? loadRewardAdDelaySeconds : loadInterstitialAdDelaySeconds) = static_cast<float>(1 << attempt);
        Settings()->SetStatus(unit, AdsStatus::Failed);
    }
    Tell(ExtrasOf(format), &ExtraListeners::loadFailed, unit, error);
}

// A delay above zero means that a retry is due to be scheduled. It is handed to the routine by
// value and then cleared, so one failure starts one routine and not one per frame. If several
// loads of a kind fail before the next Update, the last delay is the one used.
void LumoAdManager::Update() {
    if (loadRewardAdDelaySeconds > 0.f) {
        StartRoutine(RetryLoads(AdFormat::Rewarded, loadRewardAdDelaySeconds));
        loadRewardAdDelaySeconds = 0.f;
    }
    if (loadInterstitialAdDelaySeconds > 0.f) {
        StartRoutine(RetryLoads(AdFormat::Interstitial, loadInterstitialAdDelaySeconds));
        loadInterstitialAdDelaySeconds = 0.f;
    }
}

Routine LumoAdManager::RetryLoads(AdFormat format, float seconds) {
    co_await Wait(seconds);
    // The statuses are read after the wait, so a unit that has loaded in the meantime is left
    // alone.
    const AdsType type = TypeOf(format);
    std::vector<std::string> failed;
    for (const LumoAdsItem& item : Settings()->adsItems)
        if (item.adsType == type && item.status == AdsStatus::Failed) failed.push_back(item.androidAdUnitId);
    // The ids were copied out first because LoadUnit goes back into the settings and changes the
    // status that the loop above tests.
    for (const std::string& unit : failed) LoadUnit(format, unit);
}

// ---- Rewarded adverts ------------------------------------------------------------------------

void LumoAdManager::showRewardedAD(const std::string& placementID, ShowCallback shown, ShowCallback click, ShowCallback close,
                                   RewardCallback reward, FailCallback fail) {
    // Shows the advert if it is ready, otherwise starts a load, reports failure and, with
    // waitForRetry on, keeps waiting for it. A caller can therefore get fail first and shown,
    // reward and close later for the same request.
    const std::string unit = Settings()->GetAdsItem(AdsType::Reward).androidAdUnitId;
    if (SkipAd) {
        // With adverts skipped the reward is granted straight away, with an empty AdReward and no
        // info. The other callbacks do not run and nothing is recorded.
        if (reward) reward(unit, AdReward{}, std::nullopt);
        return;
    }
    Settings()->SetPlacementID(unit, placementID);
    // Recorded whether or not an advert is ready, so it counts the requests; OnDisplayed records
    // the ones that were really shown.
    LumoSDK::Usage().recordADShouldShow(unit, kRewardedType, placementID);
    RewardedRequest request{placementID, std::move(shown), std::move(click), std::move(close), std::move(reward), std::move(fail)};
    if (!unit.empty() && Service().IsReady(AdFormat::Rewarded, unit)) {
        ShowRewardedNow(unit, std::move(request));
        return;
    }
    loadRewardedAD(unit);
    // Both optionals are empty when no advert was ready, while OnDisplayFailed passes an error and
    // info, so the callback can tell the two cases apart. It has to run before the request is
    // moved into the routine.
    if (request.fail) request.fail(unit, std::nullopt, std::nullopt);
    if (waitForRetry) StartRoutine(WaitForRewarded(unit, std::move(request)));
}

void LumoAdManager::ShowRewardedNow(const std::string& unit, RewardedRequest request) {
    // Copied because the next line moves the request away, and Show still needs the placement.
    const std::string placement = request.placement;
    m_reward = std::move(request);   // replaces the callbacks of any earlier request
    // Cleared when the revenue report arrives or the display fails.
    m_isShowingReward = true;
    Service().Show(AdFormat::Rewarded, unit, placement);
}

// The parameters are taken by value so that they outlive the caller while the routine is
// suspended.
Routine LumoAdManager::WaitForRewarded(std::string unit, RewardedRequest request) {
    if (m_showLoadingAction) m_showLoadingAction();
    // With the clock at 100 and a wait of 5 seconds the routine gives up at 105. An empty unit id
    // can never become ready, so it waits out the full time.
    const double deadline = Clock::Instance().Time() + waitTimeForRetry;
    co_await Until([unit, deadline] {
        return (!unit.empty() && Service().IsReady(AdFormat::Rewarded, unit)) || Clock::Instance().Time() >= deadline;
    });
    if (m_closeLoadingAction) m_closeLoadingAction();
    // Asked again because the wait also ends at the deadline; an advert that became ready just
    // then is still shown. On a timeout only the toast runs, since fail was already called in
    // showRewardedAD.
    if (!unit.empty() && Service().IsReady(AdFormat::Rewarded, unit)) ShowRewardedNow(unit, std::move(request));
    else if (m_showFailToastAction) m_showFailToastAction();
}

// More than a query: when the answer is no, it also starts a load, so a later call can succeed.
// Before Init it returns false without touching the service.
bool LumoAdManager::IsRewardedAdReady() {
    if (!m_isInitAdManager) {
        LumoLog::Log(TAG, "Ad is not inited");
        return false;
    }
    const std::string unit = Settings()->GetAdsItem(AdsType::Reward).androidAdUnitId;
    if (!unit.empty() && Service().IsReady(AdFormat::Rewarded, unit)) return true;
    loadRewardedAD(unit);
    return false;
}

void LumoAdManager::OnRewarded(const std::string& unit, const AdReward& reward, const AdInfo& info) {
    // The callbacks stay in m_reward until the next request replaces them, so the reward is
    // delivered whether its report comes before or after the advert is hidden.
    if (m_reward.reward) m_reward.reward(unit, reward, info);
    Tell(&m_extraRewarded, &ExtraListeners::rewarded, unit, reward, info);
}

// ---- Events of rewarded and interstitial adverts -----------------------------------------------

void LumoAdManager::OnDisplayed(AdFormat format, const std::string& unit, const AdInfo& info) {
    // The placement that the show call stored for this unit.
    const std::string placement = Settings()->GetPlacementID(unit);
    if (format == AdFormat::Rewarded) {
        LumoSDK::Usage().recordADShown(unit, kRewardedType, placement);
        if (m_reward.shown) m_reward.shown(unit, info);
    } else if (format == AdFormat::Interstitial) {
        LumoSDK::Usage().recordADShown(unit, kInterstitialType, placement);
    }
    Tell(ExtrasOf(format), &ExtraListeners::displayed, unit, info);
}

void LumoAdManager::OnClicked(AdFormat format, const std::string& unit, const AdInfo& info) {
    // Clicks on banners are passed to the extra listeners only; no usage is recorded for them
    // here.
    if (format == AdFormat::Rewarded || format == AdFormat::Interstitial) {
        LumoLog::Log(TAG, "recordClick : " + unit);
        LumoSDK::Usage().recordADClick(unit, format == AdFormat::Rewarded ? kRewardedType : kInterstitialType,
                                       Settings()->GetPlacementID(unit));
        if (format == AdFormat::Rewarded && m_reward.click) m_reward.click(unit, info);
    }
    Tell(ExtrasOf(format), &ExtraListeners::clicked, unit, info);
}

void LumoAdManager::OnHidden(AdFormat format, const std::string& unit, const AdInfo& info) {
    // Starts the pause that interstitials must keep. It is set for rewarded adverts too, so
    // closing one of those also holds back the next interstitial.
    preTime = NowSeconds();
    if (format == AdFormat::Rewarded) {
        if (m_reward.close) m_reward.close(unit, info);
        loadRewardedAD(unit);
    } else if (format == AdFormat::Interstitial) {
        // Taken out before it is called, so that it runs once and a new close action stored during
        // the call is not wiped afterwards. The explicit reset is needed because a moved-from
        // std::function has no specified content.
        auto close = std::move(m_interstitialCloseAction);
        m_interstitialCloseAction = {};
        if (close) close(unit);
        loadInterstitialAD(unit);
    }
    Tell(ExtrasOf(format), &ExtraListeners::hidden, unit, info);
}

void LumoAdManager::OnDisplayFailed(AdFormat format, const std::string& unit, const AdError& error, const AdInfo& info) {
    LumoLog::Log(TAG, fmt::format("display failed {} : {}, {}", unit, error.code, error.message));
    if (format == AdFormat::Rewarded) {
        if (m_reward.fail) m_reward.fail(unit, error, info);
        loadRewardedAD(unit);
        m_isShowingReward = false;
    } else if (format == AdFormat::Interstitial) {
        loadInterstitialAD(unit);
        auto close = std::move(m_interstitialCloseAction);
        m_interstitialCloseAction = {};
        // The caller's close action runs although nothing was shown, so a flow that waits for it
        // can go on. preTime is left alone, so a failed display does not delay the next attempt.
        if (close) close(unit);
    }
    Tell(ExtrasOf(format), &ExtraListeners::displayFailed, unit, error);
}

// Rewarded and interstitial revenue is recorded in full and raises the matching advert count;
// rewarded adverts also count towards the advert strategy. Banner and MREC amounts are not sent to
// RecordRevenue.
void LumoAdManager::OnRevenuePaid(AdFormat format, const std::string& unit, const AdInfo& info) {
    switch (format) {
    case AdFormat::Rewarded:
        m_isShowingReward = false;
        RecordRevenue(info);
        Utility::AddRewardAdCount();
        ServiceLinks::AddAdStrategyCount();
        break;
    case AdFormat::Interstitial:
        RecordRevenue(info);
        Utility::AddIntersAdCount();
        break;
    case AdFormat::Banner:
        // The shown record for banners is made here, since OnDisplayed records only rewarded and
        // interstitial adverts.
        LumoSDK::Usage().recordADShown(unit, kBannerType, Settings()->GetPlacementID(unit));
        break;
    case AdFormat::Mrec: LumoLog::Log(TAG, "MREC revenue " + unit); break;
    }
    Tell(ExtrasOf(format), &ExtraListeners::revenuePaid, unit, info);
}

// Reports one payment to several receivers: usage records, attribution, two mobile analytics
// events with different names and keys, and the activity total. The currency is given as USD
// throughout.
void LumoAdManager::RecordRevenue(const AdInfo& info) {
    AnalyticsParams params;
    try {
        params.Set("revenue", info.revenue);
        params.Set("countryCode", Service().CountryCode());
        params.Set("networkName", info.networkName);
        params.Set("adUnitId", info.adUnitId);
        params.Set("adFormat", info.adFormat);
        params.Set("placement", info.placement);
    } catch (const std::exception& e) {
        // An exception while the values are being filled in is only logged; the event still goes
        // out with what was set before it.
        LumoLog::LogE(TAG, std::string("record ad revenue paid error : ") + e.what());
    }
    LumoSDK::Usage().record(kAdRevenueEvent, params);
    const float amount = static_cast<float>(info.revenue);
    AttributionManager::Instance().TrackRevenueEvent(StaticDataManager::Instance().GetAttributionEventToken(kAdRevenueEvent),
                                                     params, kUsd, amount);

    AnalyticsParams impression;
    impression.Set("value", info.revenue);
    impression.Set("currency", std::string(kUsd));
    impression.Set("adNetwork", info.networkName);
    impression.Set("adFormat", info.adFormat);
    GLog::SendMobileAnalyticsEvent("Ad_Impression_Revenue", impression);
    ServiceLinks::AddActivityAdRevenue(info.revenue);

    AnalyticsParams adImpression;
    adImpression.Set("ad_platform", Service().MediationName());
    adImpression.Set("ad_source", info.networkName);
    adImpression.Set("ad_unit_name", info.adUnitId);
    adImpression.Set("ad_format", info.adFormat);
    adImpression.Set("value", info.revenue);
    adImpression.Set("currency", std::string(kUsd));
    GLog::SendMobileAnalyticsEvent("ad_impression", adImpression);
}

// ---- Interstitials ---------------------------------------------------------------------------

bool LumoAdManager::showInterstitialAD(const std::string& placementID, std::function<void(const std::string&)> close) {
    // There are three outcomes. Shown: true, and close runs when the advert is hidden or fails to
    // display. Not ready: false, a load starts and close is not called. Too soon after the last
    // advert: false, and close runs at once. The return value alone does not say whether close has
    // run.
    const std::string unit = Settings()->GetAdsItem(AdsType::Interstitial).androidAdUnitId;
    // The pause must be exceeded, not just reached: with a space of 30 and preTime 1000, second
    // 1030 is refused and 1031 passes.
    if (NowSeconds() - preTime > interstitialSpace) {
        Settings()->SetPlacementID(unit, placementID);
        LumoSDK::Usage().recordADShouldShow(unit, kInterstitialType, placementID);
        if (!unit.empty() && Service().IsReady(AdFormat::Interstitial, unit)) {
            Service().Show(AdFormat::Interstitial, unit, placementID);
            m_interstitialCloseAction = std::move(close);
            Settings()->SetStatus(unit, AdsStatus::Default);
            return true;
        }
        loadInterstitialAD(unit);
        return false;
    }
    if (close) close(unit);
    return false;
}

bool LumoAdManager::IsInterstitialReady() {
    // The exact opposite of the test in showInterstitialAD, so the two agree at the boundary. It
    // comes first, so no load is started from here during the pause.
    if (NowSeconds() - preTime <= interstitialSpace) return false;
    if (!m_isInitAdManager) {
        LumoLog::Log(TAG, "Ad is not inited");
        return false;
    }
    const std::string unit = Settings()->GetAdsItem(AdsType::Interstitial).androidAdUnitId;
    if (!unit.empty() && Service().IsReady(AdFormat::Interstitial, unit)) return true;
    loadInterstitialAD(unit);
    return false;
}

void LumoAdManager::showLaunchInterstitialAds(const std::string& unitId) {
    // A launch without a ready advert ends here and does not count as the first one.
    if (unitId.empty() || !Service().IsReady(AdFormat::Interstitial, unitId)) return;
    // The first ready launch on a device only learns that the next one may show.
    if (PrefsUtils::GetInt(_SHOULD_SHOW_LAUNCH_INTERSTITIAL, 0) != 1) {
        PrefsUtils::SetInt(_SHOULD_SHOW_LAUNCH_INTERSTITIAL, 1);
        return;
    }
    // No pause is checked and no close action is stored. The reports still pass through
    // OnDisplayed and OnHidden, so usage is recorded under the placement last stored for the unit,
    // and hiding the advert starts the pause.
    Service().Show(AdFormat::Interstitial, unitId, {});
}

// ---- Banner and MREC -------------------------------------------------------------------------

void LumoAdManager::showBannerAD(const std::string& placementID) {
    const std::string unit = Settings()->GetAdsItem(AdsType::Banner).androidAdUnitId;
    if (unit.empty()) return;
    // Stored before the strip is shown, so that a revenue report can be booked under this
    // placement.
    Settings()->SetPlacementID(unit, placementID);
    Service().ShowStrip(AdFormat::Banner, unit, placementID);
}

void LumoAdManager::hideBannerAD(const std::string& placementID) {
    const std::string unit = Settings()->GetAdsItem(AdsType::Banner).androidAdUnitId;
    if (unit.empty()) return;
    // Replaces the placement given to showBannerAD; a revenue report that arrives after this is
    // booked under the new one.
    Settings()->SetPlacementID(unit, placementID);
    Service().HideStrip(AdFormat::Banner, unit);
}

void LumoAdManager::showMRecAD(const std::string& placementID) {
    if (mrecAdUnitId.empty()) return;
    Settings()->SetPlacementID(mrecAdUnitId, placementID);   // kept only when the MREC is also a listed unit
    Service().ShowStrip(AdFormat::Mrec, mrecAdUnitId, placementID);
}

void LumoAdManager::hideMRecAD(const std::string& placementID) {
    if (mrecAdUnitId.empty()) return;
    Settings()->SetPlacementID(mrecAdUnitId, placementID);
    Service().HideStrip(AdFormat::Mrec, mrecAdUnitId);
    loadMRecAD();   // a fresh one for the next show
}

// ---- Offerwall -------------------------------------------------------------------------------

bool LumoAdManager::IsOfferwallReady() {
    // The placement is chosen once, at the first call, and kept; later changes to the settings
    // have no effect on it.
    if (!m_offerwallPlacementMade) {
        m_offerwallPlacementMade = true;
        m_offerwallPlacement = Settings()->offerwallPlacementAndroid.empty() ? std::string(kDefaultOfferwallPlacement)
                                                                             : Settings()->offerwallPlacementAndroid;
    }
    if (Service().IsOfferwallContentReady(m_offerwallPlacement)) return true;
    // Each call that finds nothing ready asks for the content again, which is why the connected
    // and closed reports call this method just for its effect.
    Service().RequestOfferwallContent(m_offerwallPlacement);
    return false;
}

void LumoAdManager::ShowOfferwall() {
    // When the content is missing, the check has already requested it, so the player sees the
    // toast and can try again later.
    if (IsOfferwallReady()) Service().ShowOfferwall(m_offerwallPlacement);
    else UIManager::Toast(std::string(kOfferwallLoadingToast));
}

void LumoAdManager::OnOfferwallEarned(const std::string& currency, int amount) {
    if (currency != kOfferwallCurrency) {
        LumoLog::Log(TAG, fmt::format("offerwall paid {} {}, not claimed", amount, currency));
        return;
    }
    // The amount becomes part of the reward text: 50 earned gives "2,50".
    RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(fmt::format("2,{}", amount), ClaimRewardType::Reward,
                                                                      true, SceneType::OTHER, false, 0, "", 0));
    GLog::offerwall_get_reward_earned(amount);
}

// ---- Small offers to callers -----------------------------------------------------------------

bool LumoAdManager::IsStackAD(std::string_view placement) const {
    for (const std::string& prefix : stockAds)
        if (placement.starts_with(prefix)) return true;
    return false;
}

// Returns the guid of the first listed unit with this id, or an empty string if none matches.
std::string LumoAdManager::getSearchId(std::string_view unitId) const {
    for (const LumoAdsItem& item : Settings()->adsItems)
        if (item.androidAdUnitId == unitId) return item.guid;
    return {};
}

} // namespace brindle
