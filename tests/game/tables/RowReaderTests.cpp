// The binary cell reader: 7-bit integers at their edges, and damaged rows that must fail
// cleanly instead of reading or allocating past the row.
#include "game/tables/io/BinaryRowReader.h"
#include "game/tables/io/BinaryRowWriter.h"
#include "game/tables/io/DataRowError.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace brindle {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BinaryRowReader, SevenBitIntegersKeepTheirTwosComplementPattern) {
    // Each byte carries seven bits, lowest group first, and its top bit says that another byte
    // follows. 300 is 2 * 128 + 44, so 44 with the top bit set gives 0xAC and then comes 0x02.
    // Negative values are written as unsigned 32-bit patterns and take five bytes: four groups of
    // seven ones and the last four ones as 0x0F for -1.
    const struct {
        std::int32_t value;
        Bytes encoded;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {INT_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {INT_MIN, {0x80, 0x80, 0x80, 0x80, 0x08}},
    };
    for (const auto& c : cases) {
        BinaryRowWriter writer;
        writer.Write7BitEncodedInt(c.value);
        EXPECT_EQ(writer.Bytes(), c.encoded) << c.value;
        BinaryRowReader reader(c.encoded);
        EXPECT_EQ(reader.Read7BitEncodedInt(), c.value);
        // The reader must stop right after the integer, or the next cell of a row would be read
        // from the wrong place.
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(BinaryRowReader, FifthByteCountsOnlyItsLowBitsAndMayNotContinue) {
    // Four bytes supply 28 bits, so only four bits of the fifth fit into 32. 0x7F therefore counts
    // as 0x0F, and the result is -1.
    const Bytes highBitsIgnored = {0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(BinaryRowReader(highBitsIgnored).Read7BitEncodedInt(), -1);
    // The fifth byte has its top bit set. The read fails on that, even though a sixth byte is
    // there.
    const Bytes sixBytes = {0xFF, 0xFF, 0xFF, 0xFF, 0x8F, 0x00};
    EXPECT_THROW(BinaryRowReader(sixBytes).Read7BitEncodedInt(), DataRowError);
    // The only byte announces another one, and the row ends.
    const Bytes cutShort = {0x80};
    EXPECT_THROW(BinaryRowReader(cutShort).Read7BitEncodedInt(), DataRowError);
}

TEST(BinaryRowReader, TextCarriesItsUtf8ByteCount) {
    BinaryRowWriter writer;
    writer.WriteString("");
    writer.WriteString("Español");
    const Bytes& bytes = writer.Bytes();
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 8); // seven characters, eight bytes
    BinaryRowReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadString(), "Español");
}

TEST(BinaryRowReader, CountsBeyondTheRowFailBeforeAnythingIsAllocated) {
    // Text has a 7-bit encoded length, while an array has a fixed count of four bytes, lowest
    // first. The third case claims 2^31-1 integers with four bytes left, room for one, so the
    // count must be checked against the rest of the row before any memory is reserved.
    const Bytes cases[] = {
        {0x05, 'a', 'b'},                          // text longer than the row
        {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},            // text of negative length
        {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0},      // array of 2^31-1 integers
        {0xFF, 0xFF, 0xFF, 0xFF},                  // array of negative length
    };
    EXPECT_THROW(BinaryRowReader(cases[0]).ReadString(), DataRowError);
    EXPECT_THROW(BinaryRowReader(cases[1]).ReadString(), DataRowError);
    EXPECT_THROW(BinaryRowReader(cases[2]).ReadInt32Array(), DataRowError);
    EXPECT_THROW(BinaryRowReader(cases[3]).ReadInt32Array(), DataRowError);
}

TEST(BinaryRowReader, ArraysAndFloatsUseFixedWidth) {
    BinaryRowWriter writer;
    const std::vector<std::int32_t> none;
    writer.WriteInt32Array(none);
    const std::vector<std::int32_t> small = {1, -1};
    writer.WriteInt32Array(small);
    writer.WriteVector3({0.f, 1.5f, -2.f});
    // An empty array is just its count, 4 bytes. Two integers add 8 to theirs, and a vector is
    // three floats without a count, which makes 28 in all.
    EXPECT_EQ(writer.Bytes().size(), 4u + 4u + 8u + 12u);
    // The bytes carry no type marks, so the cells must be read in the order they were written.
    BinaryRowReader reader(writer.Bytes());
    EXPECT_TRUE(reader.ReadInt32Array().empty());
    EXPECT_EQ(reader.ReadInt32Array(), small);
    EXPECT_EQ(reader.ReadVector3(), (RowVector3{0.f, 1.5f, -2.f}));
}

} // namespace
} // namespace brindle
