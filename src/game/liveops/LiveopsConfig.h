// The live-ops activities' reading of the global configuration's lists of whole numbers ("3,8"):
// an empty or missing value is an empty list; a value with a piece that is not a number is a data
// error, logged with its key, and reads as an empty list so that the feature turns itself off.
#pragma once

#include <string_view>
#include <vector>

namespace brindle {

std::vector<int> ConfigInts(std::string_view key);

} // namespace brindle
