/*
 * Builds the hub's cards at the end of the first frame and keeps them for later refreshes. The
 * full path runs from UpdateUI through UpdateList to GenList, which drops the old cards and makes
 * new ones from the prefabs. The light path, UpdateUIDirectly, gives the kept rows to the standing
 * cards again and refreshes the mode button too. Both rely on the entries copied into m_Datas and
 * on the card map keyed by activity id.
 */
#include "game/competitions/discover/DiscoverPage.h"

#include "game/competitions/discover/DiscoverCells.h"
#include "game/competitions/discover/DiscoverUtils.h"
#include "game/competitions/discover/PvpMatchButton.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/widgets/ScrollViewNevigation.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(DiscoverList, "DiscoverList", [](FieldList<DiscoverList>& f) {
    f.Add("listNvg", &DiscoverList::listNvg).Add("parentTf", &DiscoverList::parentTf)
        .Add("bannerPrefab", &DiscoverList::bannerPrefab).Add("modeBannerPrefab", &DiscoverList::modeBannerPrefab)
        .Add("gridPrefab", &DiscoverList::gridPrefab).Add("itemPrefab", &DiscoverList::itemPrefab)
        .Add("moveGamePrefab", &DiscoverList::moveGamePrefab);
});
BRINDLE_REGISTER_COMPONENT(DiscoverPage, "DiscoverPage", [](FieldList<DiscoverPage>& f) {
    f.Add("discoverList", &DiscoverPage::discoverList).Add("modeButton", &DiscoverPage::modeButton);
});

namespace {
constexpr const char* kGridName = "DiscoverCellGrid";
} // namespace

// Gives null when the prefab or the parent is missing, so callers can chain it: without a grid,
// the grid card is simply not made.
Node* DiscoverList::Make(const Ref<Node>& prefab, Node* parent) {
    const Node* source = prefab.TryGet();
    if (!source || !parent) return nullptr;
    Node& copy = Instantiate(*source, parent);
    copy.SetActive(true);
    return &copy;
}

void DiscoverList::UpdateList(const std::vector<DiscoverData>& entries) {
    // The entries are copied because UpdateListWithoutGen goes through them again long after this
    // call.
    m_Datas = entries;
    if (ScrollViewNevigation* nav = listNvg.TryGet()) nav->Init();
    GenList();
    if (Node* root = parentTf.TryGet()) LayoutGroup::ForceRebuild(*root);
}

void DiscoverList::GenList() {
    // Both maps are emptied before the missing-root check, so CardCount is 0 and CellOf finds
    // nothing when no cards can be built.
    gridParentTf.clear();
    cellGo.clear();
    Node* root = parentTf.TryGet();
    if (!root) return;
    root->DestroyChildren(true);
    for (const DiscoverData& data : m_Datas) {
        if (!data.actInfo) continue;
        Node* card = nullptr;
        switch (data.Group) {
        case DiscoverUtils::kGroupBanner: card = Make(bannerPrefab, root); break;
        case DiscoverUtils::kGroupModeBanner: card = Make(modeBannerPrefab, root); break;
        case DiscoverUtils::kGroupGridItem: {
            // One grid for every grid card, made where the first of them stands.
            Node* grid = nullptr;
            if (auto found = gridParentTf.find(data.Group); found != gridParentTf.end()) grid = found->second.TryGet();
            if (!grid && (grid = Make(gridPrefab, root))) {
                grid->SetName(kGridName);
                gridParentTf[data.Group] = Ref<Node>(*grid);
            }
            card = Make(itemPrefab, grid);
            break;
        }
        // An entry of an unknown group gets no card and is skipped below.
        default: break;
        }
        DiscoverCellIBase* cell = card ? card->GetComponent<DiscoverCellIBase>() : nullptr;
        if (!cell) continue;
        // Keyed by activity id: of two entries with one id both get a card, but the map keeps the
        // later one.
        cellGo[data.actInfo->Id()] = Ref<DiscoverCellIBase>(*cell);
        cell->SetData(data.actInfo);
    }
    // Made after the loop so that it stands last, even when there are no entries; it is not
    // counted in cellGo.
    if (Node* tail = Make(moveGamePrefab, root)) tail->SetName("MoveGame");
}

void DiscoverList::UpdateListWithoutGen() {
    for (const DiscoverData& data : m_Datas)
        if (data.actInfo)
            if (DiscoverCellIBase* cell = CellOf(data.actInfo->Id())) cell->SetData(data.actInfo);
}

DiscoverCellIBase* DiscoverList::CellOf(int activityId) const {
    const auto found = cellGo.find(activityId);
    return found == cellGo.end() ? nullptr : found->second.TryGet();
}

void DiscoverPage::OnStart() { StartRoutine(ShowAfterFirstFrame()); }

Routine DiscoverPage::ShowAfterFirstFrame() {
    co_await EndOfFrame();
    UpdateUI();
}

void DiscoverPage::UpdateUI() {
    if (DiscoverList* list = discoverList.TryGet()) list->UpdateList(StaticDataManager::Instance().DiscoverList);
}

void DiscoverPage::UpdateUIDirectly() {
    if (DiscoverList* list = discoverList.TryGet()) list->UpdateListWithoutGen();
    if (PvpMatchButton* button = modeButton.TryGet()) button->UpdateUI();
}

} // namespace brindle
