// Delivering an order from the board and the bag: the items are found (all of them, or the
// delivery does not happen), the bag's are confirmed in a dialog, the coins are owed in the same
// commit that finishes the order, the items fly into the card and the coins to the currency bar,
// whose landing pays them.
#include "game/store/StoreLinks.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"

#include "game/home/HomeTopBar.h"
#include "game/playerdata/OneCommit.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/dialogs/MergeConfirmDialogs.h"
#include "game/merge/screen/MergeOrderCell.h"
#include "game/merge/screen/MergeUI.h"
#include "game/merge/screen/UIMergeForm.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/ItemData.h"
#include "game/tables/ItemType.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/EffectManager.h"
#include "game/ui/FlyParams.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <memory>

namespace brindle {

namespace {
constexpr float kCoinIconSize = 100.f;

// Coins in flight count as held while their owe waits, so the task check sees them.
void AddFlyingCoins(int coins) {
    if (UserProxy* user = ProxyManager::userProxy()) user->flyingCoins = std::max(0, user->flyingCoins + coins);
}
} // namespace

void MergeGame::FinishOrder(const std::vector<int>& orderItems, const std::shared_ptr<MergeOrderData>& order) {
    MergeProxy* merge = Merge();
    if (!merge || !order) return;
    std::vector<int> deleteTiles, itemInBag, itemGetPos;
    for (int id : orderItems) {
        int found = -1;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const TileMovable* t = tiles[i];
            if (!t || !t->MergeData() || t->MergeData()->Id != id || t->MaskLayer() != 0 || t->MergeData()->IsBubble()) continue;
            if (std::find(deleteTiles.begin(), deleteTiles.end(), static_cast<int>(i)) != deleteTiles.end()) continue;
            found = static_cast<int>(i);
            break;
        }
        if (found >= 0) {
            deleteTiles.push_back(found);
            itemGetPos.push_back(1);
            continue;
        }
        int bagIndex = -1;
        if (merge->TryGetItemFromBag(id, bagIndex, itemInBag)) {
            itemInBag.push_back(bagIndex);
            itemGetPos.push_back(0);
        }
    }
    // Delivered only whole: an item another card took meanwhile leaves this one unpaid and intact.
    if (itemGetPos.size() != orderItems.size()) return;
    if (itemInBag.empty()) {
        ConfirmFinishOrder(std::move(deleteTiles), std::move(itemInBag), std::move(itemGetPos), order);
        return;
    }
    std::vector<int> bagIds;
    for (int slot : itemInBag)
        if (const auto item = merge->Model().Bags[static_cast<size_t>(slot)]) bagIds.push_back(item->Id);
    Ref<MergeGame> self(*this);
    UIMergeConfirmDialog::Open(std::move(bagIds), UIMergeConfirmDialog::UIMergeTipsType::OrderTips, nullptr,
                               [self, deleteTiles, itemInBag, itemGetPos, order](const std::string&) {
                                   if (MergeGame* game = self.TryGet()) game->ConfirmFinishOrder(deleteTiles, itemInBag, itemGetPos, order);
                               });
}

void MergeGame::ConfirmFinishOrder(std::vector<int> deleteTiles, std::vector<int> itemInBag, std::vector<int> itemGetPos,
                                   std::shared_ptr<MergeOrderData> order) {
    MergeProxy* merge = Merge();
    if (!merge || !order) return;
    if (order->orderID == kShopGuideOrder && (TutorialManager::Instance().WeakGuideStatus() & static_cast<unsigned>(WeakGuideMask::GuideShop)) == 0 &&
        StoreLinks::GetMergeStoreItemLeftTimes(kShopGuideGroup, kShopGuideGoods, 1) > 0)
        TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_MergeStep, kShopGuideStep);
    const int coins = order->totalCoins;
    AddFlyingCoins(coins);
    // What the card's fly shows is read before the board changes.
    std::vector<std::string> icons;
    std::vector<Vec3> from;
    for (int cell : deleteTiles) {
        const TileMovable* t = GetTile(cell);
        icons.push_back(t && t->Row() ? t->Row()->Icon() : std::string());
        from.push_back(t ? BoardToUi(t->GetNode().WorldPosition()) : Vec3(0, 0, 0));
    }
    std::vector<int> bagIds;
    for (int slot : itemInBag)
        if (const auto item = merge->Model().Bags[static_cast<size_t>(slot)]) bagIds.push_back(item->Id);
    // The order, its coins owed, and the board and bag without its items land in one commit: a
    // delivery cut short has happened whole or not at all.
    OneCommit commit("merge");
    merge->FinishOrder(order);
    // The landing of the coins pays the owe once.
    const GrantId grant = coins > 0 ? Grants::Owe({ItemData(static_cast<int>(ItemType::coin), coins)}, "order", false, "merge") : Grants::kNone;
    RefreshAllTile();
    StartRoutine(PlayFinishOrderAnim(Ref<MergeGame>(*this), deleteTiles, bagIds, itemGetPos, order, icons, from, static_cast<int>(grant)));
    // A delivered item that was selected is let go only now: a delivery refused or declined
    // leaves the selection as it was.
    for (int cell : deleteTiles)
        if (selectedTile && GetTile(cell) == selectedTile) SetSelectedTile(nullptr);
    // Each removal closes the gap in the bag, so the highest slot goes first.
    std::vector<int> slots = itemInBag;
    std::sort(slots.rbegin(), slots.rend());
    for (int slot : slots) merge->DeleteItemFromBag(slot);
    DeleteTiles(deleteTiles);
    PlaySound(MergeConst::SoundDeliver);
}

Routine MergeGame::PlayFinishOrderAnim(Ref<MergeGame> self, std::vector<int> deleteTiles, std::vector<int> itemInBag,
                                       std::vector<int> itemGetPos, std::shared_ptr<MergeOrderData> order,
                                       std::vector<std::string> boardIcons, std::vector<Vec3> boardFrom, int grantId) {
    const GrantId grant = grantId;
    const int coins = order->totalCoins;
    auto settle = [grant, coins] {
        if (grant != Grants::kNone && Grants::Settle(grant)) AddFlyingCoins(-coins);
    };
    MergeGame* game = self.TryGet();
    MergeUI* ui = game ? game->mergeUI.TryGet() : nullptr;
    MergeOrderCell* card = ui ? ui->GetMergeOrderCell(order) : nullptr;
    if (!card) {
        // Without its card nothing flies: the coins are paid at once.
        settle();
        if (MergeProxy* merge = ProxyManager::Merge()) merge->FinishActivityOrder(order);
        co_return;
    }
    Ref<MergeOrderCell> cardRef(*card);
    card->SetFinishState();
    auto flying = std::make_shared<int>(0);
    size_t board = 0, bag = 0;
    for (size_t j = 0; j < itemGetPos.size(); ++j) {
        Node* slot = card->GetOrderItem(static_cast<int>(j));
        if (!slot) continue;
        Vec3 start;
        int itemId = 0;
        if (itemGetPos[j] == 1 && board < deleteTiles.size()) {
            start = boardFrom[board];
            itemId = order->orderItems[j];
            ++board;
        } else if (bag < itemInBag.size()) {
            start = ui->BagButtonPosition();
            itemId = itemInBag[bag];
            ++bag;
        } else {
            continue;
        }
        ++*flying;
        EffectManager::Instance().FlyMergeSingleElement(itemId, start, slot->WorldPosition(), nullptr, [flying] { --*flying; }, 1);
    }
    Node* coinSlot = nullptr;
    if (UIMergeForm* form = game->UIForm.TryGet())
        if (HomeTopBar* bar = form->HomeTopBar()) coinSlot = bar->GetItemTransform(static_cast<int>(ItemType::coin));
    const Vec3 rewardAt = card->rewardItemPlane ? card->rewardItemPlane->WorldPosition() : card->GetNode().WorldPosition();
    if (coins > 0) {
        auto fly = FlyParams::Create(static_cast<int>(ItemType::coin), EffectManager::UIWorldPosToUiLocalPos(rewardAt),
                                     coinSlot ? EffectManager::UIWorldPosToUiLocalPos(coinSlot->WorldPosition()) : Vec2(0, 0),
                                     FlyParams::GetFlyNum(static_cast<int>(ItemType::coin), coins), kCoinIconSize);
        if (coinSlot) fly->PunchTrans = Ref<Node>(*coinSlot);
        fly->OnFinishCall = [settle, order] {
            settle();
            if (MergeProxy* merge = ProxyManager::Merge()) merge->FinishActivityOrder(order);
        };
        EffectManager::Instance().ExecuteFlyElement(std::move(fly));
    } else if (MergeProxy* merge = ProxyManager::Merge()) {
        merge->FinishActivityOrder(order);
    }
    co_await Until([flying] { return *flying <= 0; });
    co_await MergeOrderCell::HideAnim(cardRef);
    game = self.TryGet();
    ui = game ? game->mergeUI.TryGet() : nullptr;
    if (ui) ui->DeleteOrder(order);
}

void MergeGame::DebugOrder() {
    MergeProxy* merge = Merge();
    if (!merge || merge->Model().orders.empty()) return;
    std::shared_ptr<MergeOrderData> chosen;
    for (const auto& order : merge->Model().orders)
        if (order && order->orderType == static_cast<int>(MergeOrderType::Activity) && order->activityType == 16) {
            chosen = order;
            if (!order->activityBit) order->activityCanClaim = true;
            break;
        }
    if (!chosen) chosen = merge->Model().orders.front();
    FinishOrder(chosen->orderItems, chosen);
}

} // namespace brindle
