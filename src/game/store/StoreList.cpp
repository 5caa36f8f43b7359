/*
 * Builds one UI group of the store's scroll content from its data rows and moves the view between
 * the anchors in it. UpdateList runs GenList, which sends each matching row to Place; that makes
 * the cell, fills it and puts it under the root or its group's grid. On the way it records
 * titleCells as scroll anchors and gemItems as the cells that animate, so the list has to be built
 * before it is scrolled. The tips animation comes in two halves: PreScrollToWithTipsAnim shrinks
 * the parts, and ScrollToWithTipsAnim scrolls and grows them back.
 */
#include "game/store/StoreList.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/store/cells/StoreCellBanner.h"
#include "game/store/cells/StoreCellItem.h"
#include "game/store/cells/StoreCells.h"
#include "game/store/StoreListCells.h"
#include "game/ui/widgets/ScrollViewNevigation.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/GameFramework.h"

namespace brindle {

namespace {
constexpr std::string_view kOfferwallKey = "Offerwall.ShowStore";
constexpr int kAnchorPivot = 0;
} // namespace

BRINDLE_REGISTER_COMPONENT(StoreList, "StoreList", [](FieldList<StoreList>& f) {
    f.Add("listNvg", &StoreList::listNvg).Add("parentTf", &StoreList::parentTf).Add("titlePrefab", &StoreList::titlePrefab)
        .Add("bannerPrefab", &StoreList::bannerPrefab).Add("gridPrefab", &StoreList::gridPrefab)
        .Add("gridCoinPrefab", &StoreList::gridCoinPrefab).Add("gridChestPrefab", &StoreList::gridChestPrefab)
        .Add("gridGemPrefab", &StoreList::gridGemPrefab).Add("itemPrefab", &StoreList::itemPrefab)
        .Add("coinItemPrefab", &StoreList::coinItemPrefab).Add("coinBannerPrefab", &StoreList::coinBannerPrefab)
        .Add("ticketPrefab", &StoreList::ticketPrefab).Add("gemItemPrefab", &StoreList::gemItemPrefab)
        .Add("boosterPrefab", &StoreList::boosterPrefab).Add("boosterBannerPrefab", &StoreList::boosterBannerPrefab)
        .Add("chestPrefab", &StoreList::chestPrefab).Add("chestBannerPrefab", &StoreList::chestBannerPrefab)
        .Add("ticketTipsPrefab", &StoreList::ticketTipsPrefab).Add("gemBanner1Prefab", &StoreList::gemBanner1Prefab)
        .Add("gemBanner2Prefab", &StoreList::gemBanner2Prefab).Add("offerwall1Prefab", &StoreList::offerwall1Prefab)
        .Add("offerwall2Prefab", &StoreList::offerwall2Prefab).Add("dailySpecialsPrefab", &StoreList::dailySpecialsPrefab)
        .Add("specialSalePrefab", &StoreList::specialSalePrefab).Add("hotSalePrefab", &StoreList::hotSalePrefab)
        .Add("mergeBannerPrefab", &StoreList::mergeBannerPrefab).Add("UIGroup", &StoreList::UIGroup)
        .Add("gemTips", &StoreList::gemTips);
});

void StoreList::UpdateList(const std::vector<StoreData>& datas) {
    if (ScrollViewNevigation* nav = listNvg.TryGet()) nav->Init();
    // The tips promise the first-purchase bonus: gone with it.
    const UserProxy* user = ProxyManager::userProxy();
    // Without a user the tips stay as they are.
    if (StoreCellGemTips* tips = gemTips.TryGet(); tips && user && user->Model().buyGems) tips->GetNode().SetActive(false);
    GenList(datas);
    RebuildLayout();
}

void StoreList::RebuildLayout() {
    if (Node* root = parentTf.TryGet()) LayoutGroup::ForceRebuild(*root);
}

Node* StoreList::Make(const Ref<Node>& prefab, Node* parent) { return m_cells.Make(prefab, parent); }

// One grid per group: the first row of a group makes it and later rows join it, so that first row
// fixes when the grid is placed. A grid that could not be made is not recorded, and the next row
// tries again.
Node* StoreList::GridFor(int group, const Ref<Node>& gridPrefabOf) {
    if (auto found = gridParentTf.find(group); found != gridParentTf.end())
        if (Node* grid = found->second.TryGet()) return grid;
    Node* grid = Make(gridPrefabOf, parentTf.TryGet());
    if (grid) gridParentTf[group] = Ref<Node>(*grid);
    return grid;
}

void StoreList::GenList(const std::vector<StoreData>& datas) {
    // The cells of rows that stand are kept and filled again: only what changed is made anew.
    m_cells.Begin(parentTf.TryGet());
    // These hold references from the last pass; left in place, old anchors would shift every index
    // and old cells would be animated again.
    gridParentTf.clear();
    titleCells.clear();
    gemItems.clear();
    // Rows are placed in the order given, which also numbers the anchors: the third title becomes
    // index 2.
    for (const StoreData& data : datas)
        if (data.UIGroup == UIGroup) Place(data);
    m_cells.End();
}

void StoreList::Place(const StoreData& data) {
    Node* root = parentTf.TryGet();
    if (!root) return;
    // Makes a goods cell and fills it when the template carries a StoreCellItem; the cell is
    // returned either way, and null only when none was made.
    auto item = [&](const Ref<Node>& prefab, Node* parent) -> Node* {
        Node* cell = Make(prefab, parent);
        if (!cell) return nullptr;
        if (auto* goods = cell->GetComponent<StoreCellItem>()) goods->SetData(data.Type, data.GoodsId);
        return cell;
    };
    switch (data.Group) {
    case kTitle: {
        // No title here means no anchor from this row either.
        if (UIGroup == kTitlelessGroup) return;
        Node* cell = Make(titlePrefab, root);
        if (!cell) return;
        if (auto* title = cell->GetComponent<StoreCellTitle>()) title->SetData(data.GroupName, data.GroupTitleBg, data.GroupIcon, false);
        titleCells.emplace_back(*cell);
        return;
    }
    case kBanner1:
    case kBanner2:
        if (Node* cell = Make(bannerPrefab, root))
            if (auto* banner = cell->GetComponent<StoreCellBanner>()) banner->SetData(data.Type, data.GoodsId, data.Style);
        return;
    case kItem:
        // Despite its name, gemItems also takes these cells and the tickets: it holds what shrinks
        // and grows with the gem tips.
        if (Node* cell = item(itemPrefab, GridFor(data.Group, gridPrefab))) gemItems.emplace_back(*cell);
        return;
    case kCoins: {
        // Made before the style is looked at, so the grid exists even if the group's first row is
        // a banner, which goes under the root instead.
        Node* grid = GridFor(data.Group, gridCoinPrefab);
        if (data.Style == kBannerSizeStyle) item(coinBannerPrefab, root);
        else item(coinItemPrefab, grid);
        return;
    }
    case kBooster: {
        Node* grid = GridFor(data.Group, gridCoinPrefab);
        if (data.Style == kBannerSizeStyle) item(boosterBannerPrefab, root);
        else item(boosterPrefab, grid);
        return;
    }
    case kTicket: {
        // Has to come before GridFor, which records the group: the tips are made ahead of the
        // first ticket only.
        if (!gridParentTf.contains(data.Group)) Make(ticketTipsPrefab, root);
        if (Node* cell = item(ticketPrefab, GridFor(data.Group, gridPrefab))) gemItems.emplace_back(*cell);
        return;
    }
    case kGems:
        if (Node* cell = item(gemItemPrefab, GridFor(data.Group, gridGemPrefab))) gemItems.emplace_back(*cell);
        return;
    case kGemBanner: {
        Node* cell = Make(data.Style == kGemBannerFirstStyle ? gemBanner1Prefab : gemBanner2Prefab, root);
        if (auto* banner = cell ? cell->GetComponent<StoreCellBannerGems>() : nullptr) banner->SetData(data.Type, data.GoodsId, data.Style);
        // The offerwall entry needs all three: the row's flag, the configuration switch (off when
        // unset) and an offerwall that is ready. Otherwise the banner stands alone.
        if (data.Offerwall == 1 && GameFramework::Instance().Config().GetInt(kOfferwallKey, 0) == 1 && LumoSDK::Ads().IsOfferwallReady())
            if (Node* entry = Make(UIGroup == kTitlelessGroup ? offerwall2Prefab : offerwall1Prefab, root))
                if (auto* offerwall = entry->GetComponent<StoreCellOfferwall>()) offerwall->SetData();
        return;
    }
    // Every group not handled above goes to StoreListCells, which gets this list to work with.
    default: StoreListCells::Place(*this, data, root); return;
    }
}

// Takes the next index after the anchors already placed, so the order of calls matters.
void StoreList::AddAnchor(Node& cell) { titleCells.emplace_back(cell); }

Node* StoreList::ChestGrid(int group) { return GridFor(group, gridChestPrefab); }

Node* StoreList::MakeCell(const Ref<Node>& prefab, Node* parent) { return Make(prefab, parent); }

void StoreList::ScrollTo(int idx) {
    Node* anchor = Anchor(idx);
    // An index without an anchor leaves the view where it is.
    if (ScrollViewNevigation* nav = listNvg.TryGet(); nav && anchor) nav->Nevigate(*anchor, kAnchorPivot);
}

void StoreList::ScrollToImmediate(int idx) {
    Node* anchor = Anchor(idx);
    if (ScrollViewNevigation* nav = listNvg.TryGet(); nav && anchor) nav->NevigateImmediate(*anchor, kAnchorPivot);
}

// A missing user counts as one who has not bought gems, so the tips still animate.
bool StoreList::TipsAnimated() const {
    const UserProxy* user = ProxyManager::userProxy();
    return gemTips && !(user && user->Model().buyGems);
}

// Run this ahead of ScrollToWithTipsAnim: the images and tags set to zero scale here stay
// invisible until IShowGems grows them. An index past the last anchor returns early, because no
// scroll would follow to bring them back.
void StoreList::PreScrollToWithTipsAnim(int idx) {
    if (!TipsAnimated() || idx >= AnchorCount()) return;
    for (const Ref<Node>& entry : gemItems)
        if (auto* cell = entry ? entry->GetComponent<StoreCellItem>() : nullptr) {
            if (cell->rewardImg) cell->rewardImg->GetNode().SetLocalScale(Vec3(0.f));
            if (Node* tag = cell->tagGo.TryGet()) tag->SetLocalScale(Vec3(0.f));
        }
    Ref<StoreList> self(*this);
    // TipsAnimated has already checked that gemTips is there. The layout is rebuilt once the tips
    // are hidden, to close the space they took.
    gemTips->Hide([self] {
        if (StoreList* list = self.TryGet()) list->RebuildLayout();
    });
}

void StoreList::ScrollToWithTipsAnim(int idx) {
    // With nothing to animate this is a plain scroll, matching the early return in the first half.
    if (!TipsAnimated()) return ScrollTo(idx);
    Node* anchor = Anchor(idx);
    ScrollViewNevigation* nav = listNvg.TryGet();
    if (!anchor || !nav) return;
    Ref<StoreList> self(*this);
    // The growing is left to the navigation's callback, and the list is resolved again there
    // because it may be gone by then.
    nav->Nevigate(*anchor, kAnchorPivot, [self] {
        if (StoreList* list = self.TryGet()) list->StartRoutine(list->IShowGems());
    });
}

// Brings the parts back in turn: reward images, then the tips after one gap, then the tags after
// another. Cells are looked up again after each wait, as the list can be rebuilt meanwhile and
// entries can be empty.
Routine StoreList::IShowGems() {
    for (const Ref<Node>& entry : gemItems)
        if (auto* cell = entry ? entry->GetComponent<StoreCellItem>() : nullptr)
            if (cell->rewardImg) Tween::Scale(Ref<Node>(cell->rewardImg->GetNode()), Vec3(1.f), kTipsGrowSeconds).SetOwner(*this);
    co_await Wait(kTipsGap);
    // Showing the tips changes the content's height, hence another rebuild when they are in.
    if (StoreCellGemTips* tips = gemTips.TryGet()) tips->Show([self = Ref<StoreList>(*this)] {
        if (StoreList* list = self.TryGet()) list->RebuildLayout();
    });
    co_await Wait(kTipsGap);
    for (const Ref<Node>& entry : gemItems)
        if (auto* cell = entry ? entry->GetComponent<StoreCellItem>() : nullptr)
            if (Node* tag = cell->tagGo.TryGet()) Tween::Scale(Ref<Node>(*tag), Vec3(1.f), kTipsGrowSeconds).SetOwner(*this);
}

// Unlike the overload that takes rows, this makes no pass through GenList: only the chests are
// refreshed, and the anchors are not cleared.
void StoreList::UpdateList() { StoreListCells::RefreshChests(*this); }

// Likewise limited to the hot sale, without placing the rows again.
void StoreList::UpdateHotSale() { StoreListCells::RefreshHotSale(*this); }

} // namespace brindle
