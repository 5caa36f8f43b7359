// The inbox's messages as "/messages" sends them (announcements, two-option polls, awards) and
// the interactions reported back ("read", "vote", "claim"). The inbox activity fetches and keeps
// them; the inbox dialog shows them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brindle {

struct PollResultsData {
    std::string option;
    int percentage = 0;
};

struct CorePlayerMsgData {
    std::string id;
    std::string title;
    std::string content;
    std::string type;
    std::vector<PollResultsData> pollResults;
    std::string award;
    bool read = false;
    bool voted = false;
    bool claimed = false;
    int64_t scheduleDateTime = 0;   // Unix milliseconds
};

struct CorePlayerMsgAction {
    std::string messageId;
    std::string interaction;
};

namespace CorePlayerMsg {
inline constexpr const char* TYPE_WELCOME = "WELCOME";
inline constexpr const char* TYPE_PLAIN = "PLAIN";
inline constexpr const char* TYPE_POLL = "POLL";
inline constexpr const char* TYPE_AWARD = "AWARD";
inline constexpr const char* ACTION_READ = "read";
inline constexpr const char* ACTION_VOTE = "vote";
inline constexpr const char* ACTION_CLAIM = "claim";

// The widths of a poll's two result bars, sharing `total` units by the two percentages (both 0
// when neither has any).
std::pair<float, float> PollBarWidths(int percentA, int percentB, float total);

// The inbox activity's messages in their order; empty until it has fetched.
std::vector<CorePlayerMsgData> Messages();
// Reports interactions in one request; a failed report is dropped.
void Report(const std::vector<CorePlayerMsgAction>& actions);
// Asks the inbox activity to fetch the messages again.
void Refetch();
} // namespace CorePlayerMsg

} // namespace brindle
