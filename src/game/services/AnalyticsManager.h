// The registry of analytics providers behind the SDK layer: starts them with the player's
// consent, passes the account id on login and logout, answers the usage service's ids, and
// reports game rounds and custom events to the providers that take them. One provider is
// registered: usage analytics (id 2).
#pragma once

#include "game/services/IAnalyticsProvider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class UsageAnalyticsProvider;

class AnalyticsManager {
public:
    enum Provider { LocalAnalytics = 0, GameProgressAnalytics = 1, UsageAnalytics = 2 };
    static constexpr const char* kNoLevel = "game";

    using GameStarted = std::function<void(const std::string& level, bool isRetry, const AnalyticsParams&)>;
    using GameFinished = std::function<void(bool complete, float score, float rewardedScore, const std::string& level,
                                            const AnalyticsParams&)>;
    using CustomEvent = std::function<void(const std::string& name, const AnalyticsParams&, int type,
                                           const std::vector<int>& providers)>;
    using GamePlayed = std::function<void(int gameCount, bool newBest)>;

    static void Initialize(bool consent, AnalyticsPropAction propAction);
    static void Login(const std::string& account);
    static void Logout();
    static void AddCommonPropAction(const std::string& handlerName, AnalyticsPropAction action);
    static void AddUserPropAction(const std::string& handlerName, AnalyticsPropAction action);
    static std::string GetDistinctId(int providerId);
    static std::string GetDeviceId(int providerId);
    static void OnApplicationResume();

    static void TrackGameStarted(const std::optional<std::string>& level, bool isRetry, const AnalyticsParams& properties);
    static void TrackGameFinished(bool levelComplete, float score, float rewardedScore, const std::optional<std::string>& level,
                                  const AnalyticsParams& properties);
    static void TrackCustomEvent(const std::string& name, const AnalyticsParams& properties, int type,
                                 std::vector<int> providers);

    static bool HasGameStarted() { return State().hasGameStarted; }
    static UsageAnalyticsProvider* Usage();

    // Subscriptions; a handle removes one.
    static int SubscribeGameStarted(GameStarted f);
    static int SubscribeGameFinished(GameFinished f);
    static int SubscribeCustomEvent(CustomEvent f);
    static int SubscribeGamePlayed(GamePlayed f);
    static int SubscribeApplicationResume(std::function<void()> f);
    static void Unsubscribe(int handle);

    // Drops the providers and every subscription (tests only); they come back on next use.
    static void ResetForTests();

    // The local counters of game rounds.
    static constexpr const char* kGameCountKey = "Analytics.GameCount";
    static constexpr const char* kWinCountKey = "Analytics.WinCount";
    static constexpr const char* kLastLevelKey = "Analytics.LastLevel";
    static constexpr const char* kBestScoreKey = "Analytics.BestScore";

private:
    struct Subscribers {
        std::vector<std::pair<int, GameStarted>> started;
        std::vector<std::pair<int, GameFinished>> finished;
        std::vector<std::pair<int, CustomEvent>> custom;
        std::vector<std::pair<int, GamePlayed>> played;
        std::vector<std::pair<int, std::function<void()>>> resumed;
        int next = 1;
    };
    struct Data {
        std::vector<std::unique_ptr<IAnalyticsProvider>> providers;
        std::vector<int> defaultProviders{UsageAnalytics};
        bool hasGameStarted = false;
        Subscribers subscribers;
    };
    static Data& State();
};

} // namespace brindle
