/*
 * Offers a retry or the way back and passes the choice to the opener as one bool. `OnOpen` reads
 * the fail type and ticket price from the parameters, and these decide which ticket `TryAgain`
 * checks and where it leads. Both buttons report through `Report` before they close the dialog.
 * The currency bar comes from a pool at opening and goes back to it in `OnClose`.
 */
#include "game/match3/modes/coop/LevelFailedDialog.h"

#include "game/competitions/discover/BuyDiscoverTicketDialog.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <any>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LevelFailedDialog, "LevelFailedDialog", [](FieldList<LevelFailedDialog>&) {});

LevelFailedDialog::LevelFailedDialog() {
    HandleClick("TryAgain", [this](Node*) { TryAgain(); });
    HandleClick("BackBtn", [this](Node*) {
        Report(false);
        Close();
    });
}

void LevelFailedDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Cleared at each opening; a reopened dialog would otherwise swallow its choice in `Report`.
    m_reported = false;
    // Without parameters the type is `None` and the price 0, so the co-op and flip set-up below is
    // skipped.
    failType = m_Params ? static_cast<LevelFailType>(m_Params->GetIntParams("FailType")) : LevelFailType::None;
    m_BaseChargeTickets = m_Params ? m_Params->GetIntParams("CostTickets") : 0;
    std::vector<int> items;
    if (failType == LevelFailType::Flip || failType == LevelFailType::Coop) {
        m_UsingItemType = failType == LevelFailType::Flip ? kFlipTicket : kCoopTicket;
        items = {kGems, m_UsingItemType};
        if (Node* medal = GetRef("Medal")) medal->SetActive(false);
        if (Label* count = GetRef<Label>("Diamond")) count->SetText(std::to_string(m_BaseChargeTickets));
    }
    if (PoolManager* pools = PoolManager::Instance())
        if (auto* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyBar)) {
            bar->GetNode().SetName("CasualCurrency");
            bar->InitialCurrency(GetRef("Panel") ? GetRef("Panel") : &GetNode(), items, true);
            m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
        }
    if (Image* icon = GetRef<Image>("GemsIcon")) ItemIcons::Show(*icon, m_UsingItemType);
}

void LevelFailedDialog::Report(bool tryAgain) {
    // The opener hears one answer per opening, so a second click before the dialog is gone can't
    // run its delegate twice.
    if (m_reported) return;
    m_reported = true;
    if (m_Params)
        if (GuiParamsDelegate closed = m_Params->GetDelegage("OnCloseDel")) closed({std::any(tryAgain)});
}

void LevelFailedDialog::TryAgain() {
    const UserProxy* user = ProxyManager::userProxy();
    // An unavailable user proxy counts as too few tickets. Nothing has been reported yet, so the
    // choice stays open.
    if (!user || user->ItemCount(m_UsingItemType) < m_BaseChargeTickets) {
        // Too few tickets: the shop, and the dialog stays for the next try.
        BuyDiscoverTicketDialog::Open(m_UsingItemType, {});
        return;
    }
    if (failType == LevelFailType::Coop) {
        // The tickets are charged when the matchmaking enters the board, not here.
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("From", static_cast<int>(MatchSource::Candy));
        bag->AddValue("Tickets", m_BaseChargeTickets);
        Report(true);
        // The finished match is dropped before the partner search opens; the price it needs is
        // already in the bag.
        PuzzleMatchData::Clear();
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::CoOpMatchPlayerDialog, GuiParams::AsUserData(bag));
        Close();
        return;
    }
    // The other fail types only report the retry and close; no ticket is taken here.
    Report(true);
    Close();
}

void LevelFailedDialog::OnClose(bool isShutdown, const UserData& userData) {
    // The pooled bar is handed back before the base class closes the form, and the reference is
    // reset so it isn't used afterwards.
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    m_CasualCurrency.Reset();
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
