/*
 * Runs the two dialogs before a knockout match: one shows the level's goals and sells boosters,
 * the other gathers rivals and starts the match. The booster choice passes between them in
 * PuzzleMatchData::SelectedBoostersTemp, the offered boosters in the static lastestBoosters, and
 * ticket count and source in the form parameters. Nothing is paid in the first dialog; the cost
 * list is built when the second enters the match. There a routine ticking once a second drives a
 * status forward, while the server reply, the joining routine, the Ready button and the tutorial
 * event change the state it reads.
 */
#include "game/competitions/pvp/PVPMatchDialogs.h"

#include "game/competitions/DialogFit.h"
#include "game/competitions/SkillManager.h"
#include "game/competitions/discover/BuyDiscoverTicketDialog.h"
#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/core/AssetUtility.h"
#include "game/core/CUtility.h"
#include "game/core/EventManager.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/TaskActivity.h"
#include "game/match3/board/PuzzleLevel.h"
#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/match3/hud/GameUi.h"
#include "game/match3/hud/GoalUi.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/ItemData.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace brindle {

// The field lists are empty, so these components get no fields from a template here; they look up
// their parts by path or tag at run time and skip the parts that are missing.
BRINDLE_REGISTER_COMPONENT(PVPBoosterCell, "PVPBoosterCell", [](FieldList<PVPBoosterCell>&) {});
BRINDLE_REGISTER_COMPONENT(PVPMatchPlayerCell, "PVPMatchPlayerCell", [](FieldList<PVPMatchPlayerCell>&) {});
BRINDLE_REGISTER_COMPONENT(PVPCollectTargetDialog, "PVPCollectTargetDialog", [](FieldList<PVPCollectTargetDialog>&) {});
BRINDLE_REGISTER_COMPONENT(PVPMatchPlayerDialog, "PVPMatchPlayerDialog", [](FieldList<PVPMatchPlayerDialog>&) {});

namespace {

// Seconds over which the rivals trickle in: 2 to 3 in the guided match, otherwise 6 to 8. Join
// draws one total from the range and shares it out among the rivals.
constexpr float kGuidedJoinMin = 2.f, kGuidedJoinMax = 3.f, kJoinMin = 6.f, kJoinMax = 8.f;
// kJoinRate caps the first rival's wait at 18% of the total, and each later cap is 1.1 times the
// one before. kAfterJoin is the pause between the last arrival and the next status.
constexpr float kJoinRate = 0.18f, kJoinRateGrowth = 1.1f, kAfterJoin = 0.5f;
constexpr float kBeepFrom = 5.f;
// Separate bits of _mask, each set once per opening, so that a status lasting several ticks starts
// its one-time work only on the first of them.
constexpr int kJoinedMask = 2, kPlannedMask = 4;
constexpr int kGuideMatchmaking = 2;
// The offline check before a match, and the matchmaking that found no answer.
constexpr int kNetworkErrorKey = 50605, kMatchNetworkErrorKey = 14587;
// Rivals doing nothing, adding one, adding then dropping one, and adding every missing booster.
constexpr int kBoosterChangeConfig[3][4] = {{1, 2, 2, 2}, {2, 1, 1, 3}, {2, 2, 1, 2}};

// The random draws of this file come from this one named stream, so adding, removing or reordering
// a draw shifts the results of those that follow it.
RandomStream& Draws() { return Random::Stream("match.making"); }
UIComponent& UI() { return GameFramework::Instance().UI(); }

// Gives null for a null root, a path that leads nowhere, or a node without the component, so
// callers can test everything with one if.
template <class T> T* Child(const Node* root, std::string_view path) {
    Node* node = root ? root->Find(path) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

// Without a user proxy the balance counts as 0, which makes any booster with a price unaffordable.
int Gems() {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->ItemCount(PVPCollectTargetDialog::kGems) : 0;
}

// True only at level 1 with the guide's finished bit still clear. A missing user proxy counts as
// guide not done, a missing match proxy as not guided. The status is cast to unsigned before the
// bit test.
bool GuidedFirstMatch() {
    const MatchProxy* match = ProxyManager::matchProxy();
    const UserProxy* user = ProxyManager::userProxy();
    const bool guideDone = user && (static_cast<uint32_t>(user->WeakGuideStatus()) & static_cast<uint32_t>(WeakGuideMask::PVPGudieFinished)) != 0;
    return match && match->Model().CurrentPVPLevel == 1 && !guideDone;
}

// Without its booster area (the first stage) the card closes up over the area's place: the goals
// keep the card's top, the chosen row and Start its foot. `fullHeight` keeps the template's height.
void FitBoosterArea(Node& form, bool shown, float& fullHeight) {
    Node* dialog = form.FindChild("Dialog");
    const Node* goals = dialog ? dialog->FindChild("Goals") : nullptr;
    const Node* area = dialog ? dialog->FindChild("Boosters") : nullptr;
    if (!dialog || !goals || !area) return;
    // A negative fullHeight means not measured yet. The height is taken once, before the first
    // shrink; measuring it again on a later opening would take the shrunken card for the full one
    // and shrink it twice.
    if (fullHeight < 0.f) fullHeight = dialog->SizeDelta().y;
    // Both hang from the card's top: the room is the area and the gap above it.
    const float goalsFoot = goals->AnchoredPosition().y - goals->SizeDelta().y;
    // Worked example: goals at y -100 with height 200 end at -300, an area at y -320 with height
    // 180 ends at -500. The room is 200, which is the area's 180 and the gap of 20.
    const float room = goalsFoot - (area->AnchoredPosition().y - area->SizeDelta().y);
    dialog->SetSizeDelta({dialog->SizeDelta().x, shown ? fullHeight : fullHeight - room});
}

// The bar is borrowed from the pool and the caller must hand it back through ReturnBar. The result
// is an empty Ref when there is no pool manager or nothing could be spawned, and the dialogs then
// run without a bar.
Ref<CasualCurrencyGroup> TakeBar(Node* parent, std::vector<int> items) {
    PoolManager* pools = PoolManager::Instance();
    CasualCurrencyGroup* bar = pools ? pools->Spawn<CasualCurrencyGroup>(PVPCollectTargetDialog::kCurrencyBar) : nullptr;
    if (!bar) return {};
    bar->GetNode().SetName("CasualCurrency");
    bar->InitialCurrency(parent, items, true);
    return Ref<CasualCurrencyGroup>(*bar);
}

void ReturnBar(Ref<CasualCurrencyGroup>& bar) {
    if (CasualCurrencyGroup* group = bar.TryGet()) {
        group->GetNode().SetActive(true);   // a bar put aside under a cover goes back as it came
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(group);
    }
    // Cleared even when the bar is already gone, so a second call finds an empty Ref and does not
    // despawn the same bar twice.
    bar.Reset();
}

// The gems for the chosen boosters fall short: say so and offer the gem store.
void LackOfGems(std::function<void()> onClose = {}) {
    UIManager::Toast(LocalizationUtils::GetString(PVPCollectTargetDialog::kLackGemsKey, "Not enough gems!"));
    // onClose travels on to the gem store. The matchmaking dialog uses it to resume its paused
    // countdown; the pre-match dialog passes nothing.
    UIManager::LackOfGems(true, 0.f, std::move(onClose));
}

// Fills the booster cells from a template row, pre-selecting those `preselect` keeps while the
// gems cover the running sum of their table prices.
std::vector<Ref<PVPBoosterCell>> FillBoosterCells(Node* row, const std::vector<PuzzleBoosterType>& offer,
                                                  const std::vector<PuzzleBoosterType>& preselect,
                                                  std::function<void(PVPBoosterCell&)> onSelected) {
    // Only children carrying a PVPBoosterCell count, so cells.size() is also the index of the next
    // booster in the offer. With three boosters and four cells, the fourth cell is hidden and
    // stays out of the result.
    std::vector<Ref<PVPBoosterCell>> cells;
    if (!row) return cells;
    int sum = 0;
    const int gems = Gems();
    for (size_t i = 0; i < row->ChildCount(); ++i) {
        PVPBoosterCell* cell = row->Child(i).GetComponent<PVPBoosterCell>();
        if (!cell) continue;
        const bool offered = cells.size() < offer.size();
        row->Child(i).SetActive(offered);
        if (!offered) continue;
        const PuzzleBoosterType type = offer[cells.size()];
        bool selected = false;
        if (std::find(preselect.begin(), preselect.end(), type) != preselect.end()) {
            // A preselected booster that does not fit still stays in the sum. With 100 gems and
            // prices 60, 50 and 30 the sums run 60, 110, 140, so only the first comes up selected.
            sum += PVPBoosterCell::TablePrice(type);
            selected = gems >= sum;
        }
        // Selecting a cell here does not fire onSelected, so the owning dialog has to call
        // UpdateCharge itself once the row is filled.
        cell->UpdateUI(type, onSelected, selected);
        cells.emplace_back(*cell);
    }
    return cells;
}

} // namespace

// Static because both dialogs share it: the pre-match dialog draws the offer and the matchmaking
// dialog shows the same one again, with the same rocket direction, and plans the rivals' changes
// from it.
std::vector<PuzzleBoosterType> PVPCollectTargetDialog::lastestBoosters;

// Leaves out the level's free booster d, treating both rocket directions as one kind. For a round
// bomb the offer is firework, rocket, rainbow. The order matters, since the cells are filled in
// it.
std::vector<PuzzleBoosterType> OfferedBoosters(PuzzleBoosterType d, bool rowRocket) {
    std::vector<PuzzleBoosterType> offer;
    if (d != PuzzleBoosterType::BoardFirework) offer.push_back(PuzzleBoosterType::BoardFirework);
    if (d != PuzzleBoosterType::BoardHorizontalBomb && d != PuzzleBoosterType::BoardVerticalBomb)
        offer.push_back(rowRocket ? PuzzleBoosterType::BoardHorizontalBomb : PuzzleBoosterType::BoardVerticalBomb);
    if (d != PuzzleBoosterType::BoardRainbow) offer.push_back(PuzzleBoosterType::BoardRainbow);
    if (d != PuzzleBoosterType::BoardRoundBomb) offer.push_back(PuzzleBoosterType::BoardRoundBomb);
    // Four remain only when d is none of the kinds above. The firework at the front is then
    // dropped, so the offer always has three entries.
    if (offer.size() == 4) offer.erase(offer.begin());
    return offer;
}

// ---- The booster cell -------------------------------------------------------------------------------

void PVPBoosterCell::OnCreate() {
    // The click flips the cell first and tells the dialog afterwards, so the callback sees the new
    // state and may undo it with SetSelected, which does not call back. The Ref covers a cell
    // destroyed before the click.
    if (AnimatedButton* button = GetNode().GetComponent<AnimatedButton>())
        button->onClick = [self = Ref<PVPBoosterCell>(*this)] {
            PVPBoosterCell* cell = self.TryGet();
            if (!cell) return;
            cell->SetSelected(!cell->m_selected);
            if (cell->m_onSelected) cell->m_onSelected(*cell);
        };
}

int PVPBoosterCell::TablePrice(PuzzleBoosterType type) {
    const std::string_view name = BoardNames::Name(BoardNames::PuzzleBoosterType, static_cast<int>(type));
    // The price is read from the config under "PVP." plus the booster's name, with 0 as the
    // default.
    return GameFramework::Instance().Config().GetInt(fmt::format("PVP.{}", name), 0);
}

void PVPBoosterCell::UpdateUI(PuzzleBoosterType type, std::function<void(PVPBoosterCell&)> onSelected, bool selected) {
    boosterType = type;
    const int price = TablePrice(type);
    const SkillManager& skills = SkillManager::Instance();
    const bool medal = skills.GetMaxMedalId(kDiscountMedal) != 0;
    // With the discount medal the cell charges the reduced price. If the table says 100 and the
    // skill manager returns 80, both price texts show 80 and the medal shows -20.
    realGemsNum = medal ? skills.GetCostDiamond(price, SceneType::PVP_MATCH) : price;
    for (const char* path : {"Price/Text", "PriceOn/Text"})
        if (Label* text = Child<Label>(&GetNode(), path)) text->SetText(std::to_string(realGemsNum));
    if (Node* part = GetNode().Find("Medal")) {
        part->SetActive(medal);
        if (Label* off = Child<Label>(part, "Text")) off->SetText(fmt::format("-{}", price - realGemsNum));
    }
    if (Image* icon = Child<Image>(&GetNode(), "Icon")) {
        const std::string sprite = "Item/" + BoosterHelper::GetSpriteByBooster(type).name;
        if (Sprites::Exists(sprite)) icon->SetSprite(Sprites::Find(sprite));
    }
    m_onSelected = std::move(onSelected);
    SetSelected(selected);
}

// Changes only the flag and the look of the cell. It does not notify the dialog, which is why the
// callbacks can use it to reject a click without calling themselves again.
void PVPBoosterCell::SetSelected(bool selected) {
    m_selected = selected;
    for (const char* part : {"Glow", "Marker/On"})
        if (Node* node = GetNode().Find(part)) node->SetActive(selected);
    if (Node* add = GetNode().Find("Marker/Add")) add->SetActive(!selected);
}

int PVPBoosterCell::Charge() const {
    if (!m_selected) return 0;
    // A discounted price below 1 falls back to the full table price: 80 is charged as 80, but a
    // result of 0 for a booster priced 100 is charged as 100.
    return realGemsNum >= 1 ? realGemsNum : TablePrice(boosterType);
}

// ---- The matchmaking cell ------------------------------------------------------------------------------

void PVPMatchPlayerCell::UpdateUI(std::shared_ptr<MatchPlayerData> player) {
    // The base call must come first, because everything below reads the m_PlayerData it leaves
    // behind. A null player turns the cell into its waiting look.
    MatchPlayerCell::UpdateUI(std::move(player));
    const bool shown = m_PlayerData != nullptr;
    for (const char* part : {"Head", "PlayerName", "PlayerGrade"})
        if (Node* node = GetNode().Find(part)) node->SetActive(shown);
    if (Node* waiting = GetNode().Find("Waiting")) waiting->SetActive(!shown);
    if (Node* ready = GetNode().Find("ReadyTrans")) ready->SetActive(shown && m_PlayerData->Ready);
    // The default booster first, then those bought; group n - 1 holds n icons.
    std::vector<int> boosters;
    if (m_PlayerData && m_PlayerData->record) {
        boosters.push_back(m_PlayerData->record->boosterType);
        if (m_PlayerData->record->boosters) boosters.insert(boosters.end(), m_PlayerData->record->boosters->begin(), m_PlayerData->record->boosters->end());
    }
    if (Node* groups = GetNode().Find("Boosters"))
        for (size_t g = 0; g < groups->ChildCount(); ++g) {
            Node& group = groups->Child(g);
            // A default booster and two bought ones make three icons, so only the group at index 2
            // is shown. With no record the list is empty, no group matches and all are hidden.
            const bool on = shown && g + 1 == boosters.size();
            group.SetActive(on);
            for (size_t i = 0; on && i < group.ChildCount() && i < boosters.size(); ++i)
                if (Image* icon = group.Child(i).GetComponent<Image>()) {
                    const std::string sprite = "Item/" + BoosterHelper::GetSpriteByBooster(static_cast<PuzzleBoosterType>(boosters[i])).name;
                    // An icon whose sprite does not exist is hidden, so that a reused cell does
                    // not go on showing the previous player's booster.
                    const bool known = Sprites::Exists(sprite);
                    icon->GetNode().SetActive(known);
                    if (known) icon->SetSprite(Sprites::Find(sprite));
                }
        }
}

void PVPMatchPlayerCell::SetReadyStatus() {
    // The flag goes into the player data as well as onto the screen, so a later UpdateUI of the
    // cell keeps the ready mark.
    if (m_PlayerData) m_PlayerData->Ready = true;
    if (Node* ready = GetNode().Find("ReadyTrans")) ready->SetActive(true);
}

// ---- The pre-match dialog --------------------------------------------------------------------------------

PVPCollectTargetDialog::PVPCollectTargetDialog() {
    HandleClick("StartBtn", [this](Node*) { OnClickStart(); });
    HandleClick("CloseBtn", [this](Node*) { OnClickClose(); });
}

// The bar stays borrowed while another form covers the dialog; only its node is switched off until
// OnReveal. Closing while covered is handled by ReturnBar, which switches it on again first.
void PVPCollectTargetDialog::OnCover() {
    if (CasualCurrencyGroup* bar = m_bar.TryGet()) bar->GetNode().SetActive(false);
}

void PVPCollectTargetDialog::OnReveal() {
    if (CasualCurrencyGroup* bar = m_bar.TryGet()) bar->GetNode().SetActive(true);
}

// The order matters: the level supplies the goals and the free booster, the free booster decides
// the offer, the offer fills the cells, and the filled cells give the first charge.
void PVPCollectTargetDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    m_bar = TakeBar(GetRef("Panel") ? GetRef("Panel") : &GetNode(), {kGems, kTicket});
    DialogFit::BelowBar(GetNode());
    MatchProxy* match = ProxyManager::matchProxy();
    // Without a match proxy the dialog falls back to stage 1 and has no match row.
    const int stage = match ? match->GetPVPLevel() : 1;
    m_DRMatch = match ? match->GetPVPMatch(stage) : nullptr;
    m_level = PuzzleLevelReader::Load(stage, PuzzleMatchData::ModeFolder(PuzzleMode::PVP));
    // One goal entry a goal of the level.
    if (Node* goals = GetRef("Goals"))
        if (Node* templ = GetRef("GoalEntry")) {
            // Cleared first, so that opening the dialog again does not add a second set of goals
            // under the old one.
            goals->DestroyChildren(true);
            for (const PuzzleGoal& goal : m_level ? m_level->goals : std::vector<PuzzleGoal>{}) {
                Node& entry = Instantiate(*templ, goals);
                entry.SetActive(true);
                if (GoalUiElement* element = entry.GetComponent<GoalUiElement>()) element->Fill(goal, *m_level);
            }
        }
    const bool boosters = match && match->Model().CurrentPVPLevel > 1;
    if (Node* area = GetRef("Boosters")) area->SetActive(boosters);
    FitBoosterArea(GetNode(), boosters, m_fullHeight);
    const PuzzleBoosterType defaultBooster = m_level ? m_level->extInfos.booster : PuzzleBoosterType::BoardHorizontalBomb;
    // Draws the rocket's direction evenly: half of the values in the range fall below 50.
    lastestBoosters = OfferedBoosters(defaultBooster, Draws().Range(0, 100) < 50);
    // The last choice comes back while its match data still stands.
    std::vector<PuzzleBoosterType> preselect;
    if (PuzzleMatchData::MatchData() && PuzzleMatchData::SelectedBoostersTemp) preselect = *PuzzleMatchData::SelectedBoostersTemp;
    // Each click tests the new total. If gems fall short, UpdateCharge has already offered the
    // store, so the cell is unselected and the charge is worked out again without the check. A
    // click that unselects a cell is left as it is.
    m_cells = FillBoosterCells(GetRef("BoosterCells"), lastestBoosters, preselect, [self = Ref<PVPCollectTargetDialog>(*this)](PVPBoosterCell& cell) {
        PVPCollectTargetDialog* dialog = self.TryGet();
        if (dialog && !dialog->UpdateCharge(true) && cell.Selected()) {
            cell.SetSelected(false);
            dialog->UpdateCharge(false);
        }
    });
    // The guided first match is free, every other costs one ticket. This number is shown, tested
    // in OnClickStart and handed on to the matchmaking dialog, which charges it.
    m_Tickets = GuidedFirstMatch() ? 0 : 1;
    if (Node* badge = GetRef("Discount")) badge->SetActive(m_Tickets == 0);
    if (Label* charge = GetRef<Label>("Charge")) charge->SetText(std::to_string(m_Tickets));
    // Needed because cells preselected above did not report themselves; it sets the charge and the
    // chosen row without opening the store.
    UpdateCharge(false);
    GLog::page_open("match3_knockout_boosters");
}

// Rebuilds the charge and the chosen row from the cells on each call, so it can be repeated
// freely. It returns false only when check is set and the gems fall short: charges of 60 and 30
// against 80 gems fail.
bool PVPCollectTargetDialog::UpdateCharge(bool check) {
    m_ResultCharge = 0;
    boosterNum = 1;
    std::vector<PuzzleBoosterType> chosen;
    if (m_level) chosen.push_back(m_level->extInfos.booster);
    for (const auto& ref : m_cells)
        if (const PVPBoosterCell* cell = ref.TryGet()) {
            ++boosterNum;
            m_ResultCharge += cell->Charge();
            // A charge above 0 stands for a selected cell, since Charge returns 0 for an
            // unselected one.
            if (cell->Charge() > 0) chosen.push_back(cell->boosterType);
        }
    // The row of chosen boosters: the free one, then those picked.
    if (Node* row = GetRef("Chosen"))
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            Node& slot = row->Child(i);
            slot.SetActive(i < chosen.size());
            if (i < chosen.size())
                if (Image* icon = slot.GetComponent<Image>()) {
                    const std::string sprite = "Item/" + BoosterHelper::GetSpriteByBooster(chosen[i]).name;
                    if (Sprites::Exists(sprite)) icon->SetSprite(Sprites::Find(sprite));
                }
        }
    if (check && Gems() < m_ResultCharge) {
        LackOfGems();
        return false;
    }
    return true;
}

// Run after the ticket dialog calls back, when the gem balance may have changed. Unlike the first
// filling of the cells, a booster that does not fit is taken out of the sum again: with 100 gems
// and charges of 60, 50 and 30, the first and third stay selected.
void PVPCollectTargetDialog::RecheckSelection() {
    int sum = 0;
    const int gems = Gems();
    for (const auto& ref : m_cells)
        if (PVPBoosterCell* cell = ref.TryGet(); cell && cell->Selected()) {
            sum += cell->Charge();
            if (gems < sum) {
                sum -= cell->Charge();
                cell->SetSelected(false);
            }
        }
    UpdateCharge(false);
}

// Tests tickets, then gems, then the network, and stops at the first that fails with the dialog
// still open. Nothing is deducted here; the amounts only travel on to the matchmaking dialog.
void PVPCollectTargetDialog::OnClickStart() {
    const UserProxy* user = ProxyManager::userProxy();
    const int tickets = user ? user->ItemCount(kTicket) : 0;
    if (tickets < m_Tickets) {
        GLog::match3_knockout_enter(m_DRMatch ? m_DRMatch->Level() : 0, boosterNum, 0, 1, m_ResultCharge, 1);
        BuyDiscoverTicketDialog::Open(kTicket, [self = Ref<PVPCollectTargetDialog>(*this)] {
            if (PVPCollectTargetDialog* dialog = self.TryGet()) dialog->RecheckSelection();
        });
        return;
    }
    if (Gems() < m_ResultCharge) {
        LackOfGems();
        return;
    }
    if (!CUtility::Net::NetReady()) {
        UIManager::Toast(LocalizationUtils::GetString(kNetworkErrorKey, "Network error"));
        return;
    }
    std::vector<PuzzleBoosterType> selected;
    for (const auto& ref : m_cells)
        if (const PVPBoosterCell* cell = ref.TryGet(); cell && cell->Selected()) selected.push_back(cell->boosterType);
    // Must be written before the next form opens, because that form puts an empty list here when
    // it finds none and then creates the match data.
    PuzzleMatchData::SelectedBoostersTemp = selected;
    GuiParamsRef bag = GuiParams::Create();
    // "Tickets" becomes part of the match cost later, while "DiamondNum" is only logged there; the
    // gems really charged are added up again from that dialog's own cells.
    bag->AddValue("DiamondNum", m_ResultCharge).AddValue("Tickets", m_Tickets).AddValue("From", m_Params ? m_Params->GetIntParams("From") : 0);
    UIComponentExtend::OpenUIForm(UI(), UIFormType::PVPMatchPlayerDialog, GuiParams::AsUserData(bag));
    Close();
}

void PVPCollectTargetDialog::OnClickClose() {
    // A rank above 0 leads back to the main scene. With 0, a negative rank or no parameters the
    // banner opens instead and receives the same source and rank.
    const int rank = m_Params ? m_Params->GetIntParams("Rank") : 0;
    if (rank > 0) {
        ThreeMatchUtils::BackToMain(false);
    } else {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("From", m_Params ? m_Params->GetIntParams("From") : 0).AddValue("Rank", rank);
        UIComponentExtend::OpenUIForm(UI(), UIFormType::PVPBannerDialog, GuiParams::AsUserData(bag));
    }
    Close();
}

void PVPCollectTargetDialog::OnClose(bool isShutdown, const UserData& userData) {
    // Only the look and state of the cells are reset. SelectedBoostersTemp is kept, because the
    // matchmaking dialog and the next opening read it.
    for (const auto& ref : m_cells)
        if (PVPBoosterCell* cell = ref.TryGet()) cell->SetSelected(false);
    ReturnBar(m_bar);
    BaseDialog::OnClose(isShutdown, userData);
}

// ---- The matchmaking dialog ---------------------------------------------------------------------------------

PVPMatchPlayerDialog::PVPMatchPlayerDialog() {
    HandleClick("ReadyBtn", [this](Node*) { OnClickReady(); });
}

// Resets what an earlier opening left behind before the routines start, since they read the
// status, duration, mask and events. The match data must exist before the cells are filled and the
// request is sent.
void PVPMatchPlayerDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    m_ResultCharge = 0;
    pause = false;
    m_entered = false;
    m_bar = TakeBar(GetRef("Panel") ? GetRef("Panel") : &GetNode(), {PVPCollectTargetDialog::kGems});
    DialogFit::BelowBar(GetNode());
    m_Duration = 0.f;
    m_Status = PVPMatchStatus::RequestService;
    _mask = 0;
    changeEvents.clear();
    if (!PuzzleMatchData::SelectedBoostersTemp) PuzzleMatchData::SelectedBoostersTemp = std::vector<PuzzleBoosterType>{};
    pvpData = PuzzleMatchData::CreatePVPMatchData();
    joinedPlayers.clear();
    if (pvpData && pvpData->You) {
        joinedPlayers.push_back(pvpData->You);
        // In the guided match the player is ready from the start. There is no button to press, and
        // OnClickReady and UpdateCharge return early, so the gem charge stays 0.
        if (pvpData->IsTutorial) pvpData->You->Ready = true;
    }
    // Kept for the logs as real elapsed time. Unlike m_Duration, it does not stop while the gem
    // store is open.
    timeStamp = Clock::Instance().RealTime();
    const bool guided = pvpData && pvpData->IsTutorial;
    for (const char* tag : {"Boosters", "ReadyBtn"})
        if (Node* node = GetRef(tag)) node->SetActive(!guided);
    if (!guided && pvpData) {
        m_cells = FillBoosterCells(GetRef("BoosterCells"), PVPCollectTargetDialog::lastestBoosters, pvpData->SelectedBoosters,
                                   [self = Ref<PVPMatchPlayerDialog>(*this)](PVPBoosterCell& cell) {
                                       PVPMatchPlayerDialog* dialog = self.TryGet();
                                       if (!dialog || !dialog->pvpData) return;
                                       // Once the player is ready the choice is frozen. The click
                                       // has already flipped the cell, so its state is put back to
                                       // what SelectedBoosters says.
                                       if (dialog->pvpData->You && dialog->pvpData->You->Ready) {
                                           const auto& chosen = dialog->pvpData->SelectedBoosters;
                                           cell.SetSelected(std::find(chosen.begin(), chosen.end(), cell.boosterType) != chosen.end());
                                           return;
                                       }
                                       // The failed call has already stored the unaffordable
                                       // choice in the match data. Unselecting the cell and
                                       // calling again without the check overwrites it with the
                                       // remaining boosters.
                                       if (!dialog->UpdateCharge(true)) {
                                           cell.SetSelected(false);
                                           dialog->UpdateCharge(false);
                                       }
                                   });
        UpdateCharge(false);
    }
    RefreshCells();
    m_tick = StartRoutine(Tick());
    StartRoutine(TitleDots());
    EventManager::Instance().AddUIEventListener(Ref<Object>(*this), Constant::Event::TutorialContinue,
                                                EventDelegate::Bind(*this, &PVPMatchPlayerDialog::OnGuideContinue));
    if (!pvpData) {
        // Only the status is set here; Tick shows the message and leaves the dialog.
        m_Status = PVPMatchStatus::Fail_Network;
        return;
    }
    const MatchProxy* match = ProxyManager::matchProxy();
    PuzzleMatchData::RequestMatchPlayers(
        pvpData->Level, match ? match->Model().CurrentPVPLevel : 1, pvpData->CandyMode, match ? match->PVPFailCount() : 0,
        [self = Ref<PVPMatchPlayerDialog>(*this), data = pvpData](std::vector<std::shared_ptr<PuzzleRecord>> records) {
            PVPMatchPlayerDialog* dialog = self.TryGet();
            // The reply counts only if this dialog still holds the match data it was requested
            // for. A dialog opened again has new data, and an answer to the earlier request is
            // dropped.
            if (!dialog || dialog->pvpData != data) return;
            data->BindRobat(records);
            // Moves on only from the waiting status, so a reply that comes after the timeout
            // cannot bring a failed search back to life.
            if (dialog->m_Status == PVPMatchStatus::RequestService) dialog->m_Status = PVPMatchStatus::MatchedPlayer;
        },
        [self = Ref<PVPMatchPlayerDialog>(*this)] {
            if (PVPMatchPlayerDialog* dialog = self.TryGet(); dialog && dialog->m_Status == PVPMatchStatus::RequestService)
                dialog->m_Status = PVPMatchStatus::Fail_Network;
        });
}

void PVPMatchPlayerDialog::OnClose(bool isShutdown, const UserData& userData) {
    ReturnBar(m_bar);
    BaseDialog::OnClose(isShutdown, userData);
}

// The cells fill in joining order, with the player first. Cells beyond the joined players get null
// and show their waiting look.
void PVPMatchPlayerDialog::RefreshCells() {
    Node* grid = GetRef("Players");
    if (!grid) return;
    for (size_t i = 0; i < grid->ChildCount(); ++i)
        if (PVPMatchPlayerCell* cell = grid->Child(i).GetComponent<PVPMatchPlayerCell>())
            cell->UpdateUI(i < joinedPlayers.size() ? joinedPlayers[i] : nullptr);
}

// Returns false at once when there is no match data or the player is ready, leaving charge and
// choice untouched. Otherwise the match data, the record and the cells are updated before the gems
// are tested, so a caller that gets false must unselect the booster and call again.
bool PVPMatchPlayerDialog::UpdateCharge(bool check) {
    if (!pvpData || (pvpData->You && pvpData->You->Ready)) return false;
    m_ResultCharge = 0;
    std::vector<PuzzleBoosterType> chosen;
    for (const auto& ref : m_cells)
        if (const PVPBoosterCell* cell = ref.TryGet(); cell && cell->Charge() > 0) {
            m_ResultCharge += cell->Charge();
            chosen.push_back(cell->boosterType);
        }
    pvpData->SelectedBoosters = chosen;
    if (pvpData->Record) {
        std::vector<int> values;
        for (PuzzleBoosterType type : chosen) values.push_back(static_cast<int>(type));
        pvpData->Record->boosters = values;
    }
    RefreshCells();
    if (check && Gems() < m_ResultCharge) {
        // Stops Tick, and with it the countdown, until the store's close callback clears the flag.
        // Join and TitleDots do not look at pause and keep running.
        pause = true;
        LackOfGems([self = Ref<PVPMatchPlayerDialog>(*this)] {
            if (PVPMatchPlayerDialog* dialog = self.TryGet()) dialog->pause = false;
        });
        return false;
    }
    return true;
}

// Called by the button and by Tick when time runs out; the ready test makes a second call do
// nothing. The charge is added up from the cells here, because UpdateCharge refuses to work once
// Ready is set.
void PVPMatchPlayerDialog::OnClickReady() {
    if (!pvpData || !pvpData->You || pvpData->You->Ready) return;
    m_ResultCharge = 0;
    for (const auto& ref : m_cells)
        if (const PVPBoosterCell* cell = ref.TryGet()) m_ResultCharge += cell->Charge();
    pvpData->You->Ready = true;
    RefreshCells();
    if (Node* button = GetRef("ReadyBtn")) button->SetActive(false);
    const PuzzleBoosterType defaultBooster = pvpData->puzzleLevel ? pvpData->puzzleLevel->extInfos.booster : PuzzleBoosterType::BoardHorizontalBomb;
    // The free booster always comes first, followed by the bought ones in cell order. A missing
    // level falls back to the horizontal rocket.
    pvpData->SelectedBoostersWithDefault = {defaultBooster};
    pvpData->SelectedBoostersWithDefault.insert(pvpData->SelectedBoostersWithDefault.end(), pvpData->SelectedBoosters.begin(),
                                                pvpData->SelectedBoosters.end());
}

// One pass a second: it acts on the status, then updates the countdown. The server reply leads to
// MatchedPlayer, Join to ReSelectBst or WaitGuideFinish, the last rival change to WaitEntry, and
// the player's Ready to Success. A status set during a pass is handled on the next one.
Routine PVPMatchPlayerDialog::Tick() {
    for (;;) {
        while (pause) co_await NextFrame();
        switch (m_Status) {
            case PVPMatchStatus::RequestService:
                if (m_Duration > RequestWaitMax) m_Status = PVPMatchStatus::Fail_Network;
                break;
            case PVPMatchStatus::MatchedPlayer:
                // The status stays MatchedPlayer for as long as Join runs. Without the bit each
                // tick would start another Join and the rivals would be added several times.
                if (!(_mask & kJoinedMask)) {
                    _mask |= kJoinedMask;
                    const bool guided = pvpData && pvpData->IsTutorial;
                    StartRoutine(Join(guided ? Draws().Range(kGuidedJoinMin, kGuidedJoinMax) : Draws().Range(kJoinMin, kJoinMax)));
                }
                break;
            case PVPMatchStatus::ReSelectBst:
                // The plan is made once. Without the bit, an emptied event list would be filled
                // again on the next tick and WaitEntry would not be reached.
                if (!(_mask & kPlannedMask)) {
                    _mask |= kPlannedMask;
                    changeEvents = CalculateBoosterChange(pvpData->Players, PVPCollectTargetDialog::lastestBoosters, m_Duration, Draws());
                }
                if (changeEvents.empty()) {
                    m_Status = PVPMatchStatus::WaitEntry;
                } else {
                    // Runs from the back, so erasing an event does not move those still to be
                    // visited. All events that have come due are applied in the same pass.
                    for (size_t i = changeEvents.size(); i-- > 0;)
                        if (changeEvents[i].TriggerTime <= m_Duration) {
                            ApplyChange(changeEvents[i], Draws());
                            changeEvents.erase(changeEvents.begin() + static_cast<std::ptrdiff_t>(i));
                        }
                    RefreshCells();
                }
                break;
            case PVPMatchStatus::WaitEntry:
                if (pvpData && pvpData->You && pvpData->You->Ready) m_Status = PVPMatchStatus::Success;
                break;
            case PVPMatchStatus::Success:
                EnterMatch();
                co_return;
            case PVPMatchStatus::Fail_Network:
                UIManager::Toast(LocalizationUtils::GetString(kMatchNetworkErrorKey, "Network error!!!"));
                MatchFail();
                co_return;
            // Ends the routine, so neither the countdown nor the time limit runs while the guide
            // talks. OnGuideContinue enters the match from here.
            case PVPMatchStatus::WaitGuideFinish:
                TutorialManager::Instance().SetInt_PVPPuzzleGuide(kGuideMatchmaking);
                co_return;
            default: break;
        }
        // Out of time: the player is made ready with the current choice, and the next pass enters
        // the match without waiting for rival changes still pending.
        if (m_Duration > TOTALMAXTime && m_Status != PVPMatchStatus::Success) {
            OnClickReady();
            m_Status = PVPMatchStatus::Success;
        }
        const float remaining = std::clamp(TOTALMAXTime - m_Duration, 0.f, TOTALMAXTime);
        if (Label* time = GetRef<Label>("Time")) time->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
        if (Image* fill = GetRef<Image>("TimeFill")) fill->SetFillAmount(remaining / TOTALMAXTime);
        m_Duration += 1.f;
        // m_Duration has already been advanced, so the beep starts once fewer than five seconds
        // remain at the new count.
        if (TOTALMAXTime - m_Duration < kBeepFrom) PlayUISound(kCountdownSound);
        co_await Wait(1.f);
    }
}

Routine PVPMatchPlayerDialog::Join(float totalWaitSecond) {
    float remaining = totalWaitSecond, rate = kJoinRate;
    const auto players = pvpData ? pvpData->Players : MatchPlayers{};
    for (size_t i = 0; i < players.size(); ++i) {
        const bool last = i + 1 == players.size();
        const float wait = last ? remaining : Draws().Range(0.f, totalWaitSecond) * rate;
        remaining -= wait;
        rate *= kJoinRateGrowth;
        // With many rivals the earlier waits could use up the total and leave nothing or less for
        // the last, who then joins at once.
        if (wait > 0.f) co_await Wait(wait);
        if (pvpData->IsTutorial) players[i]->Ready = true;
        joinedPlayers.push_back(players[i]);
        RefreshCells();
    }
    co_await Wait(kAfterJoin);
    // The guided match skips the booster changes and waits for the tutorial; any other goes on to
    // them.
    m_Status = pvpData->IsTutorial ? PVPMatchStatus::WaitGuideFinish : PVPMatchStatus::ReSelectBst;
}

Routine PVPMatchPlayerDialog::TitleDots() {
    // Cycles through 0, 1, 2 and 3 dots, so one round takes two seconds. The status is read anew
    // each time, and the text changes within half a second of the rivals being complete.
    for (int dots = 0;; dots = (dots + 1) % 4) {
        const bool searching = m_Status == PVPMatchStatus::RequestService || m_Status == PVPMatchStatus::MatchedPlayer;
        const std::string text = LocalizationUtils::GetString(searching ? kSearchingKey : kJoiningKey, searching ? "Searching" : "Get ready");
        if (Label* title = GetRef<Label>("Title")) title->SetText(text + std::string(static_cast<size_t>(dots), '.'));
        co_await Wait(0.5f);
    }
}

// Plans the rivals' changes without touching the players; ApplyChange carries them out later.
// Times are now plus an offset on the m_Duration clock, so they stand still while the countdown is
// paused.
std::vector<PVPMatchPlayerDialog::ChangeBoosterEvent> PVPMatchPlayerDialog::CalculateBoosterChange(
    const std::vector<std::shared_ptr<MatchPlayerData>>& players, const std::vector<PuzzleBoosterType>& offer, float now, RandomStream& draws) {
    std::vector<ChangeBoosterEvent> events;
    const int* row = kBoosterChangeConfig[draws.Range(0, 3)];
    std::vector<std::shared_ptr<MatchPlayerData>> pool = players;
    // Lists each offered booster the player does not own, once. With an offer of rocket, rainbow
    // and round bomb and a rainbow owned, it gives rocket and round bomb; without a record it
    // gives the whole offer.
    auto missing = [&offer](const MatchPlayerData& player) {
        std::vector<int> lack;
        const std::vector<int> owned = player.record && player.record->boosters ? *player.record->boosters : std::vector<int>{};
        for (PuzzleBoosterType type : offer) {
            const int value = static_cast<int>(type);
            if (std::find(owned.begin(), owned.end(), value) == owned.end() && std::find(lack.begin(), lack.end(), value) == lack.end())
                lack.push_back(value);
        }
        return lack;
    };
    auto add = [&](const std::shared_ptr<MatchPlayerData>& player, float at, int opt, bool ready, std::vector<int> boosters) {
        events.push_back(ChangeBoosterEvent{now + at, player, opt, ready, std::move(boosters)});
    };
    for (int group = 0; group < 3; ++group) {
        draws.Shuffle(pool);
        // The first column is not read: those left in the pool form the group that does nothing.
        // Seven rivals with the row {2, 1, 1, 3} give one that adds, one that adds and drops,
        // three that add all, and two left over. Smaller pools run dry in the later groups.
        const size_t take = std::min(pool.size(), static_cast<size_t>(row[group + 1]));
        for (size_t k = 0; k < take; ++k) {
            const auto player = pool.front();
            // Taken out of the pool, so no rival lands in two groups.
            pool.erase(pool.begin());
            const std::vector<int> lack = missing(*player);
            if (group == 0 && !lack.empty())
                add(player, draws.Range(0.f, 10.f), ChangeBoosterEvent::OPT_ADD, true, {lack[static_cast<size_t>(draws.Range(0, static_cast<int>(lack.size())))]});
            if (group == 1) {
                if (!lack.empty())
                    add(player, draws.Range(0.f, 6.f), ChangeBoosterEvent::OPT_ADD, false, {lack[static_cast<size_t>(draws.Range(0, static_cast<int>(lack.size())))]});
                // The addition falls in the first 6 seconds and the drop between 6 and 10. Only
                // the drop marks the rival ready, and it is planned even when there was nothing to
                // add.
                add(player, draws.Range(6.f, 10.f), ChangeBoosterEvent::OPT_SUB, true, {-1});
            }
            if (group == 2 && !lack.empty()) add(player, draws.Range(0.f, 10.f), ChangeBoosterEvent::OPT_ADD, true, lack);
        }
    }
    // These rivals only become ready at their time. The -1 is never read as a booster, since
    // ApplyChange looks at the list only for additions.
    for (const auto& player : pool) add(player, draws.Range(0.f, 10.f), ChangeBoosterEvent::OPT_DONothing, true, {-1});
    return events;
}

void PVPMatchPlayerDialog::ApplyChange(const ChangeBoosterEvent& change, RandomStream& draws) {
    MatchPlayerData* player = change.Player.get();
    if (!player) return;
    if (!player->record) player->record = std::make_shared<PuzzleRecord>();
    // Creates an empty list when the record has none, so additions have somewhere to go.
    std::vector<int>& boosters = player->record->boosters ? *player->record->boosters : player->record->boosters.emplace();
    if (change.OptType == ChangeBoosterEvent::OPT_ADD)
        boosters.insert(boosters.end(), change.WillChangeBoosters.begin(), change.WillChangeBoosters.end());
    else if (change.OptType == ChangeBoosterEvent::OPT_SUB && !boosters.empty())
        boosters.erase(boosters.begin() + draws.Range(0, static_cast<int>(boosters.size())));
    if (change.CouldReady) player->Ready = true;
}

void PVPMatchPlayerDialog::EnterMatch() {
    // Both Tick and the tutorial event can lead here. The flag keeps a second call from counting
    // the task twice and handing over the cost again.
    if (m_entered || !pvpData) return;
    m_entered = true;
    if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(TaskActivity::TaskType::Knockout, 1);
    pvpData->CostGems = m_ResultCharge;
    pvpData->Tickets = m_Params ? m_Params->GetIntParams("Tickets") : 0;
    std::vector<ItemData> cost;
    // Only amounts above 0 enter the cost, so the guided match, with no ticket and no gems, passes
    // an empty list.
    if (pvpData->CostGems > 0) cost.emplace_back(PVPCollectTargetDialog::kGems, pvpData->CostGems);
    if (pvpData->Tickets > 0) cost.emplace_back(PVPCollectTargetDialog::kTicket, pvpData->Tickets);
    const bool home = !m_Params || m_Params->GetIntParams("From") == static_cast<int>(MatchSource::Home);
    // The dialog stays open until EnterMatch calls back; the Ref covers the case that it is gone
    // by then.
    ThreeMatchUtils::EnterMatch(cost, [self = Ref<PVPMatchPlayerDialog>(*this)] {
        if (PVPMatchPlayerDialog* dialog = self.TryGet()) dialog->Close(true);
    }, home);
    GLog::match3_knockout_enter(pvpData->Level, static_cast<int>(pvpData->SelectedBoosters.size()),
                                static_cast<int>(Clock::Instance().RealTime() - timeStamp), 0,
                                m_Params ? m_Params->GetIntParams("DiamondNum") : 0, 0);
}

// Reached when there is no match data, no answer in time or a failed request. No cost has been
// handed over at this point, so there is nothing to give back.
void PVPMatchPlayerDialog::MatchFail() {
    GLog::match3_knockout_enter(pvpData ? pvpData->Level : 0, pvpData ? static_cast<int>(pvpData->SelectedBoosters.size()) : 0,
                                static_cast<int>(Clock::Instance().RealTime() - timeStamp), 1,
                                m_Params ? m_Params->GetIntParams("DiamondNum") : 0, 0);
    const bool home = !m_Params || m_Params->GetIntParams("From") == static_cast<int>(MatchSource::Home);
    if (!home) {
        ThreeMatchUtils::BackToMain(false);
    } else {
        GuiParamsRef bag = GuiParams::Create();
        // The rank of -1 makes the close button of the reopened pre-match dialog lead to the
        // banner instead of the main scene.
        bag->AddValue("From", static_cast<int>(MatchSource::Home)).AddValue("Rank", -1);
        UIComponentExtend::OpenUIForm(UI(), UIFormType::PVPCollectTargetDialog, GuiParams::AsUserData(bag));
    }
    Close();
}

void PVPMatchPlayerDialog::OnGuideContinue(const std::vector<std::any>&) {
    // The guided match enters once the guide has shown the rivals.
    if (m_Status != PVPMatchStatus::WaitGuideFinish) return;
    EnterMatch();
}

} // namespace brindle
