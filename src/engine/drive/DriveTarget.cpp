/*
 * Parse turns the words of a command into a TargetSpec and leaves `next` at the first word it did
 * not use, so the caller can read on from there. Describe goes the other way for messages: `text
 * @play #2` becomes a TextKey with value `play` and index 2, and is written back the same.
 */
#include "engine/drive/DriveTarget.h"

#include "engine/drive/DriveScript.h"

#include <fmt/format.h>

namespace brindle {

std::string TargetSpec::Describe() const {
    std::string out;
    switch (kind) {
    case Kind::Path: out = value; break;
    case Kind::Text: out = "text \"" + value + "\""; break;
    case Kind::TextKey: out = "text @" + value; break;
    case Kind::Point: out = fmt::format("{},{}", point.x, point.y); break;
    }
    // The first match is the default, so `#1` is left out.
    if (index != 1) out += " #" + std::to_string(index);
    return out;
}

namespace DriveTarget {

TargetSpec Parse(const std::vector<DriveWord>& words, size_t& next) {
    if (next >= words.size()) throw DriveError("a target is missing");
    TargetSpec target;
    const DriveWord& first = words[next++];

    // Quoting turns off the special meanings: a quoted `text`, `3,4` or `#2` is read as a node
    // path.
    if (!first.quoted && first.text == "text") {
        if (next >= words.size()) throw DriveError("text needs \"words\" or @KEY");
        const DriveWord& what = words[next++];
        if (what.quoted) {
            target.kind = TargetSpec::Kind::Text;
            target.value = what.text;
        } else if (what.text.size() > 1 && what.text[0] == '@') {
            target.kind = TargetSpec::Kind::TextKey;
            target.value = what.text.substr(1);
        } else {
            throw DriveError("text needs \"words\" in quotes or @KEY, not '" + what.text + "'");
        }
    } else if (auto point = first.quoted ? std::nullopt : DriveScript::ParsePair(first.text)) {
        target.kind = TargetSpec::Kind::Point;
        target.point = *point;
        // A `#2` after a point is not consumed; `next` is left on it.
        return target;   // a point is one place: no Nth match
    } else {
        if (first.text.empty()) throw DriveError("an empty node path");
        if (!first.quoted && first.text[0] == '#') throw DriveError("#N must follow a path or text");
        target.kind = TargetSpec::Kind::Path;
        target.value = first.text;
    }

    // The match number is optional, so a word that does not start with an unquoted `#` is left for
    // the caller. `#0` is an error.
    if (next < words.size() && !words[next].quoted && words[next].text.size() > 1 && words[next].text[0] == '#') {
        const auto n = DriveScript::ParseInteger(std::string_view(words[next].text).substr(1));
        if (!n || *n < 1) throw DriveError("'" + words[next].text + "' is not a match number (#1, #2 ...)");
        target.index = *n;
        ++next;
    }
    return target;
}

} // namespace DriveTarget

} // namespace brindle
