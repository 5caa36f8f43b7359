// The currency bar of the home screen and of the dialogs that carry one: the profile picture with
// the grade and its experience bar, coins, gems, energy and outfit cash, each written at once from
// the save whenever its change event arrives, the icons those items fly to, the buttons that lead
// to the profile, energy, coin, gem, cash and store screens, and the profile and store badges.
// Counts that tween belong to the dialogs' currency cells instead.
#pragma once

#include "game/core/EventManager.h"
#include "game/home/ICurrencyGroup.h"

#include "engine/object/Ref.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <map>
#include <memory>

namespace brindle {

class DRGradeInfo;
class Image;
class Label;
class Node;

class HomeTopBar : public Component, public ICurrencyGroup {
public:
    std::string_view TypeName() const override { return "HomeTopBar"; }

    // Parts set by the template; any may be absent.
    Ref<Node> userBtn, energyBtn, starBtn, diamondBtn, settingBtn, cashBtn;
    Ref<Label> levelTxt, energyTxt, starTxt, diamondTxt, cashTxt, energyTimeTxt;
    Ref<Node> redPointDot, Reddot4User, userImgfg;
    // The profile picture: the player's own, or the default one in its place.
    Ref<Image> userImg;
    Ref<Node> userImgDefault, userImgBg;
    // A medal that flies into the picture before the experience bar fills, and its effect.
    Ref<Image> medalImg;
    Ref<Node> vfxMedal;
    // Experience towards the next grade, full at the top grade.
    Ref<Image> levelProgress;
    std::vector<Ref<Node>> barItems;

    Node* userIcon() const override { return userBtn.TryGet(); }
    using ICurrencyGroup::GetItemTransform;
    Node* GetItemTransform(int type) const override;

    // Shows the cash counter in the energy counter's place, or the energy counter back.
    void ShowCash(bool show);
    void UpdatePerSecond();
    // Whether the store button stood in the template when the bar was made.
    bool ShowStoreSelf() const { return m_showStoreSelf; }

    void UpdateStarInfo(const EventArgs& args = {});
    void UpdateDiamondInfo(const EventArgs& args = {});
    void UpdateEnergyInfo(const EventArgs& args = {});
    void UpdateCashInfo(const EventArgs& args = {});
    void UpdateProfileInfo(const EventArgs& args = {});
    void UpdateProfileImage(const EventArgs& args = {});
    void OnUpdateSettingRedotBtn(const EventArgs& args = {});
    void OnUpdateStoreRedDot(const EventArgs& args = {});

    // The energy icon's state: 0 not shown yet, 1 the normal icon, 2 the unlimited-energy icon.
    int EnergyUnlimitedTimeState() const { return m_energyUnlimitedTimeState; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // Built once, from the buttons' "Icon" children.
    void BuildCurrencyMap();
    void CheckStore();
    void SetButtonListeners();
    void FillExperience();
    void FlyMedal(int medalItemId);
    // A text that is absent or hidden is left until the next enable or event.
    static void Write(const Ref<Label>& text, int count);

    std::map<int, Ref<Node>> m_currencyMap;
    bool m_mapBuilt = false;
    bool m_showStoreSelf = false;
    float m_timeTick = 0.f;
    int m_energyUnlimitedTimeState = 0;
    Ref<Image> m_energyIcon;
    SpritePtr m_energySpriteNormal, m_energySpriteTime;
    bool m_storeItemLooked = false;
    int m_storeFreeMaxTimes = 0;
    TweenHandle m_fillTween;
    TweenHandle m_medalTween;
    // The grade after the current one when the last experience update began.
    std::shared_ptr<const DRGradeInfo> m_fillNext;
};

} // namespace brindle
