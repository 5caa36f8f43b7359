// The pack list of the heavy advert watchers' dialog: the dialog's store rows as cells, banners
// (styles 1 and 2) straight in the list and the other packs in one grid per group; every cell
// reports a purchase to the offer, whose record counts it.
#pragma once

#include "game/tables/StoreEntries.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace brindle {

class ScrollViewNevigation;

class DepthADUserStoreList : public Component {
public:
    static constexpr int kBannerStyles[] = {1, 2};
    std::string_view TypeName() const override { return "DepthADUserStoreList"; }
    Ref<ScrollViewNevigation> listNvg;
    Ref<Node> parentTf, gridPrefab, itemPrefab, bannerPrefab;

    // Readies the scroll, then lays the rows out.
    void UpdateList(const std::vector<StoreData>& datas);
    void GenList(const std::vector<StoreData>& datas);
    // Destroys the cells and forgets the grids.
    void Clear();

private:
    std::map<int, Ref<Node>> gridParentTf;
};

} // namespace brindle
