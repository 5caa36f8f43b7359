// The order cards of the merge screen's strip: one per open customer order, pooled. A card shows
// the customer, up to three wanted items with a tick on each one the board or the bag holds, the
// coin reward, and, once every item is ready, a light and the claim button that delivers the
// order. The Empty card stands in when the coins already cover the story step's tasks and leads
// to the task list; the activity card counts down the Winner Share order's time.
#pragma once

#include "game/ui/pool/PoolPrefabBase.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <array>
#include <memory>
#include <vector>

namespace brindle {

class Button;
class DRMergeCell;
class Image;
class Label;
class Node;
class RigRenderer;
struct MergeOrderData;

// One wanted-item slot.
class MergeOrderItem : public Component {
public:
    BRINDLE_FIELDS(MergeOrderItem);
    std::string_view TypeName() const override { return "MergeOrderItem"; }
    Ref<Image> itemIcon;
    Ref<Node> tick;
    Ref<Button> selfButton;
    std::shared_ptr<const DRMergeCell> drMergeCell;
    void Refresh(std::shared_ptr<const DRMergeCell> row, bool finish, bool init);

protected:
    void OnStart() override;
};

// One reward slot: an item's icon and "+N".
class MergeOrderReward : public Component {
public:
    BRINDLE_FIELDS(MergeOrderReward);
    std::string_view TypeName() const override { return "MergeOrderReward"; }
    Ref<Image> rewardIcon;
    Ref<Label> rewardCount;
    void Refresh(int itemId, int count, float& width);
};

// The customer on a card: a cut-out figure that idles, enters, leaves and reacts.
class OrderNpc : public Component {
public:
    BRINDLE_FIELDS(OrderNpc);
    std::string_view TypeName() const override { return "OrderNpc"; }
    Ref<RigRenderer> skeletonGraphic;
    float offset = -100.f;
    bool emptyOrder = false;
    void PlayFinishItemAnim();
    void Enter();
    void Exit();
};

class MergeOrderCell : public ActivatablePoolPrefabBase {
public:
    BRINDLE_FIELDS(MergeOrderCell);
    std::string_view TypeName() const override { return "MergeOrderCell"; }
    static constexpr int kCoinItem = 3;

    Ref<Node> orderItemPlane;
    Ref<Node> rewardItemPlane;
    Ref<Node> lightImage;
    Ref<Node> npcParent;
    Ref<Image> imagePlate;
    Ref<Button> ClaimButton;
    std::vector<Ref<MergeOrderItem>> orderItems;       // found among the card's children
    std::vector<Ref<MergeOrderReward>> rewardItems;

    const std::shared_ptr<MergeOrderData>& mergeOrderData() const { return m_order; }
    bool isFinish() const { return m_isFinish; }

    void OnInit(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;
    virtual void Init(std::shared_ptr<MergeOrderData> order);
    // True when the card has just become complete; `changed` tells whether a tick changed.
    virtual bool Refresh(bool& changed, bool init);
    virtual void OnClaimButton();
    bool RefreshFinishState(bool all);
    void SetFinishState();
    static Routine HideAnim(Ref<MergeOrderCell> self);
    SequenceHandle ShowAnim();
    Node* GetOrderItem(int index) const;
    void CreateNPC();
    OrderNpc* Npc() const { return m_npc.TryGet(); }

protected:
    std::shared_ptr<MergeOrderData> m_order;
    bool m_isFinish = false;
    bool finishAll = false;
    std::array<bool, 3> finishItemState{};
    SequenceHandle sequence;
    TweenHandle m_lightSpin;
    Ref<OrderNpc> m_npc;
    Ref<Node> m_npcNode;
};

// The Winner Share order's card: the normal card with the stage's customer and the order's time
// left, read on the game clock. In its last half minute the time shows in its warning look; at
// 0, or once the order is claimed or expired, the countdown stops and the strip re-sorts so the
// card leaves the front places kept for young activity orders.
class ActivityMergeOrderCell : public MergeOrderCell {
public:
    BRINDLE_FIELDS(ActivityMergeOrderCell);
    std::string_view TypeName() const override { return "ActivityMergeOrderCell"; }
    static constexpr int kWarnSeconds = 30;

    Ref<Node> time;
    Ref<Label> timeText;
    Ref<Label> l5Text;
    bool isCounting = false;

    void OnDeSpawn(PoolManager& ppm) override;
    void Init(std::shared_ptr<MergeOrderData> order) override;
    // The seconds the order has left on the game clock (below 1 once it has expired).
    int Remaining() const;

protected:
    void Update() override;

private:
    void ShowRemaining(int seconds);
    void StopCounting();
};

class EmptyMergeOrderCell : public MergeOrderCell {
public:
    BRINDLE_FIELDS(EmptyMergeOrderCell);
    std::string_view TypeName() const override { return "EmptyMergeOrderCell"; }
    Ref<Label> desText;
    void Init(std::shared_ptr<MergeOrderData> order) override;
    bool Refresh(bool& changed, bool init) override;
    void OnClaimButton() override;
};

} // namespace brindle
