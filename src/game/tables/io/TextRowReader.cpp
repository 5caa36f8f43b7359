/*
 * Splits a text row into cells once, in the constructor, and then hands them out from left to
 * right, each read moving m_next on by one. The cells are views into the given line, so its text
 * must outlive the reader. Reads must follow the column order, since there is no way back.
 */
#include "game/tables/io/TextRowReader.h"

#include "game/tables/io/DataRowError.h"
#include "game/tables/io/DataTableExtension.h"

#include <fmt/format.h>

namespace brindle {

TextRowReader::TextRowReader(std::string_view line) {
    std::size_t start = 0;
    while (true) {
        // The loop ends after the cell that has no bar behind it, so an empty line gives one empty
        // cell and "a||b" gives three. A bar between quotes splits too.
        const std::size_t bar = line.find(DataTableExtension::DataSplitSeparators, start);
        std::string_view cell = line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        while (!cell.empty() && cell.front() == DataTableExtension::DataTrimSeparators) cell.remove_prefix(1);
        while (!cell.empty() && cell.back() == DataTableExtension::DataTrimSeparators) cell.remove_suffix(1);
        m_cells.push_back(cell);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
}

// The line #|5|"Sword" has cells 0 to 2: the first read gets 5, the second Sword, and a third
// throws for cell 3.
std::string_view TextRowReader::Next() {
    if (m_next >= m_cells.size())
        throw DataRowError(fmt::format("cell {} is missing: the line has {} cells", m_next, m_cells.size()));
    return m_cells[m_next++];
}

namespace {
// Puts the cell number in front of a parse error. Next() runs before this function is entered, so
// its own error, which already names the cell, is not wrapped again.
template <class F>
auto ReadCell(std::size_t index, std::string_view cell, F&& parse) {
    try {
        return parse(cell);
    } catch (const DataRowError& e) {
        throw DataRowError(fmt::format("cell {}: {}", index, e.what()));
    }
}
} // namespace

std::int32_t TextRowReader::ReadInt() {
    // The index is copied first because Next() advances m_next and the order in which arguments
    // are evaluated is not fixed.
    const std::size_t i = m_next;
    return ReadCell(i, Next(), [](std::string_view c) { return DataTableExtension::ParseInt32(c); });
}

std::string TextRowReader::ReadString() { return std::string(Next()); }

bool TextRowReader::ReadBool() {
    const std::size_t i = m_next;
    return ReadCell(i, Next(), [](std::string_view c) { return DataTableExtension::ParseBool(c); });
}

float TextRowReader::ReadFloat() {
    const std::size_t i = m_next;
    return ReadCell(i, Next(), [](std::string_view c) { return DataTableExtension::ParseFloat(c); });
}

std::vector<std::int32_t> TextRowReader::ReadInt32Array() {
    const std::size_t i = m_next;
    return ReadCell(i, Next(), [](std::string_view c) { return DataTableExtension::ParseInt32Array(c); });
}

RowVector3 TextRowReader::ReadVector3() {
    const std::size_t i = m_next;
    return ReadCell(i, Next(), [](std::string_view c) { return DataTableExtension::ParseVector3(c); });
}

} // namespace brindle
