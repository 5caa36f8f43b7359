/*
 * Draws and plays one rig as a sprite component. SetData builds a pose (m_rig) and an animation
 * state (m_state) over shared rig data; Play and Queue feed the state, Advance moves it on in
 * time, and PopulateMesh turns the pose into vertices. While enabled, the component is registered
 * with RigSystem.
 */
#include "engine/rig/RigRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigSystem.h"

namespace brindle {

namespace {

// Parts whose slot colour has a red channel of 0 arrive flagged in extra.x and draw in greys.
const char* kRigShade = R"(vec4 Shade() {
    vec4 c = texture(_MainTex, v_UV) * Tint();
    if (v_Extra.x > 0.5) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    return c;
}
)";

} // namespace

MaterialPtr RigRenderer::DefaultMaterial() {
    static const MaterialPtr material = [] {
        return std::make_shared<Material>(Shader::Register("Rig/Default", kRigShade), "Rig/Default");
    }();
    return material;
}

void RigRenderer::SetData(RigDataPtr data) {
    // The state is built on the rig, so it is dropped first and made again last.
    m_state.reset();
    m_rig.reset();
    m_data = std::move(data);
    if (m_data) {
        m_rig.emplace(m_data);
        m_state.emplace(*m_rig);
        m_state->SetOwnerLife(Life());
    }
    if (!m_override) m_material = DefaultMaterial();
    SetDirty();
}

RigTrackEntryPtr RigRenderer::Play(std::string_view animation, bool loop) {
    if (!m_state) {
        // An empty rig still answers, so the caller's wait ends.
        if (!m_empty) {
            m_empty = std::make_shared<RigData>();
            m_empty->name = GetNode().Name();
        }
        // Builds a state over a rig without bones or animations, so m_state is set when
        // SetAnimation is called below.
        SetData(m_empty);
    }
    return m_state->SetAnimation(0, animation, loop);
}

RigTrackEntryPtr RigRenderer::Queue(std::string_view animation, bool loop, float delay) {
    // With nothing to queue behind, the animation starts at once and the delay is not used.
    if (!m_state) return Play(animation, loop);
    return m_state->AddAnimation(0, animation, loop, delay);
}

bool RigRenderer::SetSkin(std::string_view skin) {
    if (!m_rig) {
        Log::Error("Rig on '{}' has no data for skin '{}'", GetNode().Name(), skin);
        return false;
    }
    const bool found = m_rig->SetSkin(skin);
    // Runs even when the skin was not found, so slot changes made by an animation are reset either
    // way.
    m_rig->SetSlotsToSetupPose();
    SetDirty();
    return found;
}

void RigRenderer::SetMaterialOverride(MaterialPtr material) {
    m_override = std::move(material);
    m_material = m_override ? m_override : DefaultMaterial();
    SetDirty();
}

void RigRenderer::Advance(float seconds) {
    if (!m_state) return;
    SetDirty();
    m_state->Update(seconds * timeScale);
}

TexturePtr RigRenderer::MainTexture() const { return m_data ? m_data->atlas : nullptr; }

void RigRenderer::PopulateMesh(MeshBuffer& mesh) {
    if (!m_rig || !m_data->atlas) return;
    m_rig->BuildMesh(mesh, m_color, scale);
    // Mirrors about the component's own origin, after BuildMesh has applied the scale.
    if (FlipX() || FlipY())
        for (auto& v : mesh.vertices) {
            if (FlipX()) v.position.x = -v.position.x;
            if (FlipY()) v.position.y = -v.position.y;
        }
}

void RigRenderer::OnEnable() {
    SpriteRenderer::OnEnable();
    RigSystem::Instance().Add(*this);
    // Data that is already there, set by code or kept from an earlier enable, stays as it is, and
    // the start skin and animation are not applied again.
    if (m_data || rigAsset.IsEmpty()) return;
    SetData(RigLibrary::Get(rigAsset.path));
    if (!startSkin.empty()) SetSkin(startSkin);
    if (!startAnimation.empty()) Play(startAnimation, startLoop);
}

void RigRenderer::OnDisable() { RigSystem::Instance().Remove(*this); }

// May follow OnDisable, so Remove has to accept a renderer that is no longer registered.
void RigRenderer::OnDestroy() { RigSystem::Instance().Remove(*this); }

} // namespace brindle

namespace brindle {

namespace {
constexpr EnumName kInteractionNames[] = {{"None", 0}, {"VisibleInside", 1}, {"VisibleOutside", 2}};
} // namespace

BRINDLE_REGISTER_COMPONENT(RigRenderer, "RigRenderer", [](FieldList<RigRenderer>& f) {
    f.Add("rig", &RigRenderer::rigAsset)
        .Add("skin", &RigRenderer::startSkin)
        .Add("animation", &RigRenderer::startAnimation)
        .Add("loop", &RigRenderer::startLoop)
        .Add("scale", &RigRenderer::scale)
        .Add("timeScale", &RigRenderer::timeScale)
        .Add("sortingLayer", &RigRenderer::sortingLayer)
        .Add("sortingOrder", &RigRenderer::sortingOrder)
        .Add("maskInteraction", &RigRenderer::maskInteraction, kInteractionNames);
});

} // namespace brindle
