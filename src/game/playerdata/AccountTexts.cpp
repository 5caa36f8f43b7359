/*
 * Looks a text up by its key, passing its English as the fallback.
 */
#include "game/playerdata/AccountTexts.h"

#include "game/tables/config/LocalizationUtils.h"

namespace brindle::AccountTexts {

std::string Get(const Text& text) { return LocalizationUtils::GetString(text.key, text.fallback); }

} // namespace brindle::AccountTexts
