/*
 * Cuts text into views of lines and cells without copying, so the caller's text must outlive the
 * results.
 */
#include "game/tables/config/TextLines.h"

namespace brindle::TextLines {

std::vector<std::string_view> Split(std::string_view text, bool keepTrailingEmpty) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the "\n" of a "\r\n" pair, which would otherwise count as a second break and
        // add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // "a\n" gives "a" alone, or "a" and an empty line with keepTrailingEmpty.
    if (start < text.size() || keepTrailingEmpty) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> Cells(std::string_view line, char separator) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    // Running one step past the end closes the last cell, so an empty line gives one empty cell.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == separator) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return cells;
}

} // namespace brindle::TextLines
