/*
 * Runs the two dialogs around an endless game. The banner grants the free ticket, shows a currency
 * bar and either enters the game for one ticket or opens the ticket shop. The finish dialog reads
 * score and price from its parameters, charges for a retry itself and reports the choice through
 * the OnCloseDel callback. Both take a currency bar on opening and return it on closing; the
 * finish dialog also hides the board's bar for that time.
 */
#include "game/minigames/endless/EndlessDialogs.h"

#include "game/home/CasualCurrencyGroup.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/minigames/common/MiniGameEntry.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/minigames/endless/EndlessMatchForm.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/UIExtension.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <string>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(EndlessMatchBanner, "EndlessMatchBanner", [](FieldList<EndlessMatchBanner>&) {});
BRINDLE_REGISTER_COMPONENT(EndlessMatchFinish, "EndlessMatchFinish", [](FieldList<EndlessMatchFinish>&) {});

namespace {
constexpr int kGems = 2, kCoins = 3;

// The board's own bar stands where the dialog's does; it steps aside while the dialog shows.
void ShowBoardBar(bool show) {
    // The board, its form or the bar may be absent, in which case there is nothing to toggle.
    const EndlessManager* board = EndlessManager::Instance();
    const EndlessMatchForm* form = board ? board->UIForm.TryGet() : nullptr;
    if (CasualCurrencyGroup* bar = form ? form->CurrencyBar() : nullptr) bar->GetNode().SetActive(show);
}

int Tickets() {
    const UserProxy* user = ProxyManager::userProxy();
    // Without a user proxy the count is 0, which sends both the play and the retry button to the
    // shop.
    return user ? user->ItemCount(EndlessMatchBanner::kTicket) : 0;
}
} // namespace

// ---- Banner -------------------------------------------------------------------------------------

EndlessMatchBanner::EndlessMatchBanner() {
    HandleClick("PlayBtn", [this](Node*) { OnClickPlay(); });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

void EndlessMatchBanner::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    MiniGameEntry::HideCoverBar(true);
    // Granted before the bar is spawned and before play can be clicked, so a first visit already
    // has its ticket.
    MiniGameEntry::GrantFirstTicket(kFreeTicketMask, kTicket, kFreeTicketTag);
    m_CasualCurrency = MiniGameEntry::SpawnBar(GetRef("Panel"), {kGems, kCoins, kTicket}, true);
    if (Image* icon = GetRef<Image>("GemsIcon")) UIExtension::SetItemSprite(*icon, kTicket);
    if (Label* price = GetRef<Label>("GemsNum")) price->SetText("1");
}

void EndlessMatchBanner::OnClose(bool isShutdown, const UserData& userData) {
    MiniGameEntry::HideCoverBar(false);
    MiniGameEntry::ReturnBar(m_CasualCurrency);
    GuiForm::OnClose(isShutdown, userData);
}

void EndlessMatchBanner::OnClickPlay() {
    // The banner stays open under the shop, so the player can press play again after buying.
    if (Tickets() < 1) {
        MiniGameEntry::OpenTicketShop(kTicket, [] {});
        return;
    }
    // The callback may run after the banner is gone, so it holds a Ref and checks it instead of
    // capturing this.
    Ref<EndlessMatchBanner> self(*this);
    // The ticket is handed over as the price of entry; nothing is deducted here. The banner closes
    // from the callback, not on the click.
    ThreeMatchUtils::EnterEndlessMatch({ItemData(kTicket, 1)}, [self] {
        if (EndlessMatchBanner* banner = self.TryGet()) banner->Close(true);
    }, true);
}

// ---- Finish -------------------------------------------------------------------------------------

EndlessMatchFinish::EndlessMatchFinish() {
    HandleClick("BackBtn", [this](Node*) { Finish(false); });
    HandleClick("TryAgain", [this](Node*) {
        // Unlike the banner, this dialog takes the tickets itself, and does so before Finish tells
        // the listener to start again. Tickets() counts kTicket, so m_UsingItemType has to stay
        // that same item, as OnOpen sets it.
        if (Tickets() >= m_BaseChargeTickets) {
            if (UserProxy* user = ProxyManager::userProxy()) user->CostItem(m_UsingItemType, m_BaseChargeTickets);
            Finish(true);
            return;
        }
        // The dialog stays under the shop, so a bought ticket can be spent at once.
        MiniGameEntry::OpenTicketShop(m_UsingItemType, [] {});
    });
}

void EndlessMatchFinish::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const int score = m_Params ? m_Params->GetIntParams("FinalScore") : 0;
    // A missing CostTickets key means a price of 1, while a key holding 0 is kept and makes the
    // retry free.
    m_BaseChargeTickets = m_Params && m_Params->HasKey("CostTickets") ? m_Params->GetIntParams("CostTickets") : 1;
    m_UsingItemType = EndlessMatchBanner::kTicket;
    if (Label* final = GetRef<Label>("FinalScore")) final->SetText(std::to_string(score));
    if (Label* cost = GetRef<Label>("Diamond")) cost->SetText(std::to_string(m_BaseChargeTickets));
    if (Image* icon = GetRef<Image>("GemsIcon")) UIExtension::SetItemSprite(*icon, m_UsingItemType);
    if (Node* medal = GetRef("Medal")) medal->SetActive(false);
    m_CasualCurrency = MiniGameEntry::SpawnBar(GetRef("Panel"), {kGems, m_UsingItemType}, true);
    ShowBoardBar(false);
    const MatchProxy* match = ProxyManager::matchProxy();
    // The medal check gets the stored best score when the match data is there, otherwise the score
    // of this game.
    MiniGameEntry::OpenMedalIfDue(MiniGameEntry::kEndlessMedalType, match ? match->Model().EndlessHightest : score);
}

void EndlessMatchFinish::OnClose(bool isShutdown, const UserData& userData) {
    MiniGameEntry::ReturnBar(m_CasualCurrency);
    // Undoes the hiding done in OnOpen; without it the board would stay without its currency bar
    // after a retry.
    ShowBoardBar(true);
    BaseDialog::OnClose(isShutdown, userData);
}

void EndlessMatchFinish::Finish(bool retry) {
    // The callback gets one bool, true for a retry, and runs before Close while the dialog is
    // still open. With no parameters or no callback the dialog just closes.
    const GuiParamsDelegate done = m_Params ? m_Params->GetDelegage("OnCloseDel") : GuiParamsDelegate{};
    if (done) done({std::any(retry)});
    Close();
}

} // namespace brindle
