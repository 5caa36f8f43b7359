// A picture in a canvas, filling its rect. Simple stretches the sprite (optionally keeping its
// aspect), sliced keeps the nine-slice border at its pixel size, tiled repeats the centre, and
// filled shows a fraction of it: horizontally, vertically, or radially over an arc (a full
// turn by default) from one of four origins. Its quads are kept from frame to frame and built
// again when what they were built from changes (the public settings need no setter: they are
// compared with the last build's), or on every draw while a vertex modifier rewrites them from
// state it does not announce.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"

namespace brindle {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
// 1 right, 2 top, 3 left.
class Image : public Graphic {
public:
    BRINDLE_FIELDS(Image);
    static constexpr float kReferencePixelsPerUnit = 100.f;

    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); SetDirty(); }

    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;                 // sliced and tiled: draw the middle
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillArcDegrees = 360.f;           // radial: the arc a full fill covers
    float pixelsPerUnitMultiplier = 1.f;

    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);

    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    // The sprite's size in canvas units, trimmed padding included.
    Vec2 NativeSize() const;
    void SetNativeSize();

    TexturePtr MainTexture() const override;

protected:
    void PopulateMesh(MeshBuffer& mesh) override;
    bool MeshOutdated() const override;

private:
    // Everything the quads are built from.
    struct BuiltFrom {
        Rect rect;
        Vec2 pivot{0.f};
        Color color;
        const Sprite* sprite = nullptr;
        Vec2 textureSize{0.f};
        ImageType type = ImageType::Simple;
        bool preserveAspect = false;
        bool fillCenter = true;
        FillMethod fillMethod = FillMethod::Horizontal;
        int fillOrigin = 0;
        bool fillClockwise = true;
        float fillArcDegrees = 0.f;
        float fillAmount = 0.f;
        float pixelsPerUnitMultiplier = 0.f;
        bool operator==(const BuiltFrom&) const = default;
    };
    BuiltFrom CurrentInputs() const;

    Rect DrawingRect() const;
    void BuildSimple(MeshBuffer& mesh, Rect r) const;
    void BuildSliced(MeshBuffer& mesh, Rect r, bool tileCentre) const;
    void BuildFilled(MeshBuffer& mesh, Rect r) const;
    void BuildRadial(MeshBuffer& mesh, Rect r, Vec2 uvLo, Vec2 uvHi) const;

    SpritePtr m_sprite;
    float m_fillAmount = 1.f;
    BuiltFrom m_built;
};

} // namespace brindle
