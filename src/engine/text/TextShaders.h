// The distance-field text shader, by name, for the render back end to compile. Vertices carry
// position, uv in the glyph atlas, colour, and extra = (bold dilation, outline width, shadow uv
// offset x, y), all in the field's 0..1 range where 0.5 is the outline. Outline and shadow
// colours and the shadow softness are material parameters (Label::Effect()).
#pragma once

#include <string_view>

namespace brindle::TextShaders {

inline constexpr std::string_view kName = "UI/Text";

inline constexpr std::string_view kOutlineColor = "_OutlineColor";
inline constexpr std::string_view kShadowColor = "_ShadowColor";
inline constexpr std::string_view kShadowSoftness = "_ShadowSoftness";

inline constexpr std::string_view kVertex = R"(#version 300 es
uniform mat4 u_Matrix;
in vec3 a_Position;
in vec2 a_Uv;
in vec4 a_Color;
in vec4 a_Extra;
out vec2 v_Uv;
out vec4 v_Color;
out vec4 v_Extra;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Extra = a_Extra;
    gl_Position = u_Matrix * vec4(a_Position, 1.0);
}
)";

// Premultiplied output: the glyph (fill, then outline around it) over its shadow.
inline constexpr std::string_view kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_MainTex;
uniform vec4 _OutlineColor;
uniform vec4 _ShadowColor;
uniform float _ShadowSoftness;
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_Extra;
out vec4 o_Color;
void main() {
    float d = texture(u_MainTex, v_Uv).r;
    float aa = max(fwidth(d) * 0.75, 1e-4);
    float edge = 0.5 - v_Extra.x;
    float outer = edge - v_Extra.y;
    float fill = smoothstep(edge - aa, edge + aa, d);
    float body = smoothstep(outer - aa, outer + aa, d);
    vec4 outline = vec4(_OutlineColor.rgb, _OutlineColor.a * v_Color.a);
    vec4 face = mix(outline, v_Color, fill);
    float glyphAlpha = face.a * body;

    float ds = texture(u_MainTex, v_Uv - v_Extra.zw).r;
    float soft = aa + _ShadowSoftness * 0.5;
    float shadowAlpha = smoothstep(outer - soft, outer + soft, ds) * _ShadowColor.a * v_Color.a;

    vec3 rgb = face.rgb * glyphAlpha + _ShadowColor.rgb * shadowAlpha * (1.0 - glyphAlpha);
    o_Color = vec4(rgb, glyphAlpha + shadowAlpha * (1.0 - glyphAlpha));
}
)";

} // namespace brindle::TextShaders
