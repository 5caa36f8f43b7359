/*
 * Turns a failed or empty dictionary lookup into the caller's default text; the two shorter
 * overloads end in the one that takes a dictionary.
 */
#include "game/tables/config/LocalizationUtils.h"

#include "framework/GameFramework.h"
#include "framework/LocalizationComponent.h"

namespace brindle {

std::string LocalizationUtils::GetString(const LocalizationComponent& localization, std::string_view key,
                                         std::string_view defaultText) {
    const std::string text = localization.GetString(key);
    // The marker is searched for anywhere in the text, so a text that merely contains it gives the
    // default too.
    if (text.empty() || text.find(LocalizationComponent::kNoKeyPrefix) != std::string::npos) return std::string(defaultText);
    return text;
}

std::string LocalizationUtils::GetString(int key, std::string_view defaultText) {
    // Number keys are looked up in decimal form: 12 becomes "12".
    return GetString(std::to_string(key), defaultText);
}

std::string LocalizationUtils::GetString(std::string_view key, std::string_view defaultText) {
    return GetString(GameFramework::Instance().Localization(), key, defaultText);
}

} // namespace brindle
