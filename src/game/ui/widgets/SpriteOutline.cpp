/*
 * Draws an outline by giving a sprite renderer a different material and a vertex modifier that
 * enlarges its quad. Enabling records the renderer and its old material, adds the modifier and
 * calls Refresh, which picks a material for the current settings; disabling undoes this on the
 * recorded renderer, even if the spriteRenderer field has changed since. The enlarged quad gives
 * the shader room to draw outside the sprite's own pixels.
 */
#include "game/ui/widgets/SpriteOutline.h"

#include "engine/object/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <map>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SpriteOutline, "SpriteOutline", [](FieldList<SpriteOutline>& f) {
    f.Add("color", &SpriteOutline::color).Add("outlineSize", &SpriteOutline::outlineSize).Add("spriteRenderer", &SpriteOutline::spriteRenderer);
});

namespace {

// For each pixel the shader takes the highest alpha of twelve samples, 30 degrees apart on a
// circle of _OutlineSize texels, and lays the outline colour behind the sprite's own. Samples
// outside _SpriteRect count as transparent. The outline is added with its colour already
// multiplied by its alpha.
constexpr const char* kBody = R"(uniform vec4 _SpriteRect;
uniform vec4 _OutlineColor;
uniform float _OutlineSize;
float Inside(vec2 uv) {
    vec2 inside = step(_SpriteRect.xy, uv) * step(uv, _SpriteRect.zw);
    return inside.x * inside.y;
}
float AlphaAt(vec2 uv) { return texture(_MainTex, uv).a * Inside(uv); }
vec4 Shade() {
    vec4 own = texture(_MainTex, v_UV) * Tint() * Inside(v_UV);
    vec2 texel = _OutlineSize / vec2(textureSize(_MainTex, 0));
    float around = 0.0;
    for (int i = 0; i < 12; ++i) {
        float a = 6.2831853 * float(i) / 12.0;
        around = max(around, AlphaAt(v_UV + vec2(cos(a), sin(a)) * texel));
    }
    float ring = around * _OutlineColor.a * v_Color.a;
    vec4 outline = vec4(_OutlineColor.rgb * ring, ring);
    return own + outline * (1.0 - own.a);
}
)";

MaterialPtr SharedMaterial(Color color, float size, Vec4 rect) {
    static const bool registered = [] {
        Shader::Register(SpriteOutline::kShader, kBody);
        return true;
    }();
    (void)registered;
    static std::map<std::string, MaterialPtr> shared;
    // The sprite's rectangle is part of the key because the material carries it. Settings that
    // agree after rounding share one material, which keeps the exact values of whichever came
    // first.
    const std::string key = fmt::format("{:.3f},{:.3f},{:.3f},{:.3f};{:.2f};{:.5f},{:.5f},{:.5f},{:.5f}", color.r, color.g, color.b,
                                        color.a, size, rect.x, rect.y, rect.z, rect.w);
    MaterialPtr& material = shared[key];
    // A failed Create leaves a null entry, so the next call with this key tries again.
    if (!material && (material = Material::Create(SpriteOutline::kShader))) {
        material->SetColor("_OutlineColor", color);
        material->SetFloat("_OutlineSize", size);
        material->SetVector("_SpriteRect", rect);
    }
    return material;
}

} // namespace

SpriteRenderer* SpriteOutline::Target() const {
    if (SpriteRenderer* given = spriteRenderer.TryGet()) return given;
    return GetNode().GetComponent<SpriteRenderer>();
}

void SpriteOutline::OnEnable() {
    SpriteRenderer* renderer = Target();
    if (!renderer) return;
    m_applied = Ref<SpriteRenderer>(*renderer);
    // Taken before Refresh puts the outline material on, or disabling would have nothing to go
    // back to.
    m_previous = renderer->GetMaterial();
    // The quad grows by the outline on every side, its texture coordinates with it.
    m_handle = renderer->AddVertexModifier([this](MeshBuffer& mesh) {
        SpriteRenderer* target = m_applied.TryGet();
        // Only a plain four-vertex quad can be grown corner by corner; other meshes pass through
        // unchanged.
        if (!target || !target->GetSprite() || !target->GetSprite()->texture || mesh.vertices.size() != 4) return;
        const Sprite& sprite = *target->GetSprite();
        const float ppu = sprite.pixelsPerUnit > 0.f ? sprite.pixelsPerUnit : 100.f;
        // Pixels become units for the positions and a fraction of the texture for the coordinates:
        // 4 pixels at 100 per unit are 0.04 units, and 4/256 = 0.015625 across a 256 pixel
        // texture.
        const Vec2 grow(outlineSize / ppu);
        const Vec2 uvGrow = Vec2(outlineSize) / sprite.texture->Size();
        const Vec2 signs[4] = {{-1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}, {1.f, -1.f}};
        for (size_t k = 0; k < 4; ++k) {
            mesh.vertices[k].position += Vec3(grow * signs[k], 0.f);
            mesh.vertices[k].uv += uvGrow * signs[k];
        }
    });
    Refresh();
}

void SpriteOutline::Refresh() {
    SpriteRenderer* renderer = m_applied.TryGet();
    if (!renderer || !renderer->GetSprite() || !renderer->GetSprite()->texture) return;
    const Sprite& sprite = *renderer->GetSprite();
    const Vec2 size = sprite.texture->Size();
    // Minimum and maximum corners as texture fractions: x = 64, width 32 in a 256 pixel texture
    // gives 0.25 and 0.375.
    const Vec4 rect(sprite.pixelRect.x / size.x, sprite.pixelRect.y / size.y, (sprite.pixelRect.x + sprite.pixelRect.width) / size.x,
                    (sprite.pixelRect.y + sprite.pixelRect.height) / size.y);
    if (MaterialPtr material = SharedMaterial(color, outlineSize, rect)) renderer->SetMaterial(std::move(material));
    renderer->SetDirty();
}

void SpriteOutline::OnDisable() {
    if (SpriteRenderer* renderer = m_applied.TryGet()) {
        // The modifier captures this component, so it must not stay on the renderer after the
        // component is gone.
        if (m_handle) renderer->RemoveVertexModifier(m_handle);
        renderer->SetMaterial(m_previous);
        renderer->SetDirty();
    }
    m_handle = 0;
    m_previous.reset();
    m_applied.Reset();
}

} // namespace brindle
