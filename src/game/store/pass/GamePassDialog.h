// The game pass screen (10019): a scrolling ladder of level cells, each with its free reward on the
// left and its paid reward on the right, the paid-only final bonus at the end, the time left and
// the buy button of the paid track; its explanation (10022). A claim marks the level and owes its
// reward in one commit; a single plain item then flies and settles, anything else goes through the
// claim dialog, which adopts the owe.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/GuiForm.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Timer.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Button;
class DRActivityInfo;
class DRGamePass;
class DRItemIAP;
class GamePassActivity;
class Image;
class Label;

// One pass's look, set in the form templates: the two track grounds and the title's colours. The
// first record whose id is the pass's is used; a pass without one keeps the template's colours.
class GamePassSkin : public Component {
public:
    std::string_view TypeName() const override { return "GamePassSkin"; }
    int activityId = 0;
    Color leftBgColor{1.f, 1.f, 1.f, 1.f};
    Color rightBgColor{1.f, 1.f, 1.f, 1.f};
    Color fontColor{0.29f, 0.145f, 0.27f, 1.f};
    Color titleOutline{0.59f, 0.125f, 0.35f, 1.f};

    // The record under `skins` for the pass, or none (logged).
    static const GamePassSkin* Find(const Node* skins, int activityId);
};

// One reward of a level cell (free or paid).
class GamePassReward : public Component {
public:
    using OnClick = std::function<void(int lv, bool isPurchase)>;
    std::string_view TypeName() const override { return "GamePassReward"; }

    bool isPurchase = false;
    Ref<Image> background, icon;
    Ref<Node> lockedImg, completed, claimBtn, vfx, liuguangVfx, glow;
    Ref<Label> num;
    Ref<Button> buttonImg;
    int level = 0;

    void RefreshUI(const std::string& rewards, int lv, OnClick onClick, int grade);
    void OnClickBtn();
    Node* Icon() const;

private:
    OnClick m_OnClickAction;
    int m_listener = -1;
};

// One regular level of the ladder.
class GamePassCell : public Component {
public:
    std::string_view TypeName() const override { return "GamePassCell"; }

    Ref<GamePassReward> rewardFree, rewardPurchased;
    Ref<Label> lvText, beatDesc;
    Ref<Image> lvImg, prograssImg, leftline, rightline, sparateline;
    Ref<Node> lockSparatorLine, lineObj;

    void RefreshUI(std::shared_ptr<const DRGamePass> row, GamePassReward::OnClick onClick, Color beatColor);
    const std::shared_ptr<const DRGamePass>& Row() const { return m_drPass; }

private:
    std::shared_ptr<const DRGamePass> m_drPass;
};

// The paid-only last level.
class GamePassFinalBonus : public Component {
public:
    std::string_view TypeName() const override { return "GamePassFinalBonus"; }

    Ref<Image> prograss, icon;
    Ref<Node> lockedImg, completedImg, claimBtn;
    Ref<Label> num;
    Ref<Button> area, claimButton;

    void RefreshUI(std::shared_ptr<const DRGamePass> row, GamePassReward::OnClick onClick);
    Node* Icon() const;

private:
    std::shared_ptr<const DRGamePass> m_DRPass;
    GamePassReward::OnClick m_OnClickAction;
    int m_areaListener = -1, m_claimListener = -1;
};

class GamePassDialog : public GuiForm {
public:
    static constexpr int FormId = 10019;
    static constexpr float kCellHeight = 250.f;
    GamePassDialog();
    std::string_view TypeName() const override { return "GamePassDialog"; }

    // The cell of a level (its node is named "Level_<Lv>"), or none.
    GamePassCell* Cell(int lv) const;

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void RefreshTime();
    void UpdateSkin();
    void RefreshUI(bool localTo);
    Routine SnapToCurrent();
    void OnBuy();
    void OnClickReward(int lv, bool needPurchase);
    Node* RewardIcon(int lv, bool needPurchase) const;

    SlotList<GamePassCell> gamePassSlots;
    std::vector<std::shared_ptr<const DRGamePass>> m_UsingPass;
    std::shared_ptr<const DRActivityInfo> m_ActivityInfo;
    std::shared_ptr<const DRItemIAP> m_ItemIAP;
    TimerHandle m_timer;
    Color m_beatColor{0.48f, 0.29f, 0.72f, 1.f};
};

class GamePassExplain : public BaseDialog {
public:
    static constexpr int FormId = 10022;
    std::string_view TypeName() const override { return "GamePassExplain"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClickMask(Node& obj) override;
};

} // namespace brindle
