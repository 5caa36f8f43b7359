// A shader, found by name. Every shader shares the engine's vertex stage and the ending of its
// fragment stage (clip rect, soft mask, alpha cut-out, each built in only where a batch uses
// it); a shader supplies only its colour function, `vec4 Shade()`, returning premultiplied
// colour. Other areas (text, effects) register theirs by name beside the built-in ones:
//   "Sprites/Default"  world sprites          "UI/Default"   canvas graphics
//   "Custom/UI/Gray"   grey-out of a picture  "UI/ClipRect"  clipped by the material's _ClipRect
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace brindle {

class Shader;
using ShaderPtr = std::shared_ptr<Shader>;

class Shader {
public:
    Shader(std::string name, std::string fragmentBody);

    // The registered shader of that name, or null (logged as a warning) when there is none.
    static ShaderPtr Find(std::string_view name);
    // Adds or replaces a shader. The body is GLSL ES 3.0 defining `vec4 Shade()`; it may
    // declare uniforms (set from material parameters by name) and read v_UV, v_Color (straight
    // alpha), v_Extra, v_World, _MainTex and Tint() (v_Color premultiplied).
    static ShaderPtr Register(std::string name, std::string fragmentBody);

    // Starting values of parameters, which every new material of the shader takes: a program
    // keeps the last value any material gave a uniform, so one left unset would show another's.
    using Default = std::variant<float, Vec4, Mat4>;
    void SetDefaults(std::vector<std::pair<std::string, Default>> defaults) { m_defaults = std::move(defaults); }
    const std::vector<std::pair<std::string, Default>>& Defaults() const { return m_defaults; }

    const std::string& Name() const { return m_name; }
    const std::string& FragmentBody() const { return m_body; }
    uint64_t Id() const { return m_id; }

    // False once the GL back end failed to build it on this device; with drawing off every
    // registered shader answers true, as its source targets GLES 3.0.
    bool IsSupported() const { return m_supported; }
    void MarkUnsupported() { m_supported = false; }

    // The cut-outs of the shared ending a batch needs; the GL back end builds one program for
    // each set it meets, and a set without one leaves its test out altogether.
    static constexpr unsigned kClipFeature = 1, kSoftMaskFeature = 2, kAlphaClipFeature = 4;
    static constexpr unsigned kAllFeatures = kClipFeature | kSoftMaskFeature | kAlphaClipFeature;

    // The complete sources the GL back end compiles.
    static const std::string& VertexSource();
    std::string FragmentSource(unsigned features = kAllFeatures) const;

private:
    std::string m_name;
    std::string m_body;
    uint64_t m_id = 0;
    bool m_supported = true;
    std::vector<std::pair<std::string, Default>> m_defaults;
};

} // namespace brindle
