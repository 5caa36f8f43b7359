/*
 * Reads the icon set's JSON and turns names into stand-alone SVG texts. FromJson scans the text
 * once, notes each drawing as a view into it, then parses only the kept drawings and the drawings
 * their aliases lead to. All names and aliases stay known, so Has answers for the whole set while
 * Svg can draw only what was kept. Both follow aliases through a bounded number of links.
 */
#include "EmojiSource.h"

#include "engine/io/FileIo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace brindle {

// The text read here outlives the call to FromJson, which works on views of it; the source that
// comes back owns copies.
std::unique_ptr<EmojiSource> EmojiSource::Load(const std::filesystem::path& iconsJson, const std::set<std::string>& keep,
                                               std::string& error) {
    const std::optional<std::string> text = FileIo::Read(iconsJson.string());
    if (!text) {
        error = "the emoji set is not installed (./play or ./check installs the content packages)";
        return nullptr;
    }
    return FromJson(*text, keep, error);
}

std::string EmojiSource::Version(const std::filesystem::path& packagesRoot) {
    const auto text = FileIo::Read((packagesRoot / "@iconify-json/fluent-emoji/package.json").string());
    if (!text) return {};
    // With exceptions turned off, a broken file gives a discarded value, which is not an object,
    // so the version comes out empty instead of throwing.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    return doc.is_object() && doc.contains("version") && doc["version"].is_string() ? doc["version"].get<std::string>() : "";
}

namespace {

// Just enough of a JSON reader to walk the members of an object without building them: the set
// is about 100 MB of SVG text, of which the content needs a few drawings.
class MemberScanner {
public:
    explicit MemberScanner(std::string_view json) : m_json(json) {}

    // Calls visit(key, value text) for each member of the object starting at `at`; false when
    // the text is not such an object.
    template <class Visit> bool Members(size_t at, Visit&& visit) const {
        // Each round starts at a key's opening quote and ends past the comma after its value. A
        // comma must be followed by another key: {"a":1,} returns false, because '}' is not a
        // quote. Members visited before the fault have already been passed to visit.
        at = SkipSpace(at);
        if (at >= m_json.size() || m_json[at] != '{') return false;
        at = SkipSpace(at + 1);
        if (at < m_json.size() && m_json[at] == '}') return true;
        while (at < m_json.size()) {
            if (m_json[at] != '"') return false;
            const size_t keyStart = at;
            // SkipString returns the position past the closing quote, so the key without quotes is
            // two characters shorter than the span: "icons" starting at 0 ends at 7, and the key
            // is the 5 characters from 1.
            const size_t keyEnd = SkipString(at);
            if (keyEnd == npos) return false;
            at = SkipSpace(keyEnd);
            if (at >= m_json.size() || m_json[at] != ':') return false;
            const size_t valueStart = SkipSpace(at + 1);
            const size_t valueEnd = SkipValue(valueStart);
            if (valueEnd == npos) return false;
            // Icon names and the set's own keys carry no escapes, so the raw text is the key.
            visit(m_json.substr(keyStart + 1, keyEnd - keyStart - 2), m_json.substr(valueStart, valueEnd - valueStart), valueStart);
            at = SkipSpace(valueEnd);
            if (at < m_json.size() && m_json[at] == ',') at = SkipSpace(at + 1);
            else return at < m_json.size() && m_json[at] == '}';
        }
        return false;
    }

private:
    static constexpr size_t npos = std::string_view::npos;

    size_t SkipSpace(size_t at) const {
        while (at < m_json.size() && (m_json[at] == ' ' || m_json[at] == '\n' || m_json[at] == '\r' || m_json[at] == '\t')) ++at;
        return at;
    }
    // Past the closing quote of the string opening at `at`.
    size_t SkipString(size_t at) const {
        size_t from = at + 1;
        while (from < m_json.size()) {
            const void* quote = std::memchr(m_json.data() + from, '"', m_json.size() - from);
            if (!quote) return npos;
            const size_t end = static_cast<size_t>(static_cast<const char*>(quote) - m_json.data());
            // A quote closes the string only after an even run of backslashes. In "a\"b" the inner
            // quote has one before it and the search goes on; in "a\\" the last quote has two,
            // which are an escaped backslash, and the string ends. The count stops at the string's
            // first character.
            size_t slashes = 0;
            while (end - slashes > at + 1 && m_json[end - slashes - 1] == '\\') ++slashes;
            if (slashes % 2 == 0) return end + 1;
            from = end + 1;
        }
        return npos;
    }
    size_t SkipValue(size_t at) const {
        if (at >= m_json.size()) return npos;
        const char c = m_json[at];
        if (c == '"') return SkipString(at);
        if (c == '{' || c == '[') {
            // One depth counts both kinds of bracket. Strings are jumped over whole, so brackets
            // inside SVG text do not count. For {"a":[1]} the depth runs 1, 2, 1, 0, and the end
            // is just past the last brace.
            int depth = 0;
            for (size_t i = at; i < m_json.size();) {
                const char d = m_json[i];
                if (d == '"') {
                    i = SkipString(i);
                    if (i == npos) return npos;
                    continue;
                }
                if (d == '{' || d == '[') ++depth;
                if ((d == '}' || d == ']') && --depth == 0) return i + 1;
                ++i;
            }
            return npos;
        }
        // A number, true, false or null runs to the next comma or closing bracket. Spaces before
        // that are part of the span, which the JSON parser accepts.
        size_t end = at;
        while (end < m_json.size() && m_json[end] != ',' && m_json[end] != '}' && m_json[end] != ']') ++end;
        return end;
    }
    std::string_view m_json;
};

} // namespace

std::unique_ptr<EmojiSource> EmojiSource::FromJson(std::string_view json, const std::set<std::string>& keep,
                                                   std::string& error) {
    auto source = std::make_unique<EmojiSource>();
    const MemberScanner scan(json);
    // The views point into `json`, so they are good only during this call; whatever the source
    // keeps is copied into its own strings.
    std::map<std::string, std::string_view, std::less<>> drawings;   // icon name -> its object's text
    nlohmann::json doc = nlohmann::json::object();                   // the small members, parsed
    nlohmann::json aliases;
    // valueStart is an offset into the whole text, which lets the inner scan walk "icons" in
    // place. The aliases are parsed whole. Of the other members only numbers are kept, so the
    // width and height read further down cannot have another type.
    const bool wellFormed = scan.Members(0, [&](std::string_view key, std::string_view value, size_t valueStart) {
        if (key == "icons")
            scan.Members(valueStart, [&](std::string_view name, std::string_view icon, size_t) {
                drawings.emplace(std::string(name), icon);
                source->m_names.insert(std::string(name));
            });
        else if (key == "aliases")
            aliases = nlohmann::json::parse(value, nullptr, false);
        else if (nlohmann::json small = nlohmann::json::parse(value, nullptr, false); small.is_number())
            doc[std::string(key)] = std::move(small);
    });
    if (!wellFormed || drawings.empty()) {
        error = "the emoji set is not an icon set (no \"icons\" object)";
        return nullptr;
    }
    // An alias keeps its parent's drawing.
    std::set<std::string> kept = keep;
    // Repeats until a pass adds no name, since a parent may itself be an alias. With a kept, a
    // naming b and b naming c, b is added first and c in the same pass or the next. Aliases that
    // form a ring also end it, as their names are already in the set.
    for (bool grew = true; grew && aliases.is_object();) {
        grew = false;
        for (const auto& [name, alias] : aliases.items())
            if (kept.contains(name) && alias.is_object() && alias.contains("parent") && alias["parent"].is_string())
                grew |= kept.insert(alias["parent"].get<std::string>()).second;
    }
    doc["icons"] = nlohmann::json::object();
    // A kept name without a drawing is passed over here; it may be an alias, whose parent is in
    // the set by now.
    for (const std::string& name : kept)
        if (auto it = drawings.find(name); it != drawings.end())
            if (nlohmann::json icon = nlohmann::json::parse(it->second, nullptr, false); icon.is_object()) doc["icons"][name] = std::move(icon);
    if (aliases.is_object()) doc["aliases"] = aliases;

    // The set's own size is the default for icons that give none, and 16 by 16 is used when the
    // set gives none either.
    const double width = doc.value("width", 16.0), height = doc.value("height", 16.0);
    for (const auto& [name, icon] : doc["icons"].items()) {
        if (!icon.is_object() || !icon.contains("body") || !icon["body"].is_string()) continue;
        Icon entry;
        entry.body = icon["body"].get<std::string>();
        entry.left = icon.value("left", 0.0);
        entry.top = icon.value("top", 0.0);
        entry.width = icon.value("width", width);
        entry.height = icon.value("height", height);
        entry.hFlip = icon.value("hFlip", false);
        entry.vFlip = icon.value("vFlip", false);
        source->m_icons.emplace(name, std::move(entry));
    }
    if (doc.contains("aliases") && doc["aliases"].is_object())
        for (const auto& [name, alias] : doc["aliases"].items())
            if (alias.is_object() && alias.contains("parent") && alias["parent"].is_string())
                source->m_aliases.emplace(name, Alias{alias["parent"].get<std::string>(), alias.value("hFlip", false),
                                                      alias.value("vFlip", false)});
    return source;
}

// A direct hit points into m_icons. An alias is composed in `scratch`, so the result lives only as
// long as the caller's scratch.
const EmojiSource::Icon* EmojiSource::Find(std::string_view name, Icon& scratch) const {
    if (auto it = m_icons.find(name); it != m_icons.end()) return &it->second;
    // An alias may name another alias; follow a few links, flips adding up.
    bool hFlip = false, vFlip = false;
    std::string_view at = name;
    // The limit ends a ring of aliases, which would otherwise loop for ever.
    for (int hops = 0; hops < 8; ++hops) {
        auto alias = m_aliases.find(at);
        if (alias == m_aliases.end()) return nullptr;
        // Two flips on the same axis cancel, hence the exclusive or; the icon's own flips are
        // combined in the same way below.
        hFlip ^= alias->second.hFlip;
        vFlip ^= alias->second.vFlip;
        at = alias->second.parent;
        if (auto it = m_icons.find(at); it != m_icons.end()) {
            scratch = it->second;
            scratch.hFlip ^= hFlip;
            scratch.vFlip ^= vFlip;
            return &scratch;
        }
    }
    return nullptr;
}

// Looks in m_names, which holds every drawing's name whether kept or not. True therefore does not
// mean that Svg can draw it: the name must also have been in `keep` at loading.
bool EmojiSource::Has(std::string_view name) const {
    std::string_view at = name;
    for (int hops = 0; hops < 8; ++hops) {
        if (m_names.contains(at)) return true;
        auto alias = m_aliases.find(at);
        if (alias == m_aliases.end()) return false;
        at = alias->second.parent;
    }
    return false;
}

std::optional<std::string> EmojiSource::Svg(std::string_view name, int pixels) const {
    Icon scratch;
    const Icon* icon = Find(name, scratch);
    // The width is a divisor below, so a size of zero or less gives no drawing.
    if (!icon || icon->width <= 0 || icon->height <= 0) return std::nullopt;
    // An icon of 32 by 16 asked for at 64 pixels becomes 32 pixels high.
    const double heightPixels = pixels * icon->height / icon->width;
    std::string body = icon->body;
    if (icon->hFlip || icon->vFlip) {
        // A mirror turns x into cx - x, and cx is twice the centre, so the drawing stays inside
        // its view box. With left 0 and width 32, cx is 32: the edge 0 goes to 32, and 10 goes to
        // 22.
        const double cx = icon->left * 2 + icon->width, cy = icon->top * 2 + icon->height;
        body = fmt::format("<g transform=\"translate({} {}) scale({} {})\">{}</g>", icon->hFlip ? cx : 0,
                           icon->vFlip ? cy : 0, icon->hFlip ? -1 : 1, icon->vFlip ? -1 : 1, body);
    }
    return fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                       "width=\"{}\" height=\"{}\" viewBox=\"{} {} {} {}\">{}</svg>",
                       pixels, heightPixels, icon->left, icon->top, icon->width, icon->height, body);
}

} // namespace brindle
