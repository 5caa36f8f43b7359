/*
 * Shows how a knockout match ended, as a podium that rises part by part or as a result screen with
 * two ways out. Opening the podium hides its parts and starts a routine that brings them back in
 * turn; the flag set at its end lets the backdrop close the dialog. The result screen copies the
 * ticket count from the match data on opening and uses it for both the price label and the retry
 * check. Its buttons report the choice through a delegate from the opening parameters before
 * closing, and its currency bar is borrowed from the pool until then.
 */
#include "game/competitions/pvp/PVPResultDialogs.h"

#include "game/competitions/DialogFit.h"
#include "game/competitions/discover/BuyDiscoverTicketDialog.h"
#include "game/competitions/pvp/PVPMatchDialogs.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"
#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <any>

namespace brindle {

// Both field lists are empty because the dialogs look their nodes up by tag when they need them.
BRINDLE_REGISTER_COMPONENT(PVPAwardRankDialog, "PVPAwardRankDialog", [](FieldList<PVPAwardRankDialog>&) {});
BRINDLE_REGISTER_COMPONENT(PVPLevelFinishDialog, "PVPLevelFinishDialog", [](FieldList<PVPLevelFinishDialog>&) {});

namespace {
constexpr int kFirstKey = 24110, kSecondKey = 24111, kPlaceKey = 24112;
// Longer than kRiseSeconds (0.35), so one part has finished growing before the next appears.
constexpr float kStepSeconds = 0.45f;
constexpr float kRaysTurnSeconds = 24.f;

// Grows a hidden node from a fifth of its size to full size; a tag without a node is passed over.
void Reveal(Component& owner, Node* node) {
    if (!node) return;
    node->SetActive(true);
    node->SetLocalScale(Vec3{0.2f, 0.2f, 1.f});
    Tween::Scale(Ref<Node>(*node), 1.f, PVPAwardRankDialog::kRiseSeconds).SetEase(Ease::OutBack).SetOwner(owner);
}
} // namespace

// ---- The podium ----------------------------------------------------------------------------------------

PVPAwardRankDialog::PVPAwardRankDialog() {
    // The backdrop closes it, once the podium has risen.
    HandleClick("Backdrop", [this](Node*) {
        if (couldClose) Close();
    });
}

void PVPAwardRankDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Cleared on each opening, or a dialog opened again would accept a backdrop tap while the
    // podium is still rising.
    couldClose = false;
    for (const char* tag : {"Title", "Rank", "First", "Second", "Crown"})
        if (Node* node = GetRef(tag)) node->SetActive(false);
    const auto data = PuzzleMatchData::MatchData();
    // Missing match data counts as a first place, and every rank other than 1 gets the
    // second-place text.
    const bool first = !data || data->PVPRank == 1;
    if (Label* rank = GetRef<Label>("RankText")) rank->SetText(LocalizationUtils::GetString(first ? kFirstKey : kSecondKey, first ? "1st" : "2nd"));
    // GetPlayerDataWithRank is asked for places from 0, while PVPRank above counts from 1. Without
    // match data the cells receive null.
    for (auto [tag, place] : {std::pair{"First", 0}, std::pair{"Second", 1}})
        if (Node* node = GetRef(tag))
            if (PVPMatchPlayerCell* cell = node->GetComponent<PVPMatchPlayerCell>()) cell->UpdateUI(data ? data->GetPlayerDataWithRank(place) : nullptr);
    // The rays behind the winners turn slowly while the dialog stands.
    if (Node* glow = GetRef("Glow")) {
        glow->SetLocalEuler(Vec3(0.f));
        Tween::Rotate(Ref<Node>(*glow), Vec3(0.f, 0.f, -360.f), kRaysTurnSeconds).SetEase(Ease::Linear).SetLoops(-1).SetOwner(*this);
    }
    PlayUISound(kAwardSound);
    StartRoutine(Arise());
}

// The wait also follows the crown, so closing becomes possible after five steps of 0.45 s, about
// 2.25 s. A missing part still takes its step.
Routine PVPAwardRankDialog::Arise() {
    // The podium rises part by part: the title, the place, first, second and the crown.
    for (const char* tag : {"Title", "Rank", "First", "Second", "Crown"}) {
        Reveal(*this, GetRef(tag));
        co_await Wait(kStepSeconds);
    }
    couldClose = true;
}

// ---- The result --------------------------------------------------------------------------------------------

std::string PVPLevelFinishDialog::PlaceText(int rank) { return Format(LocalizationUtils::GetString(kPlaceKey, "{0}th"), rank); }

PVPLevelFinishDialog::PVPLevelFinishDialog() {
    HandleClick("BtnBackHome", [this](Node*) {
        Finish(false);
        ThreeMatchUtils::BackToMain(false);
        Close();
    });
    // With too few tickets, or no user data, the shop opens and this dialog stays, so the player
    // can press again afterwards. Nothing is reported or closed on that path.
    HandleClick("BtnTryAgain", [this](Node*) {
        const UserProxy* user = ProxyManager::userProxy();
        if (!user || user->ItemCount(kTicket) < m_BaseTickets) {
            BuyDiscoverTicketDialog::Open(kTicket, [] {});
            return;
        }
        Finish(true);
        GuiParamsRef bag = GuiParams::Create();
        // A bare 0 would pick the text overload as a null pointer: the charge is an int.
        bag->AddValue("DiamondNum", std::any(0)).AddValue("Tickets", 1).AddValue("From", static_cast<int>(MatchSource::Candy));
        // Goes straight to matchmaking without passing through the pre-match dialog.
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::PVPMatchPlayerDialog, GuiParams::AsUserData(bag));
        Close();
    });
}

// Only hides the bar; it stays borrowed until OnClose.
void PVPLevelFinishDialog::OnCover() {
    if (CasualCurrencyGroup* bar = m_bar.TryGet()) bar->GetNode().SetActive(false);
}

void PVPLevelFinishDialog::OnReveal() {
    if (CasualCurrencyGroup* bar = m_bar.TryGet()) bar->GetNode().SetActive(true);
}

void PVPLevelFinishDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // With no pool or no bar to spawn, m_bar stays empty and the dialog works without it, which is
    // why its users go through TryGet.
    if (PoolManager* pools = PoolManager::Instance())
        if (auto* bar = pools->Spawn<CasualCurrencyGroup>(PVPCollectTargetDialog::kCurrencyBar)) {
            bar->GetNode().SetName("CasualCurrency");
            bar->InitialCurrency(GetRef("Panel") ? GetRef("Panel") : &GetNode(), std::vector<int>{PVPCollectTargetDialog::kGems, kTicket}, true);
            m_bar = Ref<CasualCurrencyGroup>(*bar);
        }
    DialogFit::BelowBar(GetNode());
    const int rank = m_Params ? m_Params->GetIntParams("Rank") : 0;
    if (Label* text = GetRef<Label>("Rank")) text->SetText(PlaceText(rank));
    const auto data = PuzzleMatchData::MatchData();
    // One ticket is assumed when there is no match data.
    m_BaseTickets = data ? data->Tickets : 1;
    m_BaseChargeGems = data ? data->CostGems : 0;
    if (Node* medal = GetRef("Medal")) medal->SetActive(false);
    if (Label* price = GetRef<Label>("Price")) price->SetText(std::to_string(m_BaseTickets));
}

// Passes the opener a single bool, true for another try. Both the parameters and the delegate are
// optional, and without them the choice goes unreported.
void PVPLevelFinishDialog::Finish(bool tryAgain) {
    if (!m_Params) return;
    if (GuiParamsDelegate done = m_Params->GetDelegage("OnCloseDel")) done({std::any(tryAgain)});
}

void PVPLevelFinishDialog::OnClose(bool isShutdown, const UserData& userData) {
    if (CasualCurrencyGroup* bar = m_bar.TryGet()) {
        bar->GetNode().SetActive(true);   // a bar put aside under a cover goes back as it came
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    }
    // Dropped once the bar is back in the pool, so a later cover or reveal can't switch a bar that
    // someone else may have taken.
    m_bar.Reset();
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
