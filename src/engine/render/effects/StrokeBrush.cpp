/*
 * Collects line segments and draws each as a row of overlapping textured quads. Adding or clearing
 * segments marks the mesh dirty, and PopulateMesh rebuilds it from those still held.
 */
#include "engine/render/effects/StrokeBrush.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace brindle {

void StrokeBrush::AddSegment(Vec2 from, Vec2 to) {
    m_segments.emplace_back(from, to);
    SetDirty();
}

void StrokeBrush::ClearSegments() {
    // With nothing to forget, returning here avoids a needless rebuild.
    if (m_segments.empty()) return;
    m_segments.clear();
    SetDirty();
}

TexturePtr StrokeBrush::MainTexture() const { return TipTexture(); }

const TexturePtr& StrokeBrush::TipTexture() {
    // Built on the first call and shared by every brush.
    static const TexturePtr tip = [] {
        constexpr int kSize = 32;
        std::vector<uint8_t> px(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2.f - 1.f, dy = (y + 0.5f) / kSize * 2.f - 1.f;
                // Distance 0.75 from the centre gives 1, 0.9 gives 0.4, and the corners, beyond 1,
                // clamp to 0.
                const float a = std::clamp((1.f - std::sqrt(dx * dx + dy * dy)) * 4.f, 0.f, 1.f);
                uint8_t* p = px.data() + (y * kSize + x) * 4;
                p[0] = p[1] = p[2] = p[3] = static_cast<uint8_t>(a * 255.f + 0.5f);
            }
        return std::make_shared<Texture>(kSize, kSize, std::move(px), "brush tip");
    }();
    return tip;
}

void StrokeBrush::PopulateMesh(MeshBuffer& mesh) {
    const float half = width * 0.5f;
    // The lower bound keeps the division below valid when the width is 0.
    const float step = std::max(width * kSpacing, 1e-4f);
    auto stamp = [&](Vec2 c) {
        mesh.AddQuad({Vec3(c.x - half, c.y - half, 0.f), Vec2(0.f, 0.f), m_color, Vec4(0.f)},
                     {Vec3(c.x - half, c.y + half, 0.f), Vec2(0.f, 1.f), m_color, Vec4(0.f)},
                     {Vec3(c.x + half, c.y + half, 0.f), Vec2(1.f, 1.f), m_color, Vec4(0.f)},
                     {Vec3(c.x + half, c.y - half, 0.f), Vec2(1.f, 0.f), m_color, Vec4(0.f)});
    };
    for (const auto& [from, to] : m_segments) {
        const float length = glm::length(to - from);
        // Width 0.5 gives a step of 0.125, so a segment of length 1 has 8 gaps and 9 discs. A zero
        // length gives one disc, and the test in the loop avoids 0 / 0.
        const int stamps = static_cast<int>(std::ceil(length / step));
        for (int i = 0; i <= stamps; ++i) stamp(stamps == 0 ? from : from + (to - from) * (float(i) / float(stamps)));
    }
}

} // namespace brindle
