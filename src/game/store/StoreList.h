// The store's scrolling list: turns the store rows into cells (group titles, pack banners, grids
// of gem, coin, booster and ticket packs, chest cells, gem banners with the offerwall entry, the
// merge-board sale blocks) under one content root, all at once, and scrolls to its
// anchors: the group titles and the blocks of rows 12 to 14, in list order. Made again, it keeps
// the cells whose rows stand (ListCellReuse) and fills them again. A list shows only the
// rows of its own UIGroup; UIGroup 1 lays out without titles. The gem tips animation hides the
// gem pictures and the tips strip, then grows them back once the scroll has arrived.
#pragma once

#include "game/store/ListCellReuse.h"
#include "game/tables/StoreEntries.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace brindle {

class ScrollViewNevigation;
class StoreCellGemTips;

class StoreList : public Component {
public:
    // Row kinds (StoreData.Group).
    static constexpr int kTitle = 0;
    static constexpr int kBanner1 = 1, kBanner2 = 2;
    static constexpr int kItem = 3, kCoins = 4, kChest = 5, kBooster = 6, kTicket = 7;
    static constexpr int kGemBanner = 10, kGems = 11;
    static constexpr int kDailySpecials = 12, kSpecialSale = 13, kHotSale = 14, kMergeBanner = 15;
    static constexpr int kBannerSizeStyle = 3, kChestBannerStyle = 4, kGemBannerFirstStyle = 1;
    static constexpr int kTitlelessGroup = 1;
    static constexpr float kTipsGrowSeconds = 0.4f;
    static constexpr float kTipsGap = 0.6f;

    std::string_view TypeName() const override { return "StoreList"; }

    Ref<ScrollViewNevigation> listNvg;
    Ref<Node> parentTf;
    Ref<Node> titlePrefab, bannerPrefab;
    Ref<Node> gridPrefab, gridCoinPrefab, gridChestPrefab, gridGemPrefab;
    Ref<Node> itemPrefab, coinItemPrefab, coinBannerPrefab, ticketPrefab, gemItemPrefab, boosterPrefab, boosterBannerPrefab;
    Ref<Node> chestPrefab, chestBannerPrefab, ticketTipsPrefab;
    Ref<Node> gemBanner1Prefab, gemBanner2Prefab, offerwall1Prefab, offerwall2Prefab;
    Ref<Node> dailySpecialsPrefab, specialSalePrefab, hotSalePrefab, mergeBannerPrefab;
    int UIGroup = 2;
    Ref<StoreCellGemTips> gemTips;

    void UpdateList(const std::vector<StoreData>& datas);
    void GenList(const std::vector<StoreData>& datas);
    // Redraws the chest cells in place.
    void UpdateList();
    void ScrollTo(int idx);
    void ScrollToImmediate(int idx);
    void PreScrollToWithTipsAnim(int idx);
    void ScrollToWithTipsAnim(int idx);
    void UpdateHotSale();

    // For the cells placed by StoreListCells (chests and merge-board sales).
    Node* MakeCell(const Ref<Node>& prefab, Node* parent);
    Node* ChestGrid(int group);
    void AddAnchor(Node& cell);

    int AnchorCount() const { return static_cast<int>(titleCells.size()); }
    Node* Anchor(int idx) const { return idx >= 0 && idx < AnchorCount() ? titleCells[idx].TryGet() : nullptr; }
    size_t GemItemCount() const { return gemItems.size(); }

private:
    Node* Make(const Ref<Node>& prefab, Node* parent);
    Node* GridFor(int group, const Ref<Node>& gridPrefabOf);
    void Place(const StoreData& data);
    bool TipsAnimated() const;
    void RebuildLayout();
    Routine IShowGems();

    std::map<int, Ref<Node>> gridParentTf;
    std::vector<Ref<Node>> titleCells;
    std::vector<Ref<Node>> gemItems;
    ListCellReuse m_cells;
};

} // namespace brindle
