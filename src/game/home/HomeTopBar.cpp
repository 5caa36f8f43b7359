#include "game/home/HomeTopBar.h"

#include "game/home/HomeGrade.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRGradeInfo.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <string>

namespace brindle {

namespace {

constexpr int kEnergy = 1;
constexpr int kGems = 2;
constexpr int kCoins = 3;
constexpr int kUnlimitedEnergy = 101;
constexpr int kOutfitCash = 27;

int PlayerCount(int itemId) {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->ItemCount(itemId) : 0;
}

Ref<Node> IconOf(const Ref<Node>& button) {
    Node* node = button.TryGet();
    return node ? Ref<Node>(node->Find("Icon")) : Ref<Node>();
}

} // namespace

BRINDLE_REGISTER_COMPONENT(HomeTopBar, "HomeTopBar", [](FieldList<HomeTopBar>& f) {
    f.Add("userBtn", &HomeTopBar::userBtn).Add("energyBtn", &HomeTopBar::energyBtn).Add("starBtn", &HomeTopBar::starBtn)
        .Add("diamondBtn", &HomeTopBar::diamondBtn).Add("settingBtn", &HomeTopBar::settingBtn).Add("cashBtn", &HomeTopBar::cashBtn)
        .Add("levelTxt", &HomeTopBar::levelTxt).Add("energyTxt", &HomeTopBar::energyTxt).Add("starTxt", &HomeTopBar::starTxt)
        .Add("diamondTxt", &HomeTopBar::diamondTxt).Add("cashTxt", &HomeTopBar::cashTxt)
        .Add("energyTimeTxt", &HomeTopBar::energyTimeTxt).Add("redPointDot", &HomeTopBar::redPointDot)
        .Add("Reddot4User", &HomeTopBar::Reddot4User).Add("levelProgress", &HomeTopBar::levelProgress)
        .Add("userImgfg", &HomeTopBar::userImgfg);
});

void HomeTopBar::OnCreate() { BuildCurrencyMap(); }

void HomeTopBar::BuildCurrencyMap() {
    if (m_mapBuilt) return;
    m_mapBuilt = true;
    m_currencyMap[kGems] = IconOf(diamondBtn);
    m_currencyMap[kCoins] = IconOf(starBtn);
    m_currencyMap[kEnergy] = IconOf(energyBtn);
    m_currencyMap[kUnlimitedEnergy] = IconOf(energyBtn);
    m_currencyMap[kOutfitCash] = IconOf(energyBtn);
    const Node* store = settingBtn.TryGet();
    m_showStoreSelf = store && store->ActiveSelf();
}

Node* HomeTopBar::GetItemTransform(int type) const {
    const_cast<HomeTopBar*>(this)->BuildCurrencyMap();
    const auto it = m_currencyMap.find(type);
    return it == m_currencyMap.end() ? nullptr : it->second.TryGet();
}

void HomeTopBar::ShowCash(bool show) {
    if (Node* energy = energyBtn.TryGet()) energy->SetActive(!show);
    if (Node* cash = cashBtn.TryGet()) cash->SetActive(show);
    if (show) UpdateCashInfo();
}

void HomeTopBar::OnEnable() {
    // PENDING(store): the settings badge (CommonProxy.SettingRedPoint) and the store badge.
    // PENDING(ui): the profile picture, once the kit's image loading lands.
    UpdateProfileInfo();
    UpdateEnergyInfo();
    UpdateStarInfo();
    UpdateDiamondInfo();
    UpdateCashInfo();
    auto& events = EventManager::Instance();
    events.AddEventListener(Constant::Event::UserProfileChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateProfileInfo));
    events.AddEventListener(Constant::Event::UserDataStarChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateStarInfo));
    events.AddEventListener(Constant::Event::UserDataDiamondChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateDiamondInfo));
    events.AddEventListener(Constant::Event::UserDataEnergyChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateEnergyInfo));
    events.AddEventListener(Constant::Event::UserDataCashChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateCashInfo));
    CheckStore();
}

void HomeTopBar::OnDisable() {
    auto& events = EventManager::Instance();
    events.RemoveEventListener(Constant::Event::UserProfileChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateProfileInfo));
    events.RemoveEventListener(Constant::Event::UserDataStarChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateStarInfo));
    events.RemoveEventListener(Constant::Event::UserDataDiamondChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateDiamondInfo));
    events.RemoveEventListener(Constant::Event::UserDataEnergyChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateEnergyInfo));
    events.RemoveEventListener(Constant::Event::UserDataCashChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateCashInfo));
}

void HomeTopBar::Update() {
    m_timeTick += Clock::Instance().DeltaTime();
    if (m_timeTick > 1.f) {
        m_timeTick = 0.f;
        UpdatePerSecond();
    }
}

void HomeTopBar::UpdatePerSecond() {
    UpdateEnergyInfo();
    CheckStore();
}

void HomeTopBar::CheckStore() {
    // PENDING(merge): MergeProxy.ShopUnlock hides the store button while the store is locked.
}

void HomeTopBar::Write(const Ref<Label>& text, int count) {
    Label* label = text.TryGet();
    if (!label || !label->GetNode().ActiveSelf()) return;
    label->SetText(std::to_string(count));
}

void HomeTopBar::UpdateStarInfo(const EventArgs&) { Write(starTxt, PlayerCount(kCoins)); }
void HomeTopBar::UpdateDiamondInfo(const EventArgs&) { Write(diamondTxt, PlayerCount(kGems)); }
void HomeTopBar::UpdateCashInfo(const EventArgs&) { Write(cashTxt, PlayerCount(kOutfitCash)); }

void HomeTopBar::UpdateEnergyInfo(const EventArgs&) {
    // PENDING(merge): EnergyManager.GetEnergyShow (the count or the unlimited time left), the time
    // to the next point and the unlimited-energy icon; until then the saved energy count.
    Write(energyTxt, PlayerCount(kEnergy));
}

void HomeTopBar::UpdateProfileInfo(const EventArgs& args) {
    Label* level = levelTxt.TryGet();
    if (!level || !level->GetNode().ActiveSelf()) return;
    const auto current = HomeGrade::Current();
    const auto next = HomeGrade::Next();
    level->SetText(std::to_string(current ? current->Id() : 0));
    if (Node* fg = userImgfg.TryGet()) fg->SetActive(false);
    Image* fill = levelProgress.TryGet();
    if (!fill) return;
    const bool anim = !args.empty() && args[0].type() == typeid(bool) && std::any_cast<bool>(args[0]);
    m_fillTween.Kill();
    if (!anim) {
        fill->SetFillAmount(HomeGrade::Fraction());
        return;
    }
    // PENDING(liveops): the medal flight into the picture before the fill (SkillManager.GetMaxMedalId).
    const Ref<Image> target(fill);
    auto setFill = [target](float v) { if (Image* f = target.TryGet()) f->SetFillAmount(v); };
    if (HomeGrade::Next() == next) {
        m_fillTween = Tween::Count(fill->FillAmount(), HomeGrade::Fraction(), 0.6f, setFill).SetEase(Ease::OutQuad).SetOwner(*this);
        return;
    }
    // A grade was gained: fill to the end, then from empty to the fraction of the new next grade.
    const Ref<HomeTopBar> self(*this);
    m_fillTween = Tween::Count(fill->FillAmount(), 1.f, 0.4f, setFill)
                      .SetEase(Ease::OutQuad)
                      .SetOwner(*this)
                      .OnComplete([self, setFill] {
                          HomeTopBar* bar = self.TryGet();
                          if (!bar) return;
                          bar->m_fillTween = Tween::Count(0.f, HomeGrade::Fraction(), 0.4f, setFill).SetEase(Ease::OutQuad).SetOwner(*bar);
                      });
}

} // namespace brindle
