/*
 * Drives four dialogs that draw the pass's activity row: the running one for last chance, end and
 * activate, the upcoming one for the preview. Each OnOpen fetches that row anew, closes the dialog
 * if there is none, then draws the frame, fills the texts and applies the skin. In the last
 * chance, both giving up and claiming a purchase end in GiveUp, which opens the end dialog; its
 * button lets the pass go and asks for the next preview. Purchases go through BuyPass, which tells
 * the activity before the dialog's own follow-up runs. Callbacks that can outlive a dialog hold a
 * Ref and test it first.
 */
#include "game/store/pass/GamePassOfferDialogs.h"

#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/OfferFormParts.h"
#include "game/store/StoreUtils.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/store/pass/GamePassDialog.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle {

// The field lists are empty because these dialogs find their parts by tag, through GetRef and
// OfferForm, and bind nothing as a field.
BRINDLE_REGISTER_COMPONENT(GamePassLastChanceDialog, "GamePassLastChanceDialog", [](FieldList<GamePassLastChanceDialog>&) {});
BRINDLE_REGISTER_COMPONENT(GamePassEventCloseDialog, "GamePassEventCloseDialog", [](FieldList<GamePassEventCloseDialog>&) {});
BRINDLE_REGISTER_COMPONENT(GamePassPreivewDialog, "GamePassPreivewDialog", [](FieldList<GamePassPreivewDialog>&) {});
BRINDLE_REGISTER_COMPONENT(ActivatePassDialog, "ActivatePassDialog", [](FieldList<ActivatePassDialog>&) {});

namespace {

// Item id that marks gems in a reward list; the last chance takes that entry out of the cells and
// into its own counter.
constexpr int kGems = 2;
// Form id of the two-button confirmation; OnClick_LoseItBtn supplies its texts and both button
// callbacks.
constexpr int kCommonActionDialog = 10060;

// Null without an activity manager. Callbacks ask again instead of keeping the pointer from
// OnOpen, since a purchase may end long after the dialog was drawn.
GamePassActivity* Pass() { return ActivityManager::HasInstance() ? ActivityManager::GamePass() : nullptr; }

void Open(int form, GuiParamsRef bag) {
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), form, GuiParams::AsUserData(std::move(bag)), true, false);
}

// Pictures are found by row id: PassSprite("btn_close", 7) gives "GamePass/btn_close_7", so a new
// pass row needs its own set of pictures under its id.
std::string PassSprite(const char* name, int id) { return fmt::format("GamePass/{}_{}", name, id); }
std::string BigPicture(const char* name, int id) { return fmt::format("Art/store-pass/GamePass/{}_{}", name, id); }

void LogPass(const DRActivityInfo* row, std::string_view popup) {
    if (row) GLog::acvity_pass(row->Id(), row->Name(), popup);
}

// Buys the running pass's product; on success the paid track opens and `then` runs.
void BuyPass(const std::shared_ptr<const DRItemIAP>& iap, int activityId, std::function<void()> then) {
    // A pass without a product leaves the button without effect, and `then` does not run.
    if (!iap) return;
    LumoIAPManager::Instance().BuyProductID(
        iap, IAPSourceType::dialog,
        [then = std::move(then)](const std::string& productId) {
            // The activity hears of the purchase before `then`, so a follow-up that reads the pass
            // finds it already notified. `then` runs even if the activity is gone by now.
            if (GamePassActivity* pass = Pass()) pass->OnNotifyPurchase(productId);
            if (then) then();
        },
        nullptr, activityId, true);
}

} // namespace

// ---- Shared frame --------------------------------------------------------------------------------

void GamePassOfferDialog::DrawFrame(int id) {
    // Corner art differs in size from pass to pass, so a corner takes its picture's own size, but
    // only when SetSprite returns true.
    for (const auto& [tag, name] : {std::pair{"LeftCorner", "corner_left"}, std::pair{"RightCorner", "corner_right"}})
        if (OfferForm::SetSprite(*this, tag, PassSprite(name, id)))
            if (auto* image = GetRef<Image>(tag)) image->SetNativeSize();
    OfferForm::SetSprite(*this, "DialogBg", PassSprite("dialog_bg", id));
    OfferForm::SetSprite(*this, "CloseBtn", PassSprite("btn_close", id));
    const std::string title = PassSprite("title_bg", id);
    // The width as drawn, before the atlas trimmed its clear margins.
    const SpritePtr titleSprite = Sprites::Exists(title) ? Sprites::Find(title) : nullptr;
    // Adds back the left and right margins the atlas cut off: 180 units drawn with 15 trimmed on
    // each side count as 210, which is wide, while exactly 200 is still narrow. A missing title
    // picture counts as narrow and leaves TitleBg as it is.
    const bool wide = titleSprite && titleSprite->NativeSize().x + titleSprite->padding.x + titleSprite->padding.z > kWideTitle;
    if (auto* image = GetRef<Image>("TitleBg"); image && titleSprite) {
        image->SetSprite(titleSprite);
        // Simple draws a wide ribbon whole at its own size; Sliced lets a narrow one stretch while
        // its borders keep their shape.
        image->type = wide ? ImageType::Simple : ImageType::Sliced;
        if (wide) image->SetNativeSize();
    }
    // Exactly one of the two title labels is shown, chosen by the ribbon's width.
    OfferForm::Show(*this, "TitleMusic", wide);
    OfferForm::Show(*this, "Title", !wide);
}

// Looks the colours up under the form's "Skins" node by row id. A pass without an entry there
// keeps the colours the labels already have.
void GamePassOfferDialog::ApplySkin(int id) {
    if (const GamePassSkin* skin = GamePassSkin::Find(GetRef("Skins"), id)) {
        OfferForm::SetColor(*this, "Desc", skin->fontColor);
        for (const char* tag : {"Title", "TitleMusic"})
            if (auto* label = GetRef<Label>(tag)) label->SetOutline(skin->titleOutline, 5.f);
    }
}

// ---- Last chance ---------------------------------------------------------------------------------

GamePassLastChanceDialog::GamePassLastChanceDialog() {
    HandleClick("LoseItBtn", [this](Node*) { OnClick_LoseItBtn(); });
    HandleClick("PurchaseBtn", [this](Node*) { OnClick_PurchaseBtn(); });
}

void GamePassLastChanceDialog::OnInit(const UserData& userData) {
    GamePassOfferDialog::OnInit(userData);
    // The slot list needs its template cell and parent before OnOpen asks it for a number of
    // cells.
    m_SlotRewards.Init(GetRef<RewardItemOne>("ItemRewad"), GetRef("Content"));
}

void GamePassLastChanceDialog::OnOpen(const UserData& userData) {
    GamePassOfferDialog::OnOpen(userData);
    const GamePassActivity* pass = Pass();
    // Without parameters the asked id is 0, which matches no row unless one has that id, so the
    // dialog closes below.
    const int asked = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    m_ActivityInfo = pass ? pass->ActivityInfo : nullptr;
    // The caller names the pass it means. If row 12 was asked for but the activity now holds row
    // 13, the offer would sell the wrong pass, so the dialog closes instead.
    if (!m_ActivityInfo || m_ActivityInfo->Id() != asked) {
        Close(true);
        return;
    }
    const int id = m_ActivityInfo->Id();
    // May be null: the price then stays empty and BuyPass does nothing.
    m_ItemIAP = pass->PassProduct();
    std::vector<ItemData> rewards = pass->GetPurchaseTotalRewards();
    const auto gems = std::find_if(rewards.begin(), rewards.end(), [](const ItemData& item) { return item.id == kGems; });
    // A paid track without gems shows no gem counter.
    OfferForm::Show(*this, "GemsNum", gems != rewards.end());
    if (gems != rewards.end()) {
        OfferForm::SetText(*this, "GemsNum", gems->StyleNum());
        // The counter is filled before the erase, which invalidates the iterator. With 300 gems
        // and two other items, the counter shows the gems and the list gets two cells.
        rewards.erase(gems);
    }
    m_SlotRewards.SetCount(static_cast<int>(rewards.size()));
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i)
        if (RewardItemOne* cell = m_SlotRewards.GetSlot(i)) {
            // Card icons are resized after SetData has filled the cell, to 90 by 90; other cells
            // keep the size they have.
            cell->SetData(rewards[static_cast<std::size_t>(i)]);
            if (rewards[static_cast<std::size_t>(i)].IsCardItem())
                if (Image* icon = cell->img.TryGet()) icon->GetNode().SetSizeDelta({90.f, 90.f});
        }
    DrawFrame(id);
    OfferForm::SetSprite(*this, "TitleImg", BigPicture("last_chance", id));
    OfferForm::SetSprite(*this, "ScrollView", PassSprite("last_chance", id));
    OfferForm::SetSprite(*this, "LoseItBtn", PassSprite("btn_close", id));
    const std::string name = GamePassActivity::PassName(*m_ActivityInfo);
    OfferForm::SetText(*this, "PassName", name);
    OfferForm::SetText(*this, "Price", m_ItemIAP ? DRExcelExtend::GetPrize(*m_ItemIAP) : std::string());
    // The text is known only at run time, hence fmt::runtime. A translation must stay a valid
    // format string and use no argument beyond {0}, the pass's name.
    const std::string desc = LocalizationUtils::GetString(561, "Last chance! Get {0} now and take every reward on the paid track at once.");
    OfferForm::SetText(*this, "Desc", fmt::format(fmt::runtime(desc), name));
    ApplySkin(id);
    // Logged at the end, so an opening that closed itself above is not counted as a shown popup.
    LogPass(m_ActivityInfo.get(), "last_chance");
}

void GamePassLastChanceDialog::OnClick_LoseItBtn() {
    if (!m_ActivityInfo) return;
    // The confirmation is a form of its own, so its callback reaches this dialog through a Ref and
    // does nothing once the dialog is gone.
    Ref<GamePassLastChanceDialog> self(*this);
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Title", GamePassActivity::PassName(*m_ActivityInfo));
    bag->AddValue("Desc", LocalizationUtils::GetString(5825, "Give up these rewards for good?"));
    bag->AddValue("LeftText", LocalizationUtils::GetString(113, "Give Up"));
    bag->AddValue("RightText", LocalizationUtils::GetString(5826, "Keep Them"));
    bag->AddDelegage("LeftBtnCB", [self](const std::vector<std::any>&) {
        if (GamePassLastChanceDialog* dialog = self.TryGet()) dialog->GiveUp();
    });
    // The right button only closes the confirmation: the last chance stays.
    bag->AddDelegage("RightBtnCB", [](const std::vector<std::any>&) {});
    Open(kCommonActionDialog, bag);
}

// Reached from the confirmation's left button and after a purchase's rewards were claimed, so a
// lost pass and a late bought one both end in the end dialog. The id is read before Close, while
// the dialog still holds its row.
void GamePassLastChanceDialog::GiveUp() {
    const int id = m_ActivityInfo ? m_ActivityInfo->Id() : 0;
    Close(true);
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("ActivityId", id);
    Open(GamePassEventCloseDialog::FormId, bag);
}

void GamePassLastChanceDialog::OnClick_PurchaseBtn() {
    if (!m_ActivityInfo) return;
    Ref<GamePassLastChanceDialog> self(*this);
    // The rewards are worked out only after the purchase has reached the activity, from the pass
    // as it is then and not from the list drawn in OnOpen.
    BuyPass(m_ItemIAP, m_ActivityInfo->Id(), [self] {
        const GamePassActivity* pass = Pass();
        if (!pass) return;
        // The whole paid track as a purchase: its gems never fill the piggy bank.
        const std::string rewards = StoreUtils::GetItems4RewardStr(pass->GetPurchaseTotalRewards());
        RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(rewards, ClaimRewardType::Purchase, true, SceneType::OTHER, false, 0,
                                                                          "game_pass", 0),
                                      [self] {
                                          // The end dialog waits for the claim window's callback,
                                          // so the rewards are seen before the farewell.
                                          if (GamePassLastChanceDialog* dialog = self.TryGet()) dialog->GiveUp();
                                      });
    });
}

// ---- End -----------------------------------------------------------------------------------------

GamePassEventCloseDialog::GamePassEventCloseDialog() {
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
    HandleClick("OkBtn", [this](Node*) { OnClick_CloseBtn(); });
}

void GamePassEventCloseDialog::OnOpen(const UserData& userData) {
    GamePassOfferDialog::OnOpen(userData);
    // Reset on each opening, so an instance opened a second time accepts its close tap again.
    m_closing = false;
    const GamePassActivity* pass = Pass();
    m_ActivityInfo = pass ? pass->ActivityInfo : nullptr;
    if (!m_ActivityInfo) {
        Close(true);
        return;
    }
    const int id = m_ActivityInfo->Id();
    DrawFrame(id);
    OfferForm::SetSprite(*this, "Icon", BigPicture("close", id));
    const std::string desc = LocalizationUtils::GetString(559, "{0} is over. Thank you for filling it with us!");
    OfferForm::SetText(*this, "Desc", fmt::format(fmt::runtime(desc), GamePassActivity::PassName(*m_ActivityInfo)));
    // Both title labels get the name, since DrawFrame decided by the ribbon's width which of them
    // shows.
    OfferForm::SetText(*this, "Title", GamePassActivity::PassName(*m_ActivityInfo));
    OfferForm::SetText(*this, "TitleMusic", GamePassActivity::PassName(*m_ActivityInfo));
    ApplySkin(id);
}

void GamePassEventCloseDialog::OnClick_CloseBtn() {
    // Both buttons lead here; the flag keeps a second tap from letting the pass go twice.
    if (m_closing) return;
    m_closing = true;
    // The order matters: the old pass is let go and its popup marked finished before the check for
    // a preview, which would otherwise run while this pass still counts as present.
    if (GamePassActivity* pass = Pass()) pass->LostIt();
    if (CommonProxy* common = ProxyManager::common(); common && common->HasNewFunction(PopUpDialogType::GamePass))
        common->FinishNewFunction(PopUpDialogType::GamePass);
    if (ActivityManager::HasInstance()) ActivityManager::Instance().CheckPreviewFunction(ActivityType::GamePass);
    Close();
}

// ---- Preview -------------------------------------------------------------------------------------

GamePassPreivewDialog::GamePassPreivewDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("GreatBtn", [this](Node*) { Close(); });
}

void GamePassPreivewDialog::OnOpen(const UserData& userData) {
    GamePassOfferDialog::OnOpen(userData);
    const GamePassActivity* pass = Pass();
    // The announced pass, not the running one, so the preview can open while no pass is running.
    m_ActivityInfo = pass ? pass->PreviewActivity : nullptr;
    if (!m_ActivityInfo) {
        Close(true);
        return;
    }
    const int id = m_ActivityInfo->Id();
    DrawFrame(id);
    OfferForm::SetSprite(*this, "ComingSoon_bg", PassSprite("comming_mask", id));
    OfferForm::SetSprite(*this, "Icon", BigPicture("comming_soon", id));
    const std::string name = GamePassActivity::PassName(*m_ActivityInfo);
    OfferForm::SetText(*this, "Title", name);
    OfferForm::SetText(*this, "TitleMusic", name);
    OfferForm::SetText(*this, "SubTitle", TimeUtils::TimeFormat(pass->GetForeshowRemainTime(), TimeFormatType::DD_HH, "{0}d {1}h", false, true));
    OfferForm::SetText(*this, "Desc", LocalizationUtils::GetString(560, "A new pass is on its way."));
    ApplySkin(id);
    LogPass(m_ActivityInfo.get(), "foreshow");
}

void GamePassPreivewDialog::OnClose(bool isShutdown, const UserData& userData) {
    GamePassOfferDialog::OnClose(isShutdown, userData);
    // Raised after the base class has finished closing, so that the next waiting popup can take
    // its turn. A shutdown raises nothing, as no popup should follow.
    if (!isShutdown) EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
}

// ---- Activate ------------------------------------------------------------------------------------

ActivatePassDialog::ActivatePassDialog() {
    HandleClick("ConfirmBtn", [this](Node*) { OnClick_ConfirmBtn(); });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

void ActivatePassDialog::OnOpen(const UserData& userData) {
    GamePassOfferDialog::OnOpen(userData);
    const GamePassActivity* pass = Pass();
    m_ActivityInfo = pass ? pass->ActivityInfo : nullptr;
    // `pass` is not null once m_ActivityInfo is set, because the row was read from it. A pass that
    // is present but not ready is not offered either.
    if (!m_ActivityInfo || !pass->EnableAndReady()) {
        Close(true);
        return;
    }
    // Cleared first, so a callback from an earlier opening cannot run after a purchase made in
    // this one.
    buyCB = nullptr;
    // The delegate is copied into the closure and called with an empty argument list, which hides
    // the parameter bag from the rest of the dialog.
    if (m_Params)
        if (auto delegate = m_Params->GetDelegage("BuyCB")) buyCB = [delegate] { delegate({}); };
    m_ItemIAP = pass->PassProduct();
    const int id = m_ActivityInfo->Id();
    DrawFrame(id);
    OfferForm::SetSprite(*this, "Content", PassSprite("last_chance", id));
    OfferForm::SetSprite(*this, "Banner", PassSprite("banner", id));
    OfferForm::SetText(*this, "Title", LocalizationUtils::GetString(m_ActivityInfo->NameLocalId(), m_ActivityInfo->Name()));
    OfferForm::SetText(*this, "BtnTxt", m_ItemIAP ? DRExcelExtend::GetPrize(*m_ItemIAP) : std::string());
    ApplySkin(id);
}

void ActivatePassDialog::OnClick_ConfirmBtn() {
    if (!m_ActivityInfo) return;
    Ref<ActivatePassDialog> self(*this);
    // Copied because the purchase may end after this dialog has closed or opened anew with another
    // callback.
    auto after = buyCB;
    BuyPass(m_ItemIAP, m_ActivityInfo->Id(), [self, after] {
        // The opener's callback runs even if the dialog is gone, and before the dialog closes.
        if (after) after();
        if (ActivatePassDialog* dialog = self.TryGet()) dialog->Close();
    });
}

} // namespace brindle
