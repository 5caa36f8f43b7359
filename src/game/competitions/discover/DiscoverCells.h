// The cards of the discover hub, one per mode activity: the cover, the name, the lock and the
// player's stock of the mode's ticket. A tap on an open card follows the mode's route; a locked
// card reads which episode opens it and takes no tap. The banner (layout 1) follows its route as
// it stands, the mode banner (2) and the grid card (3) tell the mode they were opened from home.
#pragma once

#include "game/core/EventManager.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <memory>

namespace brindle {

class Button;
class DRActivityInfo;
class Image;
class Label;
class RigRenderer;
class UIEffectLoader;
class UIGray;

class DiscoverCellIBase : public Component, public IPointerClickHandler {
public:
    static constexpr const char* kLockedText = "Unlock after <color=#FFFF8A>Episode {0}</color>";
    static constexpr int kLockedTextKey = 14055;
    static constexpr float kUnlockStepSeconds = 1.5f;

    // Set by the template.
    Ref<Button> customeBtn;
    Ref<Node> rootTransform;
    Ref<Node> lockedTransform;
    Ref<Label> textLocked;
    Ref<RigRenderer> lockAnim;
    Ref<Label> discoverName;
    Ref<UIEffectLoader> vfxLoader;
    Ref<Image> ticketIcon;
    Ref<Label> ticketNum;
    Ref<Node> tokenCoinTrans;
    Ref<Image> tokenCoinIcon;
    Ref<Image> coverImg;

    std::shared_ptr<const DRActivityInfo> activityInfo;

    bool isUnlock() const;

    void OnPointerClick(PointerEventData& e) override;
    virtual void SetData(std::shared_ptr<const DRActivityInfo> row);
    virtual void UpdateCover(const DRActivityInfo& row);
    virtual void OnItemClick();
    // Shows the card as a plain banner: no token, ticket or button (the new-mode dialog's look).
    virtual void HideCardDetail();
    int GetWeakGuideMask() const;
    // The unlock show: the lock opens, the effect plays, the grey leaves the cover.
    Routine UnlockCardAnim();
    void UpdateTicket();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Where an open card's tap goes.
    virtual void Goto(const DRActivityInfo& row);

private:
    void OnCurrencyChange(const EventArgs& args);
    void SetCoverGray(bool gray);
};

// Layout 1: a wide banner that follows its route unchanged (the leaderboard banner).
class DiscoverCellBanner : public DiscoverCellIBase {
public:
    std::string_view TypeName() const override { return "DiscoverCellBanner"; }

protected:
    void Goto(const DRActivityInfo& row) override;
};

// Layout 2: a mode banner with the mode's icon, its ladder caption and a line on how it plays.
class DiscoverCellBannerCoop : public DiscoverCellIBase {
public:
    std::string_view TypeName() const override { return "DiscoverCellBannerCoop"; }

    Ref<Image> iconImage;
    Ref<Label> textDescription;
    Ref<Label> textFloor;

    void SetData(std::shared_ptr<const DRActivityInfo> row) override;
};

// Layout 3: a card of the two-column grid.
class DiscoverCellItem : public DiscoverCellIBase {
public:
    std::string_view TypeName() const override { return "DiscoverCellItem"; }

    Ref<Label> txtTips;
    Ref<Node> rewardRoot;
    Ref<Node> rewardItem;
    Ref<Image> iconImage;
    Ref<Label> textFloor;

    void SetData(std::shared_ptr<const DRActivityInfo> row) override;
};

} // namespace brindle
