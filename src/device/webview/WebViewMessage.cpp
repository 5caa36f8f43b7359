/*
 * Turns a bridge link into a path and named arguments. Parse drops the scheme if present, cuts the
 * rest at "?", "&" and "=", and passes each piece through Decode; one broken escape refuses the
 * whole link.
 */
#include "device/webview/WebViewMessage.h"

namespace brindle {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// The pointer leads into args, so it must not outlive the message.
const std::string* WebViewMessage::Arg(std::string_view name) const {
    const auto it = args.find(std::string(name));
    return it == args.end() ? nullptr : &it->second;
}

std::optional<std::string> WebViewMessage::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, the
        // letter "A".
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<WebViewMessage> WebViewMessage::Parse(std::string_view link) {
    if (link.starts_with(kScheme)) link.remove_prefix(kScheme.size());
    WebViewMessage message;
    const size_t question = link.find('?');
    const auto path = Decode(link.substr(0, question));
    if (!path || path->empty()) return std::nullopt;
    message.path = *path;
    if (question == std::string_view::npos) return message;
    std::string_view query = link.substr(question + 1);
    while (!query.empty()) {
        // Cut before decoding, so an escaped "%26" in a value stays part of it instead of starting
        // a new pair.
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const auto key = Decode(pair.substr(0, eq));
        // Only the first "=" divides: "a=b=c" gives "b=c", and a key without one gets an empty
        // value.
        const auto value = Decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!key || !value) return std::nullopt;
        if (key->empty()) continue;
        // The first of a repeated key stands, as the page wrote it first.
        message.args.emplace(*key, *value);
    }
    return message;
}

} // namespace brindle
