// Writes table rows in the binary form the game reads: each row its byte length as a 7-bit
// encoded integer, then its cells. Used by the table compiler and by tests.
#pragma once

#include "game/tables/io/RowValues.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace brindle {

class BinaryRowWriter {
public:
    void Write7BitEncodedInt(std::int32_t value);
    void WriteString(std::string_view text);
    void WriteBool(bool value);
    void WriteInt32(std::int32_t value);
    void WriteFloat(float value);
    void WriteInt32Array(std::span<const std::int32_t> values);
    void WriteVector3(const RowVector3& value);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    void Clear() { m_bytes.clear(); }

    // Appends one finished row, length prefix first, to a table file's bytes.
    static void AppendRow(std::vector<std::uint8_t>& file, std::span<const std::uint8_t> row);

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace brindle
