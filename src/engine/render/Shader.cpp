/*
 * Assembles GLSL ES sources from text pieces and keeps the table of shaders looked up by name. A
 * shader's own body sits between a shared head, which declares the inputs and Tint(), and a shared
 * tail, whose main() calls Shade(), so the three join only in that order. The table fills itself
 * with the built-in shaders on first use; later registrations add to it or replace entries by
 * name.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <vector>

namespace brindle {

namespace {

// The version directive must open the source, so the raw string starts with it directly, without a
// line break. Positions arrive already in world space; only the view-projection is applied.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec4 a_Extra;
uniform mat4 u_ViewProjection;
out vec2 v_UV;
out vec4 v_Color;
out vec4 v_Extra;
out vec3 v_World;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Extra = a_Extra;
    v_World = a_Position;
    gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

// Tint() premultiplies: a vertex colour of (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
const char* kFragmentHead = R"(#version 300 es
precision highp float;
in vec2 v_UV;
in vec4 v_Color;
in vec4 v_Extra;
in vec3 v_World;
out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 u_ClipRect;
uniform float u_UseClip;
uniform sampler2D u_SoftMask;
uniform mat4 u_SoftMaskMatrix;
uniform float u_UseSoftMask;
uniform float u_AlphaClip;
vec4 Tint() { return vec4(v_Color.rgb * v_Color.a, v_Color.a); }
)";

// The shared ending. Each cut-out is compiled in only for the batches that use it: a software
// rasteriser runs every instruction of a fragment stage for every pixel, so a plain picture
// pays for no clip test, mask lookup or discard it does not need.
const char* kFragmentTail = R"(
void main() {
    vec4 c = Shade();
#ifdef USE_CLIP
    if (v_World.x < u_ClipRect.x || v_World.y < u_ClipRect.y || v_World.x > u_ClipRect.z || v_World.y > u_ClipRect.w) discard;
#endif
#ifdef USE_SOFT_MASK
    vec4 m = u_SoftMaskMatrix * vec4(v_World, 1.0);
    vec2 inside = step(vec2(0.0), m.xy) * step(m.xy, vec2(1.0));
    c *= texture(u_SoftMask, m.xy).a * inside.x * inside.y;
#endif
#ifdef USE_ALPHA_CLIP
    if (c.a <= u_AlphaClip) discard;
#endif
    o_Color = c;
}
)";

const char* kPlain = "vec4 Shade() { return texture(_MainTex, v_UV) * Tint(); }\n";

// The weights add up to 1, so the grey of a premultiplied colour never exceeds its alpha if no
// channel did, and the result stays premultiplied.
const char* kGray = R"(vec4 Shade() {
    vec4 c = texture(_MainTex, v_UV) * Tint();
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    return vec4(vec3(grey), c.a);
}
)";

// Its test is part of the body, so it runs whatever features are asked for. The name differs from
// the head's u_ClipRect, so both rectangles can apply in one program.
const char* kClipRect = R"(uniform vec4 _ClipRect;
vec4 Shade() {
    if (v_World.x < _ClipRect.x || v_World.y < _ClipRect.y || v_World.x > _ClipRect.z || v_World.y > _ClipRect.w) discard;
    return texture(_MainTex, v_UV) * Tint();
}
)";

uint64_t g_nextShaderId = 1;

// Returns a reference because Register changes the list in place.
std::vector<ShaderPtr>& Registry() {
    static std::vector<ShaderPtr> shaders = [] {
        std::vector<ShaderPtr> built;
        built.push_back(std::make_shared<Shader>("Sprites/Default", kPlain));
        built.push_back(std::make_shared<Shader>("UI/Default", kPlain));
        built.push_back(std::make_shared<Shader>("Custom/UI/Gray", kGray));
        built.push_back(std::make_shared<Shader>("UI/ClipRect", kClipRect));
        return built;
    }();
    return shaders;
}

} // namespace

Shader::Shader(std::string name, std::string fragmentBody)
    : m_name(std::move(name)), m_body(std::move(fragmentBody)), m_id(g_nextShaderId++) {}

ShaderPtr Shader::Find(std::string_view name) {
    for (const auto& s : Registry())
        if (s->Name() == name) return s;
    Log::Warning("No shader named '{}'", name);
    return nullptr;
}

// Replacing swaps only the table's pointer: holders of the old shader keep it, while later Find
// calls get the new one, with a fresh id and no defaults carried over.
ShaderPtr Shader::Register(std::string name, std::string fragmentBody) {
    auto shader = std::make_shared<Shader>(std::move(name), std::move(fragmentBody));
    for (auto& s : Registry())
        if (s->Name() == shader->Name()) {
            s = shader;
            return shader;
        }
    Registry().push_back(shader);
    return shader;
}

const std::string& Shader::VertexSource() {
    static const std::string source = kVertex;
    return source;
}

// Features are bits: 5 (1 + 4) defines USE_CLIP and USE_ALPHA_CLIP and leaves the soft mask out.
std::string Shader::FragmentSource(unsigned features) const {
    std::string source = kFragmentHead;
    // The defines go right after the version line, which must come first.
    std::string defines;
    if (features & kClipFeature) defines += "#define USE_CLIP\n";
    if (features & kSoftMaskFeature) defines += "#define USE_SOFT_MASK\n";
    if (features & kAlphaClipFeature) defines += "#define USE_ALPHA_CLIP\n";
    source.insert(source.find('\n') + 1, defines);
    return source + m_body + kFragmentTail;
}

} // namespace brindle
