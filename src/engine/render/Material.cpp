/*
 * Holds a shader and a list of named values for it. A new material starts with the shader's
 * defaults, and Set replaces or adds entries, keeping one per name. The typed getters look names
 * up through Find and return a fallback, or null for a texture, when the name is missing or holds
 * another type.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

#include <atomic>

namespace brindle {

namespace {
std::atomic<uint64_t> g_nextMaterialId{1};
} // namespace

Material::Material(ShaderPtr shader, std::string name)
    : m_shader(std::move(shader)), m_name(std::move(name)), m_id(g_nextMaterialId++) {
    if (m_name.empty() && m_shader) m_name = m_shader->Name();
    if (m_shader)
        for (const auto& [key, value] : m_shader->Defaults()) std::visit([&](const auto& v) { Set(key, v); }, value);
}

MaterialPtr Material::Create(std::string_view shaderName) {
    ShaderPtr shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("Cannot make a material: no shader named '{}'", shaderName);
        return nullptr;
    }
    return std::make_shared<Material>(std::move(shader));
}

MaterialPtr Material::Copy() const {
    auto copy = std::make_shared<Material>(m_shader, m_name + " (copy)");
    // Replaces the defaults the constructor has just filled in. Textures are shared with the
    // original, while the copy keeps an id of its own.
    copy->m_properties = m_properties;
    return copy;
}

void Material::Set(std::string_view name, Value value) {
    for (auto& [key, v] : m_properties)
        if (key == name) {
            // The new value may be of another type; getters for the old type then return their
            // fallback.
            v = std::move(value);
            return;
        }
    m_properties.emplace_back(std::string(name), std::move(value));
}

const Material::Value* Material::Find(std::string_view name) const {
    for (const auto& [key, v] : m_properties)
        if (key == name) return &v;
    return nullptr;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Value* v = Find(name);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
    const Value* v = Find(name);
    return v && std::holds_alternative<Vec4>(*v) ? std::get<Vec4>(*v) : fallback;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    const Value* v = Find(name);
    if (!v || !std::holds_alternative<Vec4>(*v)) return fallback;
    const Vec4 c = std::get<Vec4>(*v);
    return {c.x, c.y, c.z, c.w};
}

TexturePtr Material::GetTexture(std::string_view name) const {
    const Value* v = Find(name);
    return v && std::holds_alternative<TexturePtr>(*v) ? std::get<TexturePtr>(*v) : nullptr;
}

const MaterialPtr& Material::DefaultUI() {
    // Made on first use and shared by all callers, so a Set on it reaches every user. If the
    // shader is not found then, the result stays null.
    static const MaterialPtr material = Create("UI/Default");
    return material;
}

const MaterialPtr& Material::DefaultSprite() {
    static const MaterialPtr material = Create("Sprites/Default");
    return material;
}

} // namespace brindle
