// The vertex effects on a one-glyph and a seven-letter label: how many vertices each gives, where
// its copies go, and that disabling it gives the label's own vertices back exactly; the
// underline under each laid-out line; and letter spacing that the layout itself applies.
#include "WidgetTestKit.h"
#include "../../../engine/text/TextTestFont.h"

#include "game/ui/widgets/ColorEffects.h"
#include "game/ui/widgets/ShadowEffects.h"
#include "game/ui/widgets/ShapeEffects.h"
#include "game/ui/widgets/TextSpacing.h"
#include "game/ui/widgets/Underline.h"

#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <functional>

using namespace brindle;
using namespace brindle::widgettest;

namespace {

// Lays out real labels in the game font and compares their mesh vertices with and without effect
// components. Cases() is a table whose rows add an effect, predict its vertex count and may probe
// where vertices land; one test runs every row on two texts. Vertex order matters throughout: a
// label gives four vertices per glyph, from lower left round to lower right, and the copying
// effects lay whole copies of that list end to end. Copy k therefore starts at out[k *
// own.size()]. The later tests cover visibility, underlines, spacing, stacked effects and when a
// mesh is rebuilt.
class TextEffects : public WidgetFixture {
protected:
    // Wrapping is off, so a text stays on one line whatever the rect's width; a test that wants
    // two lines turns it on itself. The label belongs to its node, so the reference ends when the
    // node is destroyed.
    Label& MakeLabel(std::string text, Vec2 size = {600.f, 120.f}) {
        Node& node = AddRect(Root(), "Sample", size);
        Label& label = node.AddComponent<Label>();
        label.SetFont(text_testing::GameFont());
        label.SetFontSize(48.f);
        label.SetWrap(false);
        label.SetAlignment(TextAlign::MiddleCenter);
        label.SetText(std::move(text));
        return label;
    }
    // Effect settings are plain fields, and writing one tells the label nothing, so without
    // SetDirty the mesh already built could come back. The result is a copy and stays valid when
    // the label rebuilds.
    static std::vector<Vertex> Vertices(Label& label) {
        label.SetDirty();
        return label.Mesh().vertices;
    }
};

// Compares floats exactly, with no tolerance, because a disabled effect must leave no trace at
// all, in the extra shader data either.
bool Same(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a && a.extra == b.extra;
}

// One row of the table. `add` attaches and sets up the effect and returns it as a Component, so
// the test can disable it without knowing its type. `probe` may be empty; then only the vertex
// count and the return to the original are tested.
struct EffectCase {
    const char* name;
    std::function<Component&(Node&)> add;
    // The vertex count for a label of `vertices` vertices.
    std::function<size_t(size_t vertices)> count;
    // Checks the effect's vertices against the label's own.
    std::function<void(const std::vector<Vertex>& own, const std::vector<Vertex>& out)> probe;
};

const Color kInk = Color::FromRgb(0x4A2545);

std::vector<EffectCase> Cases() {
    return {
        {"Outline8: eight copies at the box's corners and edges, then the original",
         [](Node& n) -> Component& { auto& e = n.AddComponent<Outline8>(); e.effectDistance = {2.f, 3.f}; e.effectColor = kInk; return e; },
         [](size_t v) { return 9 * v; },
         [](const auto& own, const auto& out) {
             // x changes slowest and y fastest, both from negative to positive, with (0, 0) left
             // out. Eight copies and the original make the factor of nine.
             const Vec2 expected[] = {{-2, -3}, {-2, 0}, {-2, 3}, {0, -3}, {0, 3}, {2, -3}, {2, 0}, {2, 3}};
             for (size_t set = 0; set < 8; ++set) {
                 const Vertex& copy = out[set * own.size()];
                 EXPECT_EQ(Vec2(copy.position) - Vec2(own[0].position), expected[set]) << "set " << set;
                 EXPECT_FLOAT_EQ(copy.color.r, kInk.r);
                 EXPECT_EQ(copy.extra.z, 0.f) << "a copy carries no shader shadow";
             }
             EXPECT_TRUE(Same(out[8 * own.size()], own[0])) << "the original is drawn last";
         }},
        {"BoxOutline 2 by 1: a five by three grid without its centre",
         [](Node& n) -> Component& { auto& e = n.AddComponent<BoxOutline>(); e.m_halfSampleCountX = 2; e.m_halfSampleCountY = 1; e.effectDistance = {4.f, 2.f}; return e; },
         [](size_t v) { return 15 * v; },
         [](const auto& own, const auto& out) {
             // Half counts of 2 and 1 give (2 x 2 + 1) x (2 x 1 + 1) = 15 places; the centre goes
             // to the original, which leaves 14 copies. The grid starts at minus the distance and
             // steps y first, by 2 / 1 = 2, so the second copy is at (-4, 0).
             EXPECT_EQ(Vec2(out[0].position) - Vec2(own[0].position), Vec2(-4.f, -2.f)) << "the grid's far corner";
             EXPECT_EQ(Vec2(out[own.size()].position) - Vec2(own[0].position), Vec2(-4.f, 0.f));
         }},
        {"CircleOutline of two rings: four samples, then six",
         [](Node& n) -> Component& { auto& e = n.AddComponent<CircleOutline>(); e.m_circleCount = 2; e.m_firstSample = 4; e.m_sampleIncrement = 2; e.effectDistance = {4.f, 4.f}; return e; },
         [](size_t v) { return 11 * v; },
         [](const auto& own, const auto& out) {
             // Rings share out the distance evenly: 4 x 1/2 = 2 for the first and 4 for the
             // second. The inner ring's four copies come first, so the outer ring starts at copy
             // 4, and 4 + 6 + 1 gives the factor of 11.
             EXPECT_NEAR(glm::length(Vec2(out[0].position) - Vec2(own[0].position)), 2.f, 1e-4f) << "the inner ring at half the distance";
             EXPECT_NEAR(glm::length(Vec2(out[4 * own.size()].position) - Vec2(own[0].position)), 4.f, 1e-4f) << "the outer ring";
         }},
        {"ModifiedShadow on its own draws the graphic unchanged",
         [](Node& n) -> Component& { return n.AddComponent<ModifiedShadow>(); },
         [](size_t v) { return v; },
         [](const auto& own, const auto& out) {
             for (size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(Same(out[i], own[i])) << i;
         }},
        {"GlyphShadow: its copy first, shifted by the distance",
         [](Node& n) -> Component& { auto& e = n.AddComponent<GlyphShadow>(); e.m_EffectDistance = {3.f, -4.f}; return e; },
         [](size_t v) { return 2 * v; },
         [](const auto& own, const auto& out) {
             // The first half of the output is the shadow and the second half the label's own
             // vertices, untouched and in the same order.
             for (size_t i = 0; i < own.size(); ++i) {
                 EXPECT_EQ(Vec2(out[i].position), Vec2(own[i].position) + Vec2(3.f, -4.f));
                 EXPECT_TRUE(Same(out[own.size() + i], own[i]));
             }
         }},
        {"GlyphOutline: four diagonal copies",
         [](Node& n) -> Component& { return n.AddComponent<GlyphOutline>(); },
         [](size_t v) { return 5 * v; }, {}},
        {"BetterOutline: sixteen copies round the distance",
         [](Node& n) -> Component& { return n.AddComponent<BetterOutline>(); },
         [](size_t v) { return 17 * v; }, {}},
        {"SoftShadow: the shadow and two rings of six under the original",
         [](Node& n) -> Component& { return n.AddComponent<SoftShadow>(); },
         [](size_t v) { return 14 * v; }, {}},
        {"Bevel: a shadow and a highlight under the original",
         [](Node& n) -> Component& { auto& e = n.AddComponent<Bevel>(); e.m_BevelDirectionAndDepth = {2.f, 2.f}; return e; },
         [](size_t v) { return 3 * v; },
         [](const auto& own, const auto& out) {
             // Positive y in the setting points down on the label: (2, 2) moves the shadow by (2,
             // -2), and the highlight takes the exact opposite.
             EXPECT_EQ(Vec2(out[0].position), Vec2(own[0].position) + Vec2(2.f, -2.f)) << "the shadow, away from the light";
             EXPECT_EQ(Vec2(out[own.size()].position), Vec2(own[0].position) + Vec2(-2.f, 2.f)) << "the highlight, towards it";
         }},
        {"DepthEffect: one slice per step of its depth",
         [](Node& n) -> Component& { auto& e = n.AddComponent<DepthEffect>(); e.m_EffectDirectionAndDepth = {0.f, -6.f}; return e; },
         [](size_t v) { return 5 * v; }, {}},
        {"SkewEffect moves each corner by its offset",
         [](Node& n) -> Component& { auto& e = n.AddComponent<SkewEffect>(); e.m_UpperLeftOffset = e.m_UpperRightOffset = {6.f, 0.f}; return e; },
         [](size_t v) { return v; },
         [](const auto& own, const auto& out) {
             float top = own[0].position.y, bottom = top;
             for (const Vertex& v : own) top = std::max(top, v.position.y), bottom = std::min(bottom, v.position.y);
             for (size_t i = 0; i < own.size(); ++i) {
                 // t is the vertex's height within the whole text, 0 at the lowest vertex and 1 at
                 // the highest. Only the upper corners have an offset, so the shift fades towards
                 // the bottom: a vertex at half height moves 3 of the 6 units.
                 const float t = (own[i].position.y - bottom) / (top - bottom);
                 EXPECT_NEAR(out[i].position.x - own[i].position.x, 6.f * t, 1e-3f);
                 EXPECT_EQ(out[i].position.y, own[i].position.y);
             }
         }},
        {"GradientColor: the first colour at the top",
         [](Node& n) -> Component& { auto& e = n.AddComponent<GradientColor>(); e.m_FirstColor = Color::FromRgb(0xFFC23C); return e; },
         [](size_t v) { return v; },
         [](const auto& own, const auto& out) {
             // Finds a highest vertex, where the blend has reached its first colour. Green is
             // compared because it is 194 / 255, about 0.76; red is full in this colour and would
             // not tell it from white.
             size_t top = 0;
             for (size_t i = 0; i < own.size(); ++i) if (own[i].position.y > own[top].position.y) top = i;
             EXPECT_NEAR(out[top].color.g, Color::FromRgb(0xFFC23C).g, 1e-4f);
         }},
        {"BoldTextEffect over every glyph: four copies",
         [](Node& n) -> Component& { auto& e = n.AddComponent<BoldTextEffect>(); e.RichText = false; return e; },
         [](size_t v) { return 5 * v; }, {}},
        {"CurveEffect lifts whole glyphs",
         [](Node& n) -> Component& {
             auto& e = n.AddComponent<CurveEffect>();
             // Both keys have the value 2, so the curve is flat and every glyph rises by the same
             // 2 units wherever it stands in the line.
             e.m_Curve = {{0.f, 2.f}, {1.f, 2.f}};
             return e;
         },
         [](size_t v) { return v; },
         [](const auto& own, const auto& out) {
             for (size_t i = 0; i < own.size(); ++i) EXPECT_FLOAT_EQ(out[i].position.y, own[i].position.y + 2.f);
         }},
    };
}

TEST_F(TextEffects, EachVertexEffectGivesItsVerticesAndDisablingGivesTheOriginalBack) {
    BRINDLE_REQUIRE_GAME_FONT();
    for (const char* text : {"B", "Brindle"}) {
        for (const EffectCase& c : Cases()) {
            SCOPED_TRACE(std::string(c.name) + " on \"" + text + "\"");
            Label& label = MakeLabel(text);
            const std::vector<Vertex> own = Vertices(label);
            // Four vertices per letter: 4 for "B" and 28 for "Brindle". The counts and probes
            // below build on this, so a mismatch ends the test here.
            ASSERT_EQ(own.size(), std::string_view(text).size() * 4);
            Component& effect = c.add(label.GetNode());
            const std::vector<Vertex> out = Vertices(label);
            EXPECT_EQ(out.size(), c.count(own.size()));
            // Probes index `out` in steps of own.size(), so they run only when the count is right;
            // a short list would be read past its end.
            if (c.probe && out.size() == c.count(own.size())) c.probe(own, out);
            effect.SetEnabled(false);
            const std::vector<Vertex> back = Vertices(label);
            ASSERT_EQ(back.size(), own.size());
            for (size_t i = 0; i < own.size(); ++i) EXPECT_TRUE(Same(back[i], own[i])) << "vertex " << i;
            // No Frame() runs inside these loops, so each label is removed at once instead of
            // piling up beside the next.
            label.GetNode().DestroyImmediate();
        }
    }
}

TEST_F(TextEffects, LimitVisibleCharactersClearsTheRestInPlace) {
    BRINDLE_REQUIRE_GAME_FONT();
    Label& label = MakeLabel("Brindle");
    const std::vector<Vertex> own = Vertices(label);
    auto& limit = label.GetNode().AddComponent<LimitVisibleCharacters>();
    limit.SetVisibleCharacterCount(3);
    const std::vector<Vertex> out = Vertices(label);
    ASSERT_EQ(out.size(), own.size());
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(out[i].position, own[i].position) << "every letter stays in place";
        // Dividing by four turns a vertex index into a letter index: vertices 0 to 11 belong to
        // the three visible letters and keep their alpha, 12 to 27 drop to zero. Nothing is
        // removed, so the vertex count stays the same.
        EXPECT_EQ(out[i].color.a, i / 4 < 3 ? own[i].color.a : 0.f) << "letter " << i / 4 + 1;
    }
}

TEST_F(TextEffects, AnUnderlineRunsUnderEachLaidOutLine) {
    BRINDLE_REQUIRE_GAME_FONT();
    Label& label = MakeLabel("Brindle");
    const std::vector<Vertex> own = Vertices(label);
    label.GetNode().AddComponent<Underline>();
    std::vector<Vertex> out = Vertices(label);
    ASSERT_EQ(out.size(), own.size() + 4) << "one quad for one line";
    const Vertex* line = &out[own.size()];
    const Vertex& first = own[0];                 // the first glyph's lower left
    const Vertex& last = own[own.size() - 1];     // the last glyph's lower right
    // The line hangs from the average of the first and last glyphs' lower edges, 1 unit below it,
    // and is 2 units thick. With both edges at -10, it would run from -11 down to -13.
    const float top = (first.position.y + last.position.y) * 0.5f - 1.f;
    EXPECT_FLOAT_EQ(line[0].position.x, first.position.x);
    EXPECT_FLOAT_EQ(line[2].position.x, last.position.x);
    EXPECT_FLOAT_EQ(line[1].position.y, top);
    EXPECT_FLOAT_EQ(line[0].position.y, top - 2.f);
    EXPECT_EQ(line[0].color.r, 0.f) << "black";
    // The underline is part of the label's mesh and samples the glyph atlas too; a corner outside
    // the solid area could pick up parts of a glyph.
    const Rect solid = GlyphAtlas::Shared().SolidUv();
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(solid.Contains(line[k].uv)) << "every corner reads the solid texel";

    // Wrapped onto two lines: one quad each, neither crossing the middle of the text.
    Label& wrapped = MakeLabel("Shine on", {140.f, 200.f});
    wrapped.SetWrap(true);
    wrapped.GetNode().AddComponent<Underline>();
    ASSERT_EQ(wrapped.LineCount(), 2);
    out = Vertices(wrapped);
    // The space has no quad, so seven letters give 28 vertices. The underlines follow all the
    // glyphs, the first line's quad at 28 and the second's at 32.
    const size_t glyphs = std::string_view("Shineon").size() * 4;
    ASSERT_EQ(out.size(), glyphs + 8);
    EXPECT_GT(out[glyphs].position.y, out[glyphs + 4].position.y) << "the first line's is above the second's";
}

TEST_F(TextEffects, LetterSpacingIsLaidOutSoCentringBoxesAndLinksFollow) {
    BRINDLE_REQUIRE_GAME_FONT();
    Label& label = MakeLabel("<link=\"terms\">Shop</link> terms");
    const float before = label.PreferredWidth();
    auto& spacing = label.GetNode().AddComponent<LetterSpacing>();
    spacing.m_spacing = 20.f;
    spacing.Refresh();
    // The spacing is in hundredths of the font size: 20 at size 48 adds 0.2 x 48 = 9.6 units per
    // gap, 86.4 for nine. The link tags are not characters and add no gaps.
    EXPECT_NEAR(label.PreferredWidth(), before + 0.2f * 48.f * 9.f, 0.5f) << "nine gaps between ten characters";
    const auto& chars = label.Characters();
    // The last box holds the spacing after it, which the line does not count.
    const float left = chars.front().corners[0].x, right = chars.back().corners[2].x - 0.2f * 48.f;
    // Positions are measured from the label's centre, so the two ends of a centred line cancel
    // out.
    EXPECT_NEAR(left + right, 0.f, 2.f) << "still centred on the label";
    // Each glyph's middle lies inside its own character box.
    const auto& quads = label.Quads();
    const std::vector<Vertex> out = Vertices(label);
    for (size_t q = 0; q < quads.size(); ++q) {
        // A quad's index is not its character's index, since the space has a character box but no
        // quad; the quad names its character itself.
        const CharacterInfo& c = chars[static_cast<size_t>(quads[q].character)];
        const float middle = (out[q * 4].position.x + out[q * 4 + 2].position.x) * 0.5f;
        EXPECT_GE(middle, c.corners[0].x) << "glyph " << q;
        EXPECT_LE(middle, c.corners[2].x) << "glyph " << q;
    }
    const CharacterInfo& o = chars[2];   // the "o" of the linked word
    // The midpoint of two opposite corners is the centre of the box, so this also shows that link
    // hits use the spaced positions.
    EXPECT_EQ(label.LinkAt((o.corners[0] + o.corners[2]) * 0.5f), "terms");
}

} // namespace

// An effect after a ModifiedShadow's copies still finds the label's quads, four corners each, in
// every copy: an outline under a soft shadow keeps the glyphs' shapes.
TEST_F(TextEffects, AnEffectAfterCopiesFindsWholeQuads) {
    BRINDLE_REQUIRE_GAME_FONT();
    Label& label = MakeLabel("Brindle");
    const size_t own = Vertices(label).size();
    label.GetNode().AddComponent<Outline8>();
    label.GetNode().AddComponent<SoftShadow>();
    label.SetDirty();
    const MeshBuffer& mesh = label.Mesh();
    // The effects multiply: the outline turns 28 vertices into 9 x 28 = 252, and the soft shadow
    // makes 14 sets of those, 3528 in all.
    ASSERT_EQ(mesh.vertices.size(), 14 * 9 * own);
    ASSERT_EQ(mesh.indices.size(), mesh.vertices.size() / 4 * 6);
    for (uint32_t q = 0; q < mesh.vertices.size() / 4; ++q) {
        const uint32_t b = q * 4;
        // Each quad must keep its own four consecutive vertices and the two triangles 0 1 2 and 2
        // 3 0; an effect that split or reordered them would break the shapes for the next one.
        const std::vector<uint32_t> expected = {b, b + 1, b + 2, b + 2, b + 3, b};
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), mesh.indices.begin() + q * 6)) << "quad " << q;
    }
}

// A label under mesh effects keeps its mesh from draw to draw; a changed setting rebuilds it
// once, through Refresh.
TEST_F(TextEffects, AnEffectedLabelKeepsItsMeshUntilASettingChanges) {
    BRINDLE_REQUIRE_GAME_FONT();
    Label& label = MakeLabel("Brindle");
    auto& outline = label.GetNode().AddComponent<Outline8>();
    label.GetNode().AddComponent<GradientColor>();
    // Mesh() is read directly in this test because the Vertices helper marks the label dirty and
    // would force the rebuilds being counted. The position is copied out, as the buffer changes
    // later.
    const Vec3 first = label.Mesh().vertices.at(0).position;
    const uint32_t builds = label.MeshBuilds();
    label.Mesh();
    label.Mesh();
    EXPECT_EQ(label.MeshBuilds(), builds) << "nothing changed, nothing rebuilt";
    outline.effectDistance += Vec2(3.f, 0.f);
    outline.Refresh();
    // Vertex 0 belongs to the first outline copy, which sits at minus the distance, so 3 more
    // units of distance move it 3 to the left.
    EXPECT_EQ(label.Mesh().vertices.at(0).position, first - Vec3(3.f, 0.f, 0.f)) << "the far-left copy moved out";
    EXPECT_EQ(label.MeshBuilds(), builds + 1);
    label.GetNode().SetSizeDelta({500.f, 120.f});
    label.Mesh();
    EXPECT_EQ(label.MeshBuilds(), builds + 2) << "a new rect still rebuilds";
}
