// The level map (form 10615, route "dlg/match/levelmap"): pages of a seaside trail stacked up the
// screen, each with eighteen stage buttons, the current level highlighted and marked by the
// player's avatar, the levels above it locked. It opens on the current level's page and, opened
// with a source (home's bar, a lost level), offers that level through the pre-level chain.
#pragma once

#include "game/ui/GuiForm.h"
#include "engine/object/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace brindle {

class Image;
class Label;

enum class LevelStatus : int;

// One stage on a page: its node picture, number, stars and lock.
class LevelButton final : public Component {
public:
    BRINDLE_FIELDS(LevelButton);
    // Shows a level: open up to the current level, locked above it, highlighted on it.
    void SetLevel(int level, int currentLevel);
    int currentLevel = 0;   // the level shown
    bool IsCurrent() const { return m_current; }

private:
    Ref<Image> mapImg;
    Ref<Label> numberText;
    Ref<Node> stars;        // three star pictures, left to right
    Ref<Node> lockedImg;
    Ref<Node> highlight;
    bool m_current = false;
};

// One page of the trail: eighteen node anchors in stage order and the page picture.
class LevelMapPage final : public Component {
public:
    static constexpr int kNodes = 18;
    BRINDLE_FIELDS(LevelMapPage);
    // Numbers the page's buttons idx x 18 + 1 on, creating them on first use.
    void ScrollCellIndex(int idx, int currentLevel);
    LevelButton* GetLevelButton(int stage) const;
    // Lets the picture reach that far below the page (the strip under the first page).
    void ReachDown(float foot);
    int PageIndex = 0;

private:
    Ref<Image> pageBg;
    Ref<Node> nodes;        // parent of the node anchors
    std::vector<Ref<LevelButton>> levelButtons;
};

// The avatar marker: follows the current level's button with a slow sway, standing over it in
// the screen's bottom half and hanging under it in the top half.
class RotateAvatar final : public Component {
public:
    BRINDLE_FIELDS(RotateAvatar);
    void OnCreate() override;
    void Update() override;
    // The angle from `from` towards `to` by the share t, the short way round.
    static float LerpAngle(float from, float to, float t);
    Ref<LevelButton> activeButton;

private:
    Ref<Image> userImg;
    Ref<Node> userImgDefault;
    Ref<Node> maskRect;        // the round picture window, kept upright while the marker turns
    float groupAngleZ = 0.f;   // 0 standing over the button, 180 hanging under it
    bool topHalf = false;
    float m_time = 0.f;
};

class LevelMapDialog final : public GuiForm {
public:
    static constexpr int FormId = 10615;
    static constexpr int pageCount = LevelMapPage::kNodes;
    static constexpr float kPageHeight = 1624.f;
    static constexpr float kOfferDelay = 0.5f;

    LevelMapDialog();
    // Pages the list holds for the saved progress: always one more than the levels need.
    static int TotalPages(int maxLevel, int currentLevel);
    // The page (from 1) holding a level, and how far up the trail the screen's foot goes for it.
    static int PageOf(int current);
    static float TrailFoot(int current);

    void OpenLevelGoal(int currentLevel);
    void EnterMatch(int currentLevel);
    int totalPage = 0;

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void BuildPages(int currentLevel);
    Routine Centre(int currentLevel);
    // Opens the prize wheel with its guide type; `onClose` runs when it closes.
    void OpenSlot(int guideType, std::function<void()> onClose);
    Routine Offer();
    void OnNextZidorSlot(const EventArgs& e);
    int m_status = 0;
};

} // namespace brindle
