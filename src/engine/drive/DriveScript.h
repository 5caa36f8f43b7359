// A play script read into lines of words. One command a line; outside quotes a `#` at the start
// of a word starts a comment unless a digit follows (`#2` picks a match); words are split on blanks and a quoted word keeps its blanks ("\"" and "\\" escape).
// `include FILE` lines are expanded in place at load time, so every line keeps the file and
// line number it came from, which is what a failure names.
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

// A script or argument error; the message says what is wrong, the caller adds where.
class DriveError : public std::runtime_error {
public:
    explicit DriveError(const std::string& what) : std::runtime_error(what) {}
};

struct DriveWord {
    std::string text;
    bool quoted = false;
    bool operator==(const DriveWord&) const = default;
};

struct ScriptLine {
    std::string file;
    int line = 0;
    std::string text;              // the command as written, comment and outer blanks removed
    std::vector<DriveWord> words;
    std::string Where() const { return file + ":" + std::to_string(line); }
};

namespace DriveScript {

// Splits one line into words; an empty result is a blank or comment line. Throws DriveError
// for an unclosed quote or a bad escape.
std::vector<DriveWord> SplitWords(std::string_view line);

// The text of a line without its comment and outer blanks.
std::string StripComment(std::string_view line);

// Reads a whole script. `name` is how lines are named in messages; includes are resolved
// against `folder`. Throws DriveError with "FILE:LINE: message" for a bad line, a missing
// include or an include cycle.
std::vector<ScriptLine> Parse(std::string_view text, const std::string& name, const std::string& folder);
std::vector<ScriptLine> Load(const std::string& path);

// Numbers are read without the locale. Seconds must be finite and not negative.
std::optional<float> ParseNumber(std::string_view text);
std::optional<int> ParseInteger(std::string_view text);
float ParseSeconds(std::string_view text);          // throws DriveError
// "375,800" or "-20,15.5".
std::optional<Vec2> ParsePair(std::string_view text);
// Frames of a duration at the fixed 60 frames a second, rounded half to even.
int SecondsToFrames(float seconds);

// Joins words back into command text, quoting those that were quoted.
std::string JoinWords(const std::vector<DriveWord>& words, size_t from = 0);

} // namespace DriveScript

} // namespace brindle
