// The cash-box entrance: a home entrance whose body is a rig of stacked boxes, in a calm look or
// a full one. It keeps the calm look whenever the outfit cash changes.
#pragma once

#include "game/core/EventManager.h"
#include "game/home/HomeEntrance.h"

namespace brindle {

class RigRenderer;

class HomeEntranceBoxes : public HomeEntrance {
public:
    std::string_view TypeName() const override { return "HomeEntranceBoxes"; }

    Ref<Node> Full;
    Ref<RigRenderer> m_Boxes;

    void OnSpawn(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;
    void SetData(std::shared_ptr<const DRActivityInfo> info, bool isLeft, bool isCopyComponent,
                 RedDotType redDotType) override;
    void SetTopEntrance(std::shared_ptr<const DRActivityInfo> info) override;

    // Skin "full" looping "full", or skin "normal" looping "idle"; the full mark shows with it.
    void SetBoxesFull(bool isFull);

private:
    void OnCashBoxesChanged(const EventArgs& args);

    bool m_attach = false;
};

} // namespace brindle
