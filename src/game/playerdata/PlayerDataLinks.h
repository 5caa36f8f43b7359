// What the saves need of their neighbours: posting an event on the game's event bus, reading a
// global configuration value (the framework's configuration), the game clock, and the features
// that react to item changes. They are reached through this one file so that each call into a
// feature not built yet has one place; a configuration source installed here (tests, tools)
// answers before the framework's configuration.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::PlayerDataLinks {

using ConfigSource = std::function<std::optional<std::string>(std::string_view key)>;

// Posts an event on the game's bus; listeners run before it returns.
void NotifyEvent(int eventId, std::vector<std::any> args = {});
// A global configuration value; `fallback` when the key is absent.
int ConfigInt(std::string_view key, int fallback = 0);
std::string ConfigString(std::string_view key, std::string_view fallback = {});

// The game clock in whole Unix seconds (server-adjusted once the clock is synced).
int GameTimeSeconds();

// Calls into features that count or react to item changes, each with its neutral answer until
// its feature lands.
void DoTask(int taskType, int num);                        // daily and weekly task progress
void AddPiggyBank(int gems, bool purchase);                // the piggy bank fills with earned gems
void DoTussleTask(int taskType, int num);                  // the coin race
void AddPendingMergeItem(int itemId);                      // a granted merge item waits for the board
void CheckFinishEmptyOrder();                              // merge orders re-checked after coins are spent
bool MergeGuideFinished();                                 // the merge tutorial is done
void ReportItemState(std::string_view record, int count, std::string_view state, std::string_view source,
                     int sourceNum, int consumeId);        // user_coins_state, user_gems_state, user_energy_state
void ReportCostGems(int totalCostGems);                    // gem-spend milestones (gm_ua_cost_gems)
void CheckUac30Event();                                    // user-acquisition milestone check

// Task and tussle kinds the item operations count.
constexpr int kTaskBadge = 13;
constexpr int kTaskCollectGems = 3;
constexpr int kTaskCollectCoins = 22;
constexpr int kTussleCollectCoins = 2;

// Answers configuration reads before the framework's configuration.
void SetConfigSource(ConfigSource source);

} // namespace brindle::PlayerDataLinks
