/*
 * Parses JSON text into a tree of StoryJson values by recursive descent. Parse runs a Reader over
 * the source: Document calls Value, which picks a routine by the next character, and Object and
 * Array call Value again for their contents. The routines share one position and one line counter,
 * and the first failure stores its message and returns false through every level. Member,
 * IsInteger and KindName then serve whoever reads the finished tree.
 */
#include "game/story/assets/StoryJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include <utf8.h>

namespace brindle {

namespace {

class Reader {
public:
    // Holds only a view of the source, so the text must outlive the reader.
    explicit Reader(std::string_view s) : m_s(s) {}

    bool Document(StoryJson& out) {
        Space();
        if (!Value(out, 0)) return false;
        Space();
        if (m_at != m_s.size()) return Fail("text after the end of the document");
        return true;
    }

    std::string error;
    int line = 1;

private:
    static constexpr int kMaxDepth = 64;

    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
    bool AtEnd() const { return m_at >= m_s.size(); }
    // The end reads as '\0', which matches no expected character, so callers need no separate end
    // check.
    char Peek() const { return AtEnd() ? '\0' : m_s[m_at]; }
    void Space() {
        while (!AtEnd()) {
            const char c = m_s[m_at];
            // Lines are counted only here. That is enough because a raw line break inside a text
            // is refused.
            if (c == '\n') ++line;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
            ++m_at;
        }
    }
    bool Literal(std::string_view word) {
        if (m_s.substr(m_at, word.size()) != word) return Fail("a value was expected");
        m_at += word.size();
        return true;
    }

    bool Value(StoryJson& out, int depth) {
        // The outermost value has depth 0, so a value at depth 64 is still read and one at 65 is
        // refused. This bounds the recursion on the call stack.
        if (depth > kMaxDepth) return Fail("nested too deeply");
        // Taken before parsing, so an object or list carries the line of its opening bracket.
        out.line = line;
        switch (Peek()) {
        case '{': return Object(out, depth);
        case '[': return Array(out, depth);
        case '"': out.kind = StoryJson::Kind::String; return String(out.text);
        case 't': out.kind = StoryJson::Kind::Bool; out.boolean = true; return Literal("true");
        case 'f': out.kind = StoryJson::Kind::Bool; out.boolean = false; return Literal("false");
        case 'n': out.kind = StoryJson::Kind::Null; return Literal("null");
        // Everything else lands here, including the end of the source; Number refuses it when it
        // finds no number characters.
        default: return Number(out);
        }
    }

    bool Object(StoryJson& out, int depth) {
        out.kind = StoryJson::Kind::Object;
        ++m_at;
        Space();
        if (Peek() == '}') { ++m_at; return true; }
        for (;;) {
            Space();
            if (Peek() != '"') return Fail("a member name in double quotes was expected");
            std::string name;
            if (!String(name)) return false;
            Space();
            if (Peek() != ':') return Fail("':' was expected after \"" + name + "\"");
            ++m_at;
            Space();
            // Checked before the value is parsed, so a repeated name is an error and Member never
            // has to choose between two.
            for (const auto& member : out.members)
                if (member.first == name) return Fail("the member \"" + name + "\" is written twice");
            out.members.push_back({std::move(name), StoryJson{}});
            // The value is built in place. Nested parsing grows only that value's own lists, so
            // the reference stays valid.
            if (!Value(out.members.back().second, depth + 1)) return false;
            Space();
            if (Peek() == ',') { ++m_at; continue; }
            if (Peek() == '}') { ++m_at; return true; }
            return Fail("',' or '}' was expected");
        }
    }

    bool Array(StoryJson& out, int depth) {
        out.kind = StoryJson::Kind::Array;
        ++m_at;
        Space();
        if (Peek() == ']') { ++m_at; return true; }
        for (;;) {
            Space();
            out.items.emplace_back();
            // After a comma a value must follow: in "[1,]" the ']' reaches Number, which reports
            // that a value was expected.
            if (!Value(out.items.back(), depth + 1)) return false;
            Space();
            if (Peek() == ',') { ++m_at; continue; }
            if (Peek() == ']') { ++m_at; return true; }
            return Fail("',' or ']' was expected");
        }
    }

    bool Hex4(uint32_t& cp) {
        if (m_at + 4 > m_s.size()) return Fail("a \\u escape needs four hexadecimal digits");
        const auto [end, ec] = std::from_chars(m_s.data() + m_at, m_s.data() + m_at + 4, cp, 16);
        // from_chars stops at the first character that isn't a hexadecimal digit, so "12G4" is
        // caught by the end check.
        if (ec != std::errc() || end != m_s.data() + m_at + 4) return Fail("a \\u escape needs four hexadecimal digits");
        m_at += 4;
        return true;
    }

    bool String(std::string& out) {
        ++m_at;
        for (;;) {
            if (AtEnd()) return Fail("the text has no closing '\"'");
            const char c = m_s[m_at++];
            if (c == '"') return true;
            // The counter still stands at the line where the text began, and that is the line
            // reported.
            if (c == '\n') return Fail("a line break inside a text (write \\n)");
            if (c != '\\') { out += c; continue; }
            if (AtEnd()) return Fail("the text has no closing '\"'");
            const char e = m_s[m_at++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                uint32_t cp = 0;
                if (!Hex4(cp)) return false;
                if (cp >= 0xD800 && cp < 0xDC00 && m_s.substr(m_at, 2) == "\\u") {
                    m_at += 2;
                    uint32_t low = 0;
                    if (!Hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return Fail("a broken surrogate pair");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                // Half a pair on its own, high or low, ends up here and is refused before it
                // reaches the UTF-8 encoder.
                if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return Fail("a \\u escape names no character");
                utf8::append(static_cast<char32_t>(cp), std::back_inserter(out));
                break;
            }
            default: return Fail(std::string("an unknown escape \\") + e);
            }
        }
    }

    bool Number(StoryJson& out) {
        const size_t start = m_at;
        if (Peek() == '-') ++m_at;
        // Gathers every character a number might contain without checking the order. from_chars
        // must then use the whole run, so "1-2" is refused as one piece and the message can quote
        // it.
        while (!AtEnd() && (std::isdigit(static_cast<unsigned char>(m_s[m_at])) || m_s[m_at] == '.' || m_s[m_at] == 'e' ||
                            m_s[m_at] == 'E' || m_s[m_at] == '+' || m_s[m_at] == '-'))
            ++m_at;
        if (start == m_at) return Fail("a value was expected");
        const std::string_view digits = m_s.substr(start, m_at - start);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out.number);
        if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(out.number))
            return Fail("'" + std::string(digits) + "' is not a number");
        out.kind = StoryJson::Kind::Number;
        return true;
    }

    std::string_view m_s;
    size_t m_at = 0;
};

} // namespace

const StoryJson* StoryJson::Member(std::string_view name) const {
    // Returns null for a missing name and for values that aren't objects, as their member list is
    // empty. A member written as null is found, with Kind::Null.
    for (const auto& member : members)
        if (member.first == name) return &member.second;
    return nullptr;
}

bool StoryJson::IsInteger() const {
    // Judged by value, not spelling: 3.0 passes and 2.5 doesn't. The bound keeps the number within
    // a 32-bit int. The kind comes first because other kinds leave number at 0, which would pass.
    return kind == Kind::Number && std::floor(number) == number && std::fabs(number) < 2147483648.0;
}

std::string_view StoryJson::KindName(Kind kind) {
    switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "true or false";
    case Kind::Number: return "a number";
    case Kind::String: return "a text";
    case Kind::Array: return "a list";
    case Kind::Object: return "an object";
    }
    return "?";
}

bool StoryJson::Parse(std::string_view source, StoryJson& out, std::string& error, int& errorLine) {
    Reader reader(source);
    // Clears whatever an earlier parse left. After a failure, out may hold the part read so far,
    // while error and errorLine are written only then.
    out = StoryJson{};
    if (reader.Document(out)) return true;
    error = reader.error;
    errorLine = reader.line;
    return false;
}

} // namespace brindle
