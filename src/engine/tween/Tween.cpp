// The tween factories: each builds a core, registers it with the Tweens system and hands out a
// handle. Node tweens hold a Ref, so a node that dies between steps is never touched.
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/ShapedTweens.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace brindle {

namespace {

// Builds the core without registering it, so a factory can still set from or ease before Launch. T
// is named by the caller, which lets plain lambdas convert to the std::function parameters.
template <class T>
std::shared_ptr<ValueTween<T>> MakeValue(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    auto core = std::make_shared<ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->to = to;
    // The comparison is false for NaN as well, so negative and NaN durations both become zero.
    core->duration = duration > 0.f ? duration : 0.0;
    return core;
}

// Registers a finished core and wraps it in a handle. The handle holds a weak pointer, so keeping
// one does not keep the tween alive. Without a target no object's life is tied to the tween until
// the caller sets a target or an owner.
TweenHandle Launch(std::shared_ptr<TweenCore> core, const Object* target = nullptr) {
    if (target) core->target = target->Life();
    TweenSystem::Instance().Add(core);
    return TweenHandle(core);
}

// A value tween on a node, reading and writing through its Ref.
template <class T, class Get, class Set>
TweenHandle NodeTween(const Ref<Node>& ref, T to, float duration, Get get, Set set) {
    // This reference serves for the launch below; the lambdas capture the Ref instead and look the
    // node up again at every read and write.
    Node& node = *ref;   // an empty Ref throws here, as any use of one does
    auto core = MakeValue<T>(
        [ref, get] { Node* n = ref.TryGet(); return n ? get(*n) : T{}; },
        [ref, set](T v) { if (Node* n = ref.TryGet()) set(*n, v); },
        to, duration);
    return Launch(core, &node);
}

// The shaped tweens store the duration they are given, so their factories clean it here first.
// Written as a negated test so that NaN also becomes zero.
void Clamp(float& duration) {
    if (!(duration > 0.f)) duration = 0.f;
}

} // namespace

TweenHandle Tween::MoveLocal(Ref<Node> node, Vec3 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.LocalPosition(); }, [](Node& n, Vec3 v) { n.SetLocalPosition(v); });
}

// The start value and the steps are all in world space, unlike MoveLocal.
TweenHandle Tween::MoveWorld(Ref<Node> node, Vec3 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.WorldPosition(); }, [](Node& n, Vec3 v) { n.SetWorldPosition(v); });
}

TweenHandle Tween::MoveAnchored(Ref<Node> node, Vec2 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.AnchoredPosition(); }, [](Node& n, Vec2 v) { n.SetAnchoredPosition(v); });
}

TweenHandle Tween::Scale(Ref<Node> node, Vec3 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.LocalScale(); }, [](Node& n, Vec3 v) { n.SetLocalScale(v); });
}

TweenHandle Tween::Scale(Ref<Node> node, float to, float duration) { return Scale(std::move(node), Vec3(to), duration); }

TweenHandle Tween::Size(Ref<Node> node, Vec2 to, float duration) {
    return NodeTween(node, to, duration, [](Node& n) { return n.SizeDelta(); }, [](Node& n, Vec2 v) { n.SetSizeDelta(v); });
}

// The angles are blended as plain numbers, not by the shortest way round: a start read as 350 with
// a target of 10 turns back through 340 degrees.
TweenHandle Tween::Rotate(Ref<Node> node, Vec3 eulerDegrees, float duration) {
    return NodeTween(node, eulerDegrees, duration, [](Node& n) { return n.LocalEuler(); }, [](Node& n, Vec3 v) { n.SetLocalEuler(v); });
}

// Dereferencing first makes an empty Ref throw before anything is built. Fewer than one jump
// counts as one. Each hop peaks at its middle, so two jumps are highest at a quarter and three
// quarters of the time.
TweenHandle Tween::Jump(Ref<Node> node, Vec3 to, float height, int jumps, float duration) {
    Node& n = *node;
    Clamp(duration);
    return Launch(std::make_shared<JumpTween>(node, to, height, jumps, duration), &n);
}

TweenHandle Tween::Shake(Ref<Node> node, float duration, Vec3 strength, int vibrato, bool fadeOut, TweenChannel channel) {
    Node& n = *node;
    // Must come before the constructor, which sizes its list of corners from the duration: a
    // vibrato of 10 over 0.5 seconds gives 5 corners, and a zero duration still gives 2.
    Clamp(duration);
    return Launch(std::make_shared<ShakeTween>(node, duration, strength, vibrato, fadeOut, channel), &n);
}

// The vibrato counts half waves, alternately towards the punch and past the start, and they shrink
// linearly to nothing. With a vibrato of 2 and an elasticity of 0.5, the offset is 0.75 of the
// punch at a quarter of the time and -0.125 of it at three quarters.
TweenHandle Tween::Punch(Ref<Node> node, Vec3 punch, float duration, int vibrato, float elasticity, TweenChannel channel) {
    Node& n = *node;
    Clamp(duration);
    return Launch(std::make_shared<PunchTween>(node, punch, duration, vibrato, elasticity, channel), &n);
}

// The core adds the node's own position in front of the points when it begins, so the list should
// not repeat it. With an empty list the node stays where it is.
TweenHandle Tween::Path(Ref<Node> node, std::vector<Vec3> points, float duration) {
    Node& n = *node;
    Clamp(duration);
    return Launch(std::make_shared<PathTween>(node, std::move(points), duration), &n);
}

TweenHandle Tween::Fade(Ref<Node> node, float alpha, float duration) {
    Node& n = *node;
    Ref<Graphic> graphic(n.GetComponent<Graphic>());
    // Only a warning: the tween is still launched, reading 0 and writing nothing, so code waiting
    // for its end is not left hanging.
    if (!graphic) Log::Warning("Tween::Fade: node '{}' has no graphic to fade", n.Path());
    auto core = MakeValue<float>(
        [graphic] { Graphic* g = graphic.TryGet(); return g ? g->Alpha() : 0.f; },
        [graphic](float a) { if (Graphic* g = graphic.TryGet()) g->SetAlpha(a); },
        alpha, duration);
    return Launch(core, &n);
}

// The target is the graphic itself, not its node as in the overload above.
TweenHandle Tween::Fade(Ref<Graphic> graphic, float alpha, float duration) {
    Graphic& g = *graphic;
    auto core = MakeValue<float>(
        [graphic] { Graphic* p = graphic.TryGet(); return p ? p->Alpha() : 0.f; },
        [graphic](float a) { if (Graphic* p = graphic.TryGet()) p->SetAlpha(a); },
        alpha, duration);
    return Launch(core, &g);
}

TweenHandle Tween::Fade(Ref<CanvasGroup> group, float alpha, float duration) {
    CanvasGroup& g = *group;
    auto core = MakeValue<float>(
        [group] { CanvasGroup* p = group.TryGet(); return p ? p->alpha : 0.f; },
        [group](float a) { if (CanvasGroup* p = group.TryGet()) p->alpha = a; },
        alpha, duration);
    return Launch(core, &g);
}

// No target is set, so if the callbacks capture an object, the caller should tie the tween to it
// with SetTarget or SetOwner.
TweenHandle Tween::Fade(std::function<float()> get, std::function<void(float)> set, float alpha, float duration) {
    return To(std::move(get), std::move(set), alpha, duration);
}

TweenHandle Tween::ColorTo(Ref<Graphic> graphic, Color to, float duration) {
    Graphic& g = *graphic;
    auto core = MakeValue<Color>(
        [graphic] { Graphic* p = graphic.TryGet(); return p ? p->GetColor() : Color(); },
        [graphic](Color c) { if (Graphic* p = graphic.TryGet()) p->SetColor(c); },
        to, duration);
    return Launch(core, &g);
}

TweenHandle Tween::Fill(Ref<Image> image, float to, float duration) {
    Image& i = *image;
    auto core = MakeValue<float>(
        [image] { Image* p = image.TryGet(); return p ? p->FillAmount() : 0.f; },
        [image](float v) { if (Image* p = image.TryGet()) p->SetFillAmount(v); },
        to, duration);
    return Launch(core, &i);
}

TweenHandle Tween::Fill(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return To(std::move(get), std::move(set), to, duration);
}

TweenHandle Tween::Count(int from, int to, float duration, std::function<void(int)> onValue) {
    auto core = MakeValue<int>({}, std::move(onValue), to, duration);
    // There is no getter to read a start from, so it is stored here, before the launch.
    core->from = from;
    return Launch(core);
}

TweenHandle Tween::Count(float from, float to, float duration, std::function<void(float)> onValue) {
    auto core = MakeValue<float>({}, std::move(onValue), to, duration);
    core->from = from;
    return Launch(core);
}

TweenHandle Tween::Keyed(Curve curve, std::function<void(float)> set, float duration) {
    // Shared because std::function may be copied: the copies then refer to one constant curve.
    auto shared = std::make_shared<const Curve>(std::move(curve));
    const float start = shared->StartTime(), end = shared->EndTime();
    // The tweened number is the time along the curve, and the setter turns it into a value. With
    // keys from 0.5 to 2 and a duration of 3 seconds, one second in evaluates the curve at 1.0. An
    // empty curve runs from 0 to 0 and reports 0.
    auto core = MakeValue<float>({}, [shared, set = std::move(set)](float at) { if (set) set(shared->Evaluate(at)); }, end, duration);
    core->from = start;
    // Replaces the OutQuad default, which would distort the timing drawn in the curve.
    core->ease = Ease::Linear;
    return Launch(core);
}

TweenHandle Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Launch(MakeValue<float>(std::move(get), std::move(set), to, duration));
}

TweenHandle Tween::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
    return Launch(MakeValue<Vec2>(std::move(get), std::move(set), to, duration));
}

TweenHandle Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return Launch(MakeValue<Vec3>(std::move(get), std::move(set), to, duration));
}

TweenHandle Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    return Launch(MakeValue<Color>(std::move(get), std::move(set), to, duration));
}

// Registers the core directly instead of through Launch, which returns a plain TweenHandle without
// the building calls. The sequence starts out empty and has no target.
SequenceHandle Tween::Sequence() {
    auto core = std::make_shared<TweenSequence>();
    TweenSystem::Instance().Add(core);
    return SequenceHandle(std::weak_ptr<TweenCore>(core));
}

} // namespace brindle
