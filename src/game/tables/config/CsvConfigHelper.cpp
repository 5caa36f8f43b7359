#include "game/tables/config/CsvConfigHelper.h"

#include "game/tables/config/TextLines.h"
#include "game/tables/io/BinaryRowReader.h"

#include "engine/core/Log.h"

namespace brindle {

bool CsvConfigHelper::ParseData(ConfigComponent& config, std::string_view text) {
    // An empty line is skipped, but a line of blanks is not empty: it is one column and fails.
    const auto lines = TextLines::Split(text, true);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty() || line.front() == '#') continue;
        const auto cells = TextLines::Cells(line, kColumnSeparator);
        if (static_cast<int>(cells.size()) != kColumnCount) {
            Log::Warning("configuration line {} has {} columns, not {}", i + 1, cells.size(), kColumnCount);
            return false;
        }
        if (!config.AddConfig(std::string(cells[kKeyColumn]), std::string(cells[kValueColumn]))) {
            Log::Warning("configuration line {} repeats the key '{}'", i + 1, cells[kKeyColumn]);
            return false;
        }
    }
    return true;
}

bool CsvConfigHelper::ParseData(ConfigComponent& config, std::span<const std::uint8_t> bytes) {
    // A cut string (a key without its value) throws, which the caller counts as failure.
    BinaryRowReader reader(bytes);
    while (!reader.AtEnd()) {
        std::string key = reader.ReadString();
        std::string value = reader.ReadString();
        if (!config.AddConfig(key, std::move(value))) {
            Log::Warning("binary configuration repeats the key '{}'", key);
            return false;
        }
    }
    return true;
}

} // namespace brindle
