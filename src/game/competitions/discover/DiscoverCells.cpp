/*
 * Fills the hub's cards from activity rows and keeps their ticket counts up to date. The base
 * SetData stores the row, draws the cover and lock, wires the button and fills ticket and token;
 * the two mode layouts call it first and then add their own captions and icon. A tap ends in
 * OnItemClick, which asks for the unlock again before the virtual Goto picks the route. Between
 * OnCreate and OnDestroy each card listens for currency changes and redraws its ticket count.
 * UnlockCardAnim takes a card from the locked look to the open one.
 */
#include "game/competitions/discover/DiscoverCells.h"

#include "game/competitions/discover/DiscoverUtils.h"
#include "game/core/AssetUtility.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/pool/UIEffectLoader.h"
#include "game/ui/widgets/UIGray.h"

#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace brindle {

namespace {

template <class T> void AddBaseFields(FieldList<T>& f) {
    f.Add("customeBtn", &T::customeBtn).Add("rootTransform", &T::rootTransform).Add("lockedTransform", &T::lockedTransform)
        .Add("textLocked", &T::textLocked).Add("lockAnim", &T::lockAnim).Add("discoverName", &T::discoverName)
        .Add("vfxLoader", &T::vfxLoader).Add("ticketIcon", &T::ticketIcon).Add("ticketNum", &T::ticketNum)
        .Add("tokenCoinTrans", &T::tokenCoinTrans).Add("tokenCoinIcon", &T::tokenCoinIcon).Add("coverImg", &T::coverImg);
}

void SetText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.TryGet()) l->SetText(std::move(text));
}

void SetKeyText(const Ref<Label>& label, int key) { SetText(label, LocalizationUtils::GetString(key, "")); }

// The mode icons stand in the hub's own atlas.
void ShowIcon(const Ref<Image>& image, const char* name) {
    Image* icon = image.TryGet();
    if (!icon) return;
    const bool show = name != nullptr;
    icon->GetNode().SetActive(show);
    // A null name hides the icon; a name without a sprite in the atlas shows the icon with the
    // picture it already had.
    if (show && Sprites::Exists(fmt::format("Discover/{}", name))) icon->SetSprite(Sprites::Find(fmt::format("Discover/{}", name)));
}

constexpr std::string_view kIdle = "idle";
constexpr std::string_view kOpen = "open";

} // namespace

BRINDLE_REGISTER_COMPONENT(DiscoverCellBanner, "DiscoverCellBanner", [](FieldList<DiscoverCellBanner>& f) { AddBaseFields(f); });
BRINDLE_REGISTER_COMPONENT(DiscoverCellBannerCoop, "DiscoverCellBannerCoop", [](FieldList<DiscoverCellBannerCoop>& f) {
    AddBaseFields(f);
    f.Add("iconImage", &DiscoverCellBannerCoop::iconImage).Add("textDescription", &DiscoverCellBannerCoop::textDescription)
        .Add("textFloor", &DiscoverCellBannerCoop::textFloor);
});
BRINDLE_REGISTER_COMPONENT(DiscoverCellItem, "DiscoverCellItem", [](FieldList<DiscoverCellItem>& f) {
    AddBaseFields(f);
    f.Add("txtTips", &DiscoverCellItem::txtTips).Add("rewardRoot", &DiscoverCellItem::rewardRoot)
        .Add("rewardItem", &DiscoverCellItem::rewardItem).Add("iconImage", &DiscoverCellItem::iconImage)
        .Add("textFloor", &DiscoverCellItem::textFloor);
});

// ---- The base card ----------------------------------------------------------------------------

bool DiscoverCellIBase::isUnlock() const { return activityInfo && DiscoverUtils::IsActivityUnlcok(activityInfo.get()); }

void DiscoverCellIBase::OnCreate() {
    EventManager::Instance().AddEventListener(Constant::Event::UserCurrencyChange,
                                              EventDelegate::Bind(*this, &DiscoverCellIBase::OnCurrencyChange));
}

void DiscoverCellIBase::OnDestroy() {
    // The delegate is built again from the same object and method to match the one added in
    // OnCreate; a listener left behind could be called on a destroyed card.
    EventManager::Instance().RemoveEventListener(Constant::Event::UserCurrencyChange,
                                                 EventDelegate::Bind(*this, &DiscoverCellIBase::OnCurrencyChange));
}

void DiscoverCellIBase::OnCurrencyChange(const EventArgs&) { UpdateTicket(); }

void DiscoverCellIBase::OnPointerClick(PointerEventData&) {
    // With a button set the tap arrives through the handler SetData adds to it, so the card's own
    // click is used only where there is no button.
    if (!customeBtn.TryGet()) OnItemClick();
}

void DiscoverCellIBase::SetData(std::shared_ptr<const DRActivityInfo> row) {
    activityInfo = std::move(row);
    if (!activityInfo) return;
    GetNode().SetName(fmt::format("DiscoverCell_{}", activityInfo->Id()));
    UpdateCover(*activityInfo);
    if (Button* button = customeBtn.TryGet()) {
        // SetData may run more than once on a card, and without the clear each run would add
        // another OnItemClick.
        button->onClick.Clear();
        button->onClick.Add(*this, [this] { OnItemClick(); });
    }
    SetText(discoverName, DiscoverUtils::ActivityName(*activityInfo));
    UpdateTicket();
    const int token = DiscoverUtils::NpcGiftCurrency();
    if (Node* badge = tokenCoinTrans.TryGet()) badge->SetActive(token > 0);
    if (Image* icon = tokenCoinIcon.TryGet(); icon && token > 0) {
        // A token of 0 or less hides the badge; token 7 looks for General/token_7 and keeps the
        // present icon if there is no such sprite.
        const std::string name = fmt::format("General/token_{}", token);
        if (Sprites::Exists(name)) icon->SetSprite(Sprites::Find(name));
    }
}

void DiscoverCellIBase::SetCoverGray(bool gray) {
    if (Image* cover = coverImg.TryGet()) {
        UIGray* grey = cover->GetNode().GetComponent<UIGray>();
        if (!grey) grey = &cover->GetNode().AddComponent<UIGray>();
        grey->SetIsGray(gray);
    }
}

void DiscoverCellIBase::UpdateCover(const DRActivityInfo& row) {
    if (Image* cover = coverImg.TryGet()) {
        // The remote banner wins over the local one; with both empty the cover stays as it is.
        if (!DRExcelExtend::IsTableEmpty(row.BannerRemote())) AsyncImage::Instance().SetAsyncImage(*cover, row.BannerRemote(), true);
        else if (!DRExcelExtend::IsTableEmpty(row.BannerLocal())) {
            if (SpritePtr sprite = AssetUtility::LoadSpriteSync("UIArt/" + row.BannerLocal(), Vec2(0.5f))) cover->SetSprite(sprite);
        }
    }
    // The row's number fills the {0} of the text: with the fallback wording, 12 reads Unlock after
    // Episode 12, the episode in colour.
    SetText(textLocked, Format(LocalizationUtils::GetString(kLockedTextKey, kLockedText), row.UnlockByChange()));
    const bool open = DiscoverUtils::IsActivityUnlcok(&row);
    SetCoverGray(!open);
    if (Node* root = rootTransform.TryGet()) root->SetActive(open);
    if (Node* locked = lockedTransform.TryGet()) locked->SetActive(!open);
    if (RigRenderer* lock = lockAnim.TryGet(); lock && !open) lock->Play(kIdle, true);
}

void DiscoverCellIBase::UpdateTicket() {
    const int ticket = activityInfo ? DiscoverUtils::TicketOf(activityInfo->Id()) : 0;
    Image* icon = ticketIcon.TryGet();
    // The icon's parent is switched, not the icon itself; a mode without a ticket hides it and
    // stops before touching the count.
    Node* holder = icon ? icon->GetNode().Parent() : nullptr;
    if (holder) holder->SetActive(ticket > 0);
    if (ticket <= 0) return;
    if (icon) ItemIcons::Show(*icon, ticket);
    const UserProxy* user = ProxyManager::userProxy();
    SetText(ticketNum, std::to_string(user ? user->ItemCount(ticket) : 0));
}

void DiscoverCellIBase::OnItemClick() {
    if (!activityInfo || !isUnlock()) return;
    Goto(*activityInfo);
}

void DiscoverCellIBase::Goto(const DRActivityInfo& row) {
    RouterManger::Instance().Goto(RouterManger::GetActPuzzle(row.Deeplink(), MatchSource::Home));
}

void DiscoverCellIBase::HideCardDetail() {
    // Call this after SetData, which sets the badge and the ticket's holder by its own rules and
    // could show them again.
    if (Node* badge = tokenCoinTrans.TryGet()) badge->SetActive(false);
    if (Image* icon = ticketIcon.TryGet())
        if (Node* holder = icon->GetNode().Parent()) holder->SetActive(false);
    if (Button* button = customeBtn.TryGet()) button->GetNode().SetActive(false);
}

int DiscoverCellIBase::GetWeakGuideMask() const { return static_cast<int>(WeakGuideMask::None); }

// Runs for about three seconds, two waits of 1.5, with the tutorial form's mask set from start to
// end. The open part is shown and the locked part hidden only after the grey has left the cover.
Routine DiscoverCellIBase::UnlockCardAnim() {
    TutorialForm* mask = TutorialManager::Instance().tutorialForm();
    if (mask) mask->SetMaskByCode(true);
    if (RigRenderer* lock = lockAnim.TryGet()) lock->Play(kOpen, false);
    co_await Wait(kUnlockStepSeconds);
    if (UIEffectLoader* vfx = vfxLoader.TryGet()) vfx->Reload();
    co_await Wait(kUnlockStepSeconds);
    SetCoverGray(false);
    co_await NextFrame();
    if (Node* root = rootTransform.TryGet()) root->SetActive(true);
    if (Node* locked = lockedTransform.TryGet()) locked->SetActive(false);
    // The form is looked up again, since the one found at the start may have gone during the
    // waits.
    if (TutorialForm* form = TutorialManager::Instance().tutorialForm()) form->SetMaskByCode(false);
    // Marked only at the end, so a show cut short stays unmarked; the red dots are told afterwards
    // and can take the new mark into account.
    if (activityInfo)
        if (UserProxy* user = ProxyManager::userProxy()) user->SetUnlockAnimationMask(activityInfo->Id(), true);
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh, {});
}

// ---- The three layouts ------------------------------------------------------------------------

void DiscoverCellBanner::Goto(const DRActivityInfo& row) { RouterManger::Instance().Goto(row.Deeplink()); }

void DiscoverCellBannerCoop::SetData(std::shared_ptr<const DRActivityInfo> row) {
    // The base must run first: it sets activityInfo, which the route below is read from.
    DiscoverCellIBase::SetData(row);
    if (!activityInfo) return;
    const std::string& route = activityInfo->Deeplink();
    struct Look {
        std::string_view route;
        int floor;
        int description;
        const char* icon;
    };
    static constexpr Look kLooks[] = {
        {RouterManger::ACT_PVP, 111, 105, "icon_battle"},
        {RouterManger::ACT_COOP, 111, 76, "icon_coop"},
        {RouterManger::ACT_SHOPAHOLIC, 6, 509, nullptr},
        {RouterManger::ACT_ENDLESS, 6, 909, nullptr},
    };
    // The co-op route, for example, gives floor text 111, description text 76 and icon_coop.
    // Entries with a null icon hide the image, and a route not listed leaves the texts and icon as
    // they were.
    for (const Look& look : kLooks) {
        if (route != look.route) continue;
        SetKeyText(textFloor, look.floor);
        SetKeyText(textDescription, look.description);
        ShowIcon(iconImage, look.icon);
        return;
    }
}

void DiscoverCellItem::SetData(std::shared_ptr<const DRActivityInfo> row) {
    DiscoverCellIBase::SetData(row);
    if (!activityInfo) return;
    if (activityInfo->Deeplink() == RouterManger::ACT_ENDLESS) {
        SetKeyText(textFloor, 6);
        ShowIcon(iconImage, nullptr);
    } else {
        SetKeyText(textFloor, 325);
        ShowIcon(iconImage, "icon_coop");
    }
    // Emptied so that no text from the template is left standing on the card.
    SetText(txtTips, {});
}

} // namespace brindle
