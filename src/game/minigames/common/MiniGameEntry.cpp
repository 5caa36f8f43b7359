#include "game/minigames/common/MiniGameEntry.h"
#include "game/competitions/MatchMedalDialog.h"
#include "game/competitions/discover/BuyDiscoverTicketDialog.h"

#include "game/core/procedures/ProcedureBase.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/home/HomeTopBar.h"
#include "game/ui/pool/PoolManager.h"
#include "game/tables/Constant.h"
#include "game/home/UITopCoverForm.h"
#include "game/home/UIHomeForm.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"

#include "framework/GameFramework.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

bool MiniGameEntry::GrantFirstTicket(int maskBit, int ticketId, const char* grantTag) {
    ActivityProxy* activity = ProxyManager::activity();
    if (!activity || activity->IsHasDoThingMask(maskBit)) return false;
    // The mark waits in the activity save; the owe commits it together with the ticket.
    activity->SetDothingMask(maskBit);
    Grants::Settle(Grants::Owe({ItemData(ticketId, 1)}, "", false, grantTag));
    return true;
}

void MiniGameEntry::OpenTicketShop(int ticketId, std::function<void()> onPurchase) {
    // The discover hub's ticket shop sells every mode's ticket.
    BuyDiscoverTicketDialog::Open(ticketId, std::move(onPurchase));
}

void MiniGameEntry::HideCoverBar(bool hide) {
    static int hidden = 0;
    hidden = std::max(0, hidden + (hide ? 1 : -1));
    // Away from home (the endless scene) the scene keeps the bar hidden itself.
    const ProcedureBase* current = ProcedureBase::Current();
    const bool home = !current || current->CurrentSceneId == GameFramework::Instance().Config().GetInt(Constant::Config::SceneHome, 1);
    if (hidden == 0 && !home) return;
    if (UITopCoverForm* cover = UITopCoverForm::Instance())
        if (HomeTopBar* bar = cover->TopBar()) bar->GetNode().SetActive(hidden == 0);
    // The home screen's own bar shows dimmed under a banner's backdrop, a little off the
    // banner's bar of other items: the two would read as one jumbled strip.
    if (UIHomeForm* home = UIHomeForm::Current())
        if (HomeTopBar* bar = home->m_TopBar()) bar->GetNode().SetActive(hidden == 0);
}

Ref<CasualCurrencyGroup> MiniGameEntry::SpawnBar(Node* parent, const std::vector<int>& items, bool usingSystemValue) {
    PoolManager* pools = PoolManager::Instance();
    CasualCurrencyGroup* bar = pools ? pools->Spawn<CasualCurrencyGroup>(kCurrencyBarPool) : nullptr;
    if (!bar) return {};
    bar->InitialCurrency(parent, items, usingSystemValue);
    bar->GetNode().SetName("CasualCurrency");
    return Ref<CasualCurrencyGroup>(*bar);
}

void MiniGameEntry::ReturnBar(Ref<CasualCurrencyGroup>& ref) {
    if (CasualCurrencyGroup* bar = ref.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    ref = Ref<CasualCurrencyGroup>();
}

void MiniGameEntry::OpenMedalIfDue(int medalType, int target) {
    MatchMedalDialog::OpenIfDue(static_cast<MatchMedalType>(medalType), target, {});
}

} // namespace brindle
