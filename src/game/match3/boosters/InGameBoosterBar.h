// The bottom bar of the board's heads-up display: the in-level booster buttons and the two booster
// overlays. It tells the board controller where each button stands and how to show or hide the
// overlay, opens the purchase form of an empty button, and flies a bought booster into its
// button before the counts are brought up to date.
#pragma once

#include "game/match3/boosters/IBuyBoosterButton.h"

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <vector>

namespace brindle {

class BuyBoosterButton;
class InGameBoosterPanel;
class Node;
class PuzzleGame;

class InGameBoosterBar final : public Component {
public:
    BRINDLE_FIELDS(InGameBoosterBar);
    std::string_view TypeName() const override { return "InGameBoosterBar"; }

    Ref<InGameBoosterPanel> overlay;    // tile boosters
    Ref<InGameBoosterPanel> overlay2;   // the refresh booster
    Ref<Node> effects;                  // the board's effect layer, in board space

    static InGameBoosterBar* Current();
    // The bar's button of a type, or none.
    BuyBoosterButton* Button(PuzzleBoosterType type) const;
    // Flies the bought boosters into their buttons (the moves counter for moves), then shows the
    // new counts; `done` runs after they land.
    void ShowBoughtBoosters(const std::vector<PuzzleBoosterType>& boosters, std::function<void()> done = {});
    void RefreshBoosterButtons();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Wire(PuzzleGame& game);
    Vec2 BoardPoint(PuzzleBoosterType type) const;
    std::vector<Ref<BuyBoosterButton>> m_buttons;
};

} // namespace brindle
