/*
 * Turns a comma-separated configuration string into integers, using the splitter's exception as
 * the sign of malformed text.
 */
#include "game/liveops/LiveopsConfig.h"

#include "game/core/CUtility.h"
#include "game/playerdata/PlayerDataLinks.h"

#include "engine/core/Log.h"

#include <stdexcept>
#include <string>

namespace brindle {

std::vector<int> ConfigInts(std::string_view key) {
    const std::string text = PlayerDataLinks::ConfigString(key);
    // Answered before the split, so an unset list is not logged as an error.
    if (text.empty()) return {};
    try {
        return CUtility::Tools::SplitStringToInt(text, ",");
    } catch (const std::invalid_argument& error) {
        Log::Error("GlobalConfig {}: '{}' is not a list of whole numbers ({})", key, text, error.what());
        return {};
    }
}

} // namespace brindle
