// The overlay shown while an in-level booster is armed: the screen dims, the booster's picture,
// name and what it does stand at the top, and a copy of the pressed button glows in its place.
// The refresh booster's overlay adds the button that reshuffles; a tap on that overlay's
// background puts the booster away. For the other boosters the board reads the touch itself.
#pragma once

#include "game/match3/boosters/IBuyBoosterButton.h"

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <memory>

namespace brindle {

class Button;
class CanvasGroup;
class DRItem;
class Image;
class Label;
class Node;

class InGameBoosterPanel final : public Component {
public:
    BRINDLE_FIELDS(InGameBoosterPanel);
    std::string_view TypeName() const override { return "InGameBoosterPanel"; }

    Ref<Image> m_icon;
    Ref<Label> m_title, m_desc;
    Ref<Button> m_RefreshBtn;
    Ref<Node> m_copyParent;   // where the copy of the pressed button goes
    Ref<Node> m_glow;         // the light behind the copy

    void FadeInInGameBoosterOverlay(IBuyBoosterButton& boosterButton, Node& buttonNode);
    void FadeInInGameBoosterOverlay(PuzzleBoosterType type);
    void FadeOutInGameBoosterOverlay();
    void OnClickRefresh();
    void OnClickBg();
    bool Shown() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Ref<CanvasGroup> m_group;
    Ref<Node> m_button;
    std::shared_ptr<const DRItem> m_DRCandyBooster;
};

} // namespace brindle
