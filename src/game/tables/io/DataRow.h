// The base of every design-table row class: a read-only record keyed by Id, filled once by
// one of its two parsers and then shared as std::shared_ptr<const Row>.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace brindle {

class BinaryRowWriter;

class DataRow {
public:
    virtual ~DataRow() = default;

    virtual int Id() const = 0;
    // Fill the row from one text line or from one row's bytes; a cell that does not read,
    // or a read past the row's bytes, throws DataRowError.
    virtual void ParseDataRow(std::string_view dataRowString) = 0;
    virtual void ParseDataRow(std::span<const std::uint8_t> dataRowBytes) = 0;
    // The row's cells in the binary form (the table compiler writes files with it).
    virtual void WriteDataRow(BinaryRowWriter& writer) const = 0;
};

} // namespace brindle
