/*
 * Fits effects to their surroundings at fixed moments in a component's life. On creation the scale
 * and trail components collect their targets; on start particle scales are matched to the canvas,
 * graphics get clipped materials and the stop callback is hooked up; on disable the collected
 * trails are cleared. Collected targets are held as Ref and tested before use, since they may be
 * destroyed first.
 */
#include "game/ui/pool/ParticleHelpers.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/object/Fields.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasScaler.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIParticleScale, "UIParticleScale", [](FieldList<UIParticleScale>& f) { f.Add("AutoStart", &UIParticleScale::AutoStart); });
BRINDLE_REGISTER_COMPONENT(UIEffectClipRect, "UIEffectClipRect", [](FieldList<UIEffectClipRect>& f) { f.Add("scrollView", &UIEffectClipRect::m_ScrollView); });
BRINDLE_REGISTER_COMPONENT(TrailRendererClear, "TrailRendererClear", [](FieldList<TrailRendererClear>&) {});
BRINDLE_REGISTER_COMPONENT(ParticleAnimationHandle, "ParticleAnimationHandle", [](FieldList<ParticleAnimationHandle>&) {});

void UIParticleScale::OnCreate() {
    std::vector<ParticleSystem*> systems;
    GetNode().GetComponentsInChildren<ParticleSystem>(systems, true);
    scaleDatas.clear();
    for (ParticleSystem* s : systems) scaleDatas.push_back({Ref<Node>(s->GetNode()), s->GetNode().LocalScale()});
}

// Works from the stored beginScale, so repeated calls do not compound. With a reference height of
// 1080 and a canvas height of 1440 the factor is 0.75, and a begin scale of 2 becomes 1.5.
void UIParticleScale::Resize() {
    // The search starts at the parent and is made once; when it finds no scaler it is not
    // repeated, and the scales stay as they are.
    if (!m_looked) {
        m_looked = true;
        if (Node* parent = GetNode().Parent()) m_scaler = parent->GetComponentInParent<CanvasScaler>();
    }
    const CanvasScaler* scaler = m_scaler.TryGet();
    if (!scaler || scaler->CanvasSize().y <= 0.f) return;
    const float factor = scaler->ReferenceSize().y / scaler->CanvasSize().y;
    for (const ScaleData& d : scaleDatas)
        if (Node* n = d.transform.TryGet()) n->SetLocalScale(d.beginScale * factor);
}

void UIEffectClipRect::OnStart() {
    Node* view = m_ScrollView.TryGet();
    if (!view) return;
    Vec3 corners[4];
    view->WorldCorners(corners);
    // Two opposite corners in world space. They are read once, so the clip does not follow a view
    // that moves later.
    const Vec4 clip(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    std::vector<Graphic*> pieces;
    GetNode().GetComponentsInChildren<Graphic>(pieces);
    for (Graphic* g : pieces) {
        // Each piece gets a material of its own, so clipping one list does not clip another.
        MaterialPtr own = g->GetMaterial() ? g->GetMaterial()->Copy() : Material::Create("UI/ClipRect");
        if (!own) continue;
        own->SetVector("_ClipRect", clip);
        g->SetMaterial(std::move(own));
    }
}

void TrailRendererClear::OnCreate() {
    std::vector<TrailRenderer*> found;
    GetNode().GetComponentsInChildren<TrailRenderer>(found, true);
    m_trails.assign(found.begin(), found.end());
}

void TrailRendererClear::OnDisable() {
    for (auto& t : m_trails)
        if (TrailRenderer* trail = t.TryGet()) trail->Clear();
}

void ParticleAnimationHandle::OnStart() {
    auto* system = GetNode().GetComponent<ParticleSystem>();
    if (!system) return;
    // Holding a Ref means a stop reported after this component is gone does nothing. The
    // completion is looked up at that moment, so it may be set after start.
    system->onStopped = [self = Ref<ParticleAnimationHandle>(this)] {
        if (auto* handle = self.TryGet(); handle && handle->ParticlePlayCompletion) handle->ParticlePlayCompletion();
    };
}

} // namespace brindle
