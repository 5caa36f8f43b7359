// A label: a graphic that draws text with the signed-distance-field text shader. It reads rich
// tags, breaks lines, fits or cuts its text to its rect, and answers layout questions (preferred
// size, lines, where each character is, which link lies under a point) from font metrics alone,
// so they hold with drawing off.
//
// Its mesh holds the glyph and underline quads, textured by the shared glyph atlas and drawn
// with the text material; inline pictures use their own textures, as sub-meshes. The mesh is
// kept from frame to frame until the text, a setting or the colour changes (their setters say
// so), the rect changes or the atlas moves its cells; a vertex modifier that does not announce
// its changes (ModifierInputs) rebuilds it every draw.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutSize.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

// Where one character of the shown text (tags removed) was laid out, in the label's local space.
struct CharacterInfo {
    char32_t codePoint = 0;
    int index = 0;          // code point index in the plain text
    int line = -1;
    bool visible = false;   // laid out, not cut by overflow, and within the visible count
    Vec2 corners[4];        // lower-left, upper-left, upper-right, lower-right of its advance box
    int link = -1;
};

// What one quad of the label's mesh draws: the glyph of a character, the underline under one, or
// the ellipsis of a line (no character of its own). Quad q is vertices 4q to 4q + 3.
enum class LabelQuadKind { Glyph, Underline, Ellipsis };
struct LabelQuad {
    int character = -1;   // code point index in the plain text; for the ellipsis, the character it is styled as
    int line = -1;
    LabelQuadKind kind = LabelQuadKind::Glyph;
    bool bold = false;
};

struct InlineSpriteQuad {
    SpritePtr sprite;
    Vec3 corners[4];        // lower-left, upper-left, upper-right, lower-right
    Color color;
};

// Outline and shadow as the label draws them: widths and offsets from the label, colours and
// softness from its material (TextShaders.h names the parameters).
struct TextEffect {
    Color outlineColor = Color::Black();
    float outlineWidth = 0.f;        // units
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0.f};          // units, y up
    float shadowSoftness = 0.f;      // 0..1 of the field's spread
};

class Label : public Graphic, public ILayoutSize {
public:
    using TextResolver = std::function<std::string(std::string_view key)>;

    Label();

    // Turns "@key" template texts into words (the dictionary installs it).
    static void SetTextResolver(TextResolver resolver);
    // How <sprite name=X> and <sprite=N> find their pictures, for labels without their own.
    static void SetDefaultSpriteLookup(InlineSpriteLookup lookup);

    // ---- Text -----------------------------------------------------------------------------
    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    // A text from a template: one starting with "@" is a key for the text resolver.
    void SetTemplateText(std::string_view text);
    bool RichTextEnabled() const { return m_richText; }
    void SetRichTextEnabled(bool on);
    // The text shown, tags removed, as UTF-8.
    std::string PlainText() const;
    // The text read into characters and styles, as the last layout read it.
    const RichText& Rich() const { return m_rich; }
    void SetSpriteLookup(InlineSpriteLookup lookup);

    // ---- Look -----------------------------------------------------------------------------
    const FontPtr& GetFont() const { return m_font; }
    void SetFont(FontPtr font);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    TextAlign Alignment() const { return m_alignment; }
    void SetAlignment(TextAlign alignment);
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap);
    TextOverflow Overflow() const { return m_overflow; }
    void SetOverflow(TextOverflow overflow);
    bool BestFit() const { return m_bestFit; }
    void SetBestFit(bool on, float minSize, float maxSize);
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    bool Underline() const { return m_underline; }
    void SetUnderline(bool on);
    TextEffect Effect() const;
    void SetOutline(Color color, float width);
    void SetShadow(Color color, Vec2 offset, float softness = 0.f);
    // Bends every line along a circle of this radius (positive arches up, negative sags; 0 straight).
    float Bend() const { return m_bend; }
    void SetBend(float radius);
    // Typewriter: characters from this index on stay laid out but are not drawn (-1: all drawn).
    int MaxVisibleCharacters() const { return m_maxVisible; }
    void SetMaxVisibleCharacters(int count);
    // Room between characters, laid out (so wrapping, alignment, best fit, the character boxes
    // and links follow): letter spacing in hundredths of the font size, where tags may count as
    // characters of their own; character spacing in units; and a scale on every advance.
    void SetLetterSpacing(float hundredths, bool tagsCount);
    void SetCharacterSpacing(float units);
    void SetAdvanceScale(float scale);
    float AdvanceScale() const { return m_advanceScale; }

    // ---- Layout answers -------------------------------------------------------------------
    int CharacterCount();          // code points of the plain text
    int VisibleCharacterCount();   // those laid out and not cut by overflow
    int LineCount();
    float PreferredWidth();        // widest line with no wrapping
    float PreferredHeight();       // height when wrapped at the rect's width
    float AppliedFontSize();       // the size best fit chose (else the font size)
    // Another text measured with this label's settings, the label unchanged: its width unwrapped
    // and its height wrapped at `width` (0: unwrapped).
    Vec2 Measure(std::string_view text, float width) const;
    // For layouts and content-size fitters: the preferred width, or height.
    float PreferredSize(int axis) override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }
    const std::vector<CharacterInfo>& Characters();
    // The id of the link whose characters lie under a local point; empty when none.
    std::string LinkAt(Vec2 localPoint);
    const std::vector<InlineSpriteQuad>& SpriteQuads();
    // One record per quad of the mesh last built, in mesh order (vertex modifiers read it).
    const std::vector<LabelQuad>& Quads() const { return m_quads; }

    TexturePtr MainTexture() const override;
    const std::vector<SubMesh>& SubMeshes() override { return m_subMeshes; }
    std::string_view TypeName() const override { return "Label"; }

protected:
    // Fields set by a template or a clone land before this runs: it takes them in.
    void OnCreate() override;
    void PopulateMesh(MeshBuffer& mesh) override;
    bool MeshOutdated() const override;

private:
    BRINDLE_FIELDS(Label);

    void Relayout() { m_layoutValid = false; m_metricsValid = false; m_charactersValid = false; SetDirty(); }
    const Font* ActiveFont() const;
    void EnsureLayout();
    void EnsureMetrics();
    TextLayoutSettings Settings() const;
    Vec2 BoxSize() const;
    Vec2 Origin() const;
    Color CharColor(size_t index) const;
    Vec2 BendPoint(Vec2 p, float anchorX, const LaidOutLine& line) const;
    void BuildCharacters();
    void BuildGlyphs(MeshBuffer& mesh);
    void BuildSprites();
    // Writes the outline and shadow colours into a material of this label's own when they
    // differ from the current material's.
    void ApplyEffectColors();

    std::string m_text;
    bool m_richText = true;
    FontPtr m_font;
    InlineSpriteLookup m_spriteLookup;
    float m_fontSize = 36.f;
    TextAlign m_alignment = TextAlign::UpperLeft;
    bool m_wrap = true;
    TextOverflow m_overflow = TextOverflow::Overflow;
    bool m_bestFit = false;
    float m_minSize = 10.f;
    float m_maxSize = 72.f;
    float m_lineSpacing = 1.f;
    bool m_underline = false;
    Color m_outlineColor = Color::Black();
    float m_outlineWidth = 0.f;
    Color m_shadowColor = Color::Clear();
    Vec2 m_shadowOffset{0.f};
    float m_shadowSoftness = 0.f;
    float m_bend = 0.f;
    int m_maxVisible = -1;
    float m_letterSpacing = 0.f;
    bool m_spacingCountsTags = false;
    float m_characterSpacing = 0.f;
    float m_advanceScale = 1.f;
    std::vector<LabelQuad> m_quads;

    RichText m_rich;
    ShapedText m_shaped;
    bool m_shapeValid = false;
    TextLayout m_layout;
    bool m_layoutValid = false;
    Vec2 m_layoutBox{-1.f};
    bool m_metricsValid = false;
    float m_preferredWidth = 0.f;
    float m_preferredHeight = 0.f;
    std::vector<CharacterInfo> m_characters;
    bool m_charactersValid = false;
    Vec2 m_charactersOrigin{0.f};
    std::vector<InlineSpriteQuad> m_spriteQuads;
    std::vector<SubMesh> m_subMeshes;
    MaterialPtr m_ownMaterial;
    uint32_t m_atlasGeneration = 0;
    // The rect the kept mesh was laid out in, and its colour (also a field anyone may write).
    Rect m_builtRect;
    Color m_builtColor;
};

} // namespace brindle
