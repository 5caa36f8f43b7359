#include "game/competitions/inbox/CorePlayerMsg.h"

namespace brindle::CorePlayerMsg {

std::pair<float, float> PollBarWidths(int percentA, int percentB, float total) {
    const int sum = percentA + percentB;
    if (sum <= 0) return {0.f, 0.f};
    return {static_cast<float>(percentA) / static_cast<float>(sum) * total, static_cast<float>(percentB) / static_cast<float>(sum) * total};
}

std::vector<CorePlayerMsgData> Messages() {
    // PENDING(liveops): OpR21Activity's messages of "/messages", in their order.
    return {};
}

void Report(const std::vector<CorePlayerMsgAction>& actions) {
    (void)actions;
    // PENDING(liveops): OpR21Activity posts {"interactions": [...]} to "/messages/user-interaction".
}

void Refetch() {
    // PENDING(liveops): OpR21Activity.UpdateMessages fetches "/messages" again.
}

} // namespace brindle::CorePlayerMsg
