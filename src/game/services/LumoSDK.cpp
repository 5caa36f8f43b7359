/*
 * Passes the game's calls on to the analytics, activation, advert and settings objects, keeping
 * almost no state here. PreInitSDK sets up the logger and goes on to Activation, which may change
 * the server address and then sends the request through a file-local helper shared with
 * UpdateUserInfo. The answer comes back through a single OnActivation callback, for success and
 * failure alike. InitSDK and Settings depend on the root object's LumoBehaviour, and toasts on the
 * node given to InitRoot, so what they do changes once those exist.
 */
#include "game/services/rate/RateManager.h"
#include "game/services/LumoSDK.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/EngineErrorReporter.h"
#include "game/services/GLog.h"
#include "game/services/LumoBase.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoBehaviour.h"
#include "game/services/LumoLog.h"
#include "game/services/LumoSettings.h"
#include "game/liveops/LumoToast.h"
#include "engine/io/TemplateLibrary.h"

#include "game/playerdata/BaseURL.h"

#include "engine/scene/Node.h"

#include <fmt/format.h>

namespace brindle {

void LumoSDK::PreInitAnalytics(AnalyticsPropAction propAction) { InitAnalytics(std::move(propAction)); }

void LumoSDK::InitAnalytics(AnalyticsPropAction propAction) {
    LumoLog::Log(TAG, "Initializing Analytics");
    AnalyticsManager::Initialize(true, std::move(propAction));
    // From now on the engine log's errors reach analytics too.
    EngineErrorReporter::Install();
}

void LumoSDK::PreInitSDK(bool enableLog, LumoLogLevel logLevel, std::string lang, std::string country, std::string nickname,
                         std::string email, std::string baseUrl, OnActivation onActived) {
    // The logger comes first, so that the lines written from here on, activation's included,
    // follow the chosen level.
    LumoLog::Initialize(enableLog, logLevel);
    LumoLog::Log(TAG, "pre init SDK..");
    Activation(std::move(baseUrl), std::move(lang), std::move(country), std::move(nickname), std::move(email),
               std::move(onActived));
}

namespace {
// Sends the one request behind both Activation and UpdateUserInfo. recordResult is true for an
// activation: it picks the wording of the log line and decides whether the token_update event is
// recorded. The ids sent with it come from AnalyticsManager.
void Activate(std::string lang, std::string country, std::string nickname, std::string email, LumoSDK::OnActivation onComplete,
              bool recordResult) {
    // Read before the request starts, so that the event tells whether a token was there
    // beforehand, whatever the answer changes.
    const bool hadToken = RequestManager::HasLocalToken();
    // Either callback may need onComplete, but it can be moved into only one of them; the shared
    // holder lets both reach the same function and keeps it alive until the answer comes.
    auto done = std::make_shared<LumoSDK::OnActivation>(std::move(onComplete));
    RequestManager::Active(
        BaseURL::URL(), LumoSDK::GetDeviceId(), LumoSDK::GetDistinctId(), std::move(lang), std::string(LumoSDK::kChannel),
        std::move(country), std::move(nickname), std::move(email),
        [done, hadToken, recordResult](const ReqActive& user) {
            LumoLog::Log(LumoSDK::TAG, recordResult ? "active success" : "update success");
            // The success callback carries no status, so 200 is filled in here. An empty
            // onComplete is allowed and skipped. The caller hears the result before the event is
            // recorded.
            if (*done) (*done)(true, user, 200);
            if (recordResult) GLog::token_update("response_yes", hadToken);
        },
        [done, hadToken, recordResult](int errorCode, int64_t statusCode) {
            LumoLog::Log(LumoSDK::TAG, fmt::format("{} : {}, {}", recordResult ? "active failed" : "update failed", errorCode,
                                                   statusCode));
            // The caller gets no user data and only the status code; errorCode goes no further
            // than the log line above.
            if (*done) (*done)(false, std::nullopt, statusCode);
            if (recordResult) GLog::token_update("response_no", hadToken);
        });
}
} // namespace

void LumoSDK::Activation(std::string baseUrl, std::string lang, std::string country, std::string nickname, std::string email,
                         OnActivation onComplete) {
    // An empty baseUrl keeps the addresses as they are. Otherwise only the address in use is
    // replaced, and its partner is passed back unchanged: with the offical one active, baseUrl
    // takes the first place and TEST_URL keeps the second. This must come before Activate, which
    // reads BaseURL::URL() as it builds the request.
    if (!baseUrl.empty()) {
        if (BaseURL::IsOffical()) BaseURL::SetAddresses(baseUrl, BaseURL::TEST_URL());
        else BaseURL::SetAddresses(BaseURL::OFFICAL_URL(), baseUrl);
    }
    Activate(std::move(lang), std::move(country), std::move(nickname), std::move(email), std::move(onComplete), true);
}

void LumoSDK::UpdateUserInfo(std::string lang, std::string country, std::string nickname, std::string email,
                             OnActivation onComplete) {
    // The same request without an address change, and with false so that a profile update is not
    // counted as a token event.
    Activate(std::move(lang), std::move(country), std::move(nickname), std::move(email), std::move(onComplete), false);
}

void LumoSDK::InitSDK(OnMessage onMsgReceived) {
    LumoLog::Log(TAG, "init SDK..");
    // The root object must exist before this call: without it onMsgReceived is dropped and a
    // warning is logged.
    if (LumoBehaviour::instance) LumoBehaviour::instance->Init(std::move(onMsgReceived));
    else LumoLog::LogW(TAG, "init SDK without the root object");
}

void LumoSDK::Login(const std::string& account) { AnalyticsManager::Login(account); }
void LumoSDK::Logout() { AnalyticsManager::Logout(); }
// These are the usage analytics' ids, and activation sends the same two, so a change of service
// here also changes what the server receives.
std::string LumoSDK::GetDeviceId() { return AnalyticsManager::GetDeviceId(AnalyticsManager::UsageAnalytics); }
std::string LumoSDK::GetDistinctId() { return AnalyticsManager::GetDistinctId(AnalyticsManager::UsageAnalytics); }
void LumoSDK::AddCommonPropAction(const std::string& handlerName, AnalyticsPropAction action) {
    AnalyticsManager::AddCommonPropAction(handlerName, std::move(action));
}
void LumoSDK::AddUserPropAction(const std::string& handlerName, AnalyticsPropAction action) {
    AnalyticsManager::AddUserPropAction(handlerName, std::move(action));
}

void LumoSDK::OnGameStarted(const std::string& level, bool isRetry, const AnalyticsParams& eventProperties) {
    AnalyticsManager::TrackGameStarted(level, isRetry, eventProperties);
}
void LumoSDK::OnGameFinished(float score, float rewardedScore, const std::string& level) {
    // The short form reports a completed level without extra properties; a failed level needs the
    // longer overload.
    AnalyticsManager::TrackGameFinished(true, score, rewardedScore, level, {});
}
void LumoSDK::OnGameFinished(bool levelComplete, float score, float rewardedScore, const std::string& level,
                             const AnalyticsParams& eventProperties) {
    AnalyticsManager::TrackGameFinished(levelComplete, score, rewardedScore, level, eventProperties);
}
void LumoSDK::TrackCustomEvent(const std::string& eventName, const AnalyticsParams& eventProperties, int type,
                               std::vector<int> providers) {
    AnalyticsManager::TrackCustomEvent(eventName, eventProperties, type, std::move(providers));
}

::brindle::Usage& LumoSDK::Usage() { return LumoBase::Instance().usage; }
::brindle::ABTest& LumoSDK::ABTest() { return LumoBase::Instance().abTest; }

// The answer depends on whether the root object exists at the time of the call. A reference taken
// earlier stays on the fallback copy and does not see changes made to the root object's settings,
// so ask again instead of keeping it.
LumoSettings& LumoSDK::Settings() {
    if (LumoBehaviour::instance) return LumoBehaviour::instance->rSettings;
    // Filled on the first call that finds no root object, and not read again in this run.
    static LumoSettings settings = [] {
        LumoSettings s;
        s.Load();
        return s;
    }();
    return settings;
}

Node* LumoSDK::GetSystemCanvas() {
    // Null until InitRoot has been given a node, so callers have to check the result.
    if (!s_root) return nullptr;
    return s_root->FindChild("Canvas");
}

RateManager& LumoSDK::Rate() { return RateManager::Instance(); }

LumoAdManager& LumoSDK::Ads() { return LumoAdManager::Instance(); }

void LumoSDK::ShowToastText(const std::string& text, float seconds) {
    // Logged before the checks below, so a toast that has no canvas to appear on can still be
    // traced.
    LumoLog::Log(TAG, fmt::format("toast ({} s): {}", seconds, text));
    Node* canvas = GetSystemCanvas();
    std::vector<TemplateError> errors;
    const auto toast = TemplateLibrary::Instance().Load(std::string(LumoToast::kTemplate), errors);
    if (!canvas || !toast) return;
    // The new node is placed under the root's canvas, and the text is set only if it carries a
    // LumoToast.
    if (LumoToast* view = toast->Instantiate(canvas).GetComponent<LumoToast>()) view->Show(text, seconds);
}

} // namespace brindle
