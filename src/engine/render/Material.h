// A material: a shader and its named parameters (numbers, vectors, colours, matrices,
// textures). Materials are shared by identity; a graphic that animates a parameter of its own
// takes a per-object copy first, so its siblings keep the original.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace brindle {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    using Value = std::variant<float, Vec4, Mat4, TexturePtr>;

    explicit Material(ShaderPtr shader, std::string name = {});
    // A material of the named shader, or null (logged) when no such shader exists.
    static MaterialPtr Create(std::string_view shaderName);
    // A copy with its own parameters (same shader), for one object to change alone.
    MaterialPtr Copy() const;

    const ShaderPtr& GetShader() const { return m_shader; }
    void SetShader(ShaderPtr shader) { m_shader = std::move(shader); }
    const std::string& Name() const { return m_name; }
    uint64_t Id() const { return m_id; }

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    void SetColor(std::string_view name, Color c) { Set(name, Vec4(c.r, c.g, c.b, c.a)); }
    void SetMatrix(std::string_view name, const Mat4& value) { Set(name, value); }
    void SetTexture(std::string_view name, TexturePtr texture) { Set(name, std::move(texture)); }

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    Vec4 GetVector(std::string_view name, Vec4 fallback = Vec4(0.f)) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    TexturePtr GetTexture(std::string_view name) const;

    // Parameters in the order they were first set.
    const std::vector<std::pair<std::string, Value>>& Properties() const { return m_properties; }

    // The shared default materials of canvas graphics and world sprites.
    static const MaterialPtr& DefaultUI();
    static const MaterialPtr& DefaultSprite();

private:
    void Set(std::string_view name, Value value);
    const Value* Find(std::string_view name) const;

    ShaderPtr m_shader;
    std::string m_name;
    uint64_t m_id = 0;
    std::vector<std::pair<std::string, Value>> m_properties;
};

} // namespace brindle
