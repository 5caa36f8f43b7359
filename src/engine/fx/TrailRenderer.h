// A trail: a ribbon that follows its node through the world, each point fading out `time`
// seconds after it was laid. Width and colour (alpha included) vary along the length, from the
// head (0, where the node is) to the tail (1, the oldest point). Points are laid when the node
// has moved at least `minVertexDistance` units of its own space; between them the head follows.
#pragma once

#include "engine/fx/FxCurve.h"
#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"

#include <vector>

namespace brindle {

class TrailRenderer : public Graphic {
public:
    BRINDLE_FIELDS(TrailRenderer);

    float time = 0.5f;                       // seconds a point lasts
    float width = 16.f;                      // units of the trail's space
    float minVertexDistance = 4.f;
    bool emitting = true;
    std::vector<FloatKey> widthOverLength;   // multiplies width
    std::vector<ColorKey> colorOverLength;
    AssetRef sprite;

    // Forgets every point (a pooled effect must not streak from where it was last used).
    void Clear();
    size_t PointCount() const { return m_points.size(); }

    // Ages the points and lays a new one when the node has moved far enough; the world's
    // effect step calls it.
    void Simulate(float seconds);

    void SetTexture(TexturePtr texture) { m_texture = std::move(texture); SetDirty(); }
    TexturePtr MainTexture() const override;

protected:
    void PopulateMesh(MeshBuffer& mesh) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vec3 world;
        float age = 0.f;
    };
    std::vector<Point> m_points;   // oldest first
    mutable TexturePtr m_texture;
    mutable std::string m_texturePath;
};

} // namespace brindle
