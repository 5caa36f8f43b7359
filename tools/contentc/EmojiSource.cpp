#include "EmojiSource.h"

#include "engine/io/FileIo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace brindle {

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
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    return doc.is_object() && doc.contains("version") && doc["version"].is_string() ? doc["version"].get<std::string>() : "";
}

std::unique_ptr<EmojiSource> EmojiSource::FromJson(std::string_view json, const std::set<std::string>& keep,
                                                   std::string& error) {
    auto source = std::make_unique<EmojiSource>();
    // Aliases come after the icons; read them first so that an alias keeps its parent's drawing.
    std::set<std::string> kept = keep;
    if (const size_t at = json.rfind("\"aliases\""); at != std::string_view::npos) {
        const size_t open = json.find('{', at);
        int depth = 0;
        for (size_t i = open; open != std::string_view::npos && i < json.size(); ++i) {
            if (json[i] == '{') ++depth;
            if (json[i] == '}' && --depth == 0) {
                const nlohmann::json aliases = nlohmann::json::parse(json.substr(open, i + 1 - open), nullptr, false);
                for (bool grew = true; grew && aliases.is_object();) {
                    grew = false;
                    for (const auto& [name, alias] : aliases.items())
                        if (kept.contains(name) && alias.is_object() && alias.contains("parent") && alias["parent"].is_string())
                            grew |= kept.insert(alias["parent"].get<std::string>()).second;
                }
                break;
            }
        }
    }
    // Drop the drawings nobody asked for while parsing: the whole set is about 100 MB of SVG.
    std::string section, current;
    auto filter = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::key && depth == 1) section = parsed.get<std::string>();
        if (event == Event::key && depth == 2 && (section == "icons" || section == "aliases")) {
            current = parsed.get<std::string>();
            if (section == "icons") source->m_names.insert(current);
        }
        if (event == Event::object_end && depth == 2 && section == "icons" && !kept.contains(current)) return false;
        return true;
    };
    const nlohmann::json doc = nlohmann::json::parse(json, filter, false);
    if (!doc.is_object() || !doc.contains("icons") || !doc["icons"].is_object()) {
        error = "the emoji set is not an icon set (no \"icons\" object)";
        return nullptr;
    }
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

const EmojiSource::Icon* EmojiSource::Find(std::string_view name, Icon& scratch) const {
    if (auto it = m_icons.find(name); it != m_icons.end()) return &it->second;
    // An alias may name another alias; follow a few links, flips adding up.
    bool hFlip = false, vFlip = false;
    std::string_view at = name;
    for (int hops = 0; hops < 8; ++hops) {
        auto alias = m_aliases.find(at);
        if (alias == m_aliases.end()) return nullptr;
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
    if (!icon || icon->width <= 0 || icon->height <= 0) return std::nullopt;
    const double heightPixels = pixels * icon->height / icon->width;
    std::string body = icon->body;
    if (icon->hFlip || icon->vFlip) {
        const double cx = icon->left * 2 + icon->width, cy = icon->top * 2 + icon->height;
        body = fmt::format("<g transform=\"translate({} {}) scale({} {})\">{}</g>", icon->hFlip ? cx : 0,
                           icon->vFlip ? cy : 0, icon->hFlip ? -1 : 1, icon->vFlip ? -1 : 1, body);
    }
    return fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                       "width=\"{}\" height=\"{}\" viewBox=\"{} {} {} {}\">{}</svg>",
                       pixels, heightPixels, icon->left, icon->top, icon->width, icon->height, body);
}

} // namespace brindle
