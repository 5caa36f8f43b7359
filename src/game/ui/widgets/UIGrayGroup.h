// Greys a whole group: every UIGray under it that is shown, and the outlines of its labels,
// which get their own colours back when the group is no longer grey. It knows the parts present
// at its last Reload; a screen that adds children reloads before greying.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace brindle {

class Label;
class UIGray;

class UIGrayGroup : public Component {
public:
    bool isGray = false;

    void Reload();
    void SetGray(bool gray);
    std::string_view TypeName() const override { return "UIGrayGroup"; }

protected:
    void OnCreate() override { Reload(); }

private:
    std::vector<Ref<UIGray>> m_grays;
    std::vector<Ref<Label>> m_texts;
    std::vector<Color> m_textsOutlineColor;
};

} // namespace brindle
