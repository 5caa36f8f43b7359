/*
 * Fills a pooled fly description and resets it for the next use.
 */
#include "game/ui/FlyParams.h"

namespace brindle {

std::unique_ptr<FlyParams> FlyParams::Create(int itemId, Vec2 beginPos, Vec2 endPos, int flyNum, float sizeDelta) {
    std::unique_ptr<FlyParams> fly = ReferencePool::Acquire<FlyParams>();
    fly->ItemId = itemId;
    fly->BeginPos = beginPos;
    fly->EndPos = endPos;
    fly->FlyNum = flyNum;
    fly->SizeDetail = {sizeDelta, sizeDelta};
    return fly;
}

// Integer division: 14 coins fly 2 icons, 30 coins fly 4.
int FlyParams::GetFlyNum(int itemId, int itemNum) { return itemId == 1 || itemId == 3 ? itemNum / 15 + 2 : itemNum; }

// BeginPos and EndPos keep their old values because Create overwrites both; the callback and
// target are dropped so that a pooled object holds on to neither.
void FlyParams::Clear() {
    ItemId = -1;
    FlyNum = 0;
    FlyNumRange = {1, 10};
    SizeDetail = {80.f, 80.f};
    OnFinishCall = nullptr;
    PunchTrans.Reset();
    RandomPos = true;
    Consume = false;
    Radius = 60.f;
}

} // namespace brindle
