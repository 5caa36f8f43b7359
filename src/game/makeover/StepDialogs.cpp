/*
 * Runs four small makeover forms, each filling its named nodes when it opens and reporting back
 * through a callback after it closes. The two purchase forms share a pattern: opening works out
 * the price, a tap takes a busy flag, the player's data is changed at once, and a fly animation
 * then closes the form and runs the callback. Animation and delay callbacks hold a Ref to the
 * dialog instead of a bare pointer, because the form can be gone before they fire. Balances come
 * from the user proxy, which may be absent, so every use of it is checked for null.
 */
#include "game/makeover/StepDialogs.h"

#include "game/competitions/SkillManager.h"
#include "game/core/CoroutineHelper.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/tables/ItemData.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UIHomeForm.h"
#include "game/makeover/rig/SkinHelper.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/StoreUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/ui/EffectManager.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/input/Input.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/core/Format.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"

namespace brindle {

// The field lambdas are empty: these dialogs bind no serialized fields and look their nodes up by
// name through GetRef, so renaming a node in a form's layout silently drops that piece of
// behaviour.
BRINDLE_REGISTER_COMPONENT(TaskFeedbackDialog, "TaskFeedbackDialog", [](FieldList<TaskFeedbackDialog>&) {});
BRINDLE_REGISTER_COMPONENT(BuySkinDialog, "BuySkinDialog", [](FieldList<BuySkinDialog>&) {});
BRINDLE_REGISTER_COMPONENT(ExchangeOutfitDialog, "ExchangeOutfitDialog", [](FieldList<ExchangeOutfitDialog>&) {});
BRINDLE_REGISTER_COMPONENT(PartFinishDialog, "PartFinishDialog", [](FieldList<PartFinishDialog>&) {});

namespace {
constexpr int kCounterPool = 12004;
constexpr const char* kNotEnoughKey = "159";
constexpr const char* kExchangeKey = "913";
constexpr float kFlyIconSize = 60.f;
// Gap between the "not enough" toast and the gem offer in the exchange dialog, so the two don't
// appear at the same moment.
constexpr float kShortageDelay = 0.3f;

UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
UIComponent& UI() { return GameFramework::Instance().UI(); }
// Returns null both for an unknown skin and for a skin whose sprite doesn't exist. Callers then
// leave the image showing what it already had.
SpritePtr SkinIcon(int skinId) {
    const auto row = SkinHelper::GetSkinInfoById(skinId);
    const std::string name = row ? "ChapterSkinIcon/" + row->SpriteName() : std::string();
    return row && Sprites::Exists(name) ? Sprites::Find(name) : nullptr;
}
} // namespace

// ---- Feedback bubble -----------------------------------------------------------------------------------

void TaskFeedbackDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null instead of throwing when the form was opened with
    // other data, and an empty record takes its place.
    const auto* data = std::any_cast<std::shared_ptr<TaskFeedbackData>>(&userData);
    m_Data = data ? *data : std::make_shared<TaskFeedbackData>();
    m_openFrame = Clock::Instance().FrameCount();
    if (Label* content = GetRef<Label>("Content")) content->SetText(m_Data->text);
    if (Node* view = GetRef("View")) {
        // The start height is set on every opening, since the tween leaves the view at 24. The
        // view rises from -100 to 24 in 0.2 seconds and keeps its x.
        view->SetAnchoredPosition(Vec2(view->AnchoredPosition().x, -100.f));
        Tween::MoveAnchored(Ref<Node>(*view), Vec2(view->AnchoredPosition().x, 24.f), 0.2f).SetOwner(*this);
    }
}

void TaskFeedbackDialog::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    GuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    // The tap that opened the bubble is not the one that closes it.
    if (!Input::Instance().PointerDown() || Clock::Instance().FrameCount() == m_openFrame) return;
    // A local copy keeps the data alive through the close, so the code below doesn't depend on the
    // form's own member.
    auto data = m_Data;
    UIComponentExtend::CloseUIForm(UI(), *this);
    if (data && data->closeBlock) {
        // The block is moved out and cleared before it is called, so it runs once even if the call
        // leads back here or the data is held elsewhere.
        auto block = std::move(data->closeBlock);
        data->closeBlock = nullptr;
        block();
    }
}

// ---- Buying a piece -------------------------------------------------------------------------------------

BuySkinDialog::BuySkinDialog() {
    HandleClick("DiamondBtn", [this](Node*) { OnClick_DiamondBtn(); });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

void BuySkinDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // State from an earlier opening is cleared here, so the same form object can be opened again
    // for another piece.
    m_buying = false;
    buySkinCB = nullptr;
    m_skinId = m_Params ? m_Params->GetIntParams("SkinId") : 0;
    if (m_Params)
        if (auto cb = m_Params->GetDelegage("BuyCB")) buySkinCB = [cb] { cb({}); };
    const auto row = SkinHelper::GetSkinInfoById(m_skinId);
    if (Image* image = GetRef<Image>("SkinImg"))
        if (SpritePtr icon = SkinIcon(m_skinId)) image->SetSprite(std::move(icon));
    costItems = row ? StoreUtils::GetItems(row->Cost()) : std::vector<ItemData>{};
    int shown = 0;
    for (auto& item : costItems) {
        // The adjusted gem amount is written back into costItems, so the label, the affordability
        // check and the spend all use the same number.
        if (item.id == ExchangeOutfitDialog::kGems) item.num = SkillManager::Instance().GetCostDiamond(item.num, SceneType::CHANGE);
        shown = item.num;
    }
    if (Label* price = GetRef<Label>("DiamondNum")) price->SetText(std::to_string(shown));
    if (Image* icon = GetRef<Image>("DiamondIcon"); icon && !costItems.empty()) ItemIcons::Show(*icon, costItems.front().id);
}

void BuySkinDialog::OnClick_DiamondBtn() {
    // One purchase per opening: taps during the fly change nothing.
    if (m_buying) return;
    UserProxy* user = User();
    // A missing user proxy takes the same path as a short balance. m_buying is still false here,
    // so the player can tap again after getting more gems.
    if (!user || !user->HasEnoughItems4Cost(costItems)) {
        UIManager::Toast(LocalizationUtils::GetString(kNotEnoughKey, ""));
        UIManager::LackOfGems(true, 0.8f);
        return;
    }
    m_buying = true;
    // The piece is the player's in the commit of the spend; the fly only shows it.
    user->CostItems(costItems, "", 0);
    user->AddBuyExSkin(m_skinId);
    UIHomeForm* home = UIHomeForm::Current();
    Ref<BuySkinDialog> self(*this);
    EffectManager::Instance().ShowConsumeFly(ExchangeOutfitDialog::kOutfitCoin, home ? static_cast<CurrencyGroup*>(home->m_TopBar()) : nullptr,
                                             GetRef("DiamondIcon"), [self] {
        BuySkinDialog* dialog = self.TryGet();
        if (!dialog) return;
        // The callback is taken out before Close and called after it, so it runs with this form
        // already closed and may open another. If the dialog is gone when the fly ends, the
        // callback is skipped but the purchase stands.
        auto cb = std::move(dialog->buySkinCB);
        dialog->Close();
        if (cb) cb();
    }, kFlyIconSize);
}

// ---- Outfit coins for gems ----------------------------------------------------------------------------

ExchangeOutfitDialog::ExchangeOutfitDialog() {
    HandleClick("ConfirmBtn", [this](Node*) { OnClick_ConfirmBtn(); });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

void ExchangeOutfitDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    isExchanging = false;
    // Left empty when the form is opened without "ItemData"; the confirm button then only closes
    // the form.
    itemData.reset();
    buySkinCB = nullptr;
    if (m_Params && m_Params->HasKey("ItemData")) {
        itemData = m_Params->GetAnyParams<ItemData>("ItemData");
        skinId = m_Params->GetIntParams("SkinId");
        if (auto cb = m_Params->GetDelegage("BuyCB")) buySkinCB = [cb] { cb({}); };
        const UserProxy* user = User();
        // With a price of 50 and 37 coins owned, 13 are missing: the text says 13 and GemsFor(13)
        // shows 6 gems. Without a user proxy the whole price counts as missing.
        const int missing = itemData->num - (user ? user->ItemCount(kOutfitCoin) : 0);
        if (Label* desc = GetRef<Label>("Desc")) {
            // The coin the text names inline is the outfit coin the player lacks.
            desc->SetSpriteLookup([](const InlineSpriteRef&) { return RewardSprites::Find(ItemData::GetSprite(kOutfitCoin)); });
            desc->SetText(Format(LocalizationUtils::GetString(kExchangeKey, "Buy the missing {0}<sprite=20> and get this item?"),
                                 std::to_string(missing)));
        }
        if (Label* price = GetRef<Label>("DiamondTxt")) price->SetText(std::to_string(GemsFor(missing)));
        if (Image* icon = GetRef<Image>("SkinIcon"))
            if (SpritePtr sprite = SkinIcon(skinId)) icon->SetSprite(std::move(sprite));
    }
    if (PoolManager* pools = PoolManager::Instance())
        if (CasualCurrencyGroup* bar = pools->Spawn<CasualCurrencyGroup>(kCounterPool)) {
            // The bar is borrowed from the pool on each opening, and this Ref is what OnClose uses
            // to give it back. The confirm step also takes the gem icon's position from it.
            m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
            Node* under = GetRef("CoinBar");
            bar->InitialCurrency(under ? under : &GetNode(), std::vector<int>{kGems}, true);
            bar->GetNode().SetName("CasualCurrency");
        }
}

void ExchangeOutfitDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialog::OnClose(isShutdown, userData);
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    // Dropping the Ref keeps a later close from returning the same bar twice.
    m_CasualCurrency = Ref<CasualCurrencyGroup>();
}

void ExchangeOutfitDialog::OnClick_ConfirmBtn() {
    if (isExchanging) return;
    if (!itemData || itemData->id != kOutfitCoin) {
        Close();
        return;
    }
    UserProxy* user = User();
    if (!user) return;
    // Worked out again from the current balance, which may have changed since the form opened. If
    // the player now has enough coins, missing is zero or negative and both the gems and the coins
    // granted come to 0.
    const int missing = itemData->num - user->ItemCount(kOutfitCoin);
    const int gems = GemsFor(missing);
    // Raised before the balance check so that further taps are ignored during the shortage delay
    // as well as during the fly.
    isExchanging = true;
    Ref<ExchangeOutfitDialog> self(*this);
    if (user->DiamondCount() < gems) {
        UIManager::Toast(LocalizationUtils::GetString(kNotEnoughKey, ""));
        CoroutineHelper::Instance().DoActionDelay(kShortageDelay, [self] {
            // The gem offer appears even if the dialog was closed during the delay; only the
            // cleanup below needs it alive.
            UIManager::LackOfGems(true, 0.f);
            if (ExchangeOutfitDialog* dialog = self.TryGet()) {
                dialog->isExchanging = false;
                dialog->Close();
            }
        });
        return;
    }
    // The gems are spent and the missing coins owed in one commit; the fly settles the owe.
    user->CostItem(kGems, gems, false, "", 0);
    const GrantId grant = Grants::Owe({ItemData(kOutfitCoin, std::max(0, missing))}, "outfit_exchange");
    CasualCurrencyGroup* bar = m_CasualCurrency.TryGet();
    Node* from = bar ? bar->GetItemTransform(kGems) : nullptr;
    EffectManager::Instance().ShowItemConsume(kGems, from, GetRef("DiamondIcon"), [self, grant] {
        // Settled before the dialog is looked up, so the owed coins are paid out even when the
        // form closed during the fly. It also comes before the callback, which can then count on
        // the coins having arrived.
        Grants::Settle(grant);
        ExchangeOutfitDialog* dialog = self.TryGet();
        if (!dialog) return;
        dialog->isExchanging = false;
        auto cb = std::move(dialog->buySkinCB);
        dialog->Close();
        if (cb) cb();
    });
}

// ---- Gift box -------------------------------------------------------------------------------------------

PartFinishDialog::PartFinishDialog() {
    HandleClick("GetBtn", [this](Node*) {
        // Taps on the button do nothing until ShowTap lowers this flag.
        if (m_ClickDisable) return;
        Close();
    });
}

void PartFinishDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    if (Node* tap = GetRef("Tap2Get")) tap->SetActive(false);
    Node* box = GetRef("GiftBox");
    Node* end = GetRef("GiftBoxFinialPos");
    if (box && end) {
        box->SetLocalScale(Vec3(0.3f, 0.3f, 1.f));
        auto seq = Tween::Sequence();
        seq.Append(Tween::Scale(Ref<Node>(*box), 0.56f, 0.6f));
        // Join runs the move alongside the scale, so the box grows from 0.3 to 0.56 and reaches
        // its final place in the same 0.6 seconds.
        seq.Join(Tween::MoveAnchored(Ref<Node>(*box), end->AnchoredPosition(), 0.6f).SetEase(Ease::OutQuad));
        seq.SetOwner(*this);
    }
    StartRoutine(ShowTap());
}

Routine PartFinishDialog::ShowTap() {
    // The first 0.6 matches the length of the box tween in OnOpen and should change with it; the
    // hint appears 1.43 seconds after opening.
    co_await Wait(0.6f + 0.83f);
    if (Node* tap = GetRef("Tap2Get")) {
        tap->SetActive(true);
        Tween::Fade(Ref<Node>(*tap), 1.f, 0.3f).SetOwner(*this);
    }
    // Outside the node check, so the button starts working even in a layout without the hint. It
    // takes taps as soon as the fade begins, not when it ends.
    m_ClickDisable = false;
}

} // namespace brindle
