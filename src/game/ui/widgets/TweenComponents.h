// Looping motions placed on a node in a template: each time the node is shown its start value is
// applied and a tween to the end value runs (by default for ever, there and back); when hidden
// the tween stops. Alpha fades every picture under the node; the others move, turn or scale it.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace brindle {

class TweenComponentBase : public Component {
public:
    float duration = 2.f;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Yoyo;
    int loops = -1;

    // Applies the start value at once, then starts the tween.
    void Play();
    // Stops it without completing it.
    void Kill();

protected:
    void OnEnable() override;
    void OnDisable() override { Kill(); }
    virtual void ApplyStart() = 0;
    virtual std::vector<TweenHandle> Start() = 0;
    TweenHandle Shape(TweenHandle t) const;

private:
    std::vector<TweenHandle> m_tweens;
};

class TweenAlpha : public TweenComponentBase {
public:
    float startValue = 0.f, endValue = 1.f;
    std::string_view TypeName() const override { return "TweenAlpha"; }

protected:
    void OnCreate() override;
    void ApplyStart() override;
    std::vector<TweenHandle> Start() override;

private:
    std::vector<Ref<Graphic>> m_graphics;
};

class TweenAnchorPos : public TweenComponentBase {
public:
    Vec3 startValue{0.f}, endValue{0.f};
    void Replay() { Kill(); Play(); }
    std::string_view TypeName() const override { return "TweenAnchorPos"; }

protected:
    void ApplyStart() override;
    std::vector<TweenHandle> Start() override;
};

class TweenPosition : public TweenComponentBase {
public:
    Vec3 startValue{0.f}, endValue{0.f};
    std::string_view TypeName() const override { return "TweenPosition"; }

protected:
    void ApplyStart() override;
    std::vector<TweenHandle> Start() override;
};

// How a turn is applied: Fast and FastBeyond360 tween the local Euler angles; WorldAxisAdd adds
// the turn from the start to the end value about the world's axes, LocalAxisAdd about the node's own.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

class TweenRotation : public TweenComponentBase {
public:
    TweenRotation() { loopType = LoopType::Restart; }
    Vec3 startValue{0.f}, endValue{0.f, 0.f, -360.f};
    RotateMode rotateMode = RotateMode::WorldAxisAdd;
    std::string_view TypeName() const override { return "TweenRotation"; }

protected:
    void ApplyStart() override;
    std::vector<TweenHandle> Start() override;
};

class TweenScale : public TweenComponentBase {
public:
    float startValue = 1.f, endValue = 1.f;
    std::string_view TypeName() const override { return "TweenScale"; }

protected:
    void ApplyStart() override;
    std::vector<TweenHandle> Start() override;
};

} // namespace brindle
