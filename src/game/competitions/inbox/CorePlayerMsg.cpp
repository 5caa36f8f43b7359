/*
 * The three message functions look the inbox activity up on every call and keep nothing
 * themselves; without an activity manager or that activity, the list is empty and reports and
 * refetches do nothing.
 */
#include "game/competitions/inbox/CorePlayerMsg.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/ServerOfferActivities.h"

namespace brindle::CorePlayerMsg {

std::pair<float, float> PollBarWidths(int percentA, int percentB, float total) {
    const int sum = percentA + percentB;
    // Guards the division. With 30 and 10 over 656 units the bars get 492 and 164, so together
    // they fill the total even when the percentages don't add up to 100.
    if (sum <= 0) return {0.f, 0.f};
    return {static_cast<float>(percentA) / static_cast<float>(sum) * total, static_cast<float>(percentB) / static_cast<float>(sum) * total};
}

std::vector<CorePlayerMsgData> Messages() {
    const OpR21Activity* inbox = ActivityManager::HasInstance() ? ActivityManager::OpR21() : nullptr;
    return inbox ? inbox->msgList : std::vector<CorePlayerMsgData>{};
}

void Report(const std::vector<CorePlayerMsgAction>& actions) {
    OpR21Activity* inbox = ActivityManager::HasInstance() ? ActivityManager::OpR21() : nullptr;
    if (!inbox || actions.empty()) return;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const CorePlayerMsgAction& action : actions) pairs.emplace_back(action.messageId, action.interaction);
    inbox->HandleMessages(pairs);
}

void Refetch() {
    if (OpR21Activity* inbox = ActivityManager::HasInstance() ? ActivityManager::OpR21() : nullptr) inbox->UpdateMessages();
}

} // namespace brindle::CorePlayerMsg
