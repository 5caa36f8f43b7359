// Small companions of pooled effects: particle scale that follows the screen, clipping to a
// scroll view, trails cleared when hidden, and a callback when a particle play stops.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace brindle {

class CanvasScaler;
class ParticleSystem;
class TrailRenderer;

// Scales every particle system under it by how much taller the design canvas is than the one
// on screen, so effects keep their size relative to the layout.
class UIParticleScale : public Component {
public:
    struct ScaleData {
        Ref<Node> transform;
        Vec3 beginScale{1.f};
    };
    bool AutoStart = true;
    std::vector<ScaleData> scaleDatas;

    void Resize();
    std::string_view TypeName() const override { return "UIParticleScale"; }

protected:
    void OnCreate() override;
    void OnStart() override {
        if (AutoStart) Resize();
    }

private:
    Ref<CanvasScaler> m_scaler;
    bool m_looked = false;
};

// Clips every shown piece under it to a scroll view's rectangle ("_ClipRect" of its own material).
class UIEffectClipRect : public Component {
public:
    Ref<Node> m_ScrollView;
    std::string_view TypeName() const override { return "UIEffectClipRect"; }

protected:
    void OnStart() override;
};

// Clears every trail under it whenever it is hidden.
class TrailRendererClear : public Component {
public:
    std::string_view TypeName() const override { return "TrailRendererClear"; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    std::vector<Ref<TrailRenderer>> m_trails;
};

// Runs ParticlePlayCompletion when the particle system on its node stops.
class ParticleAnimationHandle : public Component {
public:
    std::function<void()> ParticlePlayCompletion;
    std::string_view TypeName() const override { return "ParticleAnimationHandle"; }

protected:
    void OnStart() override;
};

} // namespace brindle
