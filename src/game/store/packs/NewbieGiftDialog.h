// The newbie gift's dialog (form 10011, route "act/newbiegift"): three day cells with their
// rewards, the countdown, the buy or claim button, the last chance's give-up and buy pair, and
// a guide panel in which Toffee either peeks at the gift (check mode) or points at its entrance.
// The separate guide dialog (form 10053) says the same in a dialog of its own.
#pragma once

#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/render/Graphic.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class DRItemIAP;
class Image;
class Label;
class RewardItemOne;
class RigRenderer;
class Toggle;
class UIEffectLoader;
struct RigNotice;

// One day of the gift: its label, its rewards and the toggle that selects it.
class NewbieGiftDayCell : public Component {
public:
    std::string_view TypeName() const override { return "NewbieGiftDayCell"; }

    Ref<Label> dayText;
    Ref<RewardItemOne> reward1;
    Ref<Toggle> toggle;
    Ref<Toggle> selfToggle;
    Ref<Node> rewardRoot;
    Ref<Image> background;
    SpritePtr spriteNormal;
    SpritePtr spriteClaimed;
    Ref<UIEffectLoader> m_VfxLoader;

    void RefreshUI(const std::vector<ItemData>& items, int day, std::function<void(int)> callback);
    void SetClaimable(bool claimable, bool interactable);
    int Day() const { return m_day; }

private:
    void OnSelected(bool on);
    int m_day = 0;
    std::function<void(int)> OnSelectedCallback;
    std::vector<Ref<RewardItemOne>> rewardSlots;
    bool m_Inited = false;
};

class NewbieGiftDialog : public BaseDialog {
public:
    static constexpr int FormId = 10011;
    static constexpr int kTitleKeyOffer = 0;

    NewbieGiftDialog();
    std::string_view TypeName() const override { return "NewbieGiftDialog"; }

    Ref<Node> m_GiftPanel;
    Ref<Node> m_GuidePanel;

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void SwitchPanel(bool guide);
    void UpdateGuidePanel();
    void UpdateGiftPanel();
    void RefreshTime();
    void RefreshList();
    void RefreshButton();
    void OnNewbieGiftSelected(int day);
    void _innerPurchase();
    void OnClick_CloseBtn();
    void OnClick_LoseItBtn();
    void OnClick_Guide();
    void OnGuideRigEvent(const RigNotice& notice);
    void ShowEntrancePointer(bool show);
    RigRenderer* GuideRig() const;
    Routine Countdown();

    bool m_IsCheck = false;
    bool m_IsGuide = false;
    std::vector<std::shared_ptr<const DRItemIAP>> m_ItemIAPs;
    std::vector<Ref<NewbieGiftDayCell>> m_GiftList;
    int selectDay = 0;
    int m_rigListeners[2] = {-1, -1};
};

class NewbieGiftGuideDialog : public BaseDialog {
public:
    static constexpr int FormId = 10053;

    NewbieGiftGuideDialog();
    std::string_view TypeName() const override { return "NewbieGiftGuideDialog"; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnClickMask(Node& obj) override;

private:
    void OnTap();
    void OnRigEvent(const RigNotice& notice);
    bool m_IsCheck = false;
    int m_rigListener = -1;
};

} // namespace brindle
