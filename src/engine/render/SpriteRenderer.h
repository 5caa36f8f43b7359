// A sprite standing in the world (not in a canvas): sized by its pixels per unit around its
// pivot, sorted with every other renderer by sorting layer then order, optionally flipped, and
// optionally shown only inside or outside the world sprite masks.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/render/Mask.h"

namespace brindle {

class SpriteRenderer : public Graphic {
public:
    BRINDLE_FIELDS(SpriteRenderer);
    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); SetDirty(); }
    bool FlipX() const { return m_flipX; }
    bool FlipY() const { return m_flipY; }
    void SetFlip(bool x, bool y) { m_flipX = x; m_flipY = y; SetDirty(); }

    MaskInteraction maskInteraction = MaskInteraction::None;

    TexturePtr MainTexture() const override { return m_sprite ? m_sprite->texture : nullptr; }
    // World-unit size of the untrimmed sprite.
    Vec2 Size() const;

    // A sprite's quad in world units around its pivot, padding honoured.
    static void BuildQuad(const Sprite& sprite, Color color, bool flipX, bool flipY, MeshBuffer& mesh);

protected:
    void PopulateMesh(MeshBuffer& mesh) override;

private:
    SpritePtr m_sprite;
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace brindle
