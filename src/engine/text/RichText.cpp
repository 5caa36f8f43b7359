/*
 * Turns a marked-up UTF-8 string into plain code points, each with an index into a table of
 * distinct styles. RichText::Parse cuts the string at angle brackets and passes the runs to Parser
 * as text and the bracketed parts as tags; a part the parser refuses goes back in as literal text.
 * Open tags form a stack of complete styles, and the top one is given to the next character. The
 * parser writes straight into the result, where the text and its per-character arrays grow
 * together and stay equal in length.
 */
#include "engine/text/RichText.h"

#include "engine/text/CodePoints.h"

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Removes outer spaces, then one matching pair of quotes. Spaces inside the quotes stay, and a
// lone or mismatched quote is kept as part of the value.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

// The whole value must be a number: "12px" stops at the p and fails. The output may already hold
// 12 by then, so use it only on true.
bool ParseNumber(std::string_view s, float& out) {
    s = Unquote(s);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseIndex(std::string_view s, int& out) {
    s = Unquote(s);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end && out >= 0;
}

// Builds the plain text and style table while tags open and close.
class Parser {
public:
    explicit Parser(RichText& out) : m_out(out) {
        // Style 0 is the default, and the nameless bottom frame carries it. Close leaves that
        // frame in place, so the stack has a top even after stray closing tags.
        m_out.styles.push_back(TextStyle{});
        m_stack.push_back(Frame{"", TextStyle{}});
    }

    void Text(std::string_view utf8) {
        for (char32_t c : DecodeUtf8(utf8)) Push(c);
    }

    // Applies the tag between '<' and '>'; false when it is no tag of ours (it then stays text).
    bool Tag(std::string_view body) {
        if (body.empty()) return false;
        if (body.front() == '/') return Close(Trim(body.substr(1)));
        const size_t eq = body.find('=');
        const size_t space = body.find(' ');
        // The name ends at the first '=' or space, whichever comes first. "size=20" gives size
        // with value 20; "color =red" has a space before its '=', so it counts as having no value
        // and is refused.
        const size_t nameEnd = std::min(eq, space);
        const std::string_view name = body.substr(0, nameEnd);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        const bool hasValue = eq != std::string_view::npos && nameEnd == eq;

        if (name == "br" && !hasValue && Trim(body) == "br") {
            Push(U'\n');
            return true;
        }
        if (name == "sprite") return Sprite(body.substr(name.size()));

        // Starts from a copy of the current style, so a tag changes one property and inherits the
        // others. A refused tag returns before the push and leaves the stack as it was.
        TextStyle style = m_stack.back().style;
        if (name == "color" && hasValue) {
            Color c;
            if (!Color::Parse(Unquote(value), c)) return false;
            style.color = c;
        } else if (name == "size" && hasValue) {
            float size = 0.f;
            if (!ParseNumber(value, size) || size <= 0.f) return false;
            style.size = size;
        } else if ((name == "b" || name == "u") && body.size() == 1) {
            (name == "b" ? style.bold : style.underline) = true;
        } else if (name == "link" && hasValue) {
            // The id is the link's position in the list, so two tags with the same target still
            // get different ids.
            style.link = static_cast<int>(m_out.links.size());
            m_out.links.emplace_back(Unquote(value));
        } else {
            return false;
        }
        m_stack.push_back(Frame{std::string(name), style});
        return true;
    }

private:
    struct Frame {
        std::string name;
        TextStyle style;
    };

    // A known name returns true even when nothing was open, which keeps the tag out of the text;
    // an unknown one, such as "/br", returns false and is shown. The search runs from the top down
    // to frame 1.
    bool Close(std::string_view name) {
        if (name != "color" && name != "size" && name != "b" && name != "u" && name != "link") return false;
        // Closes the innermost open tag of that name; a stray closing tag is dropped.
        for (size_t i = m_stack.size(); i-- > 1;) {
            if (m_stack[i].name == name) {
                m_stack.erase(m_stack.begin() + static_cast<std::ptrdiff_t>(i));
                RestyleFrom(i);
                break;
            }
        }
        return true;
    }

    // After a middle frame closes, the frames above it are rebuilt on the one below, so
    // "<b><color=#f00></b>x" is red and not bold.
    void RestyleFrom(size_t index) {
        // Goes upwards because each frame builds on the one below, already rebuilt. The index is
        // at least 1, so i - 1 is valid.
        for (size_t i = index; i < m_stack.size(); ++i) {
            TextStyle rebuilt = m_stack[i - 1].style;
            const TextStyle& own = m_stack[i].style;
            const std::string& name = m_stack[i].name;
            if (name == "color") rebuilt.color = own.color;
            else if (name == "size") rebuilt.size = own.size;
            else if (name == "b") rebuilt.bold = true;
            else if (name == "u") rebuilt.underline = true;
            else if (name == "link") rebuilt.link = own.link;
            m_stack[i].style = rebuilt;
        }
    }

    // Accepts "=3" or " name=smile", with the value quoted or not. Nothing is stored until the
    // reference has been read, so a refused tag leaves no trace.
    bool Sprite(std::string_view rest) {
        InlineSpriteRef ref;
        if (!rest.empty() && rest.front() == '=') {
            if (!ParseIndex(rest.substr(1), ref.index)) return false;
        } else {
            rest = Trim(rest);
            if (!rest.starts_with("name=")) return false;
            ref.name = std::string(Unquote(rest.substr(5)));
            if (ref.name.empty()) return false;
        }
        m_out.sprites.push_back(std::move(ref));
        Push(kObjectReplacementCharacter);
        return true;
    }

    void Push(char32_t c) {
        m_out.text.push_back(c);
        m_out.styleOf.push_back(StyleIndex(m_stack.back().style));
        // The count goes to the first character after the tags and then restarts: in "<b><u>x", x
        // gets 6. Counts above 65535 are held at that value.
        m_out.tagCodePointsBefore.push_back(static_cast<uint16_t>(std::min<size_t>(m_pendingTag, 0xFFFF)));
        m_pendingTag = 0;
    }

public:
    // A tag of `codePoints` was read: the next character stands after it.
    void CountTag(size_t codePoints) { m_pendingTag += codePoints; }

private:

    uint16_t StyleIndex(const TextStyle& style) {
        // Neighbouring characters mostly share a style, so the previous one's is tried before the
        // table is searched.
        if (!m_out.styleOf.empty() && m_out.styles[m_out.styleOf.back()] == style) return m_out.styleOf.back();
        for (size_t i = 0; i < m_out.styles.size(); ++i)
            if (m_out.styles[i] == style) return static_cast<uint16_t>(i);
        // A text with more distinct styles than an index holds keeps the last one for the rest.
        if (m_out.styles.size() > kMaxStyles) return static_cast<uint16_t>(m_out.styles.size() - 1);
        m_out.styles.push_back(style);
        return static_cast<uint16_t>(m_out.styles.size() - 1);
    }

    static constexpr size_t kMaxStyles = 0xFFFF;

    RichText& m_out;
    std::vector<Frame> m_stack;
    size_t m_pendingTag = 0;
};

} // namespace

RichText RichText::Parse(std::string_view utf8, bool tags) {
    RichText out;
    Parser parser(out);
    if (!tags) {
        parser.Text(utf8);
        return out;
    }
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t open = utf8.find('<', pos);
        if (open == std::string_view::npos) {
            parser.Text(utf8.substr(pos));
            break;
        }
        parser.Text(utf8.substr(pos, open - pos));
        const size_t close = utf8.find('>', open + 1);
        const size_t nextOpen = utf8.find('<', open + 1);
        // In "a<b<u>c" the first '<' meets another before any '>', so it becomes text and reading
        // resumes at b; "<u>" is then read as a tag. With no further '<', nextOpen is npos, which
        // is larger than any close.
        if (close == std::string_view::npos || nextOpen < close) {
            // Not a tag: the '<' is a character.
            parser.Text("<");
            pos = open + 1;
            continue;
        }
        const std::string_view tag = utf8.substr(open, close - open + 1);
        // A tag that draws (a picture, a break) is a character of its own; the others leave a count.
        const size_t before = out.text.size();
        if (!parser.Tag(tag.substr(1, tag.size() - 2))) parser.Text(tag);
        else if (out.text.size() == before) parser.CountTag(DecodeUtf8(tag).size());
        pos = close + 1;
    }
    return out;
}

} // namespace brindle
