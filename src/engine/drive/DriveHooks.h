// The places where the playtest driver reads engine parts that stand beside it: hit routing,
// text, drawing, the dictionary, the preference store, sound and the network. Each part sets its
// hook once at start-up (one line where it is built); with a hook unset the driver falls back to
// what the scene tree alone says, as noted on each.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Node;

namespace DriveHooks {

// Every node whose graphic takes a hit at a screen point (pixels, y up), topmost first.
// Unset: graphics that take hits, by their node rects, the last in tree order on top.
inline std::function<std::vector<Ref<Node>>(Vec2 screenPoint)> raycastAll;

// The plain text a node shows (rich tags removed), or nothing when it shows none.
// Unset: no node has text.
inline std::function<std::optional<std::string>(const Node&)> textOf;

// What a node draws, in screen pixels (y up), through the camera or canvas that draws it.
// Unset: the node's world rect read as design-canvas units (a plain node is a point).
inline std::function<std::optional<Rect>(const Node&)> screenRect;

// Design-canvas point (750 x 1624, y up) to screen pixels, or nothing when no canvas is up.
// Unset or nothing: scaled to the screen width, or to its height when the screen is wider
// than the canvas.
inline std::function<std::optional<Vec2>(Vec2 canvasPoint)> canvasToScreen;

// Why an active node on a drawn layer is not seen: no camera draws it, a group fades it out,
// a mask clips it. Empty when it is seen. Unset: every such node is seen.
inline std::function<std::string(const Node&)> hiddenReason;

// Whether a node's control takes input (buttons, toggles: interactable, not greyed).
// Unset: every active node does.
inline std::function<bool(const Node&)> interactable;

// The dictionary text for a key in the running language. Unset: `text @KEY` fails.
inline std::function<std::optional<std::string>(std::string_view key)> lookupText;

// What is wrong with a shown text in this game's eyes (a key the dictionary lacks, say), or
// empty. Unset: nothing is.
inline std::function<std::string(const std::string& shownText)> textFault;

// A preference as its stored text. Unset: `pref` fails.
inline std::function<std::optional<std::string>(std::string_view key)> prefOf;

// Whether a sound with that id is playing; the id of the music playing ("" for none).
// Unset: `sound` and `music` fail.
inline std::function<bool(std::string_view id)> soundPlaying;
inline std::function<std::string()> currentMusic;

// Before each frame: blocks until no request transfer and no worker job is still running
// (their answers then come in the frame, as they would after a wait), without advancing time;
// false when they did not finish within `maxSeconds` of real time. Unset: nothing to wait for.
inline std::function<bool(double maxSeconds)> settle;

} // namespace DriveHooks

} // namespace brindle
