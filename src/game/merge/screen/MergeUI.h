// The merge screen's component, on the merge form: the strip of customer order cards with the
// pending-items button, the task button and the activity entrances; the info bar of the selected
// board item; and the home, bag and booster buttons. The board controller reaches it as
// MergeGame::mergeUI and places the board below the strip's bottom edge. Cards are matched to
// the saved orders by identity, never by order id.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace brindle {

class Button;
class Image;
class Label;
class LayoutGroupNew;
class MergeOrderCell;
class Node;
class TileMovable;
struct MergeOrderData;

class MergeUI : public Component {
public:
    BRINDLE_FIELDS(MergeUI);
    std::string_view TypeName() const override { return "MergeUI"; }
    static constexpr int MergeOrderCellAssetId = 18004;
    static constexpr int ActivityMergeOrderCellAssetId = 18006;
    static constexpr int EmptyMergeOrderCellAssetId = 18007;

    Ref<Button> btnBag;
    Ref<Button> btnBackHome;
    Ref<Button> btnBooster;
    Ref<Button> taskBtn;
    Ref<Button> taskBtnHome;
    Ref<Button> testBtn;
    Ref<Node> homeRedPoint;
    Ref<Node> MergeOrderBtm;
    Ref<LayoutGroupNew> mainOrderContent;
    Ref<LayoutGroupNew> mergeOrderGroup;
    // The info bar.
    Ref<Node> infoBar;
    Ref<Image> infoIcon;
    Ref<Label> infoTitle;
    Ref<Label> infoDesc;

    std::vector<Ref<MergeOrderCell>> mergeOrderCells;   // in spawn order, not display order

    // Where the board hangs and where the bag takes items, in the interface's world space.
    Vec3 OrderBottomPosition() const;
    Vec3 BagButtonPosition() const;

    void ShowTileInfo(TileMovable* tile, int delId);
    // Refreshes every card's ready marks; true when a card has just become complete.
    bool RefreshOrder(bool sort);
    void ShowNewOrders();
    void DeleteOrder(const std::shared_ptr<MergeOrderData>& order);
    MergeOrderCell* GetMergeOrderCell(const std::shared_ptr<MergeOrderData>& order) const;
    void SortCells(bool anim);
    // Leaves the board for home through the merge transition.
    static void BackToMain();
    // Leaves the board and opens the task list over home.
    static void BackToTasks();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void InitOrder();
    MergeOrderCell* SpawnCard(const std::shared_ptr<MergeOrderData>& order, int index);
    void ScrollViewGoBack();
    void RefreshTaskButton(bool anim);
    void OnCoinsChanged(const std::vector<std::any>& args);
    static Routine WaitToShowNewOrders(Ref<MergeUI> self);
    void OnClickBackHome();
    void OnClickBag();
};

} // namespace brindle
