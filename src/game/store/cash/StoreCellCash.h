// The cash box's cell in the chest bag: the coins gathered, the time since the last claim on a
// slider with a riding tip, and a box that fills in five steps; its button empties the box. The
// cell refreshes itself once a second and pauses during its 0.3 s claim tween.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class Button;
class Label;
class RigRenderer;
class Slider;
struct StoreData;

class StoreCellCash : public Component {
public:
    static constexpr float kClaimTween = 0.3f;
    static constexpr float kTipOffsetX = -56.f;
    static constexpr float kTipY = 47.f;
    static constexpr std::string_view kIdle = "Idle";
    static constexpr std::string_view kFullSkin = "Effect";

    std::string_view TypeName() const override { return "StoreCellCash"; }

    Ref<Button> claimBtn;
    Ref<Label> cashNum, cashNumTips, duration;
    Ref<Slider> ProgressSlider;
    Ref<Node> cashTips;
    Ref<RigRenderer> cashSkel;

    void SetData(const StoreData& row);
    void UpdatePerSecond();
    void SetBoxStatus(int status, int cashNum);
    int BoxStatus() const { return curBoxStatus; }
    bool CanClaim() const { return canClaim; }

    // The step the box shows for a slider value (0 to 5, a step every 8 coins).
    static int StepOf(float slider) { return static_cast<int>(slider * 10.f * 0.5f); }

protected:
    void Update() override;

private:
    void Claim();
    void PlaceTip(float slider);

    int curBoxStatus = -1;
    bool canClaim = true;
    bool blockUpdate = false;
    float _timeTick = 0.f;
};

} // namespace brindle
