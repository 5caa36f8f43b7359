/*
 * Fills the large reward cell and plays what happens on it afterwards. SetData stores the item,
 * resets what an earlier item left, then sets icon, count and card background; for an owned outfit
 * it also starts DuplicateTurn, which swaps the cell to the outfit's worth. ShowCardFx works from
 * the item SetData stored, so it has to come after it. SetCard builds on SetData and adds the card
 * face.
 */
#include "game/liveops/rewards/RewardItemOne.h"

#include "game/liveops/rewards/RewardSprites.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/StoreUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

namespace brindle {

namespace {

constexpr EnumName kNumStyles[] = {{"None", -1}, {"NormalStyle", 0}, {"BannerStyle", 1}, {"MultStyle", 2}};
constexpr float kWorthIconSize = 116.f;

bool IsCardPlaceholder(int id) { return id >= 404 && id <= 406; }

void SetText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.TryGet()) l->SetText(std::move(text));
}

// A template because each registered type needs a field list of its own type; a field added here
// reaches both cells.
template <class T> void DescribeCell(FieldList<T>& f) {
    f.Add("num", &T::num).Add("img", &T::img).Add("lightBg", &T::lightBg).Add("vfx", &T::vfx).Add("vfxBoom", &T::vfxBoom)
        .Add("vfxEpic", &T::vfxEpic).Add("vfxClassic", &T::vfxClassic).Add("vfxNormal", &T::vfxNormal).Add("cardBg", &T::cardBg)
        .Add("numStyle", &T::m_numStyle, EnumTable(kNumStyles)).Add("onlyShow", &T::onlyShow).Add("bgAndIcon", &T::bgAndIcon)
        .Add("useIcon2", &T::useIcon2);
}

} // namespace

BRINDLE_REGISTER_COMPONENT(RewardItemOne, "RewardItemOne", [](FieldList<RewardItemOne>& f) { DescribeCell(f); });
BRINDLE_REGISTER_COMPONENT(RewardItemOneWithCardBg, "RewardItemOneWithCardBg", [](FieldList<RewardItemOneWithCardBg>& f) {
    DescribeCell(f);
    f.Add("card", &RewardItemOneWithCardBg::card).Add("root", &RewardItemOneWithCardBg::root);
});

// Without a user save nothing counts as owned, so the outfit is shown and credited as itself.
bool RewardItemOne::IsOwnedOutfit(const ItemData& data) {
    const UserProxy* user = ProxyManager::userProxy();
    return data.IsSkinItem() && user && user->HasHeroSkin(data.id, true, true);
}

// An owned outfit whose skin row is missing or whose worth is empty also comes back unchanged, so
// callers get an item in every case.
ItemData RewardItemOne::CreditedAs(const ItemData& data) {
    if (!IsOwnedOutfit(data)) return data;
    const auto skin = data.DRSkinInfo();
    const auto worth = skin ? StoreUtils::GetItems(skin->Worth(), false) : std::vector<ItemData>{};
    return worth.empty() ? data : worth.front();
}

void RewardItemOne::SetData(const ItemData& data) {
    m_itemData = data;
    // A cell filled again (its list laid out anew) drops the grade effects an earlier reward
    // asked for; those that start with the cell stay.
    for (const Ref<UIEffectLoader>* loader : {&vfxBoom, &vfxEpic, &vfxClassic, &vfxNormal})
        if (UIEffectLoader* fx = loader->TryGet(); fx && !fx->m_AutoStart) fx->ClearEffect();
    // Hidden first, so that a plain item following a graded one shows no card background; the
    // graded branch below turns it on again.
    if (Image* bg = cardBg.TryGet()) bg->GetNode().SetActive(false);
    if (Image* icon = img.TryGet()) icon->SetSprite(RewardSprites::IconOf(data, useIcon2));
    // NormalStyle leaves the label's text as it stands.
    switch (m_numStyle) {
    case NumStyle::MultStyle: SetText(num, data.MultStyleNum()); break;
    case NumStyle::BannerStyle: SetText(num, data.BannerStyleNum()); break;
    case NumStyle::None: SetText(num, data.StyleNum()); break;
    case NumStyle::NormalStyle: break;
    }
    const bool placeholder = IsCardPlaceholder(data.id);
    if (data.cardType != ChangeSetGrade::none) {
        if (UIEffectLoader* fx = vfx.TryGet()) fx->ClearEffect();
        if (Image* bg = cardBg.TryGet()) {
            bg->GetNode().SetActive(true);
            bg->SetSprite(RewardSprites::Find(data.GetCardSprite(onlyShow && placeholder)));
        }
    }
    // A turn still running for the last item would write that item's worth over the new icon and
    // count, so it is stopped even when no new one starts.
    StopRoutines("duplicate");
    if (!onlyShow && IsOwnedOutfit(data)) StartRoutine(DuplicateTurn(CreditedAs(data)), "duplicate");
    // The icon goes only when all three hold: with onlyShow and bgAndIcon set, id 405 shows its
    // background alone, while id 407 keeps its icon.
    if (Image* icon = img.TryGet()) icon->GetNode().SetActive(!(bgAndIcon && onlyShow && placeholder));
}

// Counted from the start, the text changes at 0.8 s, the icon starts to turn at 1.4 s, is swapped
// at 1.5 s and faces front again at 1.6 s. The worth is taken by value because the routine
// outlives the call that started it.
Routine RewardItemOne::DuplicateTurn(ItemData worth) {
    co_await Wait(kDuplicateDelay);
    SetText(num, LocalizationUtils::GetString(kDuplicateTextKey, kDuplicateText));
    co_await Wait(0.6f);
    Image* icon = img.TryGet();
    if (!icon) co_return;
    Ref<Node> iconNode(icon->GetNode());
    Tween::Rotate(iconNode, {0.f, 90.f, 0.f}, 0.1f);
    co_await Wait(0.1f);
    // At 90 degrees the icon stands edge-on, which hides the swap. The image is looked up again
    // since it may have gone during the wait.
    if (Image* still = img.TryGet()) still->SetSprite(RewardSprites::IconOf(worth));
    SetText(num, worth.StyleNum());
    Tween::Rotate(iconNode, {0.f, 0.f, 0.f}, 0.1f);
    Tween::Size(iconNode, {kWorthIconSize, kWorthIconSize}, 0.2f);
    co_await Wait(0.2f);
}

// All five effects are cleared before any is loaded, so a grade shown earlier does not stay under
// the new one. An item without one of the three grades gets the boom alone.
void RewardItemOne::ShowCardFx() {
    for (const Ref<UIEffectLoader>* loader : {&vfx, &vfxBoom, &vfxEpic, &vfxClassic, &vfxNormal})
        if (UIEffectLoader* fx = loader->TryGet()) fx->ClearEffect();
    if (UIEffectLoader* boom = vfxBoom.TryGet()) boom->Reload();
    const Ref<UIEffectLoader>* grade = m_itemData.cardType == ChangeSetGrade::epic        ? &vfxEpic
                                      : m_itemData.cardType == ChangeSetGrade::classical ? &vfxClassic
                                      : m_itemData.cardType == ChangeSetGrade::normal    ? &vfxNormal
                                                                                          : nullptr;
    if (grade)
        if (UIEffectLoader* fx = grade->TryGet()) fx->Reload();
}

void RewardItemOneWithCardBg::SetCard(const ItemData& data, bool isrnd) {
    RewardItemOne::SetData(data);
    // This has to follow SetData, which writes the count; a single card shows no number.
    if (data.num <= 1) SetText(num, {});
    if (Image* face = card.TryGet()) face->SetSprite(RewardSprites::Find(data.GetCardSprite(isrnd)));
}

} // namespace brindle
