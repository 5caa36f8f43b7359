/*
 * Keeps the provider list and the subscriptions in one function-local static and fans calls out to
 * them. Session calls such as Initialize and Login go straight to the providers, while game
 * rounds, custom events and resumes go to subscribed callbacks. A round runs from
 * TrackGameStarted, which raises the saved game count, to TrackGameFinished, which reads that
 * count back and updates the saved results. The shared state has no lock, so its callers must keep
 * to one thread.
 */
#include "game/services/AnalyticsManager.h"

#include "game/services/UsageAnalyticsProvider.h"

#include "game/playerdata/PrefsUtils.h"

#include <algorithm>

namespace brindle {

AnalyticsManager::Data& AnalyticsManager::State() {
    static Data data;
    // Runs on first use and again after ResetForTests has emptied the list, so whoever goes
    // through State finds at least one provider.
    if (data.providers.empty()) data.providers.push_back(std::make_unique<UsageAnalyticsProvider>());
    return data;
}

UsageAnalyticsProvider* AnalyticsManager::Usage() {
    // The search goes by type, so the position in the list does not matter. The list keeps
    // ownership; the pointer is dead after ResetForTests.
    for (auto& provider : State().providers)
        if (auto* usage = dynamic_cast<UsageAnalyticsProvider*>(provider.get())) return usage;
    return nullptr;
}

void AnalyticsManager::Initialize(bool consent, AnalyticsPropAction propAction) {
    for (auto& provider : State().providers) provider->Initialize(consent, propAction);
}

void AnalyticsManager::Login(const std::string& account) {
    for (auto& provider : State().providers) provider->Login(account);
}

void AnalyticsManager::Logout() {
    for (auto& provider : State().providers) provider->Logout();
}

void AnalyticsManager::AddCommonPropAction(const std::string& handlerName, AnalyticsPropAction action) {
    for (auto& provider : State().providers) provider->AddCommonPropAction(handlerName, action);
}

void AnalyticsManager::AddUserPropAction(const std::string& handlerName, AnalyticsPropAction action) {
    for (auto& provider : State().providers) provider->AddUserPropAction(handlerName, action);
}

std::string AnalyticsManager::GetDistinctId(int providerId) {
    if (providerId != UsageAnalytics) return {};
    auto* usage = Usage();
    return usage ? usage->GetDistinctId() : std::string();
}

std::string AnalyticsManager::GetDeviceId(int providerId) {
    if (providerId != UsageAnalytics) return {};
    auto* usage = Usage();
    return usage ? usage->GetDeviceId() : std::string();
}

void AnalyticsManager::OnApplicationResume() {
    // A copy is walked because a callback may subscribe or unsubscribe, which would invalidate a
    // loop over the live vector. A callback removed during the walk still gets this call.
    const auto listeners = State().subscribers.resumed;
    for (const auto& [handle, f] : listeners) f();
}

void AnalyticsManager::TrackGameStarted(const std::optional<std::string>& level, bool isRetry, const AnalyticsParams& properties) {
    Data& data = State();
    data.hasGameStarted = true;
    // Counted at the start, so a round that is abandoned counts too.
    PrefsUtils::AddInt(kGameCountKey, 1);
    // An absent level and an empty name both become "game".
    const std::string name = level && !level->empty() ? *level : kNoLevel;
    const auto listeners = data.subscribers.started;
    for (const auto& [handle, f] : listeners) f(name, isRetry, properties);
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, float score, float rewardedScore,
                                         const std::optional<std::string>& level, const AnalyticsParams& properties) {
    Data& data = State();
    data.hasGameStarted = false;
    const std::string name = level && !level->empty() ? *level : kNoLevel;
    PrefsUtils::SetString(kLastLevelKey, name);
    if (levelComplete) PrefsUtils::AddInt(kWinCountKey, 1);
    // With no saved best the bar is 0, and a tie is not a new best: against a saved 120, a score
    // of 120 gives false and 121 gives true. A lost level can set the best as well.
    const bool newBest = score > PrefsUtils::GetFloat(kBestScoreKey, 0.f);
    if (newBest) PrefsUtils::SetFloat(kBestScoreKey, score);
    const int games = PrefsUtils::GetInt(kGameCountKey, 0);
    const auto played = data.subscribers.played;
    // These listeners run before the finished ones, and the count already includes the round now
    // ending.
    for (const auto& [handle, f] : played) f(games, newBest);
    const auto listeners = data.subscribers.finished;
    for (const auto& [handle, f] : listeners) f(levelComplete, score, rewardedScore, name, properties);
}

void AnalyticsManager::TrackCustomEvent(const std::string& name, const AnalyticsParams& properties, int type,
                                        std::vector<int> providers) {
    // An empty list means the defaults, {2}. The list is handed to every custom-event subscriber;
    // it does not select among them here.
    if (providers.empty()) providers = State().defaultProviders;
    const auto listeners = State().subscribers.custom;
    for (const auto& [handle, f] : listeners) f(name, properties, type, providers);
}

int AnalyticsManager::SubscribeGameStarted(GameStarted f) {
    auto& s = State().subscribers;
    // One counter serves all five lists, so a handle is unique across them. The first is 1, and 0
    // is not given out.
    s.started.emplace_back(s.next, std::move(f));
    return s.next++;
}
int AnalyticsManager::SubscribeGameFinished(GameFinished f) {
    auto& s = State().subscribers;
    s.finished.emplace_back(s.next, std::move(f));
    return s.next++;
}
int AnalyticsManager::SubscribeCustomEvent(CustomEvent f) {
    auto& s = State().subscribers;
    s.custom.emplace_back(s.next, std::move(f));
    return s.next++;
}
int AnalyticsManager::SubscribeGamePlayed(GamePlayed f) {
    auto& s = State().subscribers;
    s.played.emplace_back(s.next, std::move(f));
    return s.next++;
}
int AnalyticsManager::SubscribeApplicationResume(std::function<void()> f) {
    auto& s = State().subscribers;
    s.resumed.emplace_back(s.next, std::move(f));
    return s.next++;
}

void AnalyticsManager::Unsubscribe(int handle) {
    auto& s = State().subscribers;
    // A handle sits in at most one list, so the other passes remove nothing, and an unknown handle
    // changes nothing.
    const auto drop = [handle](auto& list) { std::erase_if(list, [handle](const auto& e) { return e.first == handle; }); };
    drop(s.started);
    drop(s.finished);
    drop(s.custom);
    drop(s.played);
    drop(s.resumed);
}

void AnalyticsManager::ResetForTests() {
    Data& data = State();
    data.providers.clear();
    // This also puts the counter back to 1, so handles from before the reset must be forgotten:
    // they would match new subscriptions.
    data.subscribers = {};
    data.hasGameStarted = false;
}

} // namespace brindle
