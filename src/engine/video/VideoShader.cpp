/*
 * Builds the GLSL body that scales luma to 0..1, centres chroma on zero and mixes both into tinted
 * RGB, then registers it: luma 235 gives (0.9216 - 0.0627) * 1.1644, about 1.
 */
#include "engine/video/VideoShader.h"

#include "engine/render/Shader.h"

#include <string>

namespace brindle::VideoShader {

namespace {

// Theora stores studio-range BT.601: luma 16..235, chroma 16..240 around 128.
constexpr std::string_view kBody = R"(uniform sampler2D _TexCb;
uniform sampler2D _TexCr;
vec4 Shade() {
    float y = (texture(_MainTex, v_UV).r - 0.0627) * 1.1644;
    float cb = texture(_TexCb, v_UV).r - 0.5020;
    float cr = texture(_TexCr, v_UV).r - 0.5020;
    vec3 rgb = vec3(y + 1.5960 * cr, y - 0.3918 * cb - 0.8130 * cr, y + 2.0172 * cb);
    return vec4(clamp(rgb, 0.0, 1.0), 1.0) * Tint();
}
)";

} // namespace

void Register() {
    // The static's initialiser runs on the first call alone.
    static const bool registered = [] {
        Shader::Register(std::string(kName), std::string(kBody));
        return true;
    }();
    (void)registered;
}

} // namespace brindle::VideoShader
