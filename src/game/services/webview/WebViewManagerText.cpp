// The page bridge's text rules: which pages are trusted, which names a script may call, and the
// parameter maps' JSON.
#include "game/services/webview/WebViewManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace brindle {

namespace {

// "scheme://host[:port]" of an address, lower case; empty when it has no scheme and host.
std::string OriginText(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string_view rest = url.substr(colon + 3);
    rest = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    // A user part before "@" names no host.
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    if (rest.empty()) return {};
    std::string origin = std::string(url.substr(0, colon)) + "://" + std::string(rest);
    for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}

bool IdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool IdentifierPart(char c) { return IdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

} // namespace

std::string WebViewManager::OriginOf(std::string_view url) { return OriginText(url); }

bool WebViewManager::OnTrustedDomain(std::string_view pageUrl, std::string_view trusted) {
    const std::string page = OriginOf(pageUrl);
    return !page.empty() && page == OriginOf(trusted);
}

bool WebViewManager::IsScriptIdentifier(std::string_view name) {
    if (name.empty()) return false;
    bool start = true;
    for (char c : name) {
        if (c == '.') {
            if (start) return false;   // no empty name between dots
            start = true;
            continue;
        }
        if (start ? !IdentifierStart(c) : !IdentifierPart(c)) return false;
        start = false;
    }
    return !start;
}

std::optional<WebViewManager::Dictionary> WebViewManager::DeserializeStringToDictionary(const std::string& json) {
    Dictionary map;
    if (json.empty()) return map;
    const auto parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    for (const auto& [key, value] : parsed.items()) map.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
    return map;
}

std::string WebViewManager::SerializeDictionaryToJsonString(const Dictionary& map) {
    if (map.Empty()) return {};
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map) json[key] = value;
    return json.dump();
}

} // namespace brindle
