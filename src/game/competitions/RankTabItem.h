// A tab button of a ranking or a list order: it shows its selected picture or its normal one,
// and its caption takes the matching ink, so the chosen tab reads at a glance.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace brindle {

class Button;
class Label;
class Node;

class RankTabItem : public Component {
public:
    std::string_view TypeName() const override { return "RankTabItem"; }

    Ref<Button> button;
    Ref<Node> selectedGo;
    Ref<Node> normalGo;
    Ref<Label> text;
    Color selectedColor{1.f, 1.f, 1.f, 1.f};
    Color normalColor{0.29f, 0.145f, 0.27f, 1.f};

    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }

private:
    bool m_selected = false;
};

} // namespace brindle
