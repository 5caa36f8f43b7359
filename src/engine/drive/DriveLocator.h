// Reads the scene as the player sees it: which nodes match a target, whether a node is shown
// (active, not on layer Hide, drawn, on screen, inside its masks), where it is on screen, what
// text it shows and what lies on top of a point. The hit test, text and drawing facts come
// through DriveHooks; without them it reads the scene tree alone.
#pragma once

#include "engine/drive/DriveTarget.h"
#include "engine/math/Math.h"
#include "engine/object/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class Node;

class DriveLocator {
public:
    static constexpr float kCanvasWidth = 750.f;
    static constexpr float kCanvasHeight = 1624.f;

    explicit DriveLocator(std::function<Vec2()> screenSize) : m_screenSize(std::move(screenSize)) {}

    Vec2 ScreenSize() const { return m_screenSize(); }
    Vec2 CanvasToScreen(Vec2 canvas) const;

    // Screen rect of what the node draws (pixels, y up).
    Rect ScreenRectOf(const Node& node) const;
    // Empty when the node is shown, else why not ("inactive", "on layer Hide", "off-screen ...").
    std::string HiddenReason(const Node& node) const;
    std::optional<std::string> TextOf(const Node& node) const;

    // Nodes matching a target's path or text, in tree order (active ones only for text).
    // Throws DriveError when a dictionary key cannot be read.
    std::vector<Ref<Node>> Matches(const TargetSpec& target) const;
    // The shown nodes whose text contains `text`.
    std::vector<Ref<Node>> ShownWithText(std::string_view text) const;

    // Where a tap on the target lands, in screen pixels: the centre of its visible part. Throws
    // DriveError naming why the player could not tap it: no match, not shown, or covered.
    struct Aim {
        Vec2 screen{0.f};
        Ref<Node> node;   // empty for a canvas point
    };
    // The far end of a drag needs no cover check: what is dragged may lie on top of it.
    Aim AimAt(const TargetSpec& target, bool checkCover = true) const;

    // The topmost hit-taking node at a screen point, or nothing.
    Ref<Node> TopmostAt(Vec2 screen) const;

    static std::string Describe(const Node& node);

private:
    std::string Resolve(const TargetSpec& target) const;
    std::function<Vec2()> m_screenSize;
};

} // namespace brindle
