// A line through a list of points, drawn as a ribbon of a width with a colour gradient along it
// (alpha included): guide arrows, aiming lines, links between pieces.
#pragma once

#include "engine/fx/FxCurve.h"
#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"

#include <vector>

namespace brindle {

struct LinePoint {
    BRINDLE_FIELDS(LinePoint);
    Vec2 position{0.f};
};

class LineRenderer : public Graphic {
public:
    BRINDLE_FIELDS(LineRenderer);

    float width = 8.f;
    bool useWorldSpace = false;              // points in world space instead of the node's own
    bool loop = false;                       // the last point joins the first
    std::vector<FloatKey> widthOverLength;   // multiplies width
    std::vector<ColorKey> colorOverLength;
    AssetRef sprite;

    const std::vector<LinePoint>& Points() const { return m_points; }
    void SetPoints(const std::vector<Vec2>& points);
    void SetPoint(size_t index, Vec2 position);   // throws OutOfRangeError

    void SetTexture(TexturePtr texture) { m_texture = std::move(texture); SetDirty(); }
    TexturePtr MainTexture() const override;

protected:
    void PopulateMesh(MeshBuffer& mesh) override;

private:
    std::vector<LinePoint> m_points;
    mutable TexturePtr m_texture;
    mutable std::string m_texturePath;
};

} // namespace brindle
