// Reads the little-endian cells of one binary table row (or a whole table file, row by row).
// Every read checks the bytes left first, so a count from damaged data never allocates more
// than the row holds; a short row throws DataRowError.
#pragma once

#include "game/tables/io/RowValues.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace brindle {

class BinaryRowReader {
public:
    explicit BinaryRowReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_position >= m_bytes.size(); }
    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }

    // The 32-bit pattern of a value written 7 bits a byte, lowest first; at most 5 bytes.
    std::int32_t Read7BitEncodedInt();
    // A 7-bit encoded byte count, then that many bytes of UTF-8.
    std::string ReadString();
    bool ReadBool();
    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    float ReadFloat();
    // A 4-byte count, then that many 4-byte integers.
    std::vector<std::int32_t> ReadInt32Array();
    RowVector2 ReadVector2();
    RowVector3 ReadVector3();
    RowVector4 ReadVector4();
    RowQuaternion ReadQuaternion();
    RowRect ReadRect();
    RowColor ReadColor();
    RowColor32 ReadColor32();
    // 100-nanosecond ticks since 0001-01-01, as stored.
    std::int64_t ReadDateTime();

    // The next `count` bytes as a view, for handing one row to its parser.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);

private:
    void Need(std::size_t count, const char* what) const;

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

} // namespace brindle
