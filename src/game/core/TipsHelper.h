// A two-label tip (text and its shadow copy) that the makeover screens fill with one call.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"

#include <string>

namespace brindle {

class TipsHelper : public Component {
public:
    void SetTips(const std::string& text);

    Ref<Label> txtDesc;
    Ref<Label> txtDesc2;
};

} // namespace brindle
