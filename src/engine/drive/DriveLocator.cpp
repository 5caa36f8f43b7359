/*
 * Turns a script's target into a pixel to touch, or into an error telling why a player could not
 * touch it. AimAt draws on the rest: Matches finds candidate nodes, HiddenReason rejects what is
 * not shown, ScreenRectOf gives the place and TopmostAt tells what lies over it. Where a
 * DriveHooks function is set it is asked first; the scene tree and the canvas size serve as the
 * fallback. The functions change nothing in the scene and keep no results, so an answer holds only
 * for the moment it was asked.
 */
#include "engine/drive/DriveLocator.h"

#include "engine/drive/DriveHooks.h"
#include "engine/drive/DriveScript.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle {

namespace {

// Edges count as overlapping. That lets a rect of no size, which ScreenRectOf gives for a node
// without a rect, still count as on screen, even exactly at the border.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Rects that do not meet give a size of 0, not a negative one: spans 0..10 and 20..30 give
// position 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.Min(), b.Min());
    const Vec2 hi = glm::min(a.Max(), b.Max());
    return {lo.x, lo.y, std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)};
}

bool TakesHits(const Node& node) {
    std::vector<Graphic*> graphics;
    node.GetComponents(graphics);
    for (Graphic* g : graphics)
        if (g->IsActiveAndEnabled() && g->RaycastTarget()) return true;
    return false;
}

} // namespace

// Without a hook answer the smaller of the two axis ratios is the scale, so the whole design
// canvas fits the screen. On 1500x4000 the width decides: 1500 / 750 = 2, and canvas point (375,
// 812) lands on pixel (750, 1624).
Vec2 DriveLocator::CanvasToScreen(Vec2 canvas) const {
    if (DriveHooks::canvasToScreen)
        if (auto screen = DriveHooks::canvasToScreen(canvas)) return *screen;
    const Vec2 screen = ScreenSize();
    const bool tallerThanCanvas = screen.x * kCanvasHeight <= screen.y * kCanvasWidth;
    const float scale = tallerThanCanvas ? screen.x / kCanvasWidth : screen.y / kCanvasHeight;
    return canvas * scale;
}

Rect DriveLocator::ScreenRectOf(const Node& node) const {
    if (DriveHooks::screenRect)
        if (auto rect = DriveHooks::screenRect(node)) return *rect;
    // A node without a rect becomes a point of no size at its position.
    if (!node.IsRect()) {
        const Vec2 p = CanvasToScreen(Vec2(node.WorldPosition()));
        return {p.x, p.y, 0.f, 0.f};
    }
    Vec3 corners[4];
    node.WorldCorners(corners);
    // A rotated node's corners come in no useful order, so the box is grown over all four, giving
    // the upright rect around them.
    Vec2 lo(corners[0]), hi(corners[0]);
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    const Vec2 a = CanvasToScreen(lo), b = CanvasToScreen(hi);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The first reason found wins. The screen test comes last, so an empty result also promises that
// the node's rect touches the screen, which AimAt relies on when it cuts the rect to the visible
// part.
std::string DriveLocator::HiddenReason(const Node& node) const {
    if (node.IsDestroyed() || node.IsDestroying()) return "destroyed";
    if (!node.ActiveInHierarchy()) return "inactive";
    if (node.GetLayer() == Layer::Hide) return "on layer Hide";
    if (DriveHooks::hiddenReason)
        if (std::string why = DriveHooks::hiddenReason(node); !why.empty()) return why;
    const Vec2 screen = ScreenSize();
    const Rect rect = ScreenRectOf(node);
    if (!Overlaps(rect, Rect{0.f, 0.f, screen.x, screen.y}))
        return fmt::format("off-screen (at {:.0f},{:.0f} on a {:.0f}x{:.0f} screen)", rect.x, rect.y, screen.x, screen.y);
    return {};
}

std::optional<std::string> DriveLocator::TextOf(const Node& node) const {
    if (!DriveHooks::textOf) return std::nullopt;
    return DriveHooks::textOf(node);
}

// Only a TextKey goes through the dictionary; other kinds use their value as written. A key that
// cannot be read throws, so it is not mistaken for a text that is merely not on screen.
std::string DriveLocator::Resolve(const TargetSpec& target) const {
    if (target.kind != TargetSpec::Kind::TextKey) return target.value;
    if (!DriveHooks::lookupText) throw DriveError("text @" + target.value + ": no dictionary is loaded");
    auto text = DriveHooks::lookupText(target.value);
    if (!text) throw DriveError("text @" + target.value + ": the dictionary has no such key");
    return *text;
}

std::vector<Ref<Node>> DriveLocator::Matches(const TargetSpec& target) const {
    std::vector<Ref<Node>> out;
    if (target.kind == TargetSpec::Kind::Point) return out;
    // Inactive nodes stay in a path's matches, so AimAt can say "inactive" instead of "no node".
    if (target.kind == TargetSpec::Kind::Path) {
        World::Instance().ForEachNode([&](Node& n) {
            if (!n.IsDestroying() && n.Path() == target.value) out.emplace_back(n);
        });
        // World's own lookup is tried only when no node's full path equals the value.
        if (out.empty())
            if (Node* found = World::Instance().Find(target.value)) out.emplace_back(found);
        return out;
    }
    const std::string text = Resolve(target);
    World::Instance().ForEachNode([&](Node& n) {
        if (!n.ActiveInHierarchy() || n.IsDestroying()) return;
        // The whole text must be equal here, while ShownWithText accepts a part of it.
        if (auto shown = TextOf(n); shown && *shown == text) out.emplace_back(n);
    });
    return out;
}

std::vector<Ref<Node>> DriveLocator::ShownWithText(std::string_view text) const {
    std::vector<Ref<Node>> out;
    World::Instance().ForEachNode([&](Node& n) {
        if (!n.ActiveInHierarchy() || n.IsDestroying()) return;
        auto shown = TextOf(n);
        if (shown && shown->find(text) != std::string::npos && HiddenReason(n).empty()) out.emplace_back(n);
    });
    return out;
}

// With a raycast hook its first live hit is the answer, and no hit means nothing is there. Without
// one, each later node in the walk that contains the point replaces the earlier, so the last in
// tree order counts as topmost.
Ref<Node> DriveLocator::TopmostAt(Vec2 screen) const {
    if (DriveHooks::raycastAll) {
        for (const Ref<Node>& hit : DriveHooks::raycastAll(screen))
            if (hit) return hit;
        return {};
    }
    Ref<Node> top;
    World::Instance().ForEachNode([&](Node& n) {
        if (!n.ActiveInHierarchy() || n.IsDestroying() || n.GetLayer() == Layer::Hide || !TakesHits(n)) return;
        if (ScreenRectOf(n).Contains(screen)) top = Ref<Node>(n);
    });
    return top;
}

DriveLocator::Aim DriveLocator::AimAt(const TargetSpec& target, bool checkCover) const {
    const Vec2 size = ScreenSize();
    const Rect screenRect{0.f, 0.f, size.x, size.y};
    // A canvas point needs only to be on screen; there is no node whose cover could be checked.
    if (target.kind == TargetSpec::Kind::Point) {
        const Vec2 p = CanvasToScreen(target.point);
        if (!screenRect.Contains(p))
            throw DriveError(fmt::format("{} is off-screen (screen pixel {:.0f},{:.0f})", target.Describe(), p.x, p.y));
        return {p, {}};
    }

    const std::vector<Ref<Node>> matches = Matches(target);
    if (matches.empty()) {
        if (target.kind == TargetSpec::Kind::Path) throw DriveError("no node " + target.value);
        if (!DriveHooks::textOf) throw DriveError("no " + target.Describe() + ": no text is readable here");
        throw DriveError("no active node shows " + target.Describe());
    }
    if (static_cast<size_t>(target.index) > matches.size())
        throw DriveError(fmt::format("{}: only {} match", target.Describe(), matches.size()));
    // The target's index counts from 1: index 3 reads matches[2].
    Node& node = *matches[static_cast<size_t>(target.index - 1)];

    if (std::string why = HiddenReason(node); !why.empty())
        throw DriveError(target.Describe() + " is not shown: " + why);
    // Aims at the visible part, not the node's own middle. On a screen 1080 wide, a node from x
    // 1000 to 1200 is touched at 1040.
    const Vec2 centre = Intersect(ScreenRectOf(node), screenRect).Center();

    if (!checkCover) return {centre, Ref<Node>(node)};
    const Ref<Node> top = TopmostAt(centre);
    // A hit on a relative is no cover: a child may lie on its parent, and a label's hits may be
    // taken by the control around it. A point where nothing takes hits passes too.
    if (Node* cover = top.TryGet(); cover && cover != &node && !cover->IsChildOf(node) && !node.IsChildOf(*cover))
        throw DriveError(target.Describe() + " is covered by " + Describe(*cover));
    return {centre, Ref<Node>(node)};
}

std::string DriveLocator::Describe(const Node& node) {
    std::string out = node.Path();
    if (DriveHooks::textOf)
        if (auto text = DriveHooks::textOf(node); text && !text->empty()) out += " (\"" + *text + "\")";
    return out;
}

} // namespace brindle
