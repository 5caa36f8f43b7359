// The merge screen's component, on the merge form: the strip of customer order cards with the
// pending-items button, the task button and the activity entrances; the info bar of the selected
// board item; and the home, bag and booster buttons. The board controller reaches it as
// MergeGame::mergeUI and places the board below the strip's bottom edge.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <memory>

namespace brindle {

class Button;
class Image;
class Label;
class Node;
class TileMovable;
struct MergeOrderData;

class MergeUI : public Component {
public:
    BRINDLE_FIELDS(MergeUI);
    std::string_view TypeName() const override { return "MergeUI"; }

    Ref<Button> btnBag;
    Ref<Button> btnBackHome;
    Ref<Button> btnBooster;
    Ref<Button> taskBtn;
    Ref<Button> taskBtnHome;
    Ref<Button> testBtn;
    Ref<Node> homeRedPoint;
    Ref<Node> MergeOrderBtm;
    Ref<Node> mainOrderContent;
    // The info bar.
    Ref<Node> infoBar;
    Ref<Image> infoIcon;
    Ref<Label> infoTitle;
    Ref<Label> infoDesc;

    // Where the board hangs and where the bag takes items, in the interface's world space.
    Vec3 OrderBottomPosition() const;
    Vec3 BagButtonPosition() const;

    void ShowTileInfo(TileMovable* tile, int delId);
    // Refreshes every card's ready marks; true when a card has just become complete.
    bool RefreshOrder(bool sort);
    // Leaves the board for home through the merge transition.
    static void BackToMain();

protected:
    void OnStart() override;

private:
    void OnClickBackHome();
    void OnClickBag();
};

} // namespace brindle
