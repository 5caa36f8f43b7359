/*
 * Recolours the face of a label's text by swapping in a material built on one of three shaders.
 * Enabling an effect stores the label's material and calls Apply, which asks the subclass for a
 * material; that one copies the label's outline and shadow settings, adds its own and comes from a
 * cache shared by equal settings. Disabling puts the stored material back. OverlayTexture also
 * writes texture coordinates into the mesh, where its shader reads them.
 */
#include "game/ui/widgets/TextMaterialEffects.h"

#include "engine/object/Fields.h"
#include "engine/render/SpriteField.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/text/TextShaders.h"

#include <fmt/format.h>

#include <map>

namespace brindle {

namespace {

constexpr EnumName kColorModes[] = {{"Override", int(EffectColorMode::Override)},
                                    {"Additive", int(EffectColorMode::Additive)},
                                    {"Multiply", int(EffectColorMode::Multiply)}};
constexpr EnumName kOverlayModes[] = {{"Global", int(OverlayTextureMode::Global)}, {"Local", int(OverlayTextureMode::Local)}};

// The label's distance-field glyph as the text shader draws it, with a hook that recolours the
// face before the outline and shadow go round it.
std::string TextBody(std::string_view uniforms, std::string_view recolour, bool shadow) {
    // Slot {0} takes extra uniforms, {1} the recolouring, which may read d, aa, edge and fill and
    // change inner, and {2} the shadow. Doubled braces are literal ones for fmt. v_Extra.x
    // thickens the face and v_Extra.y is the outline's width: with 0.1 and 0.15, edge is 0.4 and
    // outer 0.25, so a field value of 0.3 lies in the outline. Mode tells its cases apart at 0.5
    // and 1.5, so the numbers of EffectColorMode, sent as floats, must agree with it. The result
    // is premultiplied by alpha.
    return fmt::format(R"(uniform vec4 _OutlineColor;
uniform vec4 _ShadowColor;
uniform float _ShadowSoftness;
{0}
vec3 Mode(float mode, vec3 base, vec3 effect) {{
    if (mode < 0.5) return effect;
    if (mode < 1.5) return min(base + effect, vec3(1.0));
    return base * effect;
}}
vec4 Shade() {{
    float d = texture(_MainTex, v_UV).r;
    float aa = max(fwidth(d) * 0.75, 1e-4);
    float edge = 0.5 - v_Extra.x;
    float outer = edge - v_Extra.y;
    float fill = smoothstep(edge - aa, edge + aa, d);
    float body = smoothstep(outer - aa, outer + aa, d);
    vec4 inner = v_Color;
    {1}
    vec4 outline = vec4(_OutlineColor.rgb, _OutlineColor.a * v_Color.a);
    vec4 face = mix(outline, inner, fill);
    float glyphAlpha = face.a * body;
    float shadowAlpha = 0.0;
    {2}
    vec3 rgb = face.rgb * glyphAlpha + _ShadowColor.rgb * shadowAlpha * (1.0 - glyphAlpha);
    return vec4(rgb, glyphAlpha + shadowAlpha * (1.0 - glyphAlpha));
}}
)",
                       uniforms, recolour,
                       shadow ? "float ds = texture(_MainTex, v_UV - v_Extra.zw).r;\n"
                                "    float soft = aa + _ShadowSoftness * 0.5;\n"
                                "    shadowAlpha = smoothstep(outer - soft, outer + soft, ds) * _ShadowColor.a * v_Color.a;"
                              : "");
}

void RegisterShaders() {
    // The static initialiser registers the three shaders on the first call only.
    static const bool done = [] {
        // The band is the filled face minus the part deeper than the width. With edge 0.5, width
        // 0.1 and aa 0.02, a field value of 0.55 gives 1 and 0.7 gives 0; a width of 0 leaves no
        // band at all.
        Shader::Register(TextMaterialEffects::kInnerOutline,
                         TextBody("uniform vec4 _InnerColor;\nuniform float _InnerMode;\nuniform float _InnerWidth;",
                                  // The band from the edge inwards, as wide as asked of the field's reach.
                                  "float band = fill - smoothstep(edge + _InnerWidth - aa, edge + _InnerWidth + aa, d);\n"
                                  "    inner.rgb = mix(inner.rgb, Mode(_InnerMode, inner.rgb, _InnerColor.rgb), band * _InnerColor.a);",
                                  true));
        // The slope compares the field one step either way along _BevelDir. Values of 0.6 ahead
        // and 0.5 behind make lit -0.1 and the slope 0.6, so the highlight is mixed in at 0.6 of
        // its alpha; a negative slope mixes in the shadow colour instead. A longer direction
        // samples further apart.
        Shader::Register(TextMaterialEffects::kInnerBevel,
                         TextBody("uniform vec4 _HighlightColor;\nuniform vec4 _BevelShadowColor;\nuniform float _HighlightMode;\n"
                                  "uniform float _BevelShadowMode;\nuniform vec4 _BevelDir;",
                                  // The field rises towards the inside: where it rises towards the light the edge
                                  // faces it.
                                  "vec2 texel = _BevelDir.xy / vec2(textureSize(_MainTex, 0));\n"
                                  "    float lit = texture(_MainTex, v_UV - texel).r - texture(_MainTex, v_UV + texel).r;\n"
                                  "    float slope = clamp(-lit * 6.0, -1.0, 1.0) * fill;\n"
                                  "    inner.rgb = mix(inner.rgb, Mode(_HighlightMode, inner.rgb, _HighlightColor.rgb), max(slope, 0.0) * _HighlightColor.a);\n"
                                  "    inner.rgb = mix(inner.rgb, Mode(_BevelShadowMode, inner.rgb, _BevelShadowColor.rgb), max(-slope, 0.0) * _BevelShadowColor.a);",
                                  true));
        // Drawn without a shadow, because v_Extra.zw, the shadow's offset in the other two
        // shaders, holds the overlay's texture coordinates here.
        Shader::Register(TextMaterialEffects::kOverlay,
                         TextBody("uniform sampler2D _OverlayTex;\nuniform float _OverlayMode;",
                                  "vec4 over = texture(_OverlayTex, v_Extra.zw);\n"
                                  "    inner.rgb = mix(inner.rgb, Mode(_OverlayMode, inner.rgb, over.rgb), over.a);",
                                  false));
        return true;
    }();
    (void)done;
}

std::string ColourText(Color c) { return fmt::format("{:.3f},{:.3f},{:.3f},{:.3f}", c.r, c.g, c.b, c.a); }

} // namespace

// The fill callback runs only when the material is first made. Whatever it writes must therefore
// be in the key, or a later caller with other settings would get the first caller's values. The
// map keeps its materials for the rest of the run, and a failed Create is tried again on the next
// call.
MaterialPtr TextMaterialEffects::Shared(const char* shader, const std::string& key, const std::function<void(Material&)>& fill) {
    static std::map<std::string, MaterialPtr> shared;
    // Has to come before Create, which looks the shader up by name.
    RegisterShaders();
    MaterialPtr& material = shared[std::string(shader) + "|" + key];
    if (!material) {
        material = Material::Create(shader);
        if (material) fill(*material);
    }
    return material;
}

BRINDLE_REGISTER_COMPONENT(InnerBevel, "InnerBevel", [](FieldList<InnerBevel>& f) {
    f.Add("m_HighlightColorMode", &InnerBevel::m_HighlightColorMode, kColorModes)
        .Add("m_HighlightColor", &InnerBevel::m_HighlightColor)
        .Add("m_ShadowColorMode", &InnerBevel::m_ShadowColorMode, kColorModes)
        .Add("m_ShadowColor", &InnerBevel::m_ShadowColor)
        .Add("m_BevelDirectionAndDepth", &InnerBevel::m_BevelDirectionAndDepth);
});
BRINDLE_REGISTER_COMPONENT(InnerOutline, "InnerOutline", [](FieldList<InnerOutline>& f) {
    f.Add("m_ColorMode", &InnerOutline::m_ColorMode, kColorModes)
        .Add("m_OutlineColor", &InnerOutline::m_OutlineColor)
        .Add("m_OutlineThickness", &InnerOutline::m_OutlineThickness);
});
BRINDLE_REGISTER_COMPONENT(OverlayTexture, "OverlayTexture", [](FieldList<OverlayTexture>& f) {
    f.Add("m_TextureMode", &OverlayTexture::m_TextureMode, kOverlayModes)
        .Add("m_ColorMode", &OverlayTexture::m_ColorMode, kColorModes)
        .Add("m_OverlayTexture", &OverlayTexture::m_OverlayTexture);
});

void TextMaterialEffect::OnEnable() {
    MeshEffect::OnEnable();
    Apply();
}

// Undoes OnEnable in reverse: the label gets its material back before the base class is disabled.
void TextMaterialEffect::OnDisable() {
    if (m_applied)
        if (auto* label = TargetLabel()) label->SetMaterial(m_previous);
    m_applied = false;
    m_previous.reset();
    MeshEffect::OnDisable();
}

void TextMaterialEffect::Apply() {
    Label* label = TargetLabel();
    if (!label) return;
    // Stored only on the first Apply after enabling. A later call finds the effect's own material
    // on the label, and storing that would lose the one to restore.
    if (!m_applied) m_previous = label->GetMaterial();
    m_applied = true;
    MaterialPtr material = MakeMaterial();
    // With no material to offer, as for an overlay without a sprite, the label keeps what it has.
    if (material) label->SetMaterial(std::move(material));
}

namespace {

// The label's own outline and shadow go into the effect's material, and into its key.
struct TextLook {
    Color outline, shadow;
    float softness = 0.f;
    std::string Key() const { return ColourText(outline) + ";" + ColourText(shadow) + fmt::format(";{:.3f}", softness); }
    // Writes the same three values that Key holds, under the names LookOf reads. A second Apply,
    // which finds an effect material on the label, therefore still gets the label's outline and
    // shadow.
    void Fill(Material& m) const {
        m.SetColor(TextShaders::kOutlineColor, outline);
        m.SetColor(TextShaders::kShadowColor, shadow);
        m.SetFloat(TextShaders::kShadowSoftness, softness);
    }
};

// A label with no material of its own is read from the default text material. Colours the material
// lacks come back clear, so they draw nothing.
TextLook LookOf(const MaterialPtr& previous) {
    const MaterialPtr& m = previous ? previous : TextShaders::DefaultMaterial();
    return {m->GetColor(TextShaders::kOutlineColor, Color::Clear()), m->GetColor(TextShaders::kShadowColor, Color::Clear()),
            m->GetFloat(TextShaders::kShadowSoftness, 0.f)};
}

} // namespace

MaterialPtr InnerBevel::MakeMaterial() const {
    const Label* label = TargetLabel();
    const TextLook look = LookOf(label ? label->GetMaterial() : nullptr);
    // ColourText always prints three decimals, so the two colours stay distinct in the key though
    // no separator stands between them. The direction is rounded to two decimals, and smaller
    // differences share a material.
    const std::string key = look.Key() + ";" + ColourText(m_HighlightColor) + ColourText(m_ShadowColor) +
                            fmt::format(";{};{};{:.2f},{:.2f}", int(m_HighlightColorMode), int(m_ShadowColorMode),
                                        m_BevelDirectionAndDepth.x, m_BevelDirectionAndDepth.y);
    // Capturing locals by reference is sound because Shared calls the callback, if at all, before
    // it returns.
    return TextMaterialEffects::Shared(TextMaterialEffects::kInnerBevel, key, [&](Material& m) {
        look.Fill(m);
        m.SetColor("_HighlightColor", m_HighlightColor);
        m.SetColor("_BevelShadowColor", m_ShadowColor);
        m.SetFloat("_HighlightMode", static_cast<float>(m_HighlightColorMode));
        m.SetFloat("_BevelShadowMode", static_cast<float>(m_ShadowColorMode));
        // Up the screen is down the atlas: the atlas rows run from the top.
        m.SetVector("_BevelDir", Vec4(-m_BevelDirectionAndDepth.x, -m_BevelDirectionAndDepth.y, 0.f, 0.f));
    });
}

MaterialPtr InnerOutline::MakeMaterial() const {
    const Label* label = TargetLabel();
    const TextLook look = LookOf(label ? label->GetMaterial() : nullptr);
    // The field runs 0.5 from the edge to the glyph's deepest reach.
    const float width = std::clamp(m_OutlineThickness, 0.f, 1.f) * 0.5f;
    // Uses the clamped width, not the raw thickness, so thicknesses of 1 and 1.5 share one
    // material with width 0.5, while 0.4 gives 0.2.
    const std::string key = look.Key() + ";" + ColourText(m_OutlineColor) + fmt::format(";{};{:.3f}", int(m_ColorMode), width);
    return TextMaterialEffects::Shared(TextMaterialEffects::kInnerOutline, key, [&](Material& m) {
        look.Fill(m);
        m.SetColor("_InnerColor", m_OutlineColor);
        m.SetFloat("_InnerMode", static_cast<float>(m_ColorMode));
        m.SetFloat("_InnerWidth", width);
    });
}

MaterialPtr OverlayTexture::MakeMaterial() const {
    if (!m_OverlayTexture || !m_OverlayTexture->texture) return nullptr;
    const Label* label = TargetLabel();
    const TextLook look = LookOf(label ? label->GetMaterial() : nullptr);
    // m_TextureMode is left out because it affects only the coordinates ModifyMesh writes, not the
    // material.
    const std::string key = look.Key() + fmt::format(";{};{}", int(m_ColorMode), m_OverlayTexture->name);
    return TextMaterialEffects::Shared(TextMaterialEffects::kOverlay, key, [&](Material& m) {
        look.Fill(m);
        m.SetTexture("_OverlayTex", m_OverlayTexture->texture);
        m.SetFloat("_OverlayMode", static_cast<float>(m_ColorMode));
    });
}

void OverlayTexture::ModifyMesh(MeshBuffer& mesh) {
    if (!m_OverlayTexture || !m_OverlayTexture->texture || mesh.vertices.empty()) return;
    const Vec2 size = m_OverlayTexture->texture->Size();
    // The sprite's rectangle as fractions of its texture, so an overlay cut from an atlas uses
    // only its own part.
    const Vec2 lo = m_OverlayTexture->pixelRect.Min() / size, hi = m_OverlayTexture->pixelRect.Max() / size;
    const Rect whole = MeshEffects::Bounds(mesh);
    // Works on whole quads of four vertices; a shorter remainder at the end is left alone.
    for (size_t q = 0; q * 4 + 3 < mesh.vertices.size(); ++q) {
        const Rect box = MeshEffects::QuadBounds(mesh, q, m_TextureMode == OverlayTextureMode::Local, whole);
        for (size_t k = 0; k < 4; ++k) {
            Vertex& v = mesh.vertices[q * 4 + k];
            const float u = box.width > 0.f ? (v.position.x - box.x) / box.width : 0.f;
            const float t = box.height > 0.f ? (v.position.y - box.y) / box.height : 0.f;
            // Maps the vertex's place in the box onto the sprite's part of the texture: with lo.x
            // 0.25 and hi.x 0.5, a vertex halfway across gets 0.375. Only z and w are replaced,
            // since the shader still needs x and y for the face and outline widths.
            v.extra.z = lo.x + (hi.x - lo.x) * u;
            v.extra.w = lo.y + (hi.y - lo.y) * t;
        }
    }
}

} // namespace brindle
