/*
 * Decodes table cells from a byte span by moving one position forward through it. The basic reads
 * check the bytes left through Need before they touch the span, and the vector, rectangle and
 * colour reads are built from them. Cells carry no type or name, so they must be read in the order
 * in which they were written. The throwing helpers for column group lookups are defined here as
 * well.
 */
#include "game/tables/io/BinaryRowReader.h"

#include "game/tables/io/DataRowError.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace brindle {

namespace {
constexpr int kMaxEncodedBytes = 5;
constexpr std::uint8_t kMoreBit = 0x80;
constexpr std::uint8_t kValueBits = 0x7F;
} // namespace

// This error does not derive from DataRowError, so a handler for malformed rows does not catch it.
void DataRowGroupError::InvalidId(const char* group, int id) {
    throw DataRowGroupError(fmt::format("Get{} with invalid id '{}'.", group, id));
}

void DataRowGroupError::InvalidIndex(const char* group, int index) {
    throw DataRowGroupError(fmt::format("Get{}At with invalid index '{}'.", group, index));
}

// Comparing the count with the bytes left, instead of adding it to the position, cannot overflow
// for a huge count. The position has not moved when this throws, so the message gives the offset
// of the failed read.
void BinaryRowReader::Need(std::size_t count, const char* what) const {
    if (count > Remaining())
        throw DataRowError(fmt::format("{} needs {} bytes at offset {}, {} left", what, count, m_position, Remaining()));
}

// Each byte gives seven bits, lowest group first, and its top bit says that another byte follows.
// The bytes AC 02 give 0x2C plus 2 shifted by 7, so 44 + 256 = 300.
std::int32_t BinaryRowReader::Read7BitEncodedInt() {
    // Shift in unsigned arithmetic: the fifth byte's bits land in the sign bit.
    std::uint32_t value = 0;
    for (int i = 0; i < kMaxEncodedBytes; ++i) {
        Need(1, "7-bit integer");
        const std::uint8_t byte = m_bytes[m_position++];
        value |= static_cast<std::uint32_t>(byte & kValueBits) << (7 * i);
        if ((byte & kMoreBit) == 0) return static_cast<std::int32_t>(value);
    }
    // Reached when the fifth byte still has its top bit set; the position is then already behind
    // those five bytes.
    throw DataRowError(fmt::format("7-bit integer runs past {} bytes at offset {}", kMaxEncodedBytes, m_position));
}

std::string BinaryRowReader::ReadString() {
    const std::int32_t count = Read7BitEncodedInt();
    // The encoding can carry a negative number, and converting that to size_t would make a huge
    // count, so the sign is checked first.
    if (count < 0) throw DataRowError(fmt::format("negative text length {} at offset {}", count, m_position));
    Need(static_cast<std::size_t>(count), "text");
    std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_position), static_cast<std::size_t>(count));
    m_position += static_cast<std::size_t>(count);
    return text;
}

std::uint8_t BinaryRowReader::ReadByte() {
    Need(1, "byte");
    return m_bytes[m_position++];
}

bool BinaryRowReader::ReadBool() { return ReadByte() != 0; }

std::int32_t BinaryRowReader::ReadInt32() {
    Need(4, "integer");
    std::uint32_t value = 0;
    // Putting the value together byte by byte gives the same result whatever the byte order of the
    // machine: 04 03 02 01 reads as 0x01020304.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(m_bytes[m_position + i]) << (8 * i);
    m_position += 4;
    return static_cast<std::int32_t>(value);
}

std::int64_t BinaryRowReader::ReadInt64() {
    Need(8, "long integer");
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(m_bytes[m_position + i]) << (8 * i);
    m_position += 8;
    return static_cast<std::int64_t>(value);
}

float BinaryRowReader::ReadFloat() {
    // Reinterprets the four bytes as a float; a numeric cast would convert the integer's value
    // instead.
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadInt32()));
}

std::vector<std::int32_t> BinaryRowReader::ReadInt32Array() {
    const std::int32_t count = ReadInt32();
    if (count < 0) throw DataRowError(fmt::format("negative array length {} at offset {}", count, m_position));
    // Bound the count by the bytes left before allocating anything.
    Need(static_cast<std::size_t>(count) * 4, "integer array");
    // A count of zero passes the check and gives an empty array.
    std::vector<std::int32_t> values(static_cast<std::size_t>(count));
    for (auto& v : values) v = ReadInt32();
    return values;
}

RowVector2 BinaryRowReader::ReadVector2() {
    // Separate statements fix the order of the reads. As arguments of one function call they could
    // run in any order and swap the components.
    RowVector2 v;
    v.x = ReadFloat();
    v.y = ReadFloat();
    return v;
}

RowVector3 BinaryRowReader::ReadVector3() {
    RowVector3 v;
    v.x = ReadFloat();
    v.y = ReadFloat();
    v.z = ReadFloat();
    return v;
}

RowVector4 BinaryRowReader::ReadVector4() {
    RowVector4 v;
    v.x = ReadFloat();
    v.y = ReadFloat();
    v.z = ReadFloat();
    v.w = ReadFloat();
    return v;
}

RowQuaternion BinaryRowReader::ReadQuaternion() { return ReadVector4(); }

RowRect BinaryRowReader::ReadRect() {
    RowRect r;
    r.x = ReadFloat();
    r.y = ReadFloat();
    r.width = ReadFloat();
    r.height = ReadFloat();
    return r;
}

// Four floats, 16 bytes in all, whereas ReadColor32 takes one byte for each channel.
RowColor BinaryRowReader::ReadColor() {
    RowColor c;
    c.r = ReadFloat();
    c.g = ReadFloat();
    c.b = ReadFloat();
    c.a = ReadFloat();
    return c;
}

RowColor32 BinaryRowReader::ReadColor32() {
    RowColor32 c;
    c.r = ReadByte();
    c.g = ReadByte();
    c.b = ReadByte();
    c.a = ReadByte();
    return c;
}

std::int64_t BinaryRowReader::ReadDateTime() { return ReadInt64(); }

// The view points into the reader's own span and copies nothing, so the underlying bytes must
// outlive it. The position moves past the whole block, however much of it the receiver then uses.
std::span<const std::uint8_t> BinaryRowReader::ReadBytes(std::size_t count) {
    Need(count, "row");
    auto view = m_bytes.subspan(m_position, count);
    m_position += count;
    return view;
}

} // namespace brindle
