/*
 * Walks the live scene and lists faults that can be measured without knowing the game. Inspect
 * picks the active, shown nodes that carry a label, image or control and hands each to the
 * matching check, which appends to one shared list. Texts are judged in canvas units and in the
 * label's own space; controls are judged in screen pixels, which Inspect's single pixels-per-unit
 * factor turns into canvas units. DriveLocator supplies the rects and hit tests, so a control is
 * measured where a scripted tap would find it.
 */
#include "engine/drive/DriveLook.h"

#include "engine/drive/DriveHooks.h"
#include "engine/drive/DriveLocator.h"
#include "engine/platform/Device.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Selectable.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle::DriveLook {

namespace {

// A glyph's advance box may reach a little past its line (ascender and descender); a
// pixel's worth past the screen's edge is rounding.
constexpr float kGlyphSlack = 0.12f;
constexpr float kEdgeSlackPixels = 1.f;
// A text drawn smaller than this (canvas units) is scaled out of sight, not small.
constexpr float kUnseenText = 1.f;

// The smallest rect around both, with any gap between them included.
Rect Union(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::min(a.Min(), b.Min());
    const Vec2 hi = glm::max(a.Max(), b.Max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rects that do not meet give zero width or height, so callers never see a negative size.
Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.Min(), b.Min());
    const Vec2 hi = glm::min(a.Max(), b.Max());
    return {lo.x, lo.y, std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)};
}

// The slack widens `outer` on all four sides: with slack 1 on a screen 1080 wide, a right edge at
// 1081 still passes.
bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Canvas units to the node's own: the node's scale against its root canvas's.
float UnitsPerLocal(const Node& node) {
    // A label outside any canvas is taken at its own size, factor 1.
    Canvas* canvas = node.GetComponentInParent<Canvas>();
    if (!canvas) return 1.f;
    const Canvas* root = canvas->RootCanvas();
    const float rootScale = root->GetNode().LossyScale().y;
    // A node at world scale 1 under a root canvas at 2 gives 0.5, so a font of 40 counts as 20
    // units. A root scale of zero would divide by zero, hence the fallback.
    return rootScale > 0.f ? node.LossyScale().y / rootScale : 1.f;
}

// Blanks have boxes but nothing to see, so a trailing space past the edge must not count as a
// spill.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\u00A0' || c == U'\u200B'; }

// The checks run from the text itself to its place. A text fault or small size is noted and the
// checks go on, but a cut text returns before the spill test, so a label gets at most one of "cut"
// and "spill".
void InspectLabel(Label& label, std::vector<Finding>& out) {
    const Node& node = label.GetNode();
    if (label.Alpha() <= 0.f) return;
    const std::string text = label.PlainText();
    if (text.find_first_not_of(" \t\n") == std::string::npos) return;
    const std::string path = node.Path();

    if (DriveHooks::textFault)
        if (std::string why = DriveHooks::textFault(text); !why.empty()) out.push_back({"text-fault", path, why});

    // A text scaled away (a pop not yet begun) is not seen at all.
    const float size = label.AppliedFontSize() * UnitsPerLocal(node);
    if (size < kUnseenText) return;
    // The 0.01 absorbs float error from the scaling: 21.995 passes as 22, while 21.9 is reported.
    if (size + 0.01f < kSmallestText) out.push_back({"small-text", path, fmt::format("\"{}\" at {:.1f} units", text, size)});

    // Without a rect there is no box to be cut by or to spill from.
    if (!node.IsRect()) return;
    const int shown = label.VisibleCharacterCount(), all = label.CharacterCount();
    if (shown < all) {
        out.push_back({"cut", path, fmt::format("\"{}\" shows {} of its {} characters", text, shown, all)});
        return;
    }
    // Spilled: a shown character's box past the label's own, along a side that bounds it.
    const Rect box = node.GetRect();
    // The slack grows with the font, in the label's own units like the corners and the box: a font
    // size of 50 allows 6 units on each side.
    const float slack = kGlyphSlack * label.AppliedFontSize();
    for (const CharacterInfo& c : label.Characters()) {
        if (c.line < 0 || !c.visible || IsBlank(c.codePoint)) continue;
        for (const Vec2& p : c.corners) {
            // A side of zero length does not bound the text, so that axis is not tested.
            const bool pastX = box.width > 0.f && (p.x < box.x - slack || p.x > box.x + box.width + slack);
            const bool pastY = box.height > 0.f && (p.y < box.y - slack || p.y > box.y + box.height + slack);
            if (pastX || pastY) {
                out.push_back({"spill", path, fmt::format("\"{}\" runs past its {:.0f} x {:.0f} box", text, box.width, box.height)});
                // One spilled character is enough; going on would report the same label once per
                // character.
                return;
            }
        }
    }
}

void InspectPicture(const Node& node, std::vector<Finding>& out) {
    // An image with no sprite set is not a fault. Only a sprite whose texture is absent or has no
    // size is reported.
    if (const Image* image = node.GetComponent<Image>(); image && image->IsActiveAndEnabled() && image->GetSprite()) {
        const auto& texture = image->GetSprite()->texture;
        if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
            out.push_back({"picture", node.Path(), "sprite " + image->GetSprite()->name + " has no loaded texture"});
    }
}

// A control's touch target: what takes its hits, its own graphics and those of its children that
// are not controls of their own.
std::optional<Rect> TouchRect(const Node& control, const DriveLocator& locator) {
    // Stays empty when nothing in the control takes hits, and the caller then skips the size test.
    std::optional<Rect> area;
    // The lambda gets itself as `self`, since it cannot name itself to recurse.
    auto visit = [&](auto&& self, const Node& n) -> void {
        if (!n.ActiveInHierarchy()) return;
        // A nested control ends the descent, so its whole subtree is left out. The control being
        // measured is exempt, or the walk would stop at its root.
        if (&n != &control && n.GetComponent<Selectable>()) return;
        std::vector<Graphic*> graphics;
        n.GetComponents(graphics);
        for (const Graphic* g : graphics)
            if (g->IsActiveAndEnabled() && g->RaycastTarget()) {
                const Rect r = locator.ScreenRectOf(n);
                area = area ? Union(*area, r) : r;
                // The rect belongs to the node, so a second graphic on it would add nothing.
                break;
            }
        for (size_t i = 0; i < n.ChildCount(); ++i) self(self, n.Child(i));
    };
    visit(visit, control);
    return area;
}

void InspectControl(const Node& node, const Selectable& control, const DriveLocator& locator, float pixelsPerUnit,
                    std::vector<Finding>& out) {
    // A control that cannot be used now need not be reachable or large enough.
    if (!control.IsInteractable()) return;
    const Vec2 size = locator.ScreenSize();
    const Rect screen{0.f, 0.f, size.x, size.y};
    const Rect own = locator.ScreenRectOf(node);
    // Only what a finger can reach: a control under a dialog's backdrop is the dialog's business.
    const Ref<Node> top = locator.TopmostAt(Intersect(own, screen).Center());
    const Node* hit = top.TryGet();
    // Stricter than AimAt: the hit must be the control or something below it. A hit on a parent
    // means the control does not take the touch itself.
    if (!hit || (hit != &node && !hit->IsChildOf(node))) return;

    const std::string path = node.Path();
    // What a mask clips away (a list's cell scrolled half out) is not on screen to be cut.
    Rect seen = own;
    // Each masking ancestor narrows `seen` further; an inverted Mask is passed over. Only the edge
    // test uses `seen`, while the touch size comes from TouchRect, which applies no masks of its
    // own.
    for (const Node* up = node.Parent(); up; up = up->Parent())
        if (up->IsRect() && (up->GetComponent<RectMask>() || (up->GetComponent<Mask>() && !up->GetComponent<Mask>()->inverted)))
            seen = Intersect(seen, locator.ScreenRectOf(*up));
    if (const auto touch = TouchRect(node, locator)) {
        // At 2 pixels per unit, a target 150 pixels wide is 75 units and is reported. The half
        // unit allows for rounding, so 79.5 passes. Either side being short is enough.
        const Vec2 units = touch->Size() / pixelsPerUnit;
        if (units.x + 0.5f < kSmallestTouch || units.y + 0.5f < kSmallestTouch)
            out.push_back({"small-touch", path, fmt::format("touch target {:.0f} x {:.0f} units", units.x, units.y)});
    }
    const Rect safe = Device::SafeArea();
    // A device that reports an empty safe area is judged against the whole screen.
    const Rect bounds = safe.width > 0.f && safe.height > 0.f ? Intersect(safe, screen) : screen;
    if (!Inside(seen, bounds, kEdgeSlackPixels))
        out.push_back({"unsafe", path,
                       fmt::format("at {:.0f},{:.0f} {:.0f} x {:.0f} px, outside the safe area {:.0f},{:.0f} {:.0f} x {:.0f}", seen.x, seen.y,
                                   seen.width, seen.height, bounds.x, bounds.y, bounds.width, bounds.height)});
}

} // namespace

std::string Finding::Line() const {
    std::string line = kind + " " + path + ": ";
    for (char c : detail) {
        if (c == '\n') line += "\\n";
        else line += c;
    }
    return line;
}

std::vector<Finding> Inspect(const DriveLocator& locator) {
    std::vector<Finding> out;
    // Measures how far 100 canvas units reach on screen; taking the difference cancels any offset
    // in the mapping. With 100 units spanning 200 pixels the factor is 2. The floor keeps later
    // divisions away from zero.
    const float pixelsPerUnit = std::max(1e-3f, (locator.CanvasToScreen(Vec2(100.f, 0.f)) - locator.CanvasToScreen(Vec2(0.f))).x / 100.f);
    World::Instance().ForEachNode([&](Node& node) {
        if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
        Label* label = node.GetComponent<Label>();
        const Selectable* control = node.GetComponent<Selectable>();
        const bool pictured = node.GetComponent<Image>() != nullptr;
        // Nodes with nothing to inspect leave here, before HiddenReason has to work out their
        // screen rect.
        if (!(label && label->IsActiveAndEnabled()) && !control && !pictured) return;
        if (!locator.HiddenReason(node).empty()) return;
        if (label && label->IsActiveAndEnabled()) InspectLabel(*label, out);
        if (pictured) InspectPicture(node, out);
        if (control) InspectControl(node, *control, locator, pixelsPerUnit, out);
    });
    return out;
}

} // namespace brindle::DriveLook
