/*
 * Plays the board's short effects through rigs, nodes and a line renderer, and reports back to
 * callers through callbacks. The hammer and the lightning run as named coroutines that step
 * through waits, while the hand and the rainbow start a rig clip and react to its notices. The
 * rainbow keeps its follow-up work in stored callbacks, which the clip's named events release.
 * References are looked up with `TryGet` before use, so a missing part skips its own step; the
 * coroutines look them up again after a wait because the object may have gone meanwhile.
 */
#include "game/match3/hud/BoardAnimations.h"

#include "game/match3/controller/PuzzleGame.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/ui/UIExtension.h"

#include "engine/fx/LineRenderer.h"
#include "engine/render/Image.h"
#include "engine/random/Random.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigTrackEntry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
void SetShown(const Ref<Node>& node, bool on) {
    if (Node* n = node.TryGet()) n->SetActive(on);
}
// Runs a stored callback once.
void Fire(std::function<void()>& stored) {
    // The callback moves to a local and the slot is emptied before the call, so a callback that
    // stores a new one in the same slot keeps it. Clearing after the call would wipe the new one.
    if (auto callback = std::move(stored)) {
        stored = nullptr;
        callback();
    }
}
} // namespace

// ---- Hammer -------------------------------------------------------------------------------------

void AnimHammer::Describe(FieldList<AnimHammer>& f) {
    f.Add("hammer", &AnimHammer::hammer).Add("effect", &AnimHammer::effect).Add("_renderer", &AnimHammer::_renderer);
}
BRINDLE_REGISTER_COMPONENT(AnimHammer, "AnimHammer");

// `Strike` ends by switching the rig's node off, so enabling has to switch it on again; the effect
// stays hidden until the blow.
void AnimHammer::OnEnable() {
    if (RigRenderer* rig = hammer.TryGet()) rig->GetNode().SetActive(true);
    SetShown(effect, false);
}

void AnimHammer::SetSprite(int type) {
    if (Image* icon = _renderer.TryGet()) UIExtension::SetItemSprite(*icon, type);
}

// The board is looked up again when the blow lands: it shakes only if it is still the one struck.
void AnimHammer::Play(PuzzleGame& scene, std::function<void()> explosionAction) {
    // Both play methods use the routine name "strike", so a new blow replaces one still running,
    // whichever board started it. The lambda holds only an address and compares it with the
    // current instance before using it.
    ReplaceRoutine("strike", Strike(std::move(explosionAction), [board = &scene] {
        if (PuzzleGame::Instance() == board) board->BuzzRootObject(kBuzzSeconds);
    }));
}

void AnimHammer::PlayEndless(EndlessManager& scene, std::function<void()> explosionAction) {
    ReplaceRoutine("strike", Strike(std::move(explosionAction), [board = &scene] {
        if (EndlessManager::Instance() == board) board->BuzzRootObject(kBuzzSeconds);
    }));
}

Routine AnimHammer::Strike(std::function<void()> explosionAction, std::function<void()> buzz) {
    if (RigRenderer* rig = hammer.TryGet()) rig->Play("Strike", false);
    co_await Wait(kStrikeDelay);
    SetShown(effect, true);
    if (explosionAction) explosionAction();
    co_await Wait(kAfterStrike);
    if (buzz) buzz();
    co_await Wait(kAfterStrike);
    if (RigRenderer* rig = hammer.TryGet()) rig->GetNode().SetActive(false);
}

// ---- Swap hand ----------------------------------------------------------------------------------

void AnimSwap::Describe(FieldList<AnimSwap>& f) { f.Add("skel", &AnimSwap::skel); }
BRINDLE_REGISTER_COMPONENT(AnimSwap, "AnimSwap");

void AnimSwap::OnEnable() {
    if (RigRenderer* rig = skel.TryGet()) rig->Play("Idle_Grab", true);
}

void AnimSwap::Grab(std::function<void()> complete) { PlayOnce("Grab", std::move(complete)); }
void AnimSwap::Loosen(std::function<void()> complete) { PlayOnce("Loosen", std::move(complete)); }

// Reports the clip's end through a listener on the track entry. `complete` runs only on the
// Complete notice, so without a rig or an entry the caller hears nothing.
void AnimSwap::PlayOnce(const char* animation, std::function<void()> complete) {
    RigRenderer* rig = skel.TryGet();
    if (!rig) return;
    RigTrackEntryPtr entry = rig->Play(animation, false);
    if (!entry || !complete) return;
    entry->listeners.Add(*this, [complete = std::move(complete)](const RigNotice& notice) {
        if (notice.kind == RigNoticeKind::Complete) complete();
    });
}

// ---- Rainbow ------------------------------------------------------------------------------------

void AnimRainbow::Describe(FieldList<AnimRainbow>& f) {
    f.Add("fxRotate", &AnimRainbow::fxRotate)
        .Add("fxRotateEnd", &AnimRainbow::fxRotateEnd)
        .Add("fxWindEnd", &AnimRainbow::fxWindEnd)
        .Add("anim", &AnimRainbow::anim);
}
BRINDLE_REGISTER_COMPONENT(AnimRainbow, "AnimRainbow");

void AnimRainbow::OnEnable() {
    SetShown(fxRotate, false);
    SetShown(fxRotateEnd, false);
    SetShown(fxWindEnd, false);
}

// The triggers fill their callback slots before calling this, so an event of the new clip finds
// its callback ready.
void AnimRainbow::Listen(const char* animation) {
    RigRenderer* rig = anim.TryGet();
    if (!rig) return;
    if (RigTrackEntryPtr entry = rig->Play(animation, false))
        entry->listeners.Add(*this, [this](const RigNotice& notice) { OnNotice(notice); });
}

void AnimRainbow::OnNotice(const RigNotice& notice) {
    // Notices of another kind, such as a clip's completion, are dropped here, and event names not
    // listed below are ignored.
    if (notice.kind != RigNoticeKind::Event || !notice.event) return;
    const std::string& name = notice.event->name;
    if (name == "OnColorRotatingEnd") OnColorRotatingEnd();
    else if (name == "OnColorWindingEnd") OnColorWindingEnd();
    else if (name == "OnColorChargeEnd") OnColorChargeEnd();
}

// The swirl shows at once; the change to its end effect waits for the clip's event. The slot is
// overwritten, so a second call before that event drops the first call's `complete`.
void AnimRainbow::TriggerColorRotating(std::function<void()> complete) {
    SetShown(fxRotate, true);
    SetShown(fxRotateEnd, false);
    // Without its rig nothing starts, and the callback never runs.
    if (!anim) return;
    OnRotatingEndCB = [this, complete = std::move(complete)] {
        SetShown(fxRotate, false);
        SetShown(fxRotateEnd, true);
        if (complete) complete();
    };
    Listen("Color_rotating");
}

// One clip serves two events: the winding's end shows `fxRotateEnd`, then the charge's end runs
// `complete` before showing `fxWindEnd`. Both effects are hidden first so that nothing from an
// earlier run shows under the new clip.
void AnimRainbow::TriggerColorWinding(int type, std::function<void()> complete) {
    SetShown(fxWindEnd, false);
    SetShown(fxRotateEnd, false);
    if (!anim) return;
    OnWindingEndCB = [this] { SetShown(fxRotateEnd, true); };
    OnChargeEndCB = [this, complete = std::move(complete)] {
        if (complete) complete();
        SetShown(fxWindEnd, true);
    };
    Listen(type == 1 ? "Color_Winding01" : "Color_Winding02");
}

void AnimRainbow::OnColorRotatingEnd() { Fire(OnRotatingEndCB); }
void AnimRainbow::OnColorWindingEnd() { Fire(OnWindingEndCB); }
void AnimRainbow::OnColorChargeEnd() { Fire(OnChargeEndCB); }

// ---- Rocket -------------------------------------------------------------------------------------

void AnimRocket::Describe(FieldList<AnimRocket>& f) { f.Add("rocket", &AnimRocket::rocket); }
BRINDLE_REGISTER_COMPONENT(AnimRocket, "AnimRocket");
void AnimRocket::ShowRocket() { SetShown(rocket, true); }
void AnimRocket::HideRocket() { SetShown(rocket, false); }

// ---- Lightning ----------------------------------------------------------------------------------

void Flash::Describe(FieldList<Flash>& f) {
    f.Add("autoStart", &Flash::autoStart)
        .Add("startPos", &Flash::startPos)
        .Add("endPos", &Flash::endPos)
        .Add("lineRenderer", &Flash::lineRenderer)
        .Add("pointNumber", &Flash::pointNumber)
        .Add("widthMultiplier", &Flash::widthMultiplier)
        .Add("normalPhaseCount", &Flash::normalPhaseCount)
        .Add("endPhaseCount", &Flash::endPhaseCount)
        .Add("offset", &Flash::offset)
        .Add("delay", &Flash::delay)
        .Add("baseWidth", &Flash::baseWidth)
        .Add("unitScale", &Flash::unitScale);
}
BRINDLE_REGISTER_COMPONENT(Flash, "Flash");

void Flash::OnStart() {
    if (autoStart) Show();
}

// Empties the line so that a bolt cut off by disabling leaves no half-drawn points behind.
void Flash::OnDisable() {
    if (LineRenderer* line = lineRenderer.TryGet()) line->SetPoints({});
}

// The shared routine name makes a new flash replace the running one, so two coroutines never write
// points to the same line.
void Flash::Show() { ReplaceRoutine("flash", ShowFlash()); }

void Flash::SetWholeAlphaKey(float alpha) {
    LineRenderer* line = lineRenderer.TryGet();
    if (!line) return;
    alpha = std::clamp(alpha, 0.f, 1.f);
    for (ColorKey& key : line->colorOverLength) key.color.a = alpha;
    line->SetDirty();
}

// Fades only the far end, which makes the tip of the growing bolt taper off. The empty check is
// needed because `back()` on an empty vector is undefined.
void Flash::SetLastAlphaKey(float alpha) {
    LineRenderer* line = lineRenderer.TryGet();
    if (!line || line->colorOverLength.empty()) return;
    line->colorOverLength.back().color.a = std::clamp(alpha, 0.f, 1.f);
    line->SetDirty();
}

void Flash::SetWidth(float multiplier) {
    if (LineRenderer* line = lineRenderer.TryGet()) {
        line->width = baseWidth * multiplier;
        line->SetDirty();
    }
}

// Interpolates from 0.15 / (n + 2) down to 0.0001 on a fifth-power curve, so the waits are nearly
// even at first and collapse at the end. For n = 5, point 1 waits about 0.0214 s, point 3 about
// 0.0208 s, point 5 about 0.0129 s and point 6 only 0.0001 s.
float Flash::GrowthWait(int i, int n) {
    const float t = std::pow(float(i) / float(n + 1), 5.f);
    return 0.15f / float(n + 2) + (0.0001f - 0.15f / float(n + 2)) * t;
}

Routine Flash::ShowFlash() {
    co_await Wait(delay);
    LineRenderer* line = lineRenderer.TryGet();
    if (!line) co_return;
    // Copied once, so changing these two fields during a flash does not alter the bolt under way.
    const float w = widthMultiplier;
    const int n = pointNumber;
    SetWidth(0.8f * w);
    SetWholeAlphaKey(0.5f);
    // Points in the line's own space, from its node: the bolt's ends are relative to it.
    const Vec3 step = (endPos - startPos) / float(n + 1);
    RandomStream& random = Random::Stream("match3-flash");
    std::vector<Vec2> points{Vec2{startPos}};
    for (int i = 1; i <= n + 1; ++i) {
        // Two numbers are drawn for the end point as well, although it takes no jitter, so a full
        // bolt uses 2 * (n + 1) draws from its stream.
        const float r1 = random.Value01(), r2 = random.Value01();
        // The sideways jitter runs from -0.375 to -0.125, as the bolt was first drawn.
        const Vec3 jitter = Vec3{0.25f * r2 - 0.375f, (r1 - 0.5f) * offset, 0.f} * unitScale;
        // The end point is placed exactly, so the bolt meets its target. With the default offset
        // and scale, inner points shift sideways by about -23.4 to -7.8 and vertically by up to
        // 3.125 either way.
        points.push_back(i == n + 1 ? Vec2{endPos} : Vec2{startPos + step * float(i) + jitter});
        line->SetPoints(points);
        SetLastAlphaKey(0.f);
        co_await Wait(GrowthWait(i, n));
        line = lineRenderer.TryGet();
        if (!line) co_return;
    }
    SetWholeAlphaKey(0.5f);
    for (int i = 0; i < normalPhaseCount; ++i) {
        co_await Wait(0.015f);
        // A single phase takes t = 1 directly instead of dividing by zero. With 15 phases, i = 7
        // gives t = 0.5, so the width is 0.9 w and the alpha 0.75.
        const float t = normalPhaseCount > 1 ? float(i) / float(normalPhaseCount - 1) : 1.f;
        SetWidth(0.8f * w + (w - 0.8f * w) * t);
        SetWholeAlphaKey(0.5f + 0.5f * t);
    }
    for (int i = 0; i < endPhaseCount; ++i) {
        co_await Wait(0.02f);
        // With 3 phases t is 0, 0.5 and 1: the width goes w, 0.625 w, 0.25 w and the alpha 1, 0.6,
        // 0.2.
        const float t = endPhaseCount > 1 ? float(i) / float(endPhaseCount - 1) : 1.f;
        SetWidth(w + (0.25f * w - w) * t);
        SetWholeAlphaKey(1.f + (0.2f - 1.f) * t);
    }
    if (LineRenderer* last = lineRenderer.TryGet()) last->SetPoints({});
    // Lifts the keys from the fade's last alpha; the line is already empty, so nothing shows
    // again.
    SetWholeAlphaKey(0.5f);
}

} // namespace brindle
