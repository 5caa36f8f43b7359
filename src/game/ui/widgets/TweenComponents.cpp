/*
 * Runs motions from a start to an end value on a node through the tween library. The base class
 * holds the handles and the order of work, while a subclass supplies its start value and its
 * tweens, each passed through Shape for ease, loops and owner. Rotation about axes works out its
 * own value at every step; the other motions use ready-made tweens.
 */
#include "game/ui/widgets/TweenComponents.h"

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace brindle {

namespace {
constexpr EnumName kLoopNames[] = {{"Restart", int(LoopType::Restart)}, {"Yoyo", int(LoopType::Yoyo)}};
constexpr EnumName kRotateModeNames[] = {{"Fast", int(RotateMode::Fast)},
                                         {"FastBeyond360", int(RotateMode::FastBeyond360)},
                                         {"WorldAxisAdd", int(RotateMode::WorldAxisAdd)},
                                         {"LocalAxisAdd", int(RotateMode::LocalAxisAdd)}};
template <class T> void Common(FieldList<T>& f) {
    f.Add("duration", &T::duration).Add("loopType", &T::loopType, kLoopNames).Add("loops", &T::loops);
}
} // namespace

BRINDLE_REGISTER_COMPONENT(TweenAlpha, "TweenAlpha", [](FieldList<TweenAlpha>& f) {
    Common(f);
    f.Add("startValue", &TweenAlpha::startValue).Add("endValue", &TweenAlpha::endValue);
});
BRINDLE_REGISTER_COMPONENT(TweenAnchorPos, "TweenAnchorPos", [](FieldList<TweenAnchorPos>& f) {
    Common(f);
    f.Add("startValue", &TweenAnchorPos::startValue).Add("endValue", &TweenAnchorPos::endValue);
});
BRINDLE_REGISTER_COMPONENT(TweenPosition, "TweenPosition", [](FieldList<TweenPosition>& f) {
    Common(f);
    f.Add("startValue", &TweenPosition::startValue).Add("endValue", &TweenPosition::endValue);
});
BRINDLE_REGISTER_COMPONENT(TweenRotation, "TweenRotation", [](FieldList<TweenRotation>& f) {
    Common(f);
    f.Add("startValue", &TweenRotation::startValue)
        .Add("endValue", &TweenRotation::endValue)
        .Add("rotateMode", &TweenRotation::rotateMode, kRotateModeNames);
});
BRINDLE_REGISTER_COMPONENT(TweenScale, "TweenScale", [](FieldList<TweenScale>& f) {
    Common(f);
    f.Add("startValue", &TweenScale::startValue).Add("endValue", &TweenScale::endValue);
});

// Overwrites m_tweens without stopping what it held, so a caller that may already be playing calls
// Kill first, as OnEnable and Replay do.
void TweenComponentBase::Play() {
    // The start value has to be in place before Start, because TweenRotation reads the node's
    // rotation there as the base of its turn.
    ApplyStart();
    m_tweens = Start();
}

void TweenComponentBase::Kill() {
    for (auto& t : m_tweens) t.Kill();
    m_tweens.clear();
}

void TweenComponentBase::OnEnable() {
    Kill();
    Play();
}

TweenHandle TweenComponentBase::Shape(TweenHandle t) const {
    t.SetEase(ease).SetLoops(loops, loopType).SetOwner(*this);
    return t;
}

// The graphics are gathered once, so one added under the node later does not fade. They are held
// as Refs because they can go away before the component does, and both loops below skip those.
void TweenAlpha::OnCreate() {
    std::vector<Graphic*> found;
    GetNode().GetComponentsInChildren<Graphic>(found);
    m_graphics.assign(found.begin(), found.end());
}

void TweenAlpha::ApplyStart() {
    for (auto& g : m_graphics)
        if (Graphic* graphic = g.TryGet()) graphic->SetAlpha(startValue);
}

std::vector<TweenHandle> TweenAlpha::Start() {
    std::vector<TweenHandle> tweens;
    // One tween for each graphic still there, all with the same end value and duration.
    for (auto& g : m_graphics)
        if (Graphic* graphic = g.TryGet()) tweens.push_back(Shape(Tween::Fade(Ref<Graphic>(graphic), endValue, duration)));
    return tweens;
}

// Only x and y of the Vec3 values count here.
void TweenAnchorPos::ApplyStart() { GetNode().SetAnchoredPosition(Vec2(startValue)); }
std::vector<TweenHandle> TweenAnchorPos::Start() {
    return {Shape(Tween::MoveAnchored(Ref<Node>(GetNode()), Vec2(endValue), duration))};
}

void TweenPosition::ApplyStart() { GetNode().SetLocalPosition(startValue); }
std::vector<TweenHandle> TweenPosition::Start() { return {Shape(Tween::MoveLocal(Ref<Node>(GetNode()), endValue, duration))}; }

void TweenRotation::ApplyStart() { GetNode().SetLocalEuler(startValue); }
std::vector<TweenHandle> TweenRotation::Start() {
    // Both fast modes run the same tween towards the end angles.
    if (rotateMode == RotateMode::Fast || rotateMode == RotateMode::FastBeyond360)
        return {Shape(Tween::Rotate(Ref<Node>(GetNode()), endValue, duration))};
    // The turn from the start to the end angles, added a share at a time to the start rotation.
    const Vec3 turn = glm::radians(endValue - startValue);
    // Each step builds on this fixed rotation and not on the step before, so rounding does not
    // pile up and a share of 0 gives the start again.
    const Quat start = GetNode().LocalRotation();
    const bool aboutWorld = rotateMode == RotateMode::WorldAxisAdd;
    Ref<Node> node(GetNode());
    // The getter and the setter are separate lambdas, so the progress sits on the heap where both
    // reach it. It runs from 0 to 1: at 0.25 a turn of (0, 0, -360) degrees gives a share of -90
    // degrees about z.
    auto progress = std::make_shared<float>(0.f);
    return {Shape(Tween::To([progress] { return *progress; },
                            [node, progress, turn, start, aboutWorld](float t) {
                                *progress = t;
                                // The node may be gone while the tween still runs, so it is looked
                                // up at each step.
                                Node* target = node.TryGet();
                                if (!target) return;
                                // Euler angles of a full turn would fold to nothing: the share is
                                // built from its three axis turns in z, x, y order.
                                const Quat share = glm::angleAxis(turn.y * t, Vec3(0, 1, 0)) *
                                                   glm::angleAxis(turn.x * t, Vec3(1, 0, 0)) *
                                                   glm::angleAxis(turn.z * t, Vec3(0, 0, 1));
                                if (!aboutWorld) {
                                    // A share on the right of the start rotation turns about the
                                    // node's own axes.
                                    target->SetLocalRotation(start * share);
                                    return;
                                }
                                // About world axes: the parent's turn taken out, the share put in.
                                Quat parent(1.f, 0.f, 0.f, 0.f);
                                // A node with no parent keeps the identity, and the product below
                                // comes down to share * start.
                                if (const Node* up = target->Parent()) parent = glm::quat_cast(up->WorldMatrix());
                                const Quat parentTurn = glm::normalize(parent);
                                // The world rotation is the parent's times the local one.
                                // Multiplying this by parentTurn cancels the inverse and leaves
                                // share * parentTurn * start, the old world rotation turned about
                                // the world's axes.
                                target->SetLocalRotation(glm::inverse(parentTurn) * share * parentTurn * start);
                            },
                            1.f, duration))};
}

void TweenScale::ApplyStart() { GetNode().SetLocalScale(Vec3(startValue)); }
std::vector<TweenHandle> TweenScale::Start() { return {Shape(Tween::Scale(Ref<Node>(GetNode()), endValue, duration))}; }

} // namespace brindle
