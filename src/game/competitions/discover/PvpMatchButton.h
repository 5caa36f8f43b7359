// The hub's mode button: the player's pick of the match modes ("Puzzle.ActivityEntrys"), kept in
// the local settings, with its short name, a locked look until the mode opens, the prize to win,
// and a drop-down of the open modes to change the pick. The knockout's first unlock plays its
// lock opening once, on a runner that outlives the button's screen.
#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class Button;
class DRActivityInfo;
class Label;
class RigRenderer;
class UIEffectLoader;

class DropDownBtnCell : public Component {
public:
    std::string_view TypeName() const override { return "DropDownBtnCell"; }

    Ref<Node> line;
    Ref<Label> text;
    Ref<Node> selected;
    Ref<Button> button;

    void UpdateUI(std::shared_ptr<const DRActivityInfo> row, std::function<void(std::shared_ptr<const DRActivityInfo>)> onSelect,
                  bool last, int selectedId);
    void OnClickSelect();

private:
    std::shared_ptr<const DRActivityInfo> m_row;
    std::function<void(std::shared_ptr<const DRActivityInfo>)> m_onSelect;
};

class PvpMatchButton : public Component {
public:
    std::string_view TypeName() const override { return "PvpMatchButton"; }

    static constexpr const char* kEntriesKey = "Puzzle.ActivityEntrys";
    static constexpr const char* kSelectedPref = "PuzzleGamesSelected";
    static constexpr int kDefaultSelected = 5;
    static constexpr float kUnlockStepSeconds = 1.5f;
    static constexpr float kDropSeconds = 0.2f;
    static constexpr int kDiscoverStepBefore = 1;
    static constexpr int kDiscoverStepAfter = 2;

    // Set by the template.
    Ref<Button> mainBtn;
    Ref<Node> lockedObject, unlockedObject;
    Ref<RigRenderer> lockAnim;
    Ref<Label> unlockText, buttonTitle, subTitleText;
    Ref<Button> changeBtn;
    Ref<Node> pvpDesc, redDot, grayBtn;
    Ref<UIEffectLoader> vfx;
    Ref<Node> drapDown;
    Ref<Button> maskBtn;
    Ref<Node> cellParent;
    Ref<DropDownBtnCell> cellTemplate;

    void UpdateUI();
    void OnClickPuzzle();
    void OnClickChange();
    void OnSelectedPuzzleGame(std::shared_ptr<const DRActivityInfo> row);
    void OnClickMask();

    static int SelectedId();
    const std::vector<std::shared_ptr<const DRActivityInfo>>& CanUse() const { return canUseActivitys; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowLocked(const DRActivityInfo& row);
    void SetGray(bool gray);
    std::shared_ptr<const DRActivityInfo> Selected() const;
    static Routine UnlockAnimation(Ref<PvpMatchButton> self);

    std::vector<int> m_entries;
    std::vector<std::shared_ptr<const DRActivityInfo>> canUseActivitys;
    std::vector<Ref<DropDownBtnCell>> m_cells;
};

} // namespace brindle
