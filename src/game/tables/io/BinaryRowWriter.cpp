/*
 * Encodes cells into a growing byte buffer that BinaryRowReader can read back. A row is built by
 * writing its cells in order, and AppendRow then copies its bytes behind a length prefix into the
 * file. A writer used for several rows needs Clear between them, or the next row would begin with
 * the old cells.
 */
#include "game/tables/io/BinaryRowWriter.h"

#include <bit>

namespace brindle {

namespace {
void Append7Bit(std::vector<std::uint8_t>& out, std::int32_t value) {
    // The two's-complement pattern, so -1 takes five bytes: FF FF FF FF 0F.
    auto bits = static_cast<std::uint32_t>(value);
    while (bits >= 0x80) {
        // The cast keeps the low eight bits, and the top one is set to announce another byte: 300
        // becomes AC 02.
        out.push_back(static_cast<std::uint8_t>(bits | 0x80));
        bits >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(bits));
}
} // namespace

void BinaryRowWriter::Write7BitEncodedInt(std::int32_t value) { Append7Bit(m_bytes, value); }

void BinaryRowWriter::WriteString(std::string_view text) {
    // The length counts bytes, not characters, as ReadString expects.
    Write7BitEncodedInt(static_cast<std::int32_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void BinaryRowWriter::WriteBool(bool value) { m_bytes.push_back(value ? 1 : 0); }

void BinaryRowWriter::WriteInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first, matching ReadInt32: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void BinaryRowWriter::WriteFloat(float value) { WriteInt32(std::bit_cast<std::int32_t>(value)); }

void BinaryRowWriter::WriteInt32Array(std::span<const std::int32_t> values) {
    WriteInt32(static_cast<std::int32_t>(values.size()));
    for (std::int32_t v : values) WriteInt32(v);
}

void BinaryRowWriter::WriteVector3(const RowVector3& value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
}

void BinaryRowWriter::AppendRow(std::vector<std::uint8_t>& file, std::span<const std::uint8_t> row) {
    // An empty row still takes one byte, its zero length.
    Append7Bit(file, static_cast<std::int32_t>(row.size()));
    file.insert(file.end(), row.begin(), row.end());
}

} // namespace brindle
