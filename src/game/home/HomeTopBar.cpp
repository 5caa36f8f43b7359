/*
 * Runs the bar at the top of the home screen: profile picture, grade progress, currency counters,
 * store button and their red dots. OnCreate caches icons and sprites, OnStart wires the taps, and
 * OnEnable refreshes everything and subscribes to the change events until OnDisable. What changes
 * with time, the energy countdown and the store unlock, is also polled about once a second from
 * Update. A profile change can animate: UpdateProfileInfo starts FlyMedal or FillExperience, and a
 * medal flight ends by calling FillExperience. The two tween members let a newer animation stop
 * the one before it.
 */
#include "game/home/HomeTopBar.h"

#include "game/services/VibrateManager.h"
#include "game/competitions/SkillManager.h"
#include "game/core/SpriteAtlasManager.h"
#include "game/home/HomeGrade.h"
#include "game/home/RedDotManager.h"
#include "game/home/RedDotSources.h"
#include "game/merge/EnergyManager.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/ItemData.h"
#include "game/tables/rows/DRItemAd.h"
#include "game/ui/GuiParams.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRGradeInfo.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"

#include <filesystem>

#include <string>

namespace brindle {

namespace {

// Item ids: the keys of m_currencyMap, and what PlayerCount and ItemIcon are asked for.
constexpr int kEnergy = 1;
constexpr int kGems = 2;
constexpr int kCoins = 3;
constexpr int kUnlimitedEnergy = 101;
constexpr int kOutfitCash = 27;

// Counts as 0 while there is no user data, so the labels can be written at any time.
int PlayerCount(int itemId) {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->ItemCount(itemId) : 0;
}

// An unset button gives an empty reference instead of an error, so callers check the result with
// TryGet.
Ref<Node> IconOf(const Ref<Node>& button) {
    Node* node = button.TryGet();
    return node ? Ref<Node>(node->Find("Icon")) : Ref<Node>();
}

constexpr int kEnergyDialog = 10609;
constexpr int kNotEnoughDialog = 10601;
constexpr int kCashStoreDialog = 10652;
constexpr int kClickSound = 2001;
// The store's free goods, whose claims the store button's badge counts.
constexpr int kFreeStoreGoods = 8;
constexpr int kFreeStoreGroup = 9;
// The two energy looks that UpdateEnergyInfo tells apart, compared with the last one shown so that
// the icon is swapped only on a change.
constexpr int kUnlimitedEnergyState = 2;
constexpr int kNormalEnergyState = 1;

// An item's picture, none when it has none.
SpritePtr ItemIcon(int itemId) {
    const std::string name = ItemIcons::SpriteName(itemId);
    return !name.empty() && Sprites::Exists(name) ? Sprites::Find(name) : nullptr;
}

void OpenQueued(int formId, GuiParamsRef bag) {
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), formId, GuiParams::AsUserData(std::move(bag)), true, false);
}

// A bar button taps as a whole: the counter's pill and its plus both lead to the same screen.
void OnTap(Node* button, const Object& owner, std::function<void()> action) {
    if (!button) return;
    // Ensures the root itself can be tapped, so the list gathered below has at least one entry.
    if (!button->GetComponent<Button>()) button->AddComponent<Button>();
    std::vector<Button*> buttons;
    // Walks the whole subtree with an explicit stack, gathering buttons before any handler is
    // changed. The visiting order does not matter, as each button gets the same action.
    std::vector<Node*> open{button};
    while (!open.empty()) {
        Node* node = open.back();
        open.pop_back();
        if (auto* each = node->GetComponent<Button>()) buttons.push_back(each);
        for (const auto& child : node->Children()) open.push_back(child.get());
    }
    for (Button* each : buttons) {
        // Handlers already on the button are dropped, so calling this twice leaves one action per
        // button, not two. Anything else that listens on these buttons must be added afterwards.
        each->onClick.Clear();
        each->onClick.Add(owner, action);
    }
}

} // namespace

BRINDLE_REGISTER_COMPONENT(HomeTopBar, "HomeTopBar", [](FieldList<HomeTopBar>& f) {
    f.Add("userBtn", &HomeTopBar::userBtn).Add("energyBtn", &HomeTopBar::energyBtn).Add("starBtn", &HomeTopBar::starBtn)
        .Add("diamondBtn", &HomeTopBar::diamondBtn).Add("settingBtn", &HomeTopBar::settingBtn).Add("cashBtn", &HomeTopBar::cashBtn)
        .Add("levelTxt", &HomeTopBar::levelTxt).Add("energyTxt", &HomeTopBar::energyTxt).Add("starTxt", &HomeTopBar::starTxt)
        .Add("diamondTxt", &HomeTopBar::diamondTxt).Add("cashTxt", &HomeTopBar::cashTxt)
        .Add("energyTimeTxt", &HomeTopBar::energyTimeTxt).Add("redPointDot", &HomeTopBar::redPointDot)
        .Add("Reddot4User", &HomeTopBar::Reddot4User).Add("levelProgress", &HomeTopBar::levelProgress)
        .Add("userImgfg", &HomeTopBar::userImgfg).Add("userImg", &HomeTopBar::userImg)
        .Add("userImgDefault", &HomeTopBar::userImgDefault).Add("userImgBg", &HomeTopBar::userImgBg)
        .Add("medalImg", &HomeTopBar::medalImg).Add("vfxMedal", &HomeTopBar::vfxMedal);
});

void HomeTopBar::OnCreate() {
    // Also notes whether the store button starts out active, which has to happen before CheckStore
    // may hide it.
    BuildCurrencyMap();
    Node* icon = IconOf(energyBtn).TryGet();
    m_energyIcon = icon ? Ref<Image>(icon->GetComponent<Image>()) : Ref<Image>();
    // The sprite already on the icon serves as the fallback; the next line replaces it only when
    // the energy item has a picture of its own.
    if (Image* image = m_energyIcon.TryGet()) m_energySpriteNormal = image->GetSprite();
    if (SpritePtr normal = ItemIcon(kEnergy)) m_energySpriteNormal = normal;
    m_energySpriteTime = ItemIcon(kUnlimitedEnergy);
}

// The taps are wired once here and not in OnEnable, so hiding and showing the bar leaves them
// alone.
void HomeTopBar::OnStart() { SetButtonListeners(); }

// A button that the template leaves unset is skipped by OnTap. The actions capture nothing, so
// they do not depend on the bar's fields when they run.
void HomeTopBar::SetButtonListeners() {
    OnTap(userBtn.TryGet(), *this, [] {
        RouterManger::Instance().Goto(RouterManger::GetUserProfileURL("", true));
    });
    OnTap(energyBtn.TryGet(), *this, [] {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddDelegage("PlayCB", [](const std::any&) {});
        OpenQueued(kEnergyDialog, std::move(bag));
        SoundExtension::PlaySound(GameFramework::Instance().Sound(), kClickSound);
        VibrateManager::Instance().PlayOnce();
    });
    OnTap(starBtn.TryGet(), *this, [] {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddDelegage("PlayCB", [](const std::any&) {});
        OpenQueued(kNotEnoughDialog, std::move(bag));
    });
    OnTap(diamondBtn.TryGet(), *this, [] { RouterManger::Instance().Goto(RouterManger::DLG_STORE_DIAMONDOnly); });
    OnTap(cashBtn.TryGet(), *this, [] { OpenQueued(kCashStoreDialog, GuiParams::Create()); });
    OnTap(settingBtn.TryGet(), *this, [] { RouterManger::Instance().Goto(RouterManger::DLG_STORE); });
}

// Runs its body once, guarded by m_mapBuilt, because both OnCreate and GetItemTransform call it
// and either may come first.
void HomeTopBar::BuildCurrencyMap() {
    if (m_mapBuilt) return;
    m_mapBuilt = true;
    m_currencyMap[kGems] = IconOf(diamondBtn);
    m_currencyMap[kCoins] = IconOf(starBtn);
    m_currencyMap[kEnergy] = IconOf(energyBtn);
    // Timed energy has no counter of its own, so it shares the icon of ordinary energy.
    m_currencyMap[kUnlimitedEnergy] = IconOf(energyBtn);
    m_currencyMap[kOutfitCash] = IconOf(energyBtn);
    const Node* store = settingBtn.TryGet();
    // Remembers the template's own choice for the store button. Read after CheckStore had hidden
    // the button, this would be false and the button would not come back on unlock.
    m_showStoreSelf = store && store->ActiveSelf();
}

// Builds the map on demand, hence the const_cast, so it can be asked before OnCreate has run.
// Returns null for an item without an entry and for one whose icon no longer exists.
Node* HomeTopBar::GetItemTransform(int type) const {
    const_cast<HomeTopBar*>(this)->BuildCurrencyMap();
    const auto it = m_currencyMap.find(type);
    return it == m_currencyMap.end() ? nullptr : it->second.TryGet();
}

// The energy and cash counters take turns: showing one hides the other. The cash text is written
// after the button is switched on, so it is current when it appears.
void HomeTopBar::ShowCash(bool show) {
    if (Node* energy = energyBtn.TryGet()) energy->SetActive(!show);
    if (Node* cash = cashBtn.TryGet()) cash->SetActive(show);
    if (show) UpdateCashInfo();
}

// The bar does not listen while disabled, so each part is refreshed here to catch up before the
// listeners are added. A listener added here needs its counterpart in OnDisable, or the next
// enable would subscribe it again.
void HomeTopBar::OnEnable() {
    OnUpdateSettingRedotBtn();
    OnUpdateStoreRedDot();
    UpdateProfileImage();
    UpdateProfileInfo();
    UpdateEnergyInfo();
    UpdateStarInfo();
    UpdateDiamondInfo();
    UpdateCashInfo();
    auto& events = EventManager::Instance();
    events.AddEventListener(Constant::Event::UserImageChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateProfileImage));
    events.AddEventListener(Constant::Event::UserProfileChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateProfileInfo));
    events.AddEventListener(Constant::Event::UserDataStarChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateStarInfo));
    events.AddEventListener(Constant::Event::UserDataDiamondChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateDiamondInfo));
    events.AddEventListener(Constant::Event::UserDataEnergyChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateEnergyInfo));
    events.AddEventListener(Constant::Event::UpdateSettingRedotBtn, EventDelegate::Bind(*this, &HomeTopBar::OnUpdateSettingRedotBtn));
    events.AddEventListener(Constant::Event::RedDotRefresh, EventDelegate::Bind(*this, &HomeTopBar::OnUpdateStoreRedDot));
    events.AddEventListener(Constant::Event::UserDataCashChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateCashInfo));
    // The medal is visible only during FlyMedal, which switches it on itself.
    if (Image* medal = medalImg.TryGet()) medal->GetNode().SetActive(false);
    CheckStore();
}

// Removes the same eight event and method pairs that OnEnable adds; the order is of no importance.
void HomeTopBar::OnDisable() {
    auto& events = EventManager::Instance();
    events.RemoveEventListener(Constant::Event::UserImageChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateProfileImage));
    events.RemoveEventListener(Constant::Event::UpdateSettingRedotBtn, EventDelegate::Bind(*this, &HomeTopBar::OnUpdateSettingRedotBtn));
    events.RemoveEventListener(Constant::Event::RedDotRefresh, EventDelegate::Bind(*this, &HomeTopBar::OnUpdateStoreRedDot));
    events.RemoveEventListener(Constant::Event::UserProfileChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateProfileInfo));
    events.RemoveEventListener(Constant::Event::UserDataStarChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateStarInfo));
    events.RemoveEventListener(Constant::Event::UserDataDiamondChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateDiamondInfo));
    events.RemoveEventListener(Constant::Event::UserDataEnergyChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateEnergyInfo));
    events.RemoveEventListener(Constant::Event::UserDataCashChanged, EventDelegate::Bind(*this, &HomeTopBar::UpdateCashInfo));
}

// Gathers frame time and fires once the sum passes one second, then starts again from zero. At
// 0.98 a frame of 0.05 gives 1.03, so the tick runs and the next count begins at 0. The interval
// is thus a little over a second, which is enough for a countdown text that is read afresh each
// time.
void HomeTopBar::Update() {
    m_timeTick += Clock::Instance().DeltaTime();
    if (m_timeTick > 1.f) {
        m_timeTick = 0.f;
        UpdatePerSecond();
    }
}

// Both calls are also made from OnEnable, so the bar is right before the first tick.
void HomeTopBar::UpdatePerSecond() {
    UpdateEnergyInfo();
    CheckStore();
}

// Hides the store button while the shop is locked and shows it once unlocked, but only if it was
// active to begin with. Missing merge data counts as locked. The active state is checked first, so
// the once-a-second call touches the node only when something changes.
void HomeTopBar::CheckStore() {
    Node* store = settingBtn.TryGet();
    if (!store) return;
    const MergeProxy* merge = ProxyManager::Merge();
    const bool unlocked = merge && merge->ShopUnlock();
    if (!unlocked && store->ActiveSelf()) store->SetActive(false);
    else if (unlocked && !store->ActiveSelf() && m_showStoreSelf) store->SetActive(true);
}

// Without the common data the dot is switched off, not left as it was.
void HomeTopBar::OnUpdateSettingRedotBtn(const EventArgs&) {
    Node* dot = Reddot4User.TryGet();
    if (!dot) return;
    const CommonProxy* common = ProxyManager::common();
    dot->SetActive(common && common->SettingRedPoint());
}

void HomeTopBar::OnUpdateStoreRedDot(const EventArgs&) {
    Node* dot = redPointDot.TryGet();
    if (!dot) return;
    const RedDotSources& sources = RedDotManager::Instance().Sources();
    // The item lookup and the group refresh are done once per bar, on the first call that has a
    // dot to show; later calls reuse the stored limit. Without a row for the item the limit is 0.
    if (!m_storeItemLooked) {
        m_storeItemLooked = true;
        const auto free = StoreUtils::GetItemAd(kFreeStoreGoods);
        m_storeFreeMaxTimes = free ? free->MaxTimes() : 0;
        sources.RefreshMergeStoreGroup(kFreeStoreGroup);
    }
    // The dot is lit while at least one free claim is left.
    dot->SetActive(sources.MergeStoreItemLeftTimes(kFreeStoreGroup, kFreeStoreGoods, m_storeFreeMaxTimes) > 0);
}

// Shows either the player's own picture or the default one, never both. An empty UserImageRemote
// means the picture is a local file; otherwise it names an avatar sprite.
void HomeTopBar::UpdateProfileImage(const EventArgs&) {
    Node* user = userBtn.TryGet();
    // Nothing is loaded while the button is hidden anywhere up the tree; OnEnable calls this again
    // when the bar is next enabled.
    if (!user || !user->ActiveInHierarchy()) return;
    Image* picture = userImg.TryGet();
    Node* fallback = userImgDefault.TryGet();
    // Switches both nodes in one place so they stay opposites; either may be missing.
    auto show = [&](bool own) {
        if (picture) picture->GetNode().SetActive(own);
        if (fallback) fallback->SetActive(!own);
    };
    if (UserProxy::UserImageRemote.empty()) {
        std::error_code error;
        // The overload with an error code reports a failed lookup as false instead of throwing, so
        // the default picture is shown in that case.
        const bool hasFile = std::filesystem::exists(UserProxy::UserImage(), error);
        show(hasFile && picture);
        if (hasFile && picture) AsyncImage::Instance().LoadLocalImage(UserProxy::UserImageLocal(), *picture, Vec2(0.f, 0.f), false);
        return;
    }
    show(picture != nullptr);
    if (picture) picture->SetSprite(SpriteAtlasManager::Instance().GetAvatarSprite(UserProxy::UserImageRemote));
}

// Tests the label's own active flag and not its parents', so a counter under a hidden button is
// still kept up to date, while a label that is itself switched off is left alone.
void HomeTopBar::Write(const Ref<Label>& text, int count) {
    Label* label = text.TryGet();
    if (!label || !label->GetNode().ActiveSelf()) return;
    label->SetText(std::to_string(count));
}

void HomeTopBar::UpdateStarInfo(const EventArgs&) { Write(starTxt, PlayerCount(kCoins)); }
void HomeTopBar::UpdateDiamondInfo(const EventArgs&) { Write(diamondTxt, PlayerCount(kGems)); }
void HomeTopBar::UpdateCashInfo(const EventArgs&) { Write(cashTxt, PlayerCount(kOutfitCash)); }

// The texts are written on each call, but the icon only when the state differs from the last one.
// This matters because the method runs every second as well as on each energy event.
void HomeTopBar::UpdateEnergyInfo(const EventArgs&) {
    Label* text = energyTxt.TryGet();
    if (!text || !text->GetNode().ActiveSelf()) return;
    const EnergyManager& energy = EnergyManager::Instance();
    text->SetText(energy.GetEnergyShow());
    if (Label* time = energyTimeTxt.TryGet()) time->SetText(energy.GetEnergyTime());
    const int state = energy.HasEnergyUnlimitedTime() ? kUnlimitedEnergyState : kNormalEnergyState;
    if (state == m_energyUnlimitedTimeState) return;
    m_energyUnlimitedTimeState = state;
    Image* image = m_energyIcon.TryGet();
    if (!image) return;
    const SpritePtr& sprite = state == kUnlimitedEnergyState ? m_energySpriteTime : m_energySpriteNormal;
    // Without a picture for the new state the icon keeps the one it has.
    if (sprite) image->SetSprite(sprite);
}

// The event's arguments choose how the bar moves. With none, or false first, the fill is set at
// once, as from OnEnable. With true it runs up smoothly, and with true and an item id whose top
// medal is found, the medal flies in first. An inactive or missing level label ends the method
// before the progress is touched.
void HomeTopBar::UpdateProfileInfo(const EventArgs& args) {
    Label* level = levelTxt.TryGet();
    if (!level || !level->GetNode().ActiveSelf()) return;
    const auto current = HomeGrade::Current();
    // Notes which grade the bar is filling towards, for FillExperience to compare with when the
    // animation gets there.
    m_fillNext = HomeGrade::Next();
    level->SetText(std::to_string(current ? current->Id() : 0));
    if (Node* fg = userImgfg.TryGet()) fg->SetActive(false);
    Image* fill = levelProgress.TryGet();
    if (!fill) return;
    // The type is tested before the cast because any_cast throws on a mismatch, and other senders
    // of this event may pass different arguments.
    const bool anim = !args.empty() && args[0].type() == typeid(bool) && std::any_cast<bool>(args[0]);
    // Stops a running fill first; otherwise it would go on overwriting the amount set below.
    m_fillTween.Kill();
    if (!anim) {
        fill->SetFillAmount(HomeGrade::Fraction());
        return;
    }
    // The id is used only with exactly two arguments of which the second is an int; anything else
    // gives 0 and so no medal.
    const int medalId = args.size() == 2 && args[1].type() == typeid(int) ? std::any_cast<int>(args[1]) : 0;
    const int maxMedal = medalId > 0 ? SkillManager::Instance().GetMaxMedalId(medalId) : 0;
    if (maxMedal > 0 && medalImg.TryGet()) FlyMedal(maxMedal);
    else FillExperience();
}

// Needs medalImg to be set, which the caller checks, as the pointer is used here without a test.
// The flight takes 0.4 s, the shrink 0.1 s and the effect 0.6 s, so the experience bar starts to
// move about 1.1 s after the call.
void HomeTopBar::FlyMedal(int medalItemId) {
    Image* medal = medalImg.TryGet();
    Node& node = medal->GetNode();
    node.SetActive(true);
    // The previous flight ended with the scale at 0, so without this reset the medal would be
    // invisible from the second time on.
    node.SetLocalScale({1.f, 1.f, 1.f});
    if (SpritePtr icon = ItemIcon(medalItemId)) medal->SetSprite(std::move(icon));
    node.SetAnchoredPosition({80.f, -80.f});
    // Ends an earlier flight so that two sequences do not move the same node, and so that the old
    // one does not hide the medal midway.
    m_medalTween.Kill();
    // The callbacks run later, when the bar or its nodes may be gone, so they hold references that
    // are checked at that time instead of raw pointers.
    const Ref<Node> target(node);
    const Ref<HomeTopBar> self(*this);
    m_medalTween = Tween::Sequence()
                       .Append(Tween::MoveAnchored(target, {0.f, -8.f}, 0.4f))
                       .Append(Tween::Scale(target, 0.f, 0.1f))
                       .AppendCallback([self] {
                           HomeTopBar* bar = self.TryGet();
                           if (!bar) return;
                           // The effect plays from the start each time the medal lands.
                           if (Node* vfx = bar->vfxMedal.TryGet()) {
                               vfx->SetActive(false);
                               vfx->SetActive(true);
                           }
                       })
                       .AppendInterval(0.6f)
                       .OnComplete([self] {
                           HomeTopBar* bar = self.TryGet();
                           if (!bar) return;
                           if (Image* m = bar->medalImg.TryGet()) m->GetNode().SetActive(false);
                           if (Node* vfx = bar->vfxMedal.TryGet()) vfx->SetActive(false);
                           bar->FillExperience();
                       })
                       .SetOwner(*this);
}

// Moves the bar from the amount it shows now, not from a stored value, so an interrupted fill
// carries on from where it stopped.
void HomeTopBar::FillExperience() {
    Image* fill = levelProgress.TryGet();
    if (!fill) return;
    m_fillTween.Kill();
    const Ref<Image> target(fill);
    auto setFill = [target](float v) { if (Image* f = target.TryGet()) f->SetFillAmount(v); };
    // Compares the row pointers, not their contents. At the top grade both are null and therefore
    // equal, and the fill runs to 1.
    if (HomeGrade::Next() == m_fillNext) {
        m_fillTween = Tween::Count(fill->FillAmount(), HomeGrade::Fraction(), 0.6f, setFill).SetEase(Ease::OutQuad).SetOwner(*this);
        return;
    }
    // A grade was gained: fill to the end, then from empty to the fraction of the new next grade.
    const Ref<HomeTopBar> self(*this);
    // Example: the bar stands at 0.8 and the new grade has 30 of 120. It goes from 0.8 to 1 in 0.4
    // s, then from 0 to 0.25 in another 0.4 s.
    m_fillTween = Tween::Count(fill->FillAmount(), 1.f, 0.4f, setFill)
                      .SetEase(Ease::OutQuad)
                      .SetOwner(*this)
                      .OnComplete([self, setFill] {
                          HomeTopBar* bar = self.TryGet();
                          if (!bar) return;
                          // The second leg takes over m_fillTween, so a later Kill stops it too.
                          // The fraction is read only now, so experience gained during the first
                          // leg is included.
                          bar->m_fillTween = Tween::Count(0.f, HomeGrade::Fraction(), 0.4f, setFill).SetEase(Ease::OutQuad).SetOwner(*bar);
                      });
}

} // namespace brindle
