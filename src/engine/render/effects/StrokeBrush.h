// A wide round brush: each segment painted since the last frame is stamped as a row of soft
// discs, close enough to read as one thick line. It is meant to be seen only by a stroke
// camera that never clears, so every stamp stays in the stroke texture.
#pragma once

#include "engine/render/Graphic.h"

#include <vector>

namespace brindle {

class StrokeBrush : public Graphic {
public:
    float width = 0.5f;                       // in the node's local units
    static constexpr float kSpacing = 0.25f;  // of the width, between stamps

    // Adds a segment, in the node's local space, to be drawn this frame.
    void AddSegment(Vec2 from, Vec2 to);
    // Forgets the segments once they have been drawn.
    void ClearSegments();
    bool HasSegments() const { return !m_segments.empty(); }

    TexturePtr MainTexture() const override;
    // The brush tip: opaque to three quarters of its radius, then fading.
    static const TexturePtr& TipTexture();

protected:
    void PopulateMesh(MeshBuffer& mesh) override;

private:
    std::vector<std::pair<Vec2, Vec2>> m_segments;
};

} // namespace brindle
