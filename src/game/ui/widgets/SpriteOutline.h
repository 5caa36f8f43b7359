// An outline around a world sprite's shape: its renderer's quad grows by outlineSize pixels and
// draws through an outline material that reads only inside the sprite's own rectangle of the
// atlas, so the neighbours' pixels never bleed in. Sprites with equal settings share a material.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace brindle {

class SpriteRenderer;

class SpriteOutline : public Component {
public:
    static constexpr const char* kShader = "UI/SpriteOutline";
    Color color = Color::White();
    float outlineSize = 4.f;            // atlas pixels
    Ref<SpriteRenderer> spriteRenderer; // the node's own renderer when empty
    std::string_view TypeName() const override { return "SpriteOutline"; }
    // Puts the current settings on the renderer.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SpriteRenderer* Target() const;
    MaterialPtr m_previous;
    int m_handle = 0;
    Ref<SpriteRenderer> m_applied;
};

} // namespace brindle
