/*
 * Looks up a product's configuration line and splits it into currency, amount and title: "USD 0.99
 * Coin Pack" gives "USD", 0.99 and "Coin Pack".
 */
#include "game/store/SandboxPriceList.h"

#include "game/playerdata/PlayerDataLinks.h"

#include <charconv>
#include <string>

namespace brindle {

namespace {

// Takes the next word off the front of the caller's text, so successive calls walk along the line.
std::string_view NextWord(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // With no space left, find gives npos; the minimum cuts it to the rest of the text.
    const size_t end = std::min(text.find(' '), text.size());
    std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

} // namespace

std::optional<SandboxBilling::Price> SandboxPriceList::Parse(std::string_view line) {
    SandboxBilling::Price price;
    const std::string_view currency = NextWord(line);
    const std::string_view amount = NextWord(line);
    if (currency.size() != 3 || amount.empty()) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    // The whole word has to be the number: "0.99x" stops early and is refused, as is a negative
    // price, while 0 passes.
    if (error != std::errc() || end != amount.data() + amount.size() || value < 0.0) return std::nullopt;
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    price.currency = std::string(currency);
    price.amount = value;
    price.title = std::string(line);
    return price;
}

std::optional<SandboxBilling::Price> SandboxPriceList::Find(std::string_view productId) {
    const std::string line = PlayerDataLinks::ConfigString(std::string(kKeyPrefix) + std::string(productId));
    if (line.empty()) return std::nullopt;
    return Parse(line);
}

} // namespace brindle
