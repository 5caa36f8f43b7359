// Locale-free readings of short value texts shared by the configuration and dictionary
// components: blanks around the text are allowed, anything else that does not parse is none.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace brindle::TextReading {

std::string_view TrimBlanks(std::string_view text);
std::optional<int32_t> Int32(std::string_view text);
std::optional<float> Float(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> Bool(std::string_view text);
bool EndsWith(std::string_view text, std::string_view suffix);

} // namespace brindle::TextReading
