/*
 * Turns script text into numbered lines of words and holds the number, time and quoting rules for
 * them. Load reads a file and passes it to Parse, which has ParseInto split it line by line and
 * splice included files in where their include stands. The chain of open files is shared down that
 * recursion to catch cycles, and all lines go into one output list in running order. Errors inside
 * a script are thrown as DriveError with the file and line in front.
 */
#include "engine/drive/DriveScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace brindle::DriveScript {

namespace {

// Counting '\r' as blank lets files with CRLF line ends parse like others.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A '#' at the start of a word opens a comment, unless a digit follows: "#2" is a match number.
bool OpensComment(std::string_view line, size_t i) {
    return line[i] == '#' && (i == 0 || IsBlank(line[i - 1])) &&
           !(i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9');
}

// Includes nest at most this deep; deeper is surely a cycle through differently spelled paths.
constexpr int kMaxIncludeDepth = 16;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DriveError("cannot read " + path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void ParseInto(std::string_view text, const std::string& name, const std::string& folder,
               std::vector<std::string>& chain, std::vector<ScriptLine>& out) {
    int number = 0;
    size_t start = 0;
    // The `<=` gives the last line its turn when no newline ends it. For "a\nb", start goes 0, 2,
    // 4 and stops past size 3. A final newline yields one more empty line, which is skipped below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;

        // Built before the words are split, so that a quoting error can already name its place.
        ScriptLine line{name, number, StripComment(raw), {}};
        try {
            line.words = SplitWords(raw);
        } catch (const DriveError& e) {
            throw DriveError(line.Where() + ": " + e.what());
        }
        if (line.words.empty()) continue;
        if (line.words[0].text != "include" || line.words[0].quoted) {
            out.push_back(std::move(line));
            continue;
        }

        if (line.words.size() != 2) throw DriveError(line.Where() + ": include takes one file name");
        const std::filesystem::path target = std::filesystem::path(folder) / line.words[1].text;
        // The canonical form makes two spellings of one file compare equal. The weak variant
        // accepts a path that does not exist, leaving ReadFile to report it.
        const std::string key = std::filesystem::weakly_canonical(target).string();
        // Only files still open are in the chain, so including one file twice in a row is allowed.
        for (const auto& open : chain)
            if (open == key) throw DriveError(line.Where() + ": include cycle through " + line.words[1].text);
        // The outermost file is in the chain too, so 16 means that file and 15 includes below it.
        if (static_cast<int>(chain.size()) >= kMaxIncludeDepth)
            throw DriveError(line.Where() + ": includes nest too deep");
        std::string body;
        try {
            body = ReadFile(target.string());
        } catch (const DriveError& e) {
            throw DriveError(line.Where() + ": " + e.what());
        }
        chain.push_back(key);
        // Passes the included file's own folder, so its includes are resolved from where it lies.
        ParseInto(body, target.string(), target.parent_path().string(), chain, out);
        chain.pop_back();
    }
}

} // namespace

// Blanks separate words, and a quoted word may hold blanks, '#' or nothing at all: "" gives an
// empty word marked quoted. The mark stays with the word, so callers can tell text from syntax.
std::vector<DriveWord> SplitWords(std::string_view line) {
    std::vector<DriveWord> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Tested only where a word starts, so a '#' within a word such as a#b stays part of it.
        if (i >= line.size() || OpensComment(line, i)) break;
        DriveWord word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        throw DriveError("only \\\" and \\\\ may follow a backslash in quotes");
                    word.text += line[i++];
                    continue;
                }
                word.text += c;
            }
            if (!closed) throw DriveError("unclosed quote");
            if (i < line.size() && !IsBlank(line[i]))
                throw DriveError("a quoted word must end at a blank");
        } else {
            while (i < line.size() && !IsBlank(line[i])) {
                if (line[i] == '"') throw DriveError("a quote inside a word");
                word.text += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Keeps the line as written for messages, less its comment and outer blanks: tap "a # b" #2 # go
// becomes tap "a # b" #2. ParseInto calls it before SplitWords, so it lets bad quoting through
// without throwing.
std::string StripComment(std::string_view line) {
    bool inQuote = false;
    size_t end = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        // Steps over the escaped character, or an escaped quote would seem to close the text.
        if (inQuote && line[i] == '\\') {
            ++i;
            continue;
        }
        if (line[i] == '"') inQuote = !inQuote;
        if (!inQuote && OpensComment(line, i)) {
            end = i;
            break;
        }
    }
    size_t begin = 0;
    while (begin < end && IsBlank(line[begin])) ++begin;
    while (end > begin && IsBlank(line[end - 1])) --end;
    return std::string(line.substr(begin, end - begin));
}

std::vector<ScriptLine> Parse(std::string_view text, const std::string& name, const std::string& folder) {
    std::vector<ScriptLine> out;
    // The chain starts with the script itself, so a file that includes itself is caught at once.
    std::vector<std::string> chain{std::filesystem::weakly_canonical(name).string()};
    ParseInto(text, name, folder, chain, out);
    return out;
}

std::vector<ScriptLine> Load(const std::string& path) {
    return Parse(ReadFile(path), path, std::filesystem::path(path).parent_path().string());
}

// The whole text must be a plain decimal. from_chars takes no leading '+', so one is removed
// first. The fixed format stops at the 'e' of "1e3", which then fails the end test, and the finite
// test refuses "inf" and "nan".
std::optional<float> ParseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Refuses a leading '+', trailing characters such as in "5x", and values too large for int.
std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

float ParseSeconds(std::string_view text) {
    const auto value = ParseNumber(text);
    if (!value || *value < 0.f) throw DriveError("'" + std::string(text) + "' is not a number of seconds");
    return *value;
}

// Splits at the first comma, so "1,2,3" fails on its second half "2,3". Blanks around the comma
// fail too.
std::optional<Vec2> ParsePair(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = ParseNumber(text.substr(0, comma));
    const auto y = ParseNumber(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

// Counts at 60 frames a second: 0.25 s is 15 frames, 0.125 s is 7.5 and gives 8, and 0.375 s is
// 22.5 and gives 22.
int SecondsToFrames(float seconds) {
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(seconds) * 60.0));
}

// The reverse of SplitWords: quotes and backslashes in quoted words are escaped again, so
// splitting the result gives the same words. A `from` past the end gives an empty string.
std::string JoinWords(const std::vector<DriveWord>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (!out.empty()) out += ' ';
        if (!words[i].quoted) {
            out += words[i].text;
            continue;
        }
        out += '"';
        for (char c : words[i].text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out;
}

} // namespace brindle::DriveScript
