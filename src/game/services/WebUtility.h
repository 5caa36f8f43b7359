// Percent-encoding of texts for addresses: every byte but the unreserved letters, digits and
// "-_.~" becomes "%XX"; decoding turns "%XX" back into its byte and leaves malformed escapes as
// they are.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class WebUtility {
public:
    static std::string EscapeString(std::string_view text);
    static std::string UnescapeString(std::string_view text);
};

} // namespace brindle
