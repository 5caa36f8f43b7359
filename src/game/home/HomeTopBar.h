// The currency bar of the home screen and of the dialogs that carry one: coins, gems, energy and
// outfit cash, each written at once from the save whenever its change event arrives, and the
// icons those items fly to. Counts that tween belong to the dialogs' currency cells instead.
#pragma once

#include "game/core/EventManager.h"
#include "game/home/ICurrencyGroup.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <map>

namespace brindle {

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

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // Built once, from the buttons' "Icon" children.
    void BuildCurrencyMap();
    void CheckStore();
    // A text that is absent or hidden is left until the next enable or event.
    static void Write(const Ref<Label>& text, int count);

    std::map<int, Ref<Node>> m_currencyMap;
    bool m_mapBuilt = false;
    bool m_showStoreSelf = false;
    float m_timeTick = 0.f;
    TweenHandle m_fillTween;
};

} // namespace brindle
