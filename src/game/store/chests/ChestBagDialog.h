// The chest bag (form 10626), the gift box's screen: every chest offer of the "ChestItem" table
// and the cash box, grouped under titles, laid out by BagList once the opening frame has ended
// and again whenever an NPC outfit pack is bought (event 767), keeping the cells whose rows stand.
#pragma once

#include "game/core/EventManager.h"
#include "game/store/ListCellReuse.h"
#include "game/tables/StoreEntries.h"
#include "game/ui/GuiForm.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace brindle {

class ScrollViewNevigation;

class BagList : public Component {
public:
    static constexpr int kTitle = 0;
    static constexpr int kPages = 100;
    static constexpr int kCashBox = 110;
    static constexpr int kBannerStyle = 4;

    std::string_view TypeName() const override { return "BagList"; }

    Ref<ScrollViewNevigation> listNvg;
    Ref<Node> parentTf;
    Ref<Node> gridPrefab4Star, chestPrefab, chestPrefab4Banner, titlePrefab, pagePrefab, cashPrefab;

    void UpdateList(const std::vector<StoreData>& datas);
    void Clear();

private:
    void GenList(const std::vector<StoreData>& datas);
    Node* Make(const Ref<Node>& prefab, Node* parent);

    std::map<int, Ref<Node>> gridParentTf;
    ListCellReuse m_cells;
};

class ChestBagDialog : public GuiForm {
public:
    static constexpr int FormId = 10626;

    ChestBagDialog();
    std::string_view TypeName() const override { return "ChestBagDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnChestBagUpdate(const EventArgs& args);
    Routine DrawAfterFrame();
    void Draw();
};

} // namespace brindle
