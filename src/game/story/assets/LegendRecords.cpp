/*
 * Resolves what story records show: texts by their decimal key in the dictionary, hero pictures
 * through the hero's status list.
 */
#include "game/story/assets/LegendRecords.h"

#include "game/tables/config/LocalizationUtils.h"

#include <string>

namespace brindle {

std::string LegendConfig::Localize(int key, const std::string& defaultText) {
    return LocalizationUtils::GetString(std::to_string(key), defaultText);
}

const LegendHero::Status* LegendHero::FindStatus(LegendHeroStatus status) const {
    // When a status is listed twice, the first entry wins; the result points into statusList.
    for (const Status& entry : statusList)
        if (entry.statusName == status) return &entry;
    return nullptr;
}

std::string LegendForeground::GetHeroSprite() const {
    if (type != LegendForegroundType::Hero || !hero) return {};
    const LegendHero::Status* entry = hero->FindStatus(status);
    // A status the hero doesn't list gives an empty name, just as a missing hero does.
    return entry ? entry->statusSprite : std::string();
}

std::string LegendForeground::GetHeroAvatarBg() const {
    return type == LegendForegroundType::Hero && hero ? hero->avatarBg : std::string();
}

} // namespace brindle
