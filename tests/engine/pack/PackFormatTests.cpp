// The pack formats: the container refuses anything that could read outside itself, lists refuse
// unsafe names, compression never inflates past its limit, and hashes are stable.
#include "engine/pack/PackCompression.h"
#include "engine/pack/PackFile.h"
#include "engine/pack/PackHash.h"
#include "engine/pack/PackNames.h"
#include "engine/pack/VersionList.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

using packs::PackIndex;

TEST(PackFile, RoundTripsEntriesAndFindsThem) {
    // The length is given because the bytes start with a zero, which would otherwise end the
    // string at once.
    const std::string pack = packs::WritePack({{"DataTables/Item.bytes", "abc"}, {"Art/a.png", std::string("\0\1", 2)}, {"x", ""}});
    const auto index = PackIndex::Read(pack);
    ASSERT_TRUE(index);
    ASSERT_EQ(index->Entries().size(), 3u);
    const auto* item = index->Find("DataTables/Item.bytes");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(pack.substr(item->offset, item->size), "abc");
    // An entry with no bytes is still an entry: it is found with size 0, while a name that is not
    // there gives null.
    EXPECT_EQ(index->Find("x")->size, 0u);
    EXPECT_EQ(index->Find("missing"), nullptr);
    // Entries are sorted, so the same files give the same bytes whatever order they came in.
    EXPECT_EQ(pack, packs::WritePack({{"x", ""}, {"Art/a.png", std::string("\0\1", 2)}, {"DataTables/Item.bytes", "abc"}}));
}

// A hand-made header: one entry named `name` of `size` bytes, followed by `body`.
std::string Header(std::string_view name, uint32_t size, std::string_view body, uint32_t count = 1) {
    std::string out = "BRPK";
    out += '\1';
    for (int i = 0; i < 4; ++i) out += static_cast<char>((count >> (8 * i)) & 0xFF);
    out += static_cast<char>(name.size() & 0xFF);
    out += static_cast<char>(name.size() >> 8);
    out += name;
    // The size is written as given and not compared with the body, so that a case can claim more
    // or less than it holds.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((size >> (8 * i)) & 0xFF);
    out += body;
    return out;
}

TEST(PackFile, RefusesUnsafeOrLyingHeaders) {
    // A well-formed header must be accepted first. Otherwise a mistake in the helper would make
    // the refusals below pass for the wrong reason.
    ASSERT_TRUE(PackIndex::Read(Header("a/b", 3, "xyz")));
    // The huge size catches 32-bit wrap-around: the body starts at byte 16, and 16 + 0xFFFFFFFF
    // wraps to 15, which looks as if it fits. The literal for the repeated entry is split around
    // the letter a, because a hex escape would take it in as one more digit.
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"absolute name", Header("/etc/passwd", 3, "xyz")},
        {"climbing name", Header("a/../../x", 3, "xyz")},
        {"back slash", Header("a\\b", 3, "xyz")},
        {"empty name", Header("", 3, "xyz")},
        {"size past the end", Header("a", 4, "xyz")},
        {"huge size", Header("a", 0xFFFFFFFFu, "xyz")},
        {"trailing bytes", Header("a", 2, "xyz")},
        {"count past the end", Header("a", 3, "xyz", 1000000)},
        {"not a pack", "BRPX"},
        {"cut short", "BRP"},
        {"twice", Header("a", 0, "", 2) + std::string("\x01\x00" "a" "\x00\x00\x00\x00", 7)},
    };
    for (const auto& c : cases) EXPECT_FALSE(PackIndex::Read(c.bytes)) << c.why;
}

TEST(PackNames, SafeRelativePathsAndAddressNames) {
    const struct {
        const char* path;
        bool safe;
    } paths[] = {{"art", true},      {"Art/x/y.png", true}, {"../x", false}, {"/x", false},   {"a\\b", false},
                 {"", false},        {"a//b", false},       {"a/./b", false}, {".", false},   {"a/..", false}};
    for (const auto& c : paths) EXPECT_EQ(packs::IsSafeRelativePath(c.path), c.safe) << c.path;

    // The name is the last path segment, with the query and fragment cut off. An address whose
    // last segment is missing or not usable as a file name gives an empty string, and so does a
    // host without a path.
    const struct {
        const char* url;
        const char* name;
    } urls[] = {{"http://127.0.0.1:8/content/2/art.0a0b0c0d.dat", "art.0a0b0c0d.dat"},
                {"http://h/x/list.dat?gameVersion=1#top", "list.dat"},
                {"http://h/x/..", ""},
                {"http://h/x/.", ""},
                {"http://h/x/", ""},
                {"http://h", ""},
                {"http://h/a\\b", ""}};
    for (const auto& c : urls) EXPECT_EQ(packs::FileNameFromUrl(c.url), c.name) << c.url;
}

TEST(PackHash, IsStableAndKeysABinaryPackReversibly) {
    EXPECT_EQ(packs::Hash32(""), 0x42c4b0e3u);   // e3b0c442... read little-endian
    EXPECT_NE(packs::Hash32("a"), packs::Hash32("b"));
    std::string bytes = "table rows";
    // The key is applied low byte first, so 0x04030201 puts 1 on the first character and 4 on the
    // fourth. Applying the same key twice gives the text back.
    packs::XorWithKey(bytes, 0x04030201u);
    EXPECT_EQ(bytes[0], 't' ^ 1);
    EXPECT_EQ(bytes[3], 'l' ^ 4);
    packs::XorWithKey(bytes, 0x04030201u);
    EXPECT_EQ(bytes, "table rows");
    EXPECT_EQ(packs::HashedFileName("GameFrameworkVersion", "dat", 0xab), "GameFrameworkVersion.000000ab.dat");
}

TEST(PackCompression, InflatesOnlyWholeDataWithinTheLimit) {
    const std::string plain(10000, 'z');
    const std::string packed = packs::Deflate(plain);
    EXPECT_EQ(packs::Deflate(plain), packed);
    EXPECT_EQ(packs::Inflate(packed, plain.size()), plain);
    // The limit is inclusive: exactly 10000 bytes pass, and a limit of 9999 refuses instead of
    // returning shortened data.
    EXPECT_FALSE(packs::Inflate(packed, plain.size() - 1));
    EXPECT_FALSE(packs::Inflate(packed.substr(0, packed.size() - 3), plain.size()));
    EXPECT_FALSE(packs::Inflate("not zstd", 100));
    EXPECT_FALSE(packs::Inflate("", 100));
}

TEST(VersionList, RoundTripsAndRefusesUnsafeNames) {
    packs::VersionList list;
    list.internalResourceVersion = 2;
    // The largest 32-bit value checks that the hash survives the text form unsigned. Packs and
    // assets go in unsorted, so that the order read back shows the sorting.
    list.Put({"tables", "dat", packs::LoadType::Binary, 10, 0xFFFFFFFFu, 5, 7, {"DataTables/b.bytes", "DataTables/a.bytes"}});
    list.Put({"art", "dat", packs::LoadType::Plain, 1, 2, 3, 4, {}});
    const std::string text = packs::WriteVersionList(list);
    const auto read = packs::ReadVersionList(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->internalResourceVersion, 2);
    ASSERT_EQ(read->packs.size(), 2u);
    EXPECT_EQ(read->packs[0].name, "art");   // kept sorted
    EXPECT_EQ(read->Find("tables")->hashCode, 0xFFFFFFFFu);
    EXPECT_EQ(read->Find("tables")->assets.front(), "DataTables/a.bytes");
    EXPECT_EQ(packs::WriteVersionList(*read), text);

    const char* bad[] = {"../x", "/x", "a\\b", "", "a/./b"};
    for (const char* name : bad) {
        packs::VersionList hostile;
        // The entry goes straight into the vector instead of through Put, and the refusal is
        // expected from the reader.
        hostile.packs.push_back({name, "dat", packs::LoadType::Plain, 1, 1, 1, 1, {}});
        std::string error;
        EXPECT_FALSE(packs::ReadVersionList(packs::WriteVersionList(hostile), &error)) << name;
        EXPECT_FALSE(error.empty());
    }
    // The extension is held to the same rule as the name, since it becomes part of the file name.
    EXPECT_FALSE(packs::ReadVersionList(R"({"InternalResourceVersion":1,"Packs":[{"Name":"a","Extension":"d/../x","LoadType":0,"Length":1,"HashCode":1,"CompressedLength":1,"CompressedHashCode":1}]})"));
    EXPECT_FALSE(packs::ReadVersionList(R"({"InternalResourceVersion":1,"Packs":[{"Name":"a","Extension":"dat","LoadType":0,"Length":-1,"HashCode":1,"CompressedLength":1,"CompressedHashCode":1}]})"));
    EXPECT_FALSE(packs::ReadVersionList("[]"));
}

} // namespace
} // namespace brindle::test
