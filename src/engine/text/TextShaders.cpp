/*
 * Holds the fragment code that draws text from a distance field, and hands out its shader and one
 * default material. Asking for the material registers the shader, so callers need no set-up order
 * of their own.
 */
#include "engine/text/TextShaders.h"

namespace brindle::TextShaders {

namespace {

// Premultiplied: the glyph (fill, then the outline around it) over its shadow. Antialiasing
// follows the field's screen-space rate of change, so any size stays crisp.
constexpr std::string_view kBody = R"(uniform vec4 _OutlineColor;
uniform vec4 _ShadowColor;
uniform float _ShadowSoftness;
vec4 Shade() {
    float d = texture(_MainTex, v_UV).r;
    float aa = max(fwidth(d) * 0.75, 1e-4);
    float edge = 0.5 - v_Extra.x;
    float outer = edge - v_Extra.y;
    float fill = smoothstep(edge - aa, edge + aa, d);
    float body = smoothstep(outer - aa, outer + aa, d);
    vec4 outline = vec4(_OutlineColor.rgb, _OutlineColor.a * v_Color.a);
    vec4 face = mix(outline, v_Color, fill);
    float glyphAlpha = face.a * body;
    float ds = texture(_MainTex, v_UV - v_Extra.zw).r;
    float soft = aa + _ShadowSoftness * 0.5;
    float shadowAlpha = smoothstep(outer - soft, outer + soft, ds) * _ShadowColor.a * v_Color.a;
    vec3 rgb = face.rgb * glyphAlpha + _ShadowColor.rgb * shadowAlpha * (1.0 - glyphAlpha);
    return vec4(rgb, glyphAlpha + shadowAlpha * (1.0 - glyphAlpha));
}
)";

} // namespace

std::string_view FragmentBody() { return kBody; }

void Register() {
    // The static initialiser is what limits registration to one run.
    static const bool registered = [] {
        Shader::Register(std::string(kName), std::string(kBody));
        return true;
    }();
    (void)registered;
}

// Built on first use and the same object for every caller, so changing a parameter on it changes
// all text that uses it.
const MaterialPtr& DefaultMaterial() {
    static const MaterialPtr material = [] {
        // Must come before the lookup by name on the next line.
        Register();
        auto m = std::make_shared<Material>(Shader::Find(kName), "Text");
        // The shader multiplies the shadow by its colour's alpha, so a clear colour removes it
        // whatever offset the vertices carry.
        m->SetColor(kOutlineColor, Color::Clear());
        m->SetColor(kShadowColor, Color::Clear());
        m->SetFloat(kShadowSoftness, 0.f);
        return m;
    }();
    return material;
}

} // namespace brindle::TextShaders
