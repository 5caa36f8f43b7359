// One swarm of flying icons: the item, where it starts and lands on the top cover, how many
// icons, their size, the counter that bounces when they land, and what runs at the end. Taken
// from the reference pool and given back when the fly ends.
#pragma once
#include "framework/ReferencePool.h"

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <utility>

namespace brindle {

class Node;

class FlyParams final : public Reference {
public:
    int ItemId = -1;
    Vec2 BeginPos{};
    Vec2 EndPos{};
    int FlyNum = 0;
    Vec2 SizeDetail{80.f, 80.f};
    std::function<void()> OnFinishCall;
    std::pair<int, int> FlyNumRange{1, 10};
    Ref<Node> PunchTrans;
    bool RandomPos = true;
    bool Consume = false;
    float Radius = 50.f;

    static std::unique_ptr<FlyParams> Create(int itemId, Vec2 beginPos, Vec2 endPos, int flyNum, float sizeDelta);
    // Icons for an amount: energy (1) and coins (3) fly amount / 15 + 2, other items their count.
    static int GetFlyNum(int itemId, int itemNum);

    // Back to the pool state; a reused object flies with radius 60.
    void Clear() override;
};

// One reward to show flying: the item, the scene object it starts from, the amount.
struct FlyObject {
    int itemId = 0;
    Ref<Node> obj;
    int count = 1;
};

} // namespace brindle
