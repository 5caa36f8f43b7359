// The pointing hand of the makeover's paint and erase actions: it slides, over and over, from
// where a stroke should start to where it should end until the player takes over. It keeps no
// state: it makes the hand (the caller owns and destroys it) and runs the routines that show it.
#pragma once

#include "game/core/SceneSingleton.h"

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string_view>

namespace brindle {

class EraseTool;

class HandGuide : public SceneSingleton<HandGuide> {
public:
    static constexpr std::string_view kNodeName = "HandGuide";
    static constexpr const char* kTemplate = "makeover/HandGuide2";
    static constexpr float kDelay = 2.f;
    static constexpr float kShortDelay = 1.f;
    static constexpr float kLoopSeconds = 2.f;

    std::string_view TypeName() const override { return "HandGuide"; }

    // The hand under `parent`, on the layer, hidden; null when its template is missing.
    Node* GetHande(Node* parent, int layerId);
    // Waits until the tool can paint, then 2 s (1 s) of game time, then loops the hand from
    // start to end; `showed` runs once it shows.
    static Routine DelayShowGuide(Ref<Node> hand, Ref<EraseTool> tool, Vec3 startPos, Vec3 endPos, std::function<void()> showed);
    static Routine DelayShowGuideOneSec(Ref<Node> hand, Ref<EraseTool> tool, Vec3 startPos, Vec3 endPos, std::function<void()> showed);
    static Routine DelayShowGuide(Ref<Node> hand, Vec3 startPos, Vec3 endPos, std::function<void()> showed);

private:
    static Routine Show(Ref<Node> hand, Ref<EraseTool> tool, bool waitForTool, float delay, Vec3 startPos, Vec3 endPos,
                        std::function<void()> showed);
};

} // namespace brindle
