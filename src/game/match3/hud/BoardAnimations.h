// Small animation components of the board's effects: the hammer's strike (`AnimHammer`), the
// rainbow's charge and swirl (`AnimRainbow`, on the rainbow's rig, its clips ending on events),
// the swap booster's hand (`AnimSwap`), the rocket picture switch (`AnimRocket`) and a lightning
// bolt drawn with a line (`Flash`), which grows point by point, glows and fades. All timings are
// game time.
#pragma once

#include "engine/object/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>

namespace brindle {

class EndlessManager;
class Image;
class LineRenderer;
class PuzzleGame;
class RigRenderer;
struct RigNotice;

class AnimHammer final : public Component {
public:
    BRINDLE_FIELDS(AnimHammer);
    static constexpr float kStrikeDelay = 0.24f, kAfterStrike = 0.05f, kBuzzSeconds = 0.7f;
    Ref<RigRenderer> hammer;   // its "Strike" brings it down
    Ref<Node> effect;          // shown at the blow
    Ref<Image> _renderer;      // the booster's icon

    // Shows the icon of an item type on the hammer.
    void SetSprite(int type);
    // The strike: the blow lands 0.24 s in, where `explosionAction` runs once, then the board
    // shakes and the hammer goes. The endless game's board shakes in its own way.
    void Play(PuzzleGame& scene, std::function<void()> explosionAction);
    void PlayEndless(EndlessManager& scene, std::function<void()> explosionAction);

protected:
    void OnEnable() override;

private:
    Routine Strike(std::function<void()> explosionAction, std::function<void()> buzz);
};

class AnimSwap final : public Component {
public:
    BRINDLE_FIELDS(AnimSwap);
    Ref<RigRenderer> skel;
    // The hand grips ("Grab") or lets go ("Loosen"); `complete` runs when the clip ends.
    void Grab(std::function<void()> complete);
    void Loosen(std::function<void()> complete);

protected:
    void OnEnable() override;

private:
    void PlayOnce(const char* animation, std::function<void()> complete);
};

class AnimRainbow final : public Component {
public:
    BRINDLE_FIELDS(AnimRainbow);
    Ref<Node> fxRotate, fxRotateEnd, fxWindEnd;
    Ref<RigRenderer> anim;

    // The swirl: `complete` runs when its clip's end event comes.
    void TriggerColorRotating(std::function<void()> complete);
    // The charge: "Color_Winding01" for type 1, "Color_Winding02" for any other; `complete` runs at
    // the clip's charge event.
    void TriggerColorWinding(int type, std::function<void()> complete);
    // The clips' events; each runs its stored callback once.
    void OnColorRotatingEnd();
    void OnColorWindingEnd();
    void OnColorChargeEnd();

protected:
    void OnEnable() override;

private:
    void Listen(const char* animation);
    void OnNotice(const RigNotice& notice);
    std::function<void()> OnRotatingEndCB, OnWindingEndCB, OnChargeEndCB;
};

class AnimRocket final : public Component {
public:
    BRINDLE_FIELDS(AnimRocket);
    Ref<Node> rocket;
    void ShowRocket();
    void HideRocket();
};

class Flash final : public Component {
public:
    BRINDLE_FIELDS(Flash);
    bool autoStart = false;
    Vec3 startPos{1.f, 0.f, 0.f};
    Vec3 endPos{-1.f, 0.f, 0.f};
    Ref<LineRenderer> lineRenderer;
    int pointNumber = 5;
    float widthMultiplier = 1.f;
    int normalPhaseCount = 15;
    int endPhaseCount = 3;
    float offset = 0.1f;
    float delay = 0.1f;
    float baseWidth = 8.f;   // the line's width at a multiplier of 1
    float unitScale = 62.5f; // board units (a cell is 1.28) to the line's units, for the jitter

    void Show();
    void SetWholeAlphaKey(float alpha);
    void SetLastAlphaKey(float alpha);
    // The seconds the bolt waits after drawing point i of n + 1.
    static float GrowthWait(int i, int pointNumber);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    Routine ShowFlash();
    void SetWidth(float multiplier);
};

} // namespace brindle
