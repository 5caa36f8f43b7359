// The emoji that texts write as characters rather than by name: content/<feature>/EmojiCodes.txt,
// lines of "CODE NAME" (the code as '-'-separated hexadecimal code points, the name one of the
// installed set's; blank and "#" lines skipped). Chat texts of the story may hold these, written
// as escapes ("\u0001f44d"); the emoji step draws them into the atlas and writes EmojiInfo/info,
// the map from code to atlas frame that the game's emoji scan reads.
#pragma once

#include "BuildContext.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brindle {

struct EmojiCode {
    std::string code;   // "1f44b-1f3fd"
    std::string name;   // "waving-hand-medium"
    Origin where;
};

namespace EmojiCodes {
std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);
// Every code of the content; a malformed line or a repeated code is an error of its file.
std::vector<EmojiCode> Load(BuildContext& context);
} // namespace EmojiCodes

} // namespace brindle
