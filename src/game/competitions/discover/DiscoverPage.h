// The discover hub, the page under the home screen's discover tab: the mode cards in the order
// the activity-show table lists them. Banners stand one a row; the grid cards share one two-column
// grid that stands where the first of them comes; a closing line invites to more modes to come.
#pragma once

#include "game/tables/StoreEntries.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace brindle {

class DiscoverCellIBase;
class PvpMatchButton;
class ScrollViewNevigation;

class DiscoverList : public Component {
public:
    std::string_view TypeName() const override { return "DiscoverList"; }

    // Set by the template.
    Ref<ScrollViewNevigation> listNvg;
    Ref<Node> parentTf;
    Ref<Node> bannerPrefab, modeBannerPrefab, gridPrefab, itemPrefab, moveGamePrefab;

    void UpdateList(const std::vector<DiscoverData>& entries);
    // Gives every kept entry's card its row again (lock, tickets, texts); an entry without a card
    // is passed over.
    void UpdateListWithoutGen();
    DiscoverCellIBase* CellOf(int activityId) const;
    size_t CardCount() const { return cellGo.size(); }

private:
    void GenList();
    Node* Make(const Ref<Node>& prefab, Node* parent);

    std::map<int, Ref<Node>> gridParentTf;
    std::map<int, Ref<DiscoverCellIBase>> cellGo;
    std::vector<DiscoverData> m_Datas;
};

class DiscoverPage : public Component {
public:
    std::string_view TypeName() const override { return "DiscoverPage"; }

    Ref<DiscoverList> discoverList;
    Ref<PvpMatchButton> modeButton;

    // Builds the cards again from the hub list.
    void UpdateUI();
    // Refreshes the cards that stand.
    void UpdateUIDirectly();

protected:
    void OnStart() override;

private:
    Routine ShowAfterFirstFrame();
};

} // namespace brindle
