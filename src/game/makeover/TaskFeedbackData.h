// The one line of a feedback bubble (form 10600) and what runs when it closes.
#pragma once

#include <functional>
#include <string>

namespace brindle {

struct TaskFeedbackData {
    std::string text;
    std::function<void()> closeBlock;
};

} // namespace brindle
