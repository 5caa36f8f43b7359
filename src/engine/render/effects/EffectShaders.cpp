/*
 * Holds the GLSL bodies of the effect shaders and registers each under its name with default
 * uniform values. A body supplies Shade and leans on names it does not declare, such as _MainTex,
 * v_UV and Tint(), so it cannot be compiled alone. Registration runs from a static initialiser and
 * happens once, however often Register is called. The guide shaders also need BindCanvasSpace,
 * which gives them the matrix from world to canvas space.
 */
#include "engine/render/effects/EffectShaders.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Node.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace brindle {

namespace {

// Presence of the picture at a texel: the padded glow texture is opaque black wherever the
// picture is not, so "there" means any colour at all.
const char* kGlowBody = R"(uniform float _GlowSize;
uniform float _GlowStrength;
uniform vec4 _GlowColor;
float Presence(vec2 uv) {
    vec4 c = texture(_MainTex, uv);
    return c.a * step(0.004, max(c.r, max(c.g, c.b)));
}
vec4 Shade() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    // Rings of taps, nearer ones weighing more, so the halo fades smoothly outward.
    float sum = 0.0;
    for (int ring = 1; ring <= 6; ++ring) {
        float radius = _GlowSize * 1.25 * float(ring);
        for (int k = 0; k < 16; ++k) {
            float a = 6.2831853 * (float(k) + 0.5 * float(ring)) / 16.0;
            sum += Presence(v_UV + vec2(cos(a), sin(a)) * radius * texel) * (7.0 - float(ring));
        }
    }
    float glow = clamp(sum / 336.0 * (1.0 + 4.0 * _GlowStrength), 0.0, 1.0);
    float a = glow * _GlowColor.a * v_Color.a;
    return vec4(_GlowColor.rgb * a, a);
}
)";

// All four channels are scaled, since premultiplied colour has to fade along with its alpha.
const char* kAllAlphaBody = R"(uniform float _AllAlpha;
vec4 Shade() { return texture(_MainTex, v_UV) * Tint() * clamp(_AllAlpha, 0.0, 1.0); }
)";

// The added light is weighted by alpha, so empty texels stay empty, and cut at alpha, so the
// colour stays valid as premultiplied: red 0.4 at alpha 0.5 with emission 0.6 reaches 0.7 and is
// held to 0.5.
const char* kEmissionBody = R"(uniform vec4 _Emission2;
vec4 Shade() {
    vec4 c = texture(_MainTex, v_UV) * Tint();
    return vec4(min(c.rgb + _Emission2.rgb * c.a, vec3(c.a)), c.a);
}
)";

// With _UVClipBelow at 0 the part under the line is dropped; at 1 the part on or above it is. For
// a line at 0.3, v 0.2 goes in the first case and stays in the second.
const char* kUVClipBody = R"(uniform float _UVClip;
uniform float _UVClipBelow;
vec4 Shade() {
    bool above = v_UV.y >= _UVClip;
    if (above == (_UVClipBelow > 0.5)) discard;
    return texture(_MainTex, v_UV) * Tint();
}
)";

// Passing x before y to atan measures the turn clockwise from straight up, so a point to the right
// is at 0.25 and one to the left, after the wrap, at 0.75. The centre is that of the whole
// texture, so the picture should fill it and not be an atlas frame.
const char* kFillRingBody = R"(uniform float _FillAmount;
vec4 Shade() {
    vec2 d = v_UV - vec2(0.5);
    float turn = atan(d.x, d.y) / 6.2831853;
    if (turn < 0.0) turn += 1.0;
    if (turn >= clamp(_FillAmount, 0.0, 1.0)) discard;
    return texture(_MainTex, v_UV) * Tint();
}
)";

// Every guide veil shares the last step: clear inside the hole, with a one-unit soft edge.
const char* kGuideHead = R"(uniform vec4 _Center;
uniform mat4 _WorldToCanvas;
vec2 CanvasPoint() { return (_WorldToCanvas * vec4(v_World, 1.0)).xy - _Center.xy; }
vec4 Veil(float distanceOutside) { return texture(_MainTex, v_UV) * Tint() * clamp(distanceOutside + 0.5, 0.0, 1.0); }
)";

// The sliders are half sizes, and the distance is negative inside. With 100 by 50, a point at
// (103, 20) is 3 outside and veiled, while (90, 20) is 10 inside and clear.
const char* kGuideRectBody = R"(uniform float _SliderX;
uniform float _SliderY;
vec4 Shade() {
    vec2 q = abs(CanvasPoint()) - vec2(_SliderX, _SliderY);
    return Veil(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0));
}
)";

// _Slider is the radius in canvas units; exactly on the circle the veil is at half strength.
const char* kGuideCircleBody = R"(uniform float _Slider;
vec4 Shade() { return Veil(length(CanvasPoint()) - _Slider); }
)";

// The box is shrunk by the radius and the distance then reduced by it, which rounds the corners
// without changing the outer size. The radius is capped at the smaller half size: 80 on a 100 by
// 50 box becomes 50.
const char* kGuideRoundRectBody = R"(uniform float _SliderX;
uniform float _SliderY;
uniform float _Radius;
vec4 Shade() {
    vec2 half_ = vec2(_SliderX, _SliderY);
    float r = clamp(_Radius, 0.0, min(half_.x, half_.y));
    vec2 q = abs(CanvasPoint()) - half_ + vec2(r);
    return Veil(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
}
)";

// The stroke's alpha removes colour and alpha together. Points outside the stroke texture return
// early, so its edge texels are not stretched or repeated over the rest.
const char* kEraseBody = R"(uniform sampler2D _StrokeTex;
uniform mat4 _StrokeMatrix;
uniform float _HasStroke;
vec4 Shade() {
    vec4 c = texture(_MainTex, v_UV) * Tint();
    if (_HasStroke < 0.5) return c;
    vec2 uv = (_StrokeMatrix * vec4(v_World, 1.0)).xy;
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return c;
    return c * (1.0 - texture(_StrokeTex, uv).a);
}
)";

// _Pass picks the kernel: 0 averages four diagonal taps, 1 a 3x3 box, 2 and 3 a nine-tap weighted
// blur along x or y, which need each other for a blur in both directions. The weights add up to
// about 1, keeping brightness. Tint() is applied in each pass, so chained passes multiply it in
// repeatedly.
const char* kBlurBody = R"(uniform vec4 _BlurOffset;
uniform float _Pass;
vec4 Tap(vec2 offset) { return texture(_MainTex, v_UV + offset * _BlurOffset.xy); }
vec4 Shade() {
    vec4 c;
    if (_Pass < 0.5) {
        c = (Tap(vec2(-1.0, -1.0)) + Tap(vec2(1.0, -1.0)) + Tap(vec2(-1.0, 1.0)) + Tap(vec2(1.0, 1.0))) * 0.25;
    } else if (_Pass < 1.5) {
        c = vec4(0.0);
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) c += Tap(vec2(float(x), float(y)));
        c /= 9.0;
    } else {
        vec2 axis = _Pass < 2.5 ? vec2(1.0, 0.0) : vec2(0.0, 1.0);
        float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
        c = Tap(vec2(0.0)) * w[0];
        for (int i = 1; i < 5; ++i) c += (Tap(axis * float(i)) + Tap(-axis * float(i))) * w[i];
    }
    return c * Tint();
}
)";

using Defaults = std::vector<std::pair<std::string, Shader::Default>>;

void Add(const char* name, std::string body, Defaults defaults) {
    Shader::Register(name, std::move(body))->SetDefaults(std::move(defaults));
}

// Found by name from the first frame on, like the built-in shaders.
const bool g_registered = [] {
    // The body strings are constant-initialised, so they are ready before this runs.
    EffectShaders::Register();
    return true;
}();

} // namespace

void EffectShaders::Register() {
    static const bool done = [] {
        const Vec4 white(1.f);
        // The glow's 336 is its total tap weight, 16 * (6 + 5 + 4 + 3 + 2 + 1). Strength 0.5
        // triples the sum, so a third of full coverage already saturates; size 1.5 puts the outer
        // ring at 11.25 texels.
        Add(kGlow, kGlowBody, {{"_GlowSize", 1.5f}, {"_GlowStrength", 0.5f}, {"_GlowColor", white}});
        // The defaults of this shader and the next three leave the tinted picture whole: full
        // alpha, no added light, no cut, a complete turn.
        Add(kAllAlpha, kAllAlphaBody, {{"_AllAlpha", 1.f}});
        Add(kEmission, kEmissionBody, {{"_Emission2", Vec4(0.f, 0.f, 0.f, 1.f)}});
        Add(kUVClip, kUVClipBody, {{"_UVClip", 0.f}, {"_UVClipBelow", 0.f}});
        Add(kFillRing, kFillRingBody, {{"_FillAmount", 1.f}});
        const Defaults guide = {{"_Center", Vec4(0.f)}, {"_WorldToCanvas", Mat4(1.f)}};
        Defaults rect = guide, circle = guide, round = guide;
        rect.insert(rect.end(), {{"_SliderX", 0.f}, {"_SliderY", 0.f}});
        circle.push_back({"_Slider", 0.f});
        round.insert(round.end(), {{"_SliderX", 0.f}, {"_SliderY", 0.f}, {"_Radius", 0.f}});
        // The head goes first because GLSL needs CanvasPoint and Veil declared before Shade uses
        // them.
        Add(kGuideRect, std::string(kGuideHead) + kGuideRectBody, rect);
        Add(kGuideCircle, std::string(kGuideHead) + kGuideCircleBody, circle);
        Add(kGuideRoundRect, std::string(kGuideHead) + kGuideRoundRectBody, round);
        // _StrokeTex gets no default; _HasStroke at 0 makes the shader return before sampling it.
        Add(kErase, kEraseBody, {{"_StrokeMatrix", Mat4(1.f)}, {"_HasStroke", 0.f}});
        Add(kBlur, kBlurBody, {{"_BlurOffset", Vec4(0.f)}, {"_Pass", 0.f}});
        return true;
    }();
    (void)done;
    (void)g_registered;
}

// The inverse is taken at the time of the call, so call again after the canvas moves or scales.
// The canvas matrix must be invertible, which a zero scale is not.
void EffectShaders::BindCanvasSpace(Material& material, const Node& canvas) {
    material.SetMatrix("_WorldToCanvas", glm::inverse(canvas.WorldMatrix()));
}

} // namespace brindle
