// A message a page sends to the game through its bridge links, "bridge:PATH?key=value&...":
// the path, and the arguments by name, percent-decoded.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

struct WebViewMessage {
    static constexpr std::string_view kScheme = "bridge:";

    std::string path;
    std::map<std::string, std::string> args;

    // The argument, or none when the page did not send it.
    const std::string* Arg(std::string_view name) const;

    // A bridge link ("bridge:toast?text=Hi") or its part after the scheme ("toast?text=Hi").
    // None when the path is empty, or a key or value is not valid percent-encoding.
    static std::optional<WebViewMessage> Parse(std::string_view link);
    // Percent-decoding ("+" stays a plus); none for a broken escape.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace brindle
