// The commands that touch the game as a player would: taps, holds, drags, strokes, keys and
// typing, fed through Input at frame boundaries. A press goes down on one frame and up on a
// later one, so the event system sees the same edges as from a finger.
#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveRegistry.h"

#include <memory>

namespace brindle {

namespace {

constexpr float kDefaultDragSeconds = 0.25f;
constexpr int kStrokeFramesPerSegment = 4;

// A pointer gesture: down at the first point, one frame per later point, `holdFrames` more
// frames held at the last, then up. The points are worked out when the gesture starts, from
// the scene of that moment.
using PathBuilder = std::function<std::vector<Vec2>(DriveLocator&)>;

DriveTask Gesture(PathBuilder build, int holdFrames) {
    struct State {
        std::vector<Vec2> points;
        size_t frame = 0;
        bool started = false;
    };
    auto state = std::make_shared<State>();
    return [build = std::move(build), holdFrames, state](DriveContext& ctx) {
        State& s = *state;
        if (!s.started) {
            s.points = build(ctx.Locator());
            s.started = true;
        }
        const size_t moves = s.points.size();
        const size_t upFrame = moves + static_cast<size_t>(holdFrames);
        if (s.frame > upFrame) return DriveStep::Done();
        if (s.frame == 0) {
            ctx.PointerTo(s.points[0]);
            ctx.PointerButton(true);
        } else if (s.frame < moves) {
            ctx.PointerTo(s.points[s.frame]);
        } else if (s.frame == upFrame) {
            ctx.PointerButton(false);
        }
        ++s.frame;
        return DriveStep::Running();
    };
}

// One feed on each of a list of frames.
DriveTask FrameFeeds(std::vector<std::function<void(DriveContext&)>> frames) {
    auto next = std::make_shared<size_t>(0);
    return [frames = std::move(frames), next](DriveContext& ctx) {
        if (*next >= frames.size()) return DriveStep::Done();
        frames[(*next)++](ctx);
        return DriveStep::Running();
    };
}

std::vector<Vec2> Line(Vec2 from, Vec2 to, int frames) {
    std::vector<Vec2> points{from};
    for (int i = 1; i <= frames; ++i) points.push_back(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    return points;
}

DriveTask Tap(DriveArgs& args) {
    const TargetSpec target = args.Target();
    args.End();
    return Gesture([target](DriveLocator& at) { return std::vector<Vec2>{at.AimAt(target).screen}; }, 0);
}

DriveTask Hold(DriveArgs& args) {
    const TargetSpec target = args.Target();
    const int frames = DriveScript::SecondsToFrames(args.Seconds("the seconds to hold"));
    args.End();
    return Gesture([target](DriveLocator& at) { return std::vector<Vec2>{at.AimAt(target).screen}; },
                   std::max(0, frames - 1));
}

DriveTask Drag(DriveArgs& args) {
    const TargetSpec from = args.Target();
    std::optional<TargetSpec> to;
    Vec2 by{0.f};
    if (args.PeekIs("by")) {
        args.Expect("by");
        by = args.Pair("the distance DX,DY");
    } else {
        to = args.Target();
    }
    float seconds = kDefaultDragSeconds;
    if (args.PeekIs("over")) {
        args.Expect("over");
        seconds = args.Seconds("the drag's seconds");
    }
    args.End();
    const int frames = std::max(1, DriveScript::SecondsToFrames(seconds));
    return Gesture(
        [from, to, by, frames](DriveLocator& at) {
            const Vec2 a = at.AimAt(from).screen;
            const Vec2 b = to ? at.AimAt(*to, false).screen : a + at.CanvasToScreen(by) - at.CanvasToScreen(Vec2{0.f});
            return Line(a, b, frames);
        },
        0);
}

DriveTask Stroke(DriveArgs& args) {
    std::vector<TargetSpec> points;
    while (!args.AtEnd()) points.push_back(args.Target());
    if (points.size() < 2) args.Fail("needs two points or more");
    return Gesture(
        [points](DriveLocator& at) {
            std::vector<Vec2> path{at.AimAt(points[0]).screen};
            for (size_t i = 1; i < points.size(); ++i) {
                const auto segment = Line(path.back(), at.AimAt(points[i], false).screen, kStrokeFramesPerSegment);
                path.insert(path.end(), segment.begin() + 1, segment.end());
            }
            return path;
        },
        0);
}

DriveTask PressKey(DriveArgs& args) {
    const std::string name = args.Word("a key name");
    args.End();
    const Key key = Input::KeyFromName(name);
    if (key == Key::Unknown) args.Fail("no key named '" + name + "'");
    return FrameFeeds({[key](DriveContext& c) { c.KeyPress(key, true); },
                       [key](DriveContext& c) { c.KeyPress(key, false); }});
}

DriveTask Type(DriveArgs& args) {
    std::string text = args.Quoted("the text");
    args.End();
    return FrameFeeds({[text](DriveContext& c) { c.TypeText(text); }});
}

} // namespace

void DriveBuiltins::AddInputCommands(DriveRegistry& registry) {
    registry.AddCommand("tap", Tap);
    registry.AddCommand("hold", Hold);
    registry.AddCommand("drag", Drag);
    registry.AddCommand("stroke", Stroke);
    registry.AddCommand("key", PressKey);
    registry.AddCommand("type", Type);
}

} // namespace brindle
