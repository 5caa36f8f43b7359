/*
 * Draws the bank's dialogs from the live activity and turns a completed purchase into a broken
 * bank with owed rewards. OnRefreshUI is the centre: it reads the current gear, fills one product
 * cell per product, and sets the pig, the count, the bar and the countdown to match fullness. A
 * cell's tap goes back through its callback to OnPurchase, which starts the purchase and on
 * success calls BreakAndClaim. Dialog callbacks hold a Ref to the dialog and test it, because they
 * can run after the dialog is gone.
 */
#include "game/store/piggy/PiggyBankDialog.h"

#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/Grants.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/OfferFormParts.h"
#include "game/store/packs/PackDialogParts.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/GuiParams.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/widgets/UIGray.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/rig/RigRenderer.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(PiggyPack, "PiggyPack", [](FieldList<PiggyPack>& f) {
    f.Add("m_Price", &PiggyPack::m_Price).Add("m_Gems", &PiggyPack::m_Gems).Add("m_TagDesc", &PiggyPack::m_TagDesc)
        .Add("m_PriceBtn", &PiggyPack::m_PriceBtn).Add("m_Gray", &PiggyPack::m_Gray).Add("m_OtherPrice", &PiggyPack::m_OtherPrice)
        .Add("m_Price2", &PiggyPack::m_Price2).Add("m_OrignalPrice", &PiggyPack::m_OrignalPrice).Add("m_IconImage", &PiggyPack::m_IconImage);
});
BRINDLE_REGISTER_COMPONENT(PiggyBankDialog, "PiggyBankDialog", [](FieldList<PiggyBankDialog>&) {});
BRINDLE_REGISTER_COMPONENT(PiggyBankExplain, "PiggyBankExplain", [](FieldList<PiggyBankExplain>&) {});

namespace {

constexpr const char* kNotFullSkin = "Pig_j";
// The order matters to Show: the first entry is set as the base skin and the second is added to
// it.
constexpr const char* kFullParts[] = {"Pig_h", "Full/FullDiamonds"};
constexpr int kGems = 2;

// Null while there is no activity manager, so users of the result test it first.
PiggyBankActivity* Bank() { return ActivityManager::HasInstance() ? ActivityManager::PiggyBank() : nullptr; }

void Open(UIFormType form, GuiParamsRef bag) {
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), form, GuiParams::AsUserData(std::move(bag)), true, false);
}

// A row's Tag names a dictionary text when it is a number.
std::string TagText(const std::string& tag) {
    // A tag of "12" gives dictionary text 12, while "12a" or "SALE" is shown as written because
    // the parse does not consume the whole string. An empty tag and "-1" both give an empty text,
    // which hides the cell's badge.
    int key = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), key);
    if (tag.empty() || tag == "-1") return {};
    if (error != std::errc() || end != tag.data() + tag.size()) return tag;
    return LocalizationUtils::GetString(key, "");
}

} // namespace

// ---- The pig -------------------------------------------------------------------------------

namespace PiggyFigure {

// The skin is chosen first, then the setup pose is applied, and only then does the animation
// start. "Arise" plays once and the looping "Idle" is queued behind it. Without a renderer or a
// loaded rig nothing happens.
void Show(RigRenderer* rig, bool full) {
    if (!rig || !rig->GetRig()) return;
    Rig& pig = *rig->GetRig();
    if (full) {
        // The full look: the gold coat with the gems merged in.
        pig.SetSkin(kFullParts[0]);
        pig.AddSkin(kFullParts[1]);
    } else {
        pig.SetSkin(kNotFullSkin);
    }
    pig.SetToSetupPose();
    rig->Play("Arise", false);
    rig->Queue("Idle", true);
}

Color CountColor(bool full) {
    return full ? Color(0.6117647f, 0.3647059f, 0.2784314f, 1.f) : Color(0.32156864f, 0.4117647f, 0.47843137f, 1.f);
}

void BreakAndClaim(const std::shared_ptr<const DRItemIAP>& iap) {
    // A null product leaves before the bank is touched, so the bank is not emptied without a
    // reward to owe.
    if (!iap) return;
    // Broken and owed in one commit: the owe's commit takes the bank's waiting saves along, so a
    // kill from here on pays the gems once and never refills the bank.
    if (PiggyBankActivity* bank = Bank()) bank->OnNotifyPurchase(iap->ProductId());
    const GrantId grant = Grants::Owe(GrantRecord{StoreUtils::GetItems(iap->Rewards()), true, "piggy_bank",
                                                  static_cast<int>(iap->PrizeValue() * 100.f), fmt::format("piggy:{}", iap->Id())});
    // The rewards are already owed here, so the claim dialog gets the id of that owe along with
    // the product, and not a list of items to grant.
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("IAP", iap);
    bag->AddValue("Grant", grant);
    Open(UIFormType::ClaimPiggyBankDialog, bag);
}

} // namespace PiggyFigure

// ---- A product cell ------------------------------------------------------------------------

void PiggyPack::RefreshUI(std::shared_ptr<const DRItemIAP> iap, BuyCallback iapCallback, int index) {
    // Product and callback are stored before anything is drawn, because the click handler below
    // reads the members at tap time and not the values of one particular refresh.
    m_ItemIAP = std::move(iap);
    m_IapCallback = std::move(iapCallback);
    const PiggyBankActivity* bank = Bank();
    const bool full = bank && bank->Full();
    // A gear place without a product row is not offered.
    GetNode().SetActive(m_ItemIAP != nullptr);
    if (!m_ItemIAP) return;
    m_ItemDatas = StoreUtils::GetItems(m_ItemIAP->Rewards());
    const std::string price = DRExcelExtend::GetPrize(*m_ItemIAP);
    if (Label* label = m_Price.TryGet()) label->SetText(price);
    if (Label* label = m_Price2.TryGet()) label->SetText(price);
    if (Label* label = m_OrignalPrice.TryGet()) label->SetText(PackDialogParts::OriginalPrice(*m_ItemIAP));
    // The first cell shows the gem item's own icon. Later cells use the bundle picture, and if
    // that sprite does not exist the image keeps what it had.
    if (Image* icon = m_IconImage.TryGet()) {
        if (index == 0) ItemIcons::Show(*icon, kGems);
        else if (Sprites::Exists("PiggyBank/piggybank_gems")) icon->SetSprite(Sprites::Find("PiggyBank/piggybank_gems"));
    }
    // Both price labels are filled above, but only the variant under m_OtherPrice is shown and the
    // plain m_Price label is hidden.
    if (Node* other = m_OtherPrice.TryGet()) other->SetActive(true);
    if (Label* label = m_Price.TryGet()) label->GetNode().SetActive(false);
    // Shows the amount of the first reward only; a product without rewards gets an empty label.
    if (Label* label = m_Gems.TryGet()) label->SetText(m_ItemDatas.empty() ? std::string() : std::to_string(m_ItemDatas.front().num));
    if (Label* label = m_TagDesc.TryGet()) {
        const std::string tag = TagText(m_ItemIAP->Tag());
        label->SetText(tag);
        // The label's parent is switched along with the text, so an empty tag leaves no bare badge
        // behind.
        if (Node* parent = label->GetNode().Parent()) parent->SetActive(!tag.empty());
    }
    if (UIGray* gray = m_Gray.TryGet()) gray->SetIsGray(!full);
    if (Button* button = m_PriceBtn.TryGet()) {
        button->SetInteractable(full);
        // Cells are refreshed repeatedly, so the previous listener is removed before a new one is
        // added; otherwise one tap would start several purchases. The value -1 means no listener
        // has been added yet.
        if (m_clickListener >= 0) button->onClick.Remove(m_clickListener);
        m_clickListener = button->onClick.Add(*this, [this] {
            const PiggyBankActivity* now = Bank();
            // Fullness is asked again at the tap, since the bank may have been emptied after the
            // cell was drawn.
            if (now && now->Full() && m_IapCallback) m_IapCallback(m_ItemIAP);
        });
    }
}

// ---- The bank dialog -----------------------------------------------------------------------

PiggyBankDialog::PiggyBankDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
    HandleClick("TipsBtn", [](Node*) { Open(UIFormType::PiggyBankExplain, GuiParams::Create()); });
}

void PiggyBankDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // The "PiggyPack" node is the cell the list works from and "PiggyLayout" is where the cells
    // go. This has to happen before OnRefreshUI sets the count.
    piggyPacks.Init(GetRef<PiggyPack>("PiggyPack"), GetRef("PiggyLayout"));
}

void PiggyBankDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // LostIt sends this event, after which the dialog redraws with the emptied bank at its first
    // gear.
    AddEventListener(Constant::Event::PiggyBankTimeout, &PiggyBankDialog::OnRefreshUI, "piggy");
    OnRefreshUI();
}

void PiggyBankDialog::OnRefreshUI(const std::vector<std::any>&) {
    // Runs on opening and again on the timeout event, so the old timer is stopped first. That
    // leaves at most one running, and none when the bank is no longer full.
    m_timer.Cancel();
    const PiggyBankActivity* bank = Bank();
    const PiggyBankActivity::PiggyGear* gear = bank ? bank->CurrentGear() : nullptr;
    // No gear means the bank is not running or has no valid ladder, so there is nothing to sell
    // and the dialog closes itself.
    if (!gear) {
        Close(true);
        return;
    }
    piggyPacks.SetCount(static_cast<int>(gear->iaps.size()));
    Ref<PiggyBankDialog> self(*this);
    for (int i = 0; i < static_cast<int>(gear->iaps.size()); ++i)
        if (PiggyPack* cell = piggyPacks.GetSlot(i)) {
            cell->GetNode().SetName(fmt::format("Pack_{}", i));
            cell->RefreshUI(gear->iaps[static_cast<std::size_t>(i)], [self](std::shared_ptr<const DRItemIAP> iap) {
                if (PiggyBankDialog* dialog = self.TryGet()) dialog->OnPurchase(std::move(iap));
            }, i);
        }
    const bool full = bank->Full();
    OfferForm::Show(*this, "Timers", full);
    OfferForm::Show(*this, "Hint", !full);
    if (full) {
        m_timer = Timer::Repeat(*this, 1.f, [self] {
            if (PiggyBankDialog* dialog = self.TryGet()) dialog->RefreshTime();
        });
        // Called once directly because the repeating timer is there for the later updates; the
        // countdown text is then right from the start.
        RefreshTime();
    }
    const int content = PiggyBankActivity::Content();
    OfferForm::SetText(*this, "PiggyTarget", std::to_string(gear->fullValue));
    OfferForm::SetText(*this, "Piggy", std::to_string(content));
    OfferForm::SetSprite(*this, "PiggyBubble", full ? "PiggyBank/full-di" : "PiggyBank/unfull-di");
    OfferForm::SetColor(*this, "Piggy", PiggyFigure::CountColor(full));
    PiggyFigure::Show(GetRef<RigRenderer>("Rig"), full);
    // Content 150 of 300 gives 0.5. The test for a positive full value avoids dividing by zero,
    // and the clamp keeps the bar between empty and full.
    const float fill = gear->fullValue > 0 ? std::clamp(static_cast<float>(content) / static_cast<float>(gear->fullValue), 0.f, 1.f) : 0.f;
    OfferForm::SetFill(*this, "Prograss", fill);
    OfferForm::SetText(*this, "ProcessText", fmt::format("{}/{}", content, gear->fullValue));
}

void PiggyBankDialog::RefreshTime() {
    const PiggyBankActivity* bank = Bank();
    if (!bank) return;
    OfferForm::SetText(*this, "SubTitle", TimeUtils::TimeFormat(bank->RemainTime(), TimeFormatType::DD_HH, "{0}d {1}h", false, true));
}

void PiggyBankDialog::OnPurchase(std::shared_ptr<const DRItemIAP> iap) {
    const PiggyBankActivity* bank = Bank();
    // The loaded row's id is preferred; the constant stands in when the bank or its row is not
    // available.
    const int row = bank && bank->ActivityInfo ? bank->ActivityInfo->Id() : PiggyBankActivity::kActivityRow;
    Ref<PiggyBankDialog> self(*this);
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [self, iap](const std::string&) {
            // The bank is broken and the rewards owed whether or not the dialog still exists. Only
            // the closing depends on it, so a purchase that completes late still pays.
            PiggyFigure::BreakAndClaim(iap);
            if (PiggyBankDialog* dialog = self.TryGet()) dialog->Close(true);
        },
        nullptr, row, true);
}

void PiggyBankDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialog::OnClose(isShutdown, userData);
    // Stops the one-second countdown, which would otherwise keep writing to a closed form.
    m_timer.Cancel();
}

// ---- The explanation -----------------------------------------------------------------------

void PiggyBankExplain::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const PiggyBankActivity* bank = Bank();
    const PiggyBankActivity::PiggyGear* gear = bank ? bank->CurrentGear() : nullptr;
    // The text is a format string known only at run time. {0} takes the full value, or 0 without a
    // gear. The fmt library throws on a placeholder without an argument, so translations may use
    // {0} and no higher number.
    const std::string text = LocalizationUtils::GetString(295, "Every gem you earn drops into your piggy bank, up to {0}.");
    OfferForm::SetText(*this, "Desc", fmt::format(fmt::runtime(text), gear ? gear->fullValue : 0));
}

// A tap on the mask closes the explanation, just as a close button would.
void PiggyBankExplain::OnClickMask(Node&) { Close(true); }

} // namespace brindle
