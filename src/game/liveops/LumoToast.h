// The plain text toast of the maker's SDK layer: a pill with one line of text that removes itself
// after a few seconds.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class LumoToast : public Component {
public:
    static constexpr std::string_view kTemplate = "liveops/LumoToast";
    static constexpr float kDefaultSeconds = 3.f;

    std::string_view TypeName() const override { return "LumoToast"; }
    void Show(const std::string& text, float seconds);
    void Close();

private:
    Routine CloseAfter(float seconds);
};

} // namespace brindle
