/*
 * Turns a label's text and style into a layout, character boxes, measurements and material
 * settings, worked out when they are asked for. Text is parsed and shaped, then laid out in the
 * node's box; m_shapeValid guards the first step and m_layoutValid the second, so a resize lays
 * the text out again without shaping it again. Setters that change the text, markup or font clear
 * m_shapeValid. Getters go through EnsureLayout() or EnsureMetrics() before they read, and new
 * code that reads m_rich or m_layout must do so too.
 */
#include "engine/text/Label.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/text/CodePoints.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextShaders.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

// Shared by all labels and made on first use, so it can be set at any point of start-up. It is
// empty until then, and callers test it before calling.
Label::TextResolver& Resolver() {
    static Label::TextResolver resolver;
    return resolver;
}

InlineSpriteLookup& DefaultSpriteLookup() {
    static InlineSpriteLookup lookup;
    return lookup;
}

// Positive when `p` lies to the left of the line from `a` to `b`, negative to the right, zero on
// it.
float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside a convex quad given in order (either winding).
bool InsideQuad(const Vec2 (&q)[4], Vec2 p) {
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q[i], q[(i + 1) % 4], p);
        anyPositive |= c > 0.f;
        anyNegative |= c < 0.f;
    }
    // A point inside is on the same side of all four edges. Zeros count for neither side, so a
    // point on an edge is inside, and so is any point when all four corners coincide.
    return !(anyPositive && anyNegative);
}

} // namespace

constexpr EnumName kAlignNames[] = {
    {"UpperLeft", int(TextAlign::UpperLeft)},     {"UpperCenter", int(TextAlign::UpperCenter)},
    {"UpperRight", int(TextAlign::UpperRight)},   {"MiddleLeft", int(TextAlign::MiddleLeft)},
    {"MiddleCenter", int(TextAlign::MiddleCenter)}, {"MiddleRight", int(TextAlign::MiddleRight)},
    {"LowerLeft", int(TextAlign::LowerLeft)},     {"LowerCenter", int(TextAlign::LowerCenter)},
    {"LowerRight", int(TextAlign::LowerRight)},
};
constexpr EnumName kOverflowNames[] = {
    {"Overflow", int(TextOverflow::Overflow)},
    {"Truncate", int(TextOverflow::Truncate)},
    {"Ellipsis", int(TextOverflow::Ellipsis)},
};

// Members are registered directly, so a value written through this table passes no setter and none
// of its clamping. That is why Settings(), Effect() and ApplyEffectColors() order or clamp the
// values again.
void Label::Describe(FieldList<Label>& f) {
    f.Add("text", &Label::m_text)
        .Add("color", &Label::m_color)
        .Add("richText", &Label::m_richText)
        .Add("fontSize", &Label::m_fontSize)
        .Add("alignment", &Label::m_alignment, kAlignNames)
        .Add("wrap", &Label::m_wrap)
        .Add("overflow", &Label::m_overflow, kOverflowNames)
        .Add("bestFit", &Label::m_bestFit)
        .Add("minSize", &Label::m_minSize)
        .Add("maxSize", &Label::m_maxSize)
        .Add("lineSpacing", &Label::m_lineSpacing)
        .Add("underline", &Label::m_underline)
        .Add("outlineColor", &Label::m_outlineColor)
        .Add("outlineWidth", &Label::m_outlineWidth)
        .Add("shadowColor", &Label::m_shadowColor)
        .Add("shadowOffset", &Label::m_shadowOffset)
        .Add("shadowSoftness", &Label::m_shadowSoftness)
        .Add("bend", &Label::m_bend)
        .Add("maxVisibleCharacters", &Label::m_maxVisible)
        .Add("raycastTarget", &Label::m_raycastTarget);
}

BRINDLE_REGISTER_COMPONENT(Label, "Label");

Label::Label() {
    m_color = Color::FromRgb(0x4A2545);
    m_material = TextShaders::DefaultMaterial();
}

void Label::SetTextResolver(TextResolver resolver) { Resolver() = std::move(resolver); }
void Label::SetDefaultSpriteLookup(InlineSpriteLookup lookup) { DefaultSpriteLookup() = std::move(lookup); }

void Label::SetText(std::string text) {
    // Equal text is skipped only while its shaping is still good; otherwise the call goes on and
    // lays out again.
    if (text == m_text && m_shapeValid) return;
    m_text = std::move(text);
    m_shapeValid = false;
    Relayout();
}

void Label::SetTemplateText(std::string_view text) {
    // "@title" asks the resolver for "title". With no resolver set, the text is shown as it
    // stands, '@' included. SetText() never resolves, so text from a player that starts with '@'
    // should go there.
    if (text.starts_with('@') && Resolver()) {
        SetText(Resolver()(text.substr(1)));
        return;
    }
    SetText(std::string(text));
}

void Label::SetRichTextEnabled(bool on) {
    if (on == m_richText) return;
    m_richText = on;
    m_shapeValid = false;
    Relayout();
}

std::string Label::PlainText() const {
    // Parses afresh instead of reading m_rich, which may be out of date until the next layout.
    return EncodeUtf8(RichText::Parse(m_text, m_richText).text);
}

void Label::SetSpriteLookup(InlineSpriteLookup lookup) {
    // Sprites take part in shaping, so a new lookup means shaping again and not just a new layout.
    m_spriteLookup = std::move(lookup);
    m_shapeValid = false;
    Relayout();
}

void Label::SetFont(FontPtr font) {
    m_font = std::move(font);
    m_shapeValid = false;
    Relayout();
}

// This setter and the four below leave m_shapeValid alone: shaped glyphs are in ems and do not
// depend on size, alignment or wrapping.
void Label::SetFontSize(float size) { m_fontSize = std::max(size, 0.f); Relayout(); }
void Label::SetAlignment(TextAlign alignment) { m_alignment = alignment; Relayout(); }
void Label::SetWrap(bool wrap) { m_wrap = wrap; Relayout(); }
void Label::SetOverflow(TextOverflow overflow) { m_overflow = overflow; Relayout(); }
void Label::SetLineSpacing(float spacing) { m_lineSpacing = spacing; Relayout(); }

void Label::SetBestFit(bool on, float minSize, float maxSize) {
    m_bestFit = on;
    // The limits may come in either order; the smaller is stored as the minimum.
    m_minSize = std::min(minSize, maxSize);
    m_maxSize = std::max(minSize, maxSize);
    Relayout();
}

// The underline does not enter the layout settings, so marking the label dirty is enough.
void Label::SetUnderline(bool on) { m_underline = on; SetDirty(); }
void Label::SetOutline(Color color, float width) {
    m_outlineColor = color;
    m_outlineWidth = std::max(width, 0.f);
    ApplyEffectColors();
    SetDirty();
}
void Label::SetShadow(Color color, Vec2 offset, float softness) {
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_shadowSoftness = std::clamp(softness, 0.f, 1.f);
    ApplyEffectColors();
    SetDirty();
}

// Brings the material in line with the label's outline and shadow, copying it only when something
// differs.
void Label::ApplyEffectColors() {
    const MaterialPtr& current = m_material ? m_material : TextShaders::DefaultMaterial();
    // With no outline width, the material's own outline colour is kept. An m_outlineColor that
    // would not show then does not cost the label its shared material.
    const Color outline = m_outlineWidth > 0.f ? m_outlineColor : current->GetColor(TextShaders::kOutlineColor, Color::Clear());
    const float softness = std::clamp(m_shadowSoftness, 0.f, 1.f);
    if (current->GetColor(TextShaders::kOutlineColor, Color::Clear()) == outline &&
        current->GetColor(TextShaders::kShadowColor, Color::Clear()) == m_shadowColor &&
        current->GetFloat(TextShaders::kShadowSoftness) == softness)
        return;
    // Labels that look alike share one material (and one batch); one that differs takes a copy.
    if (m_material != m_ownMaterial || !m_ownMaterial) {
        m_ownMaterial = current->Copy();
        m_material = m_ownMaterial;
    }
    // By now m_material is the label's own copy, so these writes leave other labels alone. Later
    // changes write to the same copy.
    m_material->SetColor(TextShaders::kOutlineColor, outline);
    m_material->SetColor(TextShaders::kShadowColor, m_shadowColor);
    m_material->SetFloat(TextShaders::kShadowSoftness, softness);
}

// Colours and softness are read from the material in use, while the outline width and shadow
// offset are the label's own and are not stored there.
TextEffect Label::Effect() const {
    const MaterialPtr& material = m_material ? m_material : TextShaders::DefaultMaterial();
    return {material->GetColor(TextShaders::kOutlineColor, Color::Clear()), std::max(m_outlineWidth, 0.f),
            material->GetColor(TextShaders::kShadowColor, Color::Clear()), m_shadowOffset,
            material->GetFloat(TextShaders::kShadowSoftness)};
}

TextLayoutSettings Label::Settings() const {
    TextLayoutSettings settings;
    settings.fontSize = m_fontSize;
    settings.alignment = m_alignment;
    settings.wrap = m_wrap;
    settings.overflow = m_overflow;
    settings.lineSpacing = m_lineSpacing;
    settings.bestFit = m_bestFit;
    settings.minSize = std::min(m_minSize, m_maxSize);
    settings.maxSize = std::max(m_minSize, m_maxSize);
    // Letter spacing is in hundredths of the font size: 10 at size 28 gives 10 * 0.01 * 28 = 2.8
    // units. Character spacing is already in units and is added as it is.
    const float letter = m_letterSpacing * 0.01f * m_fontSize;
    settings.characterSpacing = letter + m_characterSpacing;
    settings.tagSpacing = m_spacingCountsTags ? letter : 0.f;
    settings.advanceScale = m_advanceScale;
    return settings;
}

void Label::SetLetterSpacing(float hundredths, bool tagsCount) {
    // An unchanged value returns early, so setting the same spacing every frame costs no new
    // layout.
    if (m_letterSpacing == hundredths && m_spacingCountsTags == tagsCount) return;
    m_letterSpacing = hundredths;
    m_spacingCountsTags = tagsCount;
    Relayout();
}

void Label::SetCharacterSpacing(float units) {
    if (m_characterSpacing == units) return;
    m_characterSpacing = units;
    Relayout();
}

void Label::SetAdvanceScale(float scale) {
    if (m_advanceScale == scale) return;
    m_advanceScale = scale;
    Relayout();
}

void Label::OnCreate() {
    // Resolves a key that was put into m_text without SetTemplateText(). The result replaces the
    // key, so the key itself is not kept.
    if (m_text.starts_with('@') && Resolver()) m_text = Resolver()(std::string_view(m_text).substr(1));
    // The effect fields may have been filled in without their setters, so the material is brought
    // up to date here.
    ApplyEffectColors();
    m_shapeValid = false;
    Relayout();
}
// Bending moves the finished character boxes but not the layout, so only the boxes are
// invalidated.
void Label::SetBend(float radius) { m_bend = radius; m_charactersValid = false; SetDirty(); }
void Label::SetMaxVisibleCharacters(int count) {
    // Any negative count is stored as -1, meaning no limit; 0 hides every character.
    m_maxVisible = count < 0 ? -1 : count;
    m_charactersValid = false;
    SetDirty();
}

// A label without a font of its own looks the default up on each call. The result is null when
// neither is set, and callers check for that.
const Font* Label::ActiveFont() const {
    if (m_font) return m_font.get();
    return Font::Default().get();
}

Vec2 Label::BoxSize() const {
    // A world label (no rect) is unbounded and placed about its node's origin.
    if (!NodePtr() || !GetNode().IsRect()) return Vec2(0.f);
    return GetNode().GetRect().Size();
}

// The rectangle's upper-left corner, with y pointing up. Layout positions are added to it to get
// points in the node's space.
Vec2 Label::Origin() const {
    if (!NodePtr() || !GetNode().IsRect()) return Vec2(0.f);
    const Rect r = GetNode().GetRect();
    return {r.x, r.y + r.height};
}

// Brings shaping and layout up to date. The box is compared on each call, so a node that was
// resized needs no notice to the label.
void Label::EnsureLayout() {
    const Vec2 box = BoxSize();
    if (m_layoutValid && box == m_layoutBox) return;
    const Font* font = ActiveFont();
    if (!m_shapeValid) {
        m_rich = RichText::Parse(m_text, m_richText);
        const InlineSpriteLookup& lookup = m_spriteLookup ? m_spriteLookup : DefaultSpriteLookup();
        m_shaped = font ? ShapedText::Shape(m_rich, *font, lookup) : ShapedText{};
        // Logged once for each shaping and not on every read, because m_shapeValid is set just
        // below even without a font.
        if (!font && !m_text.empty()) Log::Warning("Label '{}' has no font", NodePtr() ? GetNode().Name() : "");
        m_shapeValid = true;
    }
    // The preferred height depends on the box width and the character boxes on the layout, so both
    // go stale with the box.
    if (box != m_layoutBox) {
        m_metricsValid = false;
        m_charactersValid = false;
    }
    TextLayoutSettings settings = Settings();
    settings.box = box;
    m_layout = font ? TextLayout::Build(m_rich, m_shaped, *font, settings) : TextLayout{};
    m_layoutBox = box;
    m_layoutValid = true;
}

// Lays the text out twice more, without best fit or cutting: once with a zero box for the full
// unwrapped width, and once at the current box width for the height. Text 300 wide in a box of 200
// therefore still reports 300 as its preferred width.
void Label::EnsureMetrics() {
    EnsureLayout();
    if (m_metricsValid) return;
    const Font* font = ActiveFont();
    m_preferredWidth = m_preferredHeight = 0.f;
    if (font) {
        TextLayoutSettings free = Settings();
        free.bestFit = false;
        free.overflow = TextOverflow::Overflow;
        free.box = Vec2(0.f);
        m_preferredWidth = TextLayout::Build(m_rich, m_shaped, *font, free).Width();
        // Uses the width EnsureLayout() has just recorded, so that call must come first.
        free.box = Vec2(m_layoutBox.x, 0.f);
        m_preferredHeight = TextLayout::Build(m_rich, m_shaped, *font, free).Height();
    }
    m_metricsValid = true;
}

// Measures other text with this label's font and settings, leaving the label's own caches alone.
// It returns the unwrapped width and the height at `width`; a negative width counts as 0. Each
// call parses, shapes and lays out twice, so results used every frame are worth keeping.
Vec2 Label::Measure(std::string_view text, float width) const {
    const Font* font = ActiveFont();
    if (!font) return Vec2(0.f);
    const RichText rich = RichText::Parse(text, m_richText);
    const InlineSpriteLookup& lookup = m_spriteLookup ? m_spriteLookup : DefaultSpriteLookup();
    const ShapedText shaped = ShapedText::Shape(rich, *font, lookup);
    TextLayoutSettings settings = Settings();
    settings.bestFit = false;
    settings.overflow = TextOverflow::Overflow;
    settings.box = Vec2(0.f);
    const float unwrapped = TextLayout::Build(rich, shaped, *font, settings).Width();
    settings.box = Vec2(std::max(width, 0.f), 0.f);
    return {unwrapped, TextLayout::Build(rich, shaped, *font, settings).Height()};
}

int Label::CharacterCount() {
    EnsureLayout();
    // Counts code points after parsing, so markup that the parser takes out is not included.
    return static_cast<int>(m_rich.text.size());
}

int Label::VisibleCharacterCount() {
    EnsureLayout();
    // Counts what the layout shows after cutting; the limit set by SetMaxVisibleCharacters() plays
    // no part.
    return m_layout.ShownCount();
}

int Label::LineCount() {
    EnsureLayout();
    return static_cast<int>(m_layout.Lines().size());
}

float Label::PreferredWidth() {
    EnsureMetrics();
    return m_preferredWidth;
}

float Label::PreferredHeight() {
    EnsureMetrics();
    return m_preferredHeight;
}

float Label::AppliedFontSize() {
    EnsureLayout();
    // With best fit on, this can differ from the font size that was set.
    return m_layout.AppliedSize();
}

Color Label::CharColor(size_t index) const {
    const TextStyle& style = m_rich.StyleAt(index);
    if (!style.color) return m_color;
    // A tag's colour replaces the label's, but the alphas multiply, so fading the label fades
    // coloured words too: 0.5 in the tag and 0.5 on the label give 0.25.
    return style.color->WithAlpha(style.color->a * m_color.a);
}

Vec2 Label::BendPoint(Vec2 p, float anchorX, const LaidOutLine& line) const {
    if (m_bend == 0.f) return p;
    const Vec2 origin = Origin();
    const float middle = origin.x + line.x + line.width * 0.5f;
    const float baseline = origin.y + line.baseline;
    // Dividing by the radius is why a bend of 0 has to return early above.
    const float theta = (anchorX - middle) / m_bend;
    const float s = std::sin(theta), c = std::cos(theta);
    const Vec2 d = p - Vec2(anchorX, baseline);
    const Vec2 onCircle(middle + m_bend * s, baseline - m_bend + m_bend * c);
    return onCircle + Vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
}

// Reads m_layout and m_rich as they are, so the layout must be current; Characters() sees to that.
// Without a font the list stays empty, even when there is text.
void Label::BuildCharacters() {
    m_characters.clear();
    const Font* font = ActiveFont();
    if (!font) return;
    const Vec2 origin = Origin();
    const auto& chars = m_layout.Chars();
    const auto& lines = m_layout.Lines();
    m_characters.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const LaidOutChar& c = chars[i];
        CharacterInfo info;
        info.codePoint = m_rich.text[i];
        info.index = static_cast<int>(i);
        info.line = c.line;
        info.link = m_rich.StyleAt(i).link;
        // A limit of 3 shows indices 0 to 2. The character must also have been kept by the layout.
        info.visible = c.shown && (m_maxVisible < 0 || static_cast<int>(i) < m_maxVisible);
        // A character without a line gets no corners here, so its box must not be used.
        if (c.line >= 0) {
            const float x0 = origin.x + c.x, x1 = x0 + c.advance;
            const float bottom = origin.y + c.baseline + font->Descender() * c.size;
            const float top = origin.y + c.baseline + font->Ascender() * c.size;
            const LaidOutLine& line = lines[static_cast<size_t>(c.line)];
            // All four corners share one anchor, so the box is turned without being distorted.
            const float anchor = (x0 + x1) * 0.5f;
            const Vec2 box[4] = {{x0, bottom}, {x0, top}, {x1, top}, {x1, bottom}};
            for (int k = 0; k < 4; ++k) info.corners[k] = BendPoint(box[k], anchor, line);
        }
        m_characters.push_back(info);
    }
}

// The reference is to the label's own list, which a later call may rebuild; copy what has to last.
const std::vector<CharacterInfo>& Label::Characters() {
    EnsureLayout();
    // A new pivot moves the text without changing its layout.
    const Vec2 origin = Origin();
    if (!m_charactersValid || origin != m_charactersOrigin) {
        m_charactersOrigin = origin;
        BuildCharacters();
        m_charactersValid = true;
    }
    return m_characters;
}

std::string Label::LinkAt(Vec2 localPoint) {
    for (const CharacterInfo& info : Characters()) {
        // Hidden characters cannot be hit, and those without a line are skipped because their
        // corners were never worked out.
        if (info.link < 0 || info.line < 0 || !info.visible) continue;
        if (InsideQuad(info.corners, localPoint)) return m_rich.links[static_cast<size_t>(info.link)];
    }
    return {};
}

const std::vector<InlineSpriteQuad>& Label::SpriteQuads() {
    // The mesh is asked for first, so the list is read as it stands after that call.
    Mesh();
    return m_spriteQuads;
}

// Glyphs added to the atlas since the last read are uploaded here, so this may do more than return
// a pointer.
TexturePtr Label::MainTexture() const { return GlyphAtlas::Shared().Texture(); }

bool Label::MeshOutdated() const {
    // Cells moved when the atlas grew or started over: the mesh's coordinates are stale.
    if (m_atlasGeneration != GlyphAtlas::Shared().Generation() || m_color != m_builtColor) return true;
    // A world label has no rectangle to compare, so only the atlas and colour checks above apply
    // to it.
    if (!NodePtr() || !GetNode().IsRect()) return false;
    // Comparing the whole rectangle catches a moved pivot as well as a new size.
    return HasUnannouncedModifiers() || GetNode().GetRect() != m_builtRect;
}

} // namespace brindle
