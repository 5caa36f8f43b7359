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
#include <string>
#include <vector>

namespace brindle {

class BaseEntrance;
class Button;
class DRActivityInfo;
class Image;
class Label;
class LayoutGroupNew;
class MergeOrderCell;
class Node;
class PendingClaimItemsListUI;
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
    Ref<PendingClaimItemsListUI> pendingClaimItemsListUI;
    Ref<Image> boosterIcon;
    Ref<Label> boosterNumTxt;
    // The info bar of the selected item (MergeUIInfo.cpp): with a selection `info`, else `infoEmpty`.
    Ref<Node> info;
    Ref<Node> infoEmpty;
    Ref<Image> infoIcon;
    Ref<Label> infoName;
    Ref<Label> infoDesc;
    Ref<Label> operatDes;
    Ref<Button> btnBreakTile;
    Ref<Button> btnOpenTile;
    Ref<Button> btnDelTile;
    Ref<Button> btnGems;
    Ref<Button> btnSell;
    Ref<Button> btnFree;
    Ref<Button> btnInfo;
    Ref<Button> btnUndo;
    Ref<Node> btnlayout;
    Ref<Label> sellCoinTxt;
    Ref<Label> gemsTxt;
    Ref<Label> openTxt;
    Ref<Label> colddownTxt;
    Ref<Label> emptyDes;
    Ref<Image> delElement;
    Ref<Node> undoTrans;
    Ref<Label> delCoinValue;
    // Sizes from the screen template: one action button, and one while a remaining time shows; the
    // empty bar's caption with and without the undo; where the description starts in the bar.
    Vec2 btnNormalSize{112.f, 96.f};
    Vec2 btnCountDownSize{104.f, 92.f};
    float emptyDescShort = 250.f;
    float emptyDescLong = 425.f;
    float descLeft = 118.f;

    std::vector<Ref<MergeOrderCell>> mergeOrderCells;   // in spawn order, not display order
    std::vector<Ref<BaseEntrance>> baseEntrys;           // the activity entrances in the strip

    // Where the board hangs and where the bag takes items, in the interface's world space.
    Vec3 OrderBottomPosition() const;
    Vec3 BagButtonPosition() const;

    void ShowTileInfo(TileMovable* tile, int delId);
    void HideAllBtn();
    // The gem price of skipping `seconds` of a wait: one gem per started minute.
    static int SkipPrice(int seconds);
    // The seconds left of the tile's cool-down or opening; 0 when it waits for neither.
    static int RemainingSeconds(const TileMovable& tile);
    // The description key of the selected item by its kind and state (`opening`: another item opens).
    static std::string DescKey(const TileMovable& tile, bool opening);
    void OnBoosterChange();
    void RefreshPendingList(bool isAnim);
    // The first shown entrance of the activity; null when none.
    BaseEntrance* GetHomeEntrance(int activityId) const;
    // Scrolls the strip to the activity's entrance; false when the board is not open or no scroll.
    static bool ScrollToMergeEntrance(int activityId);
    // Centres the entrance of that activity on the strip (0.5 s); endX, when given, receives the
    // strip's anchored x at the scroll's end.
    bool ScrollToEntrance(int activityId, float* endX = nullptr);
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
    static Routine OpenTaskListAtHome();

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
    static Routine ScrollToActivityOrder(Ref<MergeUI> self);
    int m_minuteHandle = 0;
    void OnClickBackHome();
    void OnClickBag();
    void OnClickBooster();
    // Info bar buttons (MergeUIInfo.cpp).
    void WireInfoButtons();
    void OnClickInfo();
    void OnClickbtnBreakTile();
    void OnClickbtnOpenTile();
    void OnClickbtnDelTile();
    void OnClickbtnSell();
    void OnClickbtnGems();
    void OnClickbtnFree();
    void OnClickUndo();
    void RemoveSelected(bool sell);
    bool AdvertMayReplaceGems() const;
    // Activity entrances (MergeUIEntrances.cpp).
    void InitLeftAndRightBar();
    void ReleaseHomeEntrys();
    void GenEntrance(const std::shared_ptr<const DRActivityInfo>& row, bool isLeft);
    void RefreshEntrances();
    void OnEntrancesChanged(const std::vector<std::any>& args);
    void OnEntranceRefresh(const std::vector<std::any>& args);
    void OnOneMinute(const std::vector<std::any>& args);
};

} // namespace brindle
