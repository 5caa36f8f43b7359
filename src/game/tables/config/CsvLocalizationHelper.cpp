/*
 * Reads dictionary text in one pass and adds each entry as it is met, so when a repeated key fails
 * the load, the entries before it stay.
 */
#include "game/tables/config/CsvLocalizationHelper.h"

#include "game/tables/config/TextLines.h"

#include "framework/TextReading.h"

#include "engine/core/Log.h"

#include <string>

namespace brindle {
namespace {

constexpr char kSeparator = '|';

// A backslash not followed by n is copied as it stands, also at the end of the text. It cannot be
// escaped: two backslashes and an n give one backslash and a line break.
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

bool CsvLocalizationHelper::ParseData(LocalizationComponent& localization, std::string_view text) {
    const auto lines = TextLines::Split(text, false);
    // The first line is the header, whatever it holds.
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto cells = TextLines::Cells(TextReading::TrimBlanks(lines[i]), kSeparator);
        if (cells.size() < 2) continue;
        // A key that does not parse becomes 0 and is skipped with the other non-positive keys.
        const int32_t key = TextReading::Int32(cells[0]).value_or(0);
        if (key <= 0) continue;
        if (!localization.AddRawString(std::to_string(key), WithLineBreaks(TextReading::TrimBlanks(cells[1])))) {
            Log::Warning("dictionary line {} repeats the key {}", i + 1, key);
            return false;
        }
    }
    return true;
}

} // namespace brindle
