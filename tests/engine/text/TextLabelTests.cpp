// Label layout from font metrics alone (no drawing): line breaks, overflow, best fit, preferred
// sizes, per-character placement, links and the typewriter's visible count; and the glyph mesh
// kept until the label or the atlas changes.
#include "TextTestFont.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/scene/World.h"
#include "engine/text/CodePoints.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"
#include "engine/text/TextShaders.h"
#include "engine/ui/ContentSizeFitter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace brindle;

namespace {

// Each test gets a fresh fixture with one label at size 36 on a root node of its own. Tests set
// box and text through Make and then read the layout or the mesh back from the label, without
// running a frame.
class TextLabel : public ::testing::Test {
protected:
    void SetUp() override {
        BRINDLE_REQUIRE_GAME_FONT();
        m_node = &World::Instance().Launcher().CreateRoot("label");
        m_node->SetRect(true);
        m_label = &m_node->AddComponent<Label>();
        m_label->SetFont(text_testing::GameFont());
        m_label->SetFontSize(36.f);
    }
    void TearDown() override {
        // The node is still null when SetUp leaves before creating it, and TearDown runs even
        // then.
        if (m_node) m_node->DestroyImmediate();
    }

    // With the pivot untouched the box is centred on the node's origin, so a width of 300 puts the
    // right edge at x = 150. Several tests below compare against such half widths.
    Label& Make(float width, float height, std::string text) {
        m_node->SetSizeDelta({width, height});
        m_label->SetText(std::move(text));
        return *m_label;
    }

    // The plain text of each laid-out line, as shown (cut characters left out).
    std::vector<std::string> Lines() {
        // There is one entry for each line the label reports, even if nothing on it is visible.
        // Spaces at a wrap are kept, which is why expected lines read "Open the " with the space
        // at the end.
        std::vector<std::string> lines(static_cast<size_t>(m_label->LineCount()));
        for (const CharacterInfo& c : m_label->Characters())
            if (c.visible && c.line >= 0 && c.codePoint != U'\n') AppendUtf8(lines[static_cast<size_t>(c.line)], c.codePoint);
        return lines;
    }

    Node* m_node = nullptr;
    Label* m_label = nullptr;
};

// The sprite has no texture: these tests only need its name and the proportions of its rect.
SpritePtr MakeSprite(std::string name, float width, float height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->pixelRect = {0.f, 0.f, width, height};
    return sprite;
}

} // namespace

TEST_F(TextLabel, BreaksLinesAtSpacesAndBreakTags) {
    // Each box is as wide as its first line (measured alone), so the rest must move down whole.
    const struct {
        const char* what;
        std::string firstLine;   // "" for a box of 700
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits on one line", "", "Open the shop", {"Open the shop"}},
        {"breaks between words", "Open the", "Open the shop", {"Open the ", "shop"}},
        {"Spanish accents", "Abre la tienda", "Abre la tienda pequeña", {"Abre la tienda ", "pequeña"}},
        {"accents that do not fit move down", "La canci", "La canción", {"La ", "canción"}},
        {"break tag", "", "One<br>Two", {"One", "Two"}},
        {"break tag and a wrap", "Una", "Una<br>dos tres", {"Una", "dos ", "tres"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float width = 700.f;
        // The first line is measured in a box wide enough not to wrap, and one unit is added so
        // that rounding can't push its last word down. In the "La canci" case the box would hold
        // the word up to its accent, yet all of "canción" has to move.
        if (!c.firstLine.empty()) {
            Make(700.f, 400.f, c.firstLine);
            width = m_label->PreferredWidth() + 1.f;
        }
        Make(width, 400.f, c.text);
        EXPECT_EQ(Lines(), c.lines);
        // corners[2].x is a character's right edge, and half the width is the box's. Spaces are
        // exempt because one left at a wrap may hang past the edge.
        for (const CharacterInfo& info : m_label->Characters())
            if (info.line >= 0 && info.codePoint != U' ') EXPECT_LE(info.corners[2].x, width * 0.5f + 0.01f);
    }
    // Line ends from a file draw nothing, and a tab spaces like a space.
    Make(700.f, 400.f, "a b");
    // Taken from the plain "a b" as the reference: the tab must add no quad and space alike, and
    // the carriage return must add neither a quad nor width.
    const size_t quads = m_label->Mesh().vertices.size();
    const float spaced = m_label->PreferredWidth();
    Make(700.f, 400.f, "a\tb\r");
    EXPECT_EQ(m_label->Mesh().vertices.size(), quads);
    EXPECT_NEAR(m_label->PreferredWidth(), spaced, 0.5f);

    // A word longer than the line is cut between letters rather than spilling out.
    Make(100.f, 400.f, "Supercalifragilistic");
    EXPECT_GT(m_label->LineCount(), 2);
    ASSERT_TRUE(text_testing::GameFont()->HasGlyph(U'ñ'));
}

TEST_F(TextLabel, InlineEmojiTakesItsPlaceInTheLine) {
    // The picture is 64 by 32, so its aspect is 2 and its width in the line must be twice its
    // height.
    m_label->SetSpriteLookup([](const InlineSpriteRef& ref) {
        return ref.name == "heart" ? MakeSprite("heart", 64.f, 32.f) : SpritePtr{};
    });
    Make(700.f, 100.f, "I <sprite name=heart> it");
    const auto& chars = m_label->Characters();
    // The tag counts as one character: I, space, picture, space, i, t. The picture is therefore at
    // index 2 and the space after it at index 3.
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_EQ(chars[2].codePoint, kObjectReplacementCharacter);
    const float emojiWidth = chars[2].corners[2].x - chars[2].corners[0].x;
    EXPECT_NEAR(emojiWidth, 36.f * TextLayout::kSpriteHeight * 2.f, 0.01f) << "width from the picture's aspect";
    EXPECT_NEAR(chars[3].corners[0].x, chars[2].corners[2].x, 0.01f) << "text resumes after the picture";
    const auto& quads = m_label->SpriteQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].sprite->name, "heart");
    EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, emojiWidth, 0.01f);
}

TEST_F(TextLabel, EllipsisEndsWhatDoesNotFit) {
    m_label->SetOverflow(TextOverflow::Ellipsis);
    m_label->SetWrap(false);
    const std::string text = "Customers are waiting outside";
    Make(300.f, 60.f, text);
    const int count = m_label->CharacterCount();
    const int visible = m_label->VisibleCharacterCount();
    // The count covers the whole text, including letters the ellipsis replaced; only the visible
    // count drops.
    EXPECT_EQ(count, static_cast<int>(CountCodePoints(text)));
    EXPECT_GT(visible, 3);
    EXPECT_LT(visible, count);
    // The mesh holds one more glyph than the visible letters: the ellipsis, inside the box.
    float right = -1e9f;
    for (const Vertex& v : m_label->Mesh().vertices) right = std::max(right, v.position.x);
    // The box is 300 wide and centred, so its right edge is at 150; one unit of slack is allowed.
    EXPECT_LE(right, 150.f + 1.f);

    // Wrapping is back on, so now height does the cutting: a box 60 high has room for one line at
    // size 36.
    m_label->SetWrap(true);
    Make(300.f, 60.f, "Customers are waiting outside the shop for you");
    EXPECT_EQ(m_label->LineCount(), 1) << "lines below the box are cut";
    EXPECT_LT(m_label->VisibleCharacterCount(), m_label->CharacterCount());

    Make(600.f, 60.f, "Short");
    EXPECT_EQ(m_label->VisibleCharacterCount(), m_label->CharacterCount()) << "a text that fits is unchanged";
}

TEST_F(TextLabel, PreferredSizesGrowWithFontSize) {
    Make(400.f, 100.f, "Makeover time, <b>now</b>! Tres días más");
    // Starting from zero makes the first size prove that both measures are positive, and each
    // later size that they grow strictly.
    float lastWidth = 0.f, lastHeight = 0.f;
    for (float size : {20.f, 28.f, 36.f, 48.f, 64.f}) {
        m_label->SetFontSize(size);
        const float w = m_label->PreferredWidth(), h = m_label->PreferredHeight();
        EXPECT_GT(w, lastWidth) << size;
        EXPECT_GT(h, lastHeight) << size;
        lastWidth = w;
        lastHeight = h;
    }
    // Measuring another text gives what the label would report for it.
    const std::string other = "Un texto bastante más largo que se parte en varias líneas";
    // Measured before the text is set, so the result can't come from the label's own layout. The
    // width 400 has to match the box given to Make, because the number of lines, and so the
    // height, depends on it.
    const Vec2 measured = m_label->Measure(other, 400.f);
    m_label->SetText(other);
    EXPECT_NEAR(measured.x, m_label->PreferredWidth(), 0.01f);
    EXPECT_NEAR(measured.y, m_label->PreferredHeight(), 0.01f);

    m_label->SetFontSize(36.f);
    m_label->SetText("Line");
    const float one = m_label->PreferredHeight();
    m_label->SetText("Line<br>Line");
    // Line height is uniform: a second line adds exactly what the first one takes.
    EXPECT_NEAR(m_label->PreferredHeight(), 2.f * one, 0.01f);
    m_label->SetText("");
    EXPECT_EQ(m_label->PreferredWidth(), 0.f);
    EXPECT_EQ(m_label->LineCount(), 0);
}

TEST_F(TextLabel, BestFitShrinksToFitTheBox) {
    m_label->SetBestFit(true, 14.f, 80.f);
    Make(300.f, 90.f, "Everything is on sale this weekend only");
    const float fitted = m_label->AppliedFontSize();
    EXPECT_LT(fitted, 80.f);
    EXPECT_GE(fitted, 14.f);
    // The seeds lie far outside any layout, so the first character replaces them. The extremes
    // then give the extent of the drawn text, to be held against the box of 300 by 90.
    float top = -1e9f, bottom = 1e9f, right = -1e9f;
    for (const CharacterInfo& c : m_label->Characters()) {
        ASSERT_TRUE(c.visible);
        if (c.codePoint == U' ') continue;   // trailing spaces may hang past the edge
        right = std::max(right, c.corners[2].x);
        top = std::max(top, c.corners[1].y);
        bottom = std::min(bottom, c.corners[0].y);
    }
    EXPECT_LE(right, 150.5f);
    EXPECT_LE(top - bottom, 90.5f);
    // One size up no longer fits: the fit is the largest.
    m_label->SetBestFit(false, 14.f, 80.f);
    // Best fit is off here, so the size set by hand is the one laid out. Height alone can show the
    // overflow, because wrapping turns text that is too wide into more lines.
    m_label->SetFontSize(fitted + 1.f);
    EXPECT_GT(m_label->PreferredHeight(), 90.f);

    m_label->SetBestFit(true, 14.f, 80.f);
    Make(700.f, 300.f, "Hi");
    EXPECT_EQ(m_label->AppliedFontSize(), 80.f) << "room to spare takes the largest size";
}

TEST_F(TextLabel, LinkHitTestFindsTheLinkUnderAPoint) {
    m_label->SetAlignment(TextAlign::MiddleCenter);
    Make(700.f, 100.f, "Read the <link=terms>terms</link> and <link=privacy>privacy</link>");
    // Corners 0 and 2 lie opposite each other, so their midpoint is the character's centre even
    // when bending has turned it. The characters are read anew on each call, so the result follows
    // the current bend and pivot.
    auto centre = [&](int index) {
        const CharacterInfo& c = m_label->Characters()[static_cast<size_t>(index)];
        return (c.corners[0] + c.corners[2]) * 0.5f;
    };
    // Indices count the plain text without its tags: "Read the " takes 0 to 8, "terms" 9 to 13, "
    // and " 14 to 18 and "privacy" 19 to 25. Index 2 lies before both links.
    EXPECT_EQ(m_label->LinkAt(centre(10)), "terms");
    EXPECT_EQ(m_label->LinkAt(centre(20)), "privacy");
    EXPECT_EQ(m_label->LinkAt(centre(2)), "");
    // The box reaches only 50 above the origin, so this point is outside it.
    EXPECT_EQ(m_label->LinkAt({0.f, 300.f}), "");
    m_label->SetBend(400.f);
    EXPECT_EQ(m_label->LinkAt(centre(20)), "privacy") << "bent text keeps its links under its letters";
    // The bend is undone before the centre is noted, so the pivot change below moves the letter by
    // a plain shift of (350, 50).
    m_label->SetBend(0.f);
    const Vec2 before = centre(10);
    m_node->SetPivot({0.f, 0.f});   // the rect moves up and right by half its size
    EXPECT_EQ(m_label->LinkAt(before + Vec2(350.f, 50.f)), "terms");
}

TEST_F(TextLabel, TypewriterHidesTheRestButKeepsItsPlace) {
    Make(700.f, 100.f, "Hello there");
    // This must be a copy: it is compared with the label's mesh after the limit has changed it.
    const MeshBuffer all = m_label->Mesh();
    m_label->SetMaxVisibleCharacters(5);
    const MeshBuffer& typed = m_label->Mesh();
    ASSERT_EQ(typed.vertices.size(), all.vertices.size());
    int clear = 0;
    // Hidden letters keep their vertices and positions and only lose their alpha, so the text
    // doesn't shift as it is typed out.
    for (size_t i = 0; i < typed.vertices.size(); ++i) {
        EXPECT_EQ(typed.vertices[i].position, all.vertices[i].position);
        if (typed.vertices[i].color.a == 0.f) ++clear;
    }
    // Of the six characters past the limit the space draws no quad, which leaves 5 letters of 4
    // vertices, so 20 and not 24.
    EXPECT_EQ(clear, 5 * 4) << "the five letters of \"there\"";
    // The typewriter's limit doesn't lower this count, unlike an ellipsis.
    EXPECT_EQ(m_label->VisibleCharacterCount(), m_label->CharacterCount());
}

TEST_F(TextLabel, TemplateTextsGoThroughTheResolver) {
    // The resolver is static and serves all labels, so the test resets it at the end. It answers
    // only to "7", so getting "Play" for "@7" shows that the key arrives without its "@".
    Label::SetTextResolver([](std::string_view key) { return key == "7" ? std::string("Play") : std::string(key); });
    m_label->SetTemplateText("@7");
    EXPECT_EQ(m_label->Text(), "Play");
    m_label->SetText("@7");
    EXPECT_EQ(m_label->Text(), "@7") << "plain texts are shown as given";

    // A template instance gets its fields first, then resolves its key as it is created.
    m_label->SetFontSize(50.f);
    m_label->SetOverflow(TextOverflow::Ellipsis);
    // The source shows "@7" as plain text at this point, so "Play" on the copy can only come from
    // resolving during creation.
    Node& copy = Instantiate(*m_node, nullptr);
    const Label* copied = copy.GetComponent<Label>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Text(), "Play");
    EXPECT_EQ(copied->FontSize(), 50.f);
    EXPECT_EQ(copied->Overflow(), TextOverflow::Ellipsis);
    // The copy was made without a parent and TearDown destroys only the fixture's node, so it has
    // to go here.
    copy.DestroyImmediate();
    Label::SetTextResolver(nullptr);
}

TEST_F(TextLabel, EffectsShareMaterialsUntilALabelDiffers) {
    Make(700.f, 100.f, "Sale");
    // Fetched before any effect is set, so that it is the material the label shares with others
    // and can be checked for changes later.
    const MaterialPtr shared = m_label->GetMaterial();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetShader()->Name(), TextShaders::kName);

    m_label->SetOutline(Color::White(), 3.f);
    const MaterialPtr own = m_label->GetMaterial();
    EXPECT_NE(own, shared) << "a label with its own outline colour takes a copy";
    EXPECT_EQ(shared->GetColor(TextShaders::kOutlineColor), Color::Clear()) << "the shared one is untouched";
    EXPECT_EQ(m_label->Effect().outlineColor, Color::White());
    m_label->SetShadow(Color(0.f, 0.f, 0.f, 0.5f), {2.f, -2.f});
    EXPECT_EQ(m_label->GetMaterial(), own) << "further changes stay on its copy";
    // The shadow offset (2, -2) must arrive with z and w both positive, so the vertical part
    // changes its sign on the way into the vertex.
    for (const Vertex& v : m_label->Mesh().vertices) {
        EXPECT_GT(v.extra.y, 0.f) << "outline width reaches every glyph";
        EXPECT_GT(v.extra.z, 0.f);
        EXPECT_GT(v.extra.w, 0.f) << "a shadow below reads the field above (rows count down)";
    }

    // A material swapped in at run time keeps its own colours.
    auto swapped = TextShaders::DefaultMaterial()->Copy();
    swapped->SetColor(TextShaders::kOutlineColor, Color::FromRgb(0xFFC23C));
    m_label->SetMaterial(swapped);
    EXPECT_EQ(m_label->Effect().outlineColor, Color::FromRgb(0xFFC23C));
    // The label was given a shadow earlier; that colour must stay with its former material and not
    // be written into the new one.
    EXPECT_EQ(swapped->GetColor(TextShaders::kShadowColor), Color::Clear());
}

TEST_F(TextLabel, UnderlinesAndBoldShowInTheMesh) {
    Make(700.f, 100.f, "ab");
    // Each quad has 4 vertices, so "ab" gives 2 quads, and underlining both letters makes 4.
    const size_t plainQuads = m_label->Mesh().vertices.size() / 4;
    const float plainWidth = m_label->PreferredWidth();
    m_label->SetText("<u>ab</u>");
    EXPECT_EQ(m_label->Mesh().vertices.size() / 4, plainQuads + 2) << "one bar under each character";
    m_label->SetText("<b>ab</b>");
    EXPECT_GT(m_label->PreferredWidth(), plainWidth);
    for (const Vertex& v : m_label->Mesh().vertices) EXPECT_GT(v.extra.x, 0.f) << "bold glyphs draw fatter";
}

TEST_F(TextLabel, ContentSizeFitterTakesTheLabelsPreferredSize) {
    Make(100.f, 20.f, "A box that grows with its text");
    auto& fitter = m_node->AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    fitter.verticalFit = FitMode::PreferredSize;
    // Apply is called directly, so no frame has to run. The box starts at 100 by 20, too narrow
    // for the text, and the height has to be taken at the new width: at the old one the text would
    // wrap and come out taller.
    fitter.Apply();
    EXPECT_NEAR(m_node->Size().x, m_label->PreferredWidth(), 0.01f);
    EXPECT_EQ(m_label->LineCount(), 1) << "at its preferred width the text needs no break";
    EXPECT_NEAR(m_node->Size().y, m_label->PreferredHeight(), 0.01f);
    EXPECT_GT(m_node->Size().x, 100.f);
}

// A label keeps its glyph mesh from call to call until its text, a setting, its colour or its
// rect changes, or the glyph atlas moves its cells; each rebuild draws what a new label would.
TEST_F(TextLabel, KeepsItsGlyphMeshUntilItsTextLookRectOrAtlasChanges) {
    Label& label = Make(400.f, 100.f, "Keep me");
    // Turns the vertices into plain numbers, eight for each, so two meshes can be compared exactly
    // with one equality check.
    auto flatten = [](const MeshBuffer& mesh) {
        std::vector<float> out;
        for (const Vertex& v : mesh.vertices)
            out.insert(out.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.a, v.extra.x, v.extra.y});
        return out;
    };
    // The first call builds the mesh. The counter is read only after it, so whatever it shows
    // later comes from the steps below.
    label.Mesh();
    const uint32_t built = label.MeshBuilds();
    label.Mesh();
    label.Mesh();
    EXPECT_EQ(label.MeshBuilds(), built) << "nothing changed: the mesh is kept";
    label.SetText("Keep me");
    label.Mesh();
    EXPECT_EQ(label.MeshBuilds(), built) << "the same text again changes nothing";

    // The changes run in this order on the same label and pile up: the width case already has the
    // text "Changed" at size 30. A new entry therefore needs a value that differs from what the
    // earlier ones left, or nothing would be rebuilt.
    const struct {
        const char* name;
        std::function<void()> change;
    } kChanges[] = {
        {"text", [&] { label.SetText("Changed"); }},
        {"font size", [&] { label.SetFontSize(30.f); }},
        {"alignment", [&] { label.SetAlignment(TextAlign::MiddleCenter); }},
        {"colour", [&] { label.SetColor(Color{1.f, 0.f, 0.f, 1.f}); }},
        {"alpha", [&] { label.SetAlpha(0.5f); }},
        {"outline", [&] { label.SetOutline(Color::White(), 2.f); }},
        {"typewriter", [&] { label.SetMaxVisibleCharacters(3); }},
        {"width", [&] { m_node->SetSizeDelta({200.f, 100.f}); }},
        {"pivot", [&] { m_node->SetPivot({0.f, 0.f}); }},
        {"atlas started over", [&] { GlyphAtlas::Shared().Clear(); }},
    };
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.name);
        // Settles any rebuild still due, so the count rises by exactly one for the change under
        // test.
        label.Mesh();
        const uint32_t before = label.MeshBuilds();
        c.change();
        const std::vector<float> kept = flatten(label.Mesh());
        EXPECT_EQ(label.MeshBuilds(), before + 1);
        // A label cloned from this one draws the same mesh.
        auto copy = CloneDetached(*m_node);
        Label* fresh = copy->GetComponent<Label>();
        ASSERT_NE(fresh, nullptr);
        // Ownership passes to the scene and copy is empty afterwards. The label pointer was taken
        // before the move and stays usable because the node itself lives on.
        World::Instance().Launcher().AdoptRoot(std::move(copy));
        fresh->SetFont(label.GetFont());
        EXPECT_EQ(flatten(fresh->Mesh()), kept);
        // Destroyed through its node in each round, so the clones don't gather in the scene.
        fresh->GetNode().DestroyImmediate();
    }
}

// A vertex modifier may read state of its own, so a label with one is built on every call.
TEST_F(TextLabel, AModifiedLabelIsBuiltOnEveryCall) {
    Label& label = Make(400.f, 100.f, "Wave");
    float lift = 0.f;
    // The modifier holds lift by reference, so its effect can change without any call on the label
    // that could mark the mesh as outdated.
    label.AddVertexModifier([&lift](MeshBuffer& mesh) {
        for (Vertex& v : mesh.vertices) v.position.y += lift;
    });
    const float before = label.Mesh().vertices.at(0).position.y;
    lift = 5.f;
    // A kept mesh would still give the old height. The rise is exactly 5 because the modifier is
    // applied to a newly built mesh, not on top of an earlier result.
    EXPECT_EQ(label.Mesh().vertices.at(0).position.y, before + 5.f);
}
