/*
 * Gathers the emoji code files of the features into one list. Load walks Sources in order and
 * checks each line. An accepted line hands its name to WantEmoji, the request that makes the emoji
 * step draw it, and joins the result. A bad line is reported and skipped, so one run shows the
 * errors of all files.
 */
#include "EmojiCodes.h"

#include "ContentFiles.h"

#include "game/ui/widgets/EmojiManager.h"

#include "engine/io/FileIo.h"

#include <fmt/format.h>

#include <map>
#include <sstream>

namespace brindle {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "EmojiCodes.txt";

// Accepts hex groups joined by single dashes: "1f44b-1f3fd" passes, while "1f44b-" and
// "1f44b--1f3fd" fail.
bool IsCode(std::string_view code) {
    if (code.empty() || code.front() == '-' || code.back() == '-') return false;
    for (const char c : code)
        if (!(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return code.find("--") == std::string_view::npos;
}
} // namespace

std::vector<fs::path> EmojiCodes::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::path& feature : ContentFiles::Features(contentRoot))
        if (fs::is_regular_file(feature / kFileName, ec)) files.push_back(feature / kFileName);
    return files;
}

std::vector<EmojiCode> EmojiCodes::Load(BuildContext& context) {
    std::vector<EmojiCode> codes;
    std::map<std::string, Origin> seen;
    for (const fs::path& file : Sources(context.ContentRoot())) {
        const std::optional<std::string> content = FileIo::Read(file.string());
        if (!content) {
            context.Error(file, 0, "cannot read the file");
            continue;
        }
        std::istringstream lines(*content);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            // getline leaves the '\r' of a CRLF file; without this an empty line would not count
            // as blank.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line.front() == '#') continue;
            const Origin here{context.Show(file), number};
            std::istringstream fields(line);
            std::string code, name, extra;
            // A third word lands in extra and fails the line, so no remark may follow the name.
            fields >> code >> name >> extra;
            if (!IsCode(code) || name.empty() || !extra.empty()) {
                context.Error(here, "an emoji code line is \"CODE NAME\", the code as hexadecimal code points joined by '-'");
                continue;
            }
            // Repeats are found by the converted key, not the spelling; the first line with a key
            // wins.
            const std::string key = EmojiManager::GetConvertedString(code);
            if (auto [at, added] = seen.emplace(key, here); !added) {
                context.Error(here, fmt::format("the emoji code {} is repeated: it is already given at {}:{}", code, at->second.file, at->second.line));
                continue;
            }
            context.WantEmoji(name, here);
            codes.push_back({code, name, here});
        }
    }
    return codes;
}

} // namespace brindle
