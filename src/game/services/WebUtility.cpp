/*
 * Encoding is handed to the request client, while decoding is one pass here that copies whatever
 * is not a full escape.
 */
#include "game/services/WebUtility.h"

#include "game/playerdata/RequestManager.h"

namespace brindle {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// One encoder for the whole game: the request client's.
std::string WebUtility::EscapeString(std::string_view text) { return RequestManager::Escape(text); }

std::string WebUtility::UnescapeString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound makes sure both digits exist: "%41" becomes "A", while "%4" at the end and
        // "%G1" keep their percent sign and are copied byte by byte.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace brindle
