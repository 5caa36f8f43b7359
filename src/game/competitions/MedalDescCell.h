// The line that tells what a skill medal does: the skill's picture and the medal's description
// with the skill's strength as a percentage ("Coins from knockout wins +10%").
#pragma once

#include "game/tables/ItemData.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class Image;
class Label;

class MedalDescCell : public Component {
public:
    static constexpr float kDescY = 30.80005f;

    std::string_view TypeName() const override { return "MedalDescCell"; }

    Ref<Node> descTf;
    Ref<Label> descTxt, descTxt2;
    Ref<Image> descIcon;

    void SetData(const ItemData& item, int index);
    static float GetPosX(int index);
    // The skill's Buff x 100 in single precision, at most 7 significant digits, then "%".
    static std::string BuffText(float buff);
};

} // namespace brindle
