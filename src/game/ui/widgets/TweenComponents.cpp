#include "game/ui/widgets/TweenComponents.h"

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace brindle {

namespace {
constexpr EnumName kLoopNames[] = {{"Restart", int(LoopType::Restart)}, {"Yoyo", int(LoopType::Yoyo)}};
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
    f.Add("startValue", &TweenRotation::startValue).Add("endValue", &TweenRotation::endValue);
});
BRINDLE_REGISTER_COMPONENT(TweenScale, "TweenScale", [](FieldList<TweenScale>& f) {
    Common(f);
    f.Add("startValue", &TweenScale::startValue).Add("endValue", &TweenScale::endValue);
});

void TweenComponentBase::Play() {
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
    for (auto& g : m_graphics)
        if (Graphic* graphic = g.TryGet()) tweens.push_back(Shape(Tween::Fade(Ref<Graphic>(graphic), endValue, duration)));
    return tweens;
}

void TweenAnchorPos::ApplyStart() { GetNode().SetAnchoredPosition(Vec2(startValue)); }
std::vector<TweenHandle> TweenAnchorPos::Start() {
    return {Shape(Tween::MoveAnchored(Ref<Node>(GetNode()), Vec2(endValue), duration))};
}

void TweenPosition::ApplyStart() { GetNode().SetLocalPosition(startValue); }
std::vector<TweenHandle> TweenPosition::Start() { return {Shape(Tween::MoveLocal(Ref<Node>(GetNode()), endValue, duration))}; }

void TweenRotation::ApplyStart() { GetNode().SetLocalEuler(startValue); }
std::vector<TweenHandle> TweenRotation::Start() { return {Shape(Tween::Rotate(Ref<Node>(GetNode()), endValue, duration))}; }

void TweenScale::ApplyStart() { GetNode().SetLocalScale(Vec3(startValue)); }
std::vector<TweenHandle> TweenScale::Start() { return {Shape(Tween::Scale(Ref<Node>(GetNode()), endValue, duration))}; }

} // namespace brindle
