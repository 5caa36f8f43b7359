// Dictionary lookups with the caller's own default: every feature shows its default text for a
// key that is missing or empty, never the "<NoKey>" marker.
#pragma once
#include <string>
#include <string_view>

namespace brindle {

class LocalizationComponent;

class LocalizationUtils {
public:
    // Through the framework's dictionary.
    static std::string GetString(int key, std::string_view defaultText);
    static std::string GetString(std::string_view key, std::string_view defaultText);
    // Through a given dictionary.
    static std::string GetString(const LocalizationComponent& localization, std::string_view key, std::string_view defaultText);
};

} // namespace brindle
