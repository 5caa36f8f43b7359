/*
 * Offers a player out of moves another try, paid by advert, gems, a ticket, a pack or the pass.
 * StepOffer holds the pricing, display and payment steps that work on a given form, and
 * BuyMoreStepDialog wires them to its buttons. OnOpen works out the rewards and the pack before
 * RefreshButtons decides what to show. A payment for the try owes its boosters first and then goes
 * through Continue, which closes the dialog and hands the rewards to the opener's callback. Run
 * counters in PuzzleMatchData and the saved buyAddStep flag shape the next offer.
 */
#include "game/match3/boosters/BuyMoreStepDialog.h"

#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/LaterActivities.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/boosters/PuzzleBooster.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoAdManager.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/ItemData.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"
#include "framework/SoundComponent.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/LinearLayout.h"

#include <any>
#include <charconv>
#include <climits>

namespace brindle {

namespace {
constexpr std::string_view kNoGemsKey = "159";
constexpr std::string_view kForKey = "13351";
constexpr int kTimedFiveMoves = 106;
constexpr int kMoveTickets = 19;
constexpr int kPassTipsLevel = 200;
constexpr int kActivatePassForm = 10653;
// The gap shrinks from four goals on. Three cells take 3 x 112 + 2 x 25 = 386 units and four take
// 4 x 112 + 3 x 8 = 472.
constexpr float kGoalSpacingFew = 25.f, kGoalSpacingMany = 8.f;
constexpr float kGoalCell = 112.f;

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }

// A tag the form lacks is skipped here and in Show, so StepOffer can fill forms that carry only
// some of these widgets.
void SetText(GuiForm& form, const std::string& tag, const std::string& text) {
    if (Label* label = form.GetRef<Label>(tag)) label->SetText(text);
}
void Show(GuiForm& form, const std::string& tag, bool on) {
    if (Node* node = form.GetRef(tag)) node->SetActive(on);
}
// A tag that is not a number, or is below 1, gives an empty string, and ShowPack hides the
// discount tag on that.
std::string TagText(const std::string& tag) {
    int key = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), key);
    return error == std::errc{} && key >= 1 ? Text(tag) : std::string();
}
int SavedCurrentLevel() {
    const MatchProxy* match = ProxyManager::matchProxy();
    return match ? match->Model().CurrentLevel : 1;
}
// OnPackBought sets this saved flag; from then on ShowPack picks the other pack.
bool PackBoughtBefore() {
    const CommonProxy* common = ProxyManager::common();
    return common && common->Model().buyAddStep;
}
} // namespace

// ---- The shared offer ---------------------------------------------------------------------------

void StepOffer::ShowRewards(GuiForm& form, const std::vector<PuzzleBoosterType>& rewards) {
    // The list's order matters: the first reward supplies the move count, and the next two supply
    // the pictures. With three rewards, entry 1 goes to BoosterImg1 and entry 2 to BoosterImg2; a
    // fourth would not be drawn.
    const int moves = rewards.empty() ? 0 : BoosterHelper::GetStepCount(rewards.front());
    SetText(form, "TextStep", Format("+{0}", moves));
    // Both pictures are hidden first, so a shorter list does not keep one from an earlier opening.
    Show(form, "BoosterImg1", false);
    Show(form, "BoosterImg2", false);
    Show(form, "AddTag", rewards.size() > 1);
    for (size_t i = 1; i < rewards.size() && i < 3; ++i) {
        const std::string tag = "BoosterImg" + std::to_string(i);
        if (Image* image = form.GetRef<Image>(tag)) {
            UIExtension::SetItemSprite(*image, int(rewards[i]));
            image->GetNode().SetActive(true);
        }
    }
}

// The first purchase gets PurchaseIAP with its tag; later ones get PurchaseIAP1_99 without a tag.
// The pack is returned so that the caller sells the one whose price is on screen. Without a pack
// the texts are emptied, and the caller has to hide the button.
std::shared_ptr<const DRItemIAP> StepOffer::ShowPack(GuiForm& form) {
    const AddStepActivity* offer = ActivityManager::AddStep();
    const bool bought = PackBoughtBefore();
    std::shared_ptr<const DRItemIAP> pack = offer ? (bought ? offer->PurchaseIAP1_99() : offer->PurchaseIAP()) : nullptr;
    const std::string tag = pack && !bought ? TagText(pack->Tag()) : std::string();
    Show(form, "OffTag", !tag.empty());
    SetText(form, "OffTagTxt", tag);
    SetText(form, "PriceText", pack ? DRExcelExtend::GetPrize(*pack) : std::string());
    const std::vector<ItemData> items = pack ? StoreUtils::GetItems(pack->Rewards()) : std::vector<ItemData>{};
    // The dictionary text is itself a format pattern, filled with the amount of the pack's first
    // reward.
    SetText(form, "StepDuraing", items.empty() ? std::string() : Format(Text(kForKey), items.front().StyleNum()));
    return pack;
}

// Both conditions must hold: stock left, and fewer adverts in this run than the level's limit.
// Without a run the count is 0.
bool StepOffer::AdvertPays() {
    const ADStrategyActivity* ads = ActivityManager::ADStrategy();
    const auto run = PuzzleMatchData::MatchData();
    return ads && ads->HasADStock() && (run ? run->TotalAdCount() : 0) < ads->GetOneMatchADLimit();
}

// The argument says whether adverts may still pay. For a run with TryAgainTimes 3 and
// UseDiamondTimes 1, passing false while there is stock asks for the cost at step 1, so tries paid
// by advert do not raise the gem price. Otherwise the cost at step 3 is used.
int StepOffer::GemPrice(bool adverts) {
    const AddStepActivity* offer = ActivityManager::AddStep();
    const auto run = PuzzleMatchData::MatchData();
    if (!offer) return 0;
    const ADStrategyActivity* ads = ActivityManager::ADStrategy();
    // With adverts on offer today but used up for this level, the gem payments so far set the price.
    if (ads && ads->HasADStock() && !adverts) return offer->GetGemsCost(run ? run->UseDiamondTimes : 0);
    return offer->GetGemsCost(run ? run->TryAgainTimes : 0);
}

bool StepOffer::PackOffered() {
    const AddStepActivity* offer = ActivityManager::AddStep();
    const UserProxy* user = ProxyManager::userProxy();
    // The pack is held back while the player's timed item reads 1 or more. With no user proxy,
    // only the offer's own switch counts.
    return offer && offer->IsEnabled() && (!user || user->GetTimelimitItem(kTimedFiveMoves) < 1);
}

// Only the bottom-bar boosters among the rewards are owed; the moves are left to the opener's
// callback. The debt is recorded under kTryGrantTag and not settled here, unlike the ticket
// pack's.
void StepOffer::OweTryBoosters(const std::vector<PuzzleBoosterType>& rewards) {
    std::vector<ItemData> bottom;
    for (PuzzleBoosterType type : rewards)
        if (BoosterTypeUtils::IsBottomProp(type)) bottom.emplace_back(int(type), 1);
    if (!bottom.empty()) Grants::Owe(bottom, "add_step", false, std::string(kTryGrantTag));
}

// Returns true only once the gems are taken, so callers must not grant anything on false. A
// shortfall spends nothing and leads the player to the gem offer.
bool StepOffer::PayGems(int price) {
    UserProxy* user = ProxyManager::userProxy();
    if (!user) return false;
    if (user->DiamondCount() < price) {
        UIManager::Toast(Text(kNoGemsKey));
        UIManager::LackOfGems(true, 0.f);
        return false;
    }
    user->CostDiamond(price, true, "add_step", price);
    // This counter is what GemPrice reads once adverts are used up, so it moves only after a
    // completed payment.
    if (const auto run = PuzzleMatchData::MatchData()) ++run->UseDiamondTimes;
    return true;
}

// The activity is told first, then the flag is set and saved at once, so the next offer shows the
// follow-up pack even after a restart.
void StepOffer::OnPackBought(const std::string& productId) {
    if (AddStepActivity* offer = ActivityManager::AddStep()) offer->OnNotifyPurchase(productId);
    if (CommonProxy* common = ProxyManager::common()) {
        common->Model().buyAddStep = true;
        common->Save();
    }
}

// ---- The offer -----------------------------------------------------------------------------------

BuyMoreStepDialog::BuyMoreStepDialog() {
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
    HandleClick("AdBtn", [this](Node*) { OnClick_AdBtn(); });
    HandleClick("GemsBtn", [this](Node*) { OnClick_GemsBtn(); });
    HandleClick("TicketsBtn", [this](Node*) { OnClick_TicketsBtn(); });
    HandleClick("PurchaseBtn", [this](Node*) { OnClick_PurchaseBtn(); });
    HandleClick("PurchaseTicketBtn", [this](Node*) { OnClick_PurchaseTicketBtn(); });
    HandleClick("Offerwall", [this](Node*) { OnClick_Offerwall(); });
    HandleClick("Pass", [this](Node*) { OnClick_Pass(); });
}

// The pass bought from here also pays the first rescue pack and grants the try.
void BuyMoreStepDialog::OnClick_Pass() {
    const GamePassActivity* pass = ActivityManager::GamePass();
    if (m_Paying || !pass || !pass->ActivityInfo) return;
    Ref<BuyMoreStepDialog> self(*this);
    // Rewards, callback and pack are copied now, because the purchase finishes in another form and
    // this dialog may be gone by then.
    const std::vector<PuzzleBoosterType> rewards = m_BoosterRewards;
    const auto grant = buyStepCB;
    const AddStepActivity* offer = ActivityManager::AddStep();
    const auto firstPack = offer ? offer->PurchaseIAP() : nullptr;
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("ActivityId", pass->ActivityInfo->Id());
    bag->AddDelegage("BuyCB", [self, rewards, grant, firstPack](const std::vector<std::any>&) {
        StepOffer::OweTryBoosters(rewards);
        if (firstPack) StepOffer::OnPackBought(firstPack->ProductId());
        // The return keeps the two paths apart. A living dialog grants through Continue, and a
        // destroyed one leaves it to the captured callback, so the try is granted once.
        if (BuyMoreStepDialog* dialog = self.TryGet()) return dialog->Continue();
        if (grant) grant(rewards);
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kActivatePassForm, GuiParams::AsUserData(bag), true, false);
}

void BuyMoreStepDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    m_Paying = false;
    m_BoosterRewards.clear();
    using BuyCB = std::function<void(const std::vector<PuzzleBoosterType>&)>;
    // The opener stores BuyCB as this std::function type, while OnQuitGame is a general delegate,
    // so the two are read in different ways.
    buyStepCB = m_Params && m_Params->HasKey("BuyCB") ? m_Params->GetAnyParams<BuyCB>("BuyCB") : BuyCB{};
    m_OnQuitGame = m_Params && m_Params->HasKey("OnQuitGame") ? m_Params->GetDelegage("OnQuitGame") : GuiParamsDelegate{};
    m_Level = m_Params && m_Params->HasKey("Level") ? m_Params->GetIntParams("Level") : 0;

    const auto run = PuzzleMatchData::MatchData();
    // The number of tries so far picks the reward list below.
    const int tries = run ? run->TryAgainTimes : 0;
    // The offerwall pays for moves only when adverts cannot.
    const ADStrategyActivity* ads = ActivityManager::ADStrategy();
    const bool advertsOut = !ads || !ads->HasADStock() || (run ? run->UseADTimes() : 0) >= ads->GetOneMatchADLimit();
    // Without a configured stage the default is INT_MAX, which keeps the offerwall hidden.
    const int offerwallStage = GameFramework::Instance().Config().GetInt("Offerwall.ShowStage", INT_MAX);
    Show(*this, "Offerwall", m_Level >= offerwallStage && advertsOut && LumoAdManager::Instance().IsOfferwallReady());

    ShowGoals(m_Level);
    if (const AddStepActivity* offer = ActivityManager::AddStep()) m_BoosterRewards = offer->GetRewards(tries);
    StepOffer::ShowRewards(*this, m_BoosterRewards);
    // The pack has to be stored before RefreshButtons, which hides the purchase button when there
    // is none.
    m_PurchaseIAP = StepOffer::ShowPack(*this);
    // This is the price by number of tries. RefreshButtons replaces it when neither a ticket nor
    // an advert can pay.
    m_ShouldCostGems = StepOffer::GemPrice(true);
    SetText(*this, "GmesNum", std::to_string(m_ShouldCostGems));
    RefreshButtons();
    if (PuzzleGame* board = PuzzleGame::Instance()) board->PlaySound("level_fail");
}

void BuyMoreStepDialog::ShowGoals(int) {
    Node* row = GetRef("Goals");
    if (!row) return;
    // The row is rebuilt from nothing, so reopening does not add a second set of goals. Without a
    // board it stays empty.
    row->DestroyChildren(true);
    const PuzzleGame* board = PuzzleGame::Instance();
    if (!board) return;
    const auto& goals = board->Level().goals;
    if (auto* layout = row->GetComponent<HorizontalLayout>()) layout->spacing = goals.size() < 4 ? kGoalSpacingFew : kGoalSpacingMany;
    for (const PuzzleGoal& goal : goals) {
        Node& cell = row->AddChild("Goal");
        cell.SetSizeDelta({kGoalCell, kGoalCell});
        Node& iconNode = cell.AddChild("Icon");
        iconNode.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        iconNode.SetAnchoredPosition({0.f, 14.f});
        iconNode.SetSizeDelta({84.f, 84.f});
        Image& icon = iconNode.AddComponent<Image>();
        icon.preserveAspect = true;
        icon.SetRaycastTarget(false);
        const std::string kind = goal.GetTypeString();
        // A goal whose type has no name is drawn with the star picture.
        icon.SetSprite(Sprites::Find("PuzzleGame/" + (kind.empty() ? std::string("Star") : kind)));
        Node& countNode = cell.AddChild("Count");
        countNode.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        countNode.SetAnchoredPosition({0.f, 14.f});
        countNode.SetSizeDelta({kGoalCell, 40.f});
        Label& count = countNode.AddComponent<Label>();
        count.SetFontSize(34.f);
        count.SetAlignment(TextAlign::MiddleCenter);
        count.SetColor(Color{1.f, 1.f, 1.f, 1.f});
        count.SetOutline(Color{0.29f, 0.145f, 0.27f, 1.f}, 4.f);
        count.SetRaycastTarget(false);
        // What is left cannot go below zero: a goal of 20 with 17 collected shows 3, and with 23
        // collected shows 0. A goal without an amount shows its picture and no number.
        const int left = std::max(0, goal.amount - goal.GetGoalNum(board->gameState));
        count.SetText(goal.HasAmount() ? std::to_string(left) : std::string());
    }
}

// Picks one payment for the try, with a ticket ahead of an advert and an advert ahead of gems,
// then decides on the extra blocks. It runs on opening and again after tickets are bought, so it
// sets each block both on and off instead of relying on its earlier state.
void BuyMoreStepDialog::RefreshButtons() {
    const UserProxy* user = ProxyManager::userProxy();
    const int tickets = user ? user->Tickets() : 0;
    if (tickets < 1) {
        const bool advert = StepOffer::AdvertPays();
        Show(*this, "AdBtn", advert);
        Show(*this, "GemsBtn", !advert);
        if (!advert) {
            // The price is worked out again because it may now follow the gem payments; the member
            // has to match the label, as it is the amount charged on tap.
            m_ShouldCostGems = StepOffer::GemPrice(false);
            SetText(*this, "GmesNum", std::to_string(m_ShouldCostGems));
        }
        Show(*this, "TicketsBtn", false);
    } else {
        Show(*this, "AdBtn", false);
        Show(*this, "GemsBtn", false);
        Show(*this, "TicketsBtn", true);
        SetText(*this, "TicketsNum", Format("{0}/{1}", tickets, 1));
    }
    Show(*this, "PurchaseBtn", StepOffer::PackOffered() && m_PurchaseIAP != nullptr);
    const AddStepActivity* offer = ActivityManager::AddStep();
    const bool limited = offer && offer->PurchaseLimitedStep;
    // Without an offer the floor is INT_MAX, so tickets are not sold.
    const int unlockTickets = offer ? offer->UnlockBuyTicketFloor : INT_MAX;
    const auto ticketPack = StoreUtils::GetItemIAP(kTicketGoods);
    // Tickets are sold only to a player who holds none, who has reached the floor level and who is
    // not under the purchase limit.
    const bool sellTickets = tickets < 1 && !limited && SavedCurrentLevel() >= unlockTickets && ticketPack;
    Show(*this, "Tickets", sellTickets);
    if (sellTickets) SetText(*this, "PriceTicketsText", DRExcelExtend::GetPrize(*ticketPack));
    const GamePassActivity* pass = ActivityManager::GamePass();
    const auto passModel = pass ? pass->PassModel() : nullptr;
    const bool offerPass = SavedCurrentLevel() >= kPassTipsLevel && !limited && pass && pass->EnableAndReady() && !passModel->Purchased;
    Show(*this, "Pass", offerPass);
    if (offerPass) {
        // The pass takes the place of the ticket block, so the two are not shown together.
        Show(*this, "Tickets", false);
        const int passId = pass->ActivityInfo->Id();
        // When the pass has no picture of its own, the block keeps the one it has.
        if (auto* block = GetRef<Image>("Pass"); block && Sprites::Exists(Format("GamePass/dialog_bg_{0}", passId)))
            block->SetSprite(Sprites::Find(Format("GamePass/dialog_bg_{0}", passId)));
        SetText(*this, "PassTitle", GamePassActivity::PassName(*pass->ActivityInfo));
    }
    // The layout comes last, because it measures the blocks that are active at this point.
    FitPanel();
}

// The panel ends under the last block it shows, so a short offer has no empty foot.
void BuyMoreStepDialog::FitPanel() {
    // The payment block's top edge (its centre stands 600 below the panel's top, 230 high), its
    // first row of buttons, and the pack's row under it.
    constexpr float kPayTop = 600.f - 230.f / 2.f, kPayRow = 110.f, kPackRow = 120.f, kGap = 24.f, kFoot = 40.f;
    // The payment block's top is 600 - 115 = 485, so the first row ends at 595. The pack row moves
    // that to 715. With no further blocks the foot of 40 makes the panel 635 high, or 755 with the
    // pack.
    float bottom = kPayTop + kPayRow;
    if (Node* pack = GetRef("PurchaseBtn"); pack && pack->ActiveSelf()) bottom += kPackRow;
    // The tags are listed from top to bottom. Each active block is placed 24 under the running
    // edge and then pushes it down by its own height: after the pack row, a block 100 high sits at
    // -739 and moves the edge to 839. Hidden blocks take no room.
    for (const char* tag : {"Tickets", "Pass", "Offerwall"}) {
        Node* block = GetRef(tag);
        if (!block || !block->ActiveSelf()) continue;
        block->SetAnchoredPosition({0.f, -(bottom + kGap)});
        bottom += kGap + block->SizeDelta().y;
    }
    if (Node* panel = GetNode().Find("Panel")) panel->SetSizeDelta({panel->SizeDelta().x, bottom + kFoot});
}

// The callback and rewards are copied out before Close and used after it, so the opener continues
// the level with the dialog already closed and does not depend on its members.
void BuyMoreStepDialog::Continue() {
    m_Paying = false;
    auto grant = buyStepCB;
    const std::vector<PuzzleBoosterType> rewards = m_BoosterRewards;
    Close(true);
    if (grant) grant(rewards);
}

// Declining is ignored while an advert is pending. The opener still receives the rewards that were
// on offer, though nothing has been owed or paid.
void BuyMoreStepDialog::OnClick_CloseBtn() {
    if (m_Paying) return;
    GuiParamsDelegate quit = m_OnQuitGame;
    const std::vector<PuzzleBoosterType> rewards = m_BoosterRewards;
    Close(true);
    if (quit) quit({std::any(rewards)});
}

void BuyMoreStepDialog::OnClick_AdBtn() {
    if (m_Paying) return;
    m_Paying = true;
    const auto run = PuzzleMatchData::MatchData();
    Ref<BuyMoreStepDialog> self(*this);
    // The rewards are fixed at the tap, so the player gets what was shown even if the dialog is
    // gone when the advert pays out.
    const std::vector<PuzzleBoosterType> rewards = m_BoosterRewards;
    const auto grant = buyStepCB;
    LumoAdManager::Instance().showRewardedAD(
        Format("{0}{1}", StepOffer::kAdPlacement, run ? run->TryAgainTimes : 0), {}, {},
        // An advert closed unwatched sends no failure: the buttons work again once it is gone.
        [self](const std::string&, const std::optional<AdInfo>&) {
            // Only the flag is cleared; the offer stays as it was and can be paid in another way.
            if (BuyMoreStepDialog* dialog = self.TryGet()) dialog->m_Paying = false;
        },
        [self, rewards, grant](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
            StepOffer::OweTryBoosters(rewards);
            if (BuyMoreStepDialog* dialog = self.TryGet()) return dialog->Continue();
            if (grant) grant(rewards);
        },
        [self](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) {
            if (BuyMoreStepDialog* dialog = self.TryGet()) dialog->m_Paying = false;
        });
}

void BuyMoreStepDialog::OnClick_GemsBtn() {
    // The order of the test matters: PayGems spends, so it must not run while an advert is
    // pending. When it fails, the dialog stays open.
    if (m_Paying || !StepOffer::PayGems(m_ShouldCostGems)) return;
    StepOffer::OweTryBoosters(m_BoosterRewards);
    Continue();
}

// The ticket is checked again at the tap, since the button reflects the count at the last refresh.
// One ticket pays for one try.
void BuyMoreStepDialog::OnClick_TicketsBtn() {
    UserProxy* user = ProxyManager::userProxy();
    if (m_Paying || !user || !user->HasItem(kMoveTickets)) return;
    user->CostTicket(1);
    StepOffer::OweTryBoosters(m_BoosterRewards);
    Continue();
}

// It sells the pack stored by OnOpen, the one whose price is on screen. The callback copies the
// rewards, so a store answer after the dialog is gone still grants the try.
void BuyMoreStepDialog::OnClick_PurchaseBtn() {
    if (m_Paying || !m_PurchaseIAP) return;
    Ref<BuyMoreStepDialog> self(*this);
    const std::vector<PuzzleBoosterType> rewards = m_BoosterRewards;
    const auto grant = buyStepCB;
    LumoIAPManager::Instance().BuyProductID(
        m_PurchaseIAP, IAPSourceType::dialog,
        [self, rewards, grant](const std::string& productId) {
            // The pack and the try's boosters are owed in the purchase's success step.
            StepOffer::OweTryBoosters(rewards);
            StepOffer::OnPackBought(productId);
            if (BuyMoreStepDialog* dialog = self.TryGet()) return dialog->Continue();
            if (grant) grant(rewards);
        },
        nullptr, AddStepActivity::kActivityRow, true);
}

// Buying tickets does not continue the level by itself. The dialog stays open, and the player then
// spends a ticket through TicketsBtn.
void BuyMoreStepDialog::OnClick_PurchaseTicketBtn() {
    const auto pack = StoreUtils::GetItemIAP(kTicketGoods);
    if (m_Paying || !pack) return;
    Ref<BuyMoreStepDialog> self(*this);
    LumoIAPManager::Instance().BuyProductID(
        pack, IAPSourceType::dialog,
        [self, pack](const std::string&) {
            Grants::Settle(Grants::Owe(StoreUtils::GetItems(pack->Rewards()), "add_step_tickets"));
            // The grant is settled before this refresh, which reads the ticket count to swap the
            // advert or gem button for the ticket one.
            if (BuyMoreStepDialog* dialog = self.TryGet()) dialog->RefreshButtons();
        },
        nullptr, 0, true);
}

// Opening the offerwall grants nothing here and leaves the dialog open; the tap is logged with its
// place.
void BuyMoreStepDialog::OnClick_Offerwall() {
    LumoAdManager::Instance().ShowOfferwall();
    GLog::offerwall_click("match");
}

// No members are described, since the widgets are looked up by tag.
BRINDLE_REGISTER_COMPONENT(BuyMoreStepDialog, "BuyMoreStepDialog", [](FieldList<BuyMoreStepDialog>&) {});

} // namespace brindle
