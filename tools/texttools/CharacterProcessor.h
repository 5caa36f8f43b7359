// Builds the characters a font must add: those of the origin text that no blueprint text holds,
// optionally with the other letter case of each, each once, in UTF-16 code order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class CharacterProcessor {
public:
    static std::string Build(std::string_view originText, const std::vector<std::string>& bluePrintTexts, bool autoGenerateUpLowCase = true);
    // Writes the set beside the origin's name as "<origin>_output.txt" in `folder` (made when missing).
    static bool Write(const std::string& folder, const std::string& originName, const std::string& characters);
};

} // namespace brindle
