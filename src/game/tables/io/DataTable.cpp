/*
 * Fills a table from the bytes of an asset, in binary or text form. Both readers take one row at a
 * time, let a new row object parse it and hand it to AddParsed, which refuses a repeated id. The
 * first bad row ends the read, and the result carries its number and the rows added so far.
 */
#include "game/tables/io/DataTable.h"

#include "game/tables/io/BinaryRowReader.h"
#include "game/tables/io/DataRowError.h"

#include <fmt/format.h>

namespace brindle {

bool DataTableBase::AddParsed(std::shared_ptr<DataRow> row, TableReadResult& result, int rowNumber) {
    // The id is taken before the row is moved away, because the message below still needs it.
    const int id = row->Id();
    if (!AddBaseRow(std::move(row))) {
        result = {false, result.rowsAdded, rowNumber, fmt::format("id {} is already in the table", id)};
        return false;
    }
    ++result.rowsAdded;
    return true;
}

TableReadResult DataTableBase::ReadBinary(std::span<const std::uint8_t> bytes) {
    TableReadResult result;
    BinaryRowReader file(bytes);
    int rowNumber = 0;
    while (!file.AtEnd()) {
        ++rowNumber;
        try {
            const std::int32_t length = file.Read7BitEncodedInt();
            if (length < 0) throw DataRowError(fmt::format("negative row length {}", length));
            // The file position is now behind the whole row, so a parser that leaves some of its
            // bytes unread does not shift the next row.
            const auto rowBytes = file.ReadBytes(static_cast<std::size_t>(length));
            auto row = NewRow();
            row->ParseDataRow(rowBytes);
            if (!AddParsed(std::move(row), result, rowNumber)) return result;
        } catch (const DataRowError& e) {
            return {false, result.rowsAdded, rowNumber, e.what()};
        }
    }
    return result;
}

TableReadResult DataTableBase::ReadText(std::string_view text) {
    TableReadResult result;
    int lineNumber = 0;
    std::size_t start = 0;
    // Lines end at "\n" (a "\r" before it is dropped); a final line break ends the last row
    // and does not start an empty one.
    while (start < text.size()) {
        // Remark lines are counted too, so the reported number is the line's place in the text.
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Without a final line break this goes one past the size, which also ends the loop.
        start = end + 1;
        // Only a "#" in the very first column marks a remark; with a blank before it the line is
        // parsed as a row.
        if (!line.empty() && line.front() == '#') continue;
        try {
            auto row = NewRow();
            row->ParseDataRow(line);
            if (!AddParsed(std::move(row), result, lineNumber)) return result;
        } catch (const DataRowError& e) {
            return {false, result.rowsAdded, lineNumber, e.what()};
        }
    }
    return result;
}

TableReadResult DataTableBase::Read(std::string_view assetName, std::span<const std::uint8_t> bytes) {
    // The ending is compared with its case, so ".BYTES" is read as text.
    if (assetName.ends_with(".bytes")) return ReadBinary(bytes);
    return ReadText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace brindle
