// The label's mesh: glyph quads from the atlas, underlines, the ellipsis, and inline pictures,
// bent along an arc when asked, with the typewriter's hidden rest kept in place but clear.
#include "engine/text/Label.h"

#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

constexpr float kBoldDilation = 0.08f;   // of the field's range: how much fatter a bold glyph draws
constexpr int kMaxBuildAttempts = 2;     // the atlas may grow once while a mesh is built

struct QuadCorners {
    Vec2 position[4];   // lower-left, upper-left, upper-right, lower-right
};

} // namespace

// Everything here reads the current layout, so EnsureLayout comes before any quad is written. The
// rect and colour are noted first, as what the finished mesh was built for. Fetching a glyph can
// change the atlas generation, and quads already written would then hold texture coordinates of
// the old cells, so glyphs and quad records are thrown away and built again. Pictures take nothing
// from the atlas and are built once, after the loop.
void Label::PopulateMesh(MeshBuffer& mesh) {
    m_builtRect = NodePtr() && GetNode().IsRect() ? GetNode().GetRect() : Rect{};
    m_builtColor = m_color;
    EnsureLayout();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    for (int attempt = 0; attempt < kMaxBuildAttempts; ++attempt) {
        const uint32_t generation = atlas.Generation();
        mesh.Clear();
        m_quads.clear();
        BuildGlyphs(mesh);
        if (atlas.Generation() == generation) break;
    }
    m_atlasGeneration = atlas.Generation();
    BuildSprites();
}

// Appends to the mesh and m_quads, which the caller has just emptied; with no font both stay
// empty. The laid-out, rich and shaped characters share one index, so i means the same character
// in all three.
void Label::BuildGlyphs(MeshBuffer& mesh) {
    const Font* font = ActiveFont();
    if (!font) return;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const Vec2 origin = Origin();
    const auto& chars = m_layout.Chars();
    const auto& lines = m_layout.Lines();
    const Rect solid = atlas.SolidUv();

    // One quad, bent about the character's anchor, with the shader's per-vertex data.
    auto emit = [&](const QuadCorners& q, const Rect& uv, Color color, float anchorX, const LaidOutLine& line,
                    float pixelScale, bool bold, LabelQuad record) {
        // A distance of kSpread atlas pixels is half the field's range. pixelScale is units per
        // atlas pixel, so an outline in units becomes atlas pixels, then field range: at scale 1,
        // a width of half kSpread gives 0.25. The cap of 0.45 is reached at nine tenths of the
        // spread.
        const float toField = 0.5f / static_cast<float>(GlyphAtlas::kSpread);
        const float outline = std::min(m_outlineWidth / pixelScale * toField, 0.45f);
        Vec2 shadow = m_shadowOffset / pixelScale;
        const float reach = static_cast<float>(GlyphAtlas::kGutter);
        // Shortens a long shadow to the gutter's width and keeps its direction: with a reach of 5,
        // an offset of (6, 8), length 10, becomes (3, 4).
        if (glm::length(shadow) > reach) shadow *= reach / glm::length(shadow);
        // The shadow becomes a fraction of the atlas size. Its y is negated because offsets point
        // up while v grows downwards, as the corner coordinates below show.
        const Vec4 extra(bold ? kBoldDilation : 0.f, outline, shadow.x / static_cast<float>(atlas.Width()),
                         -shadow.y / static_cast<float>(atlas.Height()));
        const Vec2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
        Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = BendPoint(q.position[k], anchorX, line);
            v[k] = Vertex{Vec3(p, 0.f), uvs[k], color, extra};
        }
        mesh.AddQuad(v[0], v[1], v[2], v[3]);
        // The index comes from the line's address, so callers must pass an element of the layout's
        // own line list, not a copy. The line and bold values they put in the record are
        // overwritten here.
        record.line = static_cast<int>(&line - lines.data());
        record.bold = bold;
        m_quads.push_back(record);
    };

    auto emitGlyph = [&](const ShapedText::Glyph& g, float penX, float baseline, float size, Color color,
                         float anchorX, const LaidOutLine& line, bool bold, LabelQuad record) {
        const AtlasGlyph cell = atlas.Glyph(*font, g.id);
        // An empty cell adds neither quad nor record, so quad numbers do not match character
        // numbers; the record's character index links them.
        if (cell.empty) return;
        // Units per atlas pixel: at half of kPixelsPerEm this is 0.5, and a cell 40 pixels wide
        // draws 20 units wide. Glyph offsets are in ems and take the size itself instead.
        const float scale = size / static_cast<float>(GlyphAtlas::kPixelsPerEm);
        const float left = penX + g.x * size + cell.bearing.x * scale;
        const float top = baseline + g.y * size + cell.bearing.y * scale;
        const float w = cell.size.x * scale, h = cell.size.y * scale;
        emit(QuadCorners{{{left, top - h}, {left, top}, {left + w, top}, {left + w, top - h}}}, cell.uv, color, anchorX,
             line, scale, bold, record);
    };

    for (size_t i = 0; i < chars.size(); ++i) {
        const LaidOutChar& c = chars[i];
        if (!c.shown || c.line < 0 || m_rich.text[i] == U'\n') continue;
        const LaidOutLine& line = lines[static_cast<size_t>(c.line)];
        const TextStyle& style = m_rich.StyleAt(i);
        Color color = CharColor(i);
        // With a limit of 3, characters 0 to 2 show and the rest get alpha 0. Their quads are
        // still written, so revealing more text leaves the quad count and order alone.
        if (m_maxVisible >= 0 && static_cast<int>(i) >= m_maxVisible) color.a = 0.f;
        const float penX = origin.x + c.x;
        const float baseline = origin.y + c.baseline;
        // The middle of the advance box is shared by the character's glyphs and its underline, so
        // they bend together.
        const float anchorX = penX + c.advance * 0.5f;
        const ShapedText::Char& shaped = m_shaped.chars[i];
        for (uint32_t g = 0; g < shaped.glyphCount; ++g)
            emitGlyph(m_shaped.glyphs[shaped.firstGlyph + g], penX, baseline, c.size, color, anchorX, line, style.bold,
                      LabelQuad{static_cast<int>(i), -1, LabelQuadKind::Glyph, false});
        if (style.underline || m_underline) {
            const float centre = baseline + font->UnderlinePosition() * c.size;
            // Underlines are at least one unit thick: a thickness of 0.05 at size 12 gives 0.6,
            // which is raised to 1, half of it on each side of the centre. The quad spans the
            // advance, so a character with an empty cell is underlined too.
            const float half = std::max(font->UnderlineThickness() * c.size, 1.f) * 0.5f;
            const float scale = c.size / static_cast<float>(GlyphAtlas::kPixelsPerEm);
            emit(QuadCorners{{{penX, centre - half}, {penX, centre + half}, {penX + c.advance, centre + half},
                              {penX + c.advance, centre - half}}},
                 solid, color, anchorX, line, scale, false, LabelQuad{static_cast<int>(i), -1, LabelQuadKind::Underline, false});
        }
    }

    for (const LaidOutLine& line : lines) {
        if (line.ellipsisStyleChar < 0) continue;
        const size_t styleChar = static_cast<size_t>(line.ellipsisStyleChar);
        Color color = CharColor(styleChar);
        // The ellipsis shows with the last character kept, so a typewriter reveals it last.
        if (m_maxVisible >= 0 && static_cast<int>(line.end) > m_maxVisible) color.a = 0.f;
        const float penX = origin.x + line.ellipsisX;
        const float baseline = origin.y + line.baseline;
        // The glyphs of one ellipsis share the middle of its whole advance as their anchor, so
        // they bend as one piece.
        const float anchorX = penX + m_shaped.ellipsisAdvance * line.ellipsisSize * 0.5f;
        for (const ShapedText::Glyph& g : m_shaped.ellipsis)
            emitGlyph(g, penX, baseline, line.ellipsisSize, color, anchorX, line, m_rich.StyleAt(styleChar).bold,
                      LabelQuad{static_cast<int>(styleChar), -1, LabelQuadKind::Ellipsis, false});
    }
}

// Works from the same layout as the glyphs and refills both the picture quads and the sub-meshes
// made from them. Unlike the glyph pass it does not stop when there is no font.
void Label::BuildSprites() {
    m_spriteQuads.clear();
    const Vec2 origin = Origin();
    const auto& chars = m_layout.Chars();
    const auto& lines = m_layout.Lines();
    for (size_t i = 0; i < chars.size() && i < m_shaped.chars.size(); ++i) {
        const LaidOutChar& c = chars[i];
        const SpritePtr& sprite = m_shaped.chars[i].sprite;
        if (!sprite || !c.shown || c.line < 0) continue;
        const LaidOutLine& line = lines[static_cast<size_t>(c.line)];
        const float x0 = origin.x + c.x, x1 = x0 + c.advance;
        // Drop and height are fractions of the character's size, measured from the baseline, while
        // the width is the laid-out advance.
        const float bottom = origin.y + c.baseline - TextLayout::kSpriteDrop * c.size;
        const float top = bottom + TextLayout::kSpriteHeight * c.size;
        const float anchor = (x0 + x1) * 0.5f;
        InlineSpriteQuad quad;
        quad.sprite = sprite;
        const Vec2 box[4] = {{x0, bottom}, {x0, top}, {x1, top}, {x1, bottom}};
        for (int k = 0; k < 4; ++k) quad.corners[k] = Vec3(BendPoint(box[k], anchor, line), 0.f);
        // Pictures keep their own colours; only the label's and the tag's alpha apply.
        quad.color = Color(1.f, 1.f, 1.f, CharColor(i).a);
        if (m_maxVisible >= 0 && static_cast<int>(i) >= m_maxVisible) quad.color.a = 0.f;
        m_spriteQuads.push_back(quad);
    }

    // One sub-mesh per picture texture, in the order they first appear.
    m_subMeshes.clear();
    for (const InlineSpriteQuad& quad : m_spriteQuads) {
        const TexturePtr& texture = quad.sprite->texture;
        // Such a picture keeps its entry in m_spriteQuads but joins no sub-mesh; a texture of zero
        // size would also make the divisions below divide by zero.
        if (!texture || texture->Width() <= 0 || texture->Height() <= 0) continue;
        auto sub = std::find_if(m_subMeshes.begin(), m_subMeshes.end(), [&](const SubMesh& m) { return m.texture == texture; });
        // Inserting may move the vector's storage, so the iterator is taken from the insert's
        // result.
        if (sub == m_subMeshes.end()) sub = m_subMeshes.insert(m_subMeshes.end(), SubMesh{texture, {}});
        const Rect& r = quad.sprite->pixelRect;
        const Vec2 size = texture->Size();
        // The lower corners take the rect's y and the upper ones y plus height, the reverse of the
        // atlas quads. A rect at x 32, 32 wide, in a texture 128 wide spans u 0.25 to 0.5.
        const Vec2 uvs[4] = {{r.x / size.x, r.y / size.y}, {r.x / size.x, (r.y + r.height) / size.y},
                             {(r.x + r.width) / size.x, (r.y + r.height) / size.y}, {(r.x + r.width) / size.x, r.y / size.y}};
        Vertex v[4];
        // Zero extra data means no bold dilation, outline or shadow on pictures.
        for (int k = 0; k < 4; ++k) v[k] = Vertex{quad.corners[k], uvs[k], quad.color, Vec4(0.f)};
        sub->mesh.AddQuad(v[0], v[1], v[2], v[3]);
    }
}

} // namespace brindle
