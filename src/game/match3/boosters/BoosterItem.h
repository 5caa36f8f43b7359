// One pre-level booster toggle of the level goal dialog: its count, a plus when none is left (a tap
// opens the pre-level purchase dialog), a tick when chosen for the next level, or the time left
// while its timed form runs (then it always counts as chosen and nothing is spent). The choice is
// kept in the saved selection mask between dialogs.
#pragma once

#include "game/match3/board/BoardTypes.h"

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace brindle {

class Button;
class Image;
class Label;
class Node;

enum class BoosterStatus { None = 0, Unlimited = 1, Num = 2, Add = 3, Selected = 4 };

class BoosterItem final : public Component {
public:
    BRINDLE_FIELDS(BoosterItem);
    std::string_view TypeName() const override { return "BoosterItem"; }
    static constexpr int kPurchaseForm = 10094;
    static constexpr int kClickSound = 2001;

    int index = 0;
    PuzzleBoosterType type = PuzzleBoosterType::BoardRainbow;
    PuzzleBoosterType type4Time = PuzzleBoosterType::BoardRainbow_time;
    Ref<Node> timeGo, addGo, numGo, selectedGo, unlimitedGo;
    Ref<Label> numTxt, timeTxt;
    AssetRef boosterBgSprite, boosterBgSpriteSelected;   // [0] normal, [1] selected or unlimited
    Ref<Node> normalTrans, lockTrans;
    BoosterStatus boosterStatus = BoosterStatus::None;

    bool IsUnlock() const;
    void UpdateUI(bool autoSelected);
    void UpdateRemainTime(int remainTime);
    bool HasSelected() const { return boosterStatus == BoosterStatus::Unlimited || boosterStatus == BoosterStatus::Selected; }
    void OnClick();
    // The time left as the toggle shows it: minutes and seconds up to an hour, else with hours.
    static std::string RemainText(int remainTime);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void ShowOnly(Node* shown, bool selectedLook);
    void SetMask(bool selected);
    Ref<Image> boosterBg;
    Ref<Button> boosterBtn;
};

} // namespace brindle
