// The pack builder: what goes in which pack, the figures it lists, the name rules, and that the
// same input always gives the same bytes.
#include "PackBuilder.h"

#include "engine/io/FileIo.h"
#include "engine/pack/PackCompression.h"
#include "engine/pack/PackFile.h"
#include "engine/pack/PackHash.h"
#include "engine/pack/VersionList.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

namespace brindle::packc {
namespace {

namespace fs = std::filesystem;

// Gives each test a new root with a small content tree and options for version 1. The content
// covers plain folders, two chapters, a loose file and a work folder, so one build passes through
// the different ways a file is sorted.
class PackBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brindle-packc-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        Put("content/BuildInfo.txt", R"({"BuildInChapters":1})");
        Put("content/DataTables/Item.bytes", "rows");
        Put("content/DataTables/AssetTable.xml", "<AssetTable>\n</AssetTable>\n");
        Put("content/Localization/uiText_English.csv", "key|text\n1|One\n");
        Put("content/Art/home/bg.png", "png");
        Put("content/Chapters/1/story.json", "{}");
        Put("content/Chapters/2/story.json", "{\"two\":1}");
        // Files under .work must not be packed; the exact list of packs in the first test would
        // show an extra one.
        Put("content/.work/stamp", "skip me");
        options.content = root / "content";
        options.store = root / "store";
        options.server = root / "server";
        options.version = 1;
        // Chapter 1 ships with the store and chapter 2 is past the limit, so both sides of the
        // rule are covered.
        options.shippedChapters = 1;
    }
    void TearDown() override { fs::remove_all(root); }
    // Paths start at the root, so sources need the content/ prefix. The keys of chapterOf, in
    // contrast, start inside the content folder.
    void Put(const std::string& path, const std::string& bytes) {
        fs::create_directories((root / path).parent_path());
        ASSERT_TRUE(FileIo::WriteAtomic((root / path).string(), bytes, 0644));
    }
    // Maps the relative path of every regular file outside content to its bytes, which covers both
    // store and server. Comparing two snapshots therefore finds changed bytes as well as files
    // that are extra or gone.
    std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && !entry.path().string().starts_with((root / "content").string()))
                files[entry.path().lexically_relative(root).string()] = *FileIo::Read(entry.path().string());
        return files;
    }
    fs::path root;
    Options options;
};

TEST_F(PackBuilderTest, BuildsPacksByFolderAndChapterWithTheirFigures) {
    const Result result = Build(options);
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    EXPECT_EQ(result.packs, (std::vector<std::string>{"art", "chapter01", "chapter02", "datatables", "localization"}));

    const auto readOnly = packs::ReadVersionList(*FileIo::Read((root / "store" / packs::kReadOnlyListName).string()));
    ASSERT_TRUE(readOnly);
    EXPECT_TRUE(readOnly->Find("chapter01"));
    EXPECT_FALSE(readOnly->Find("chapter02"));   // past the shipped chapters: only on the server
    EXPECT_FALSE(fs::exists(root / "store" / "chapter02.dat"));
    EXPECT_TRUE(fs::exists(root / "store" / "BuildInfo.txt"));   // read before any pack

    // A binary pack is kept keyed by its plain hash; its listed figures are the plain content's.
    const packs::PackRecord& tables = *readOnly->Find("datatables");
    EXPECT_EQ(tables.loadType, packs::LoadType::Binary);
    std::string stored = *FileIo::Read((root / "store" / "datatables.dat").string());
    // The stored bytes are restored in place, since applying the same XOR twice gives the original
    // back. This must come before the hash and index checks, which work on the plain content.
    packs::XorWithKey(stored, tables.hashCode);
    EXPECT_EQ(packs::Hash32(stored), tables.hashCode);
    EXPECT_EQ(int64_t(stored.size()), tables.length);
    const auto index = packs::PackIndex::Read(stored);
    ASSERT_TRUE(index);
    EXPECT_TRUE(index->Find("DataTables/Item.bytes"));

    // The record names the list by its figures; the server folder holds everything it names.
    const auto record = nlohmann::json::parse(*FileIo::Read((root / "server" / "1" / "Version.json").string()));
    EXPECT_EQ(record["InternalResourceVersion"], 1);
    // The chapter packs are absent here; the record lists them apart under ChapterResources, keyed
    // by the chapter number as a string.
    EXPECT_EQ(record["PackedResources"], (nlohmann::json{"art", "datatables", "localization"}));
    EXPECT_EQ(record["ChapterResources"]["2"], (nlohmann::json{"chapter02"}));
    // The record holds hashes as signed 32-bit numbers, so the cast brings back the unsigned value
    // with the same bits: -1 would stand for 4294967295. Using the signed value as it is would
    // break the comparison with Hash32.
    const uint32_t listHash = static_cast<uint32_t>(record["VersionListHashCode"].get<int32_t>());
    // The file name carries the hash of the plain list, although the file holds the compressed
    // bytes.
    const std::string listFile = packs::HashedFileName("GameFrameworkVersion", "dat", listHash);
    const std::string compressed = *FileIo::Read((root / "server" / "1" / listFile).string());
    EXPECT_EQ(int64_t(compressed.size()), record["VersionListCompressedLength"].get<int64_t>());
    EXPECT_EQ(packs::Hash32(compressed), static_cast<uint32_t>(record["VersionListCompressedHashCode"].get<int32_t>()));
    // Unpacking needs the plain length from the record. The compressed figures were checked just
    // before, so a failure here points to the plain length or the unpacking, not to damaged bytes.
    const auto list = packs::Inflate(compressed, record["VersionListLength"].get<size_t>());
    ASSERT_TRUE(list);
    EXPECT_EQ(packs::Hash32(*list), listHash);
    const auto remote = packs::ReadVersionList(*list);
    ASSERT_TRUE(remote);
    for (const packs::PackRecord& pack : remote->packs) {
        // The same pairing as for the list: the plain hash finds the file, and the compressed hash
        // describes the bytes in it.
        const auto sent = FileIo::Read((root / "server" / "1" / packs::HashedFileName(pack.name, "dat", pack.hashCode)).string());
        ASSERT_TRUE(sent) << pack.name;
        EXPECT_EQ(packs::Hash32(*sent), pack.compressedHashCode);
    }
    EXPECT_EQ(*FileIo::Read((root / "store" / listFile).string()), compressed);   // the shipped copy
}

TEST_F(PackBuilderTest, SameInputGivesSameBytesAndStaleFilesGo) {
    ASSERT_TRUE(Build(options).Ok());
    const auto first = Snapshot();
    Put("content/Art/home/bg.png", "changed");
    ASSERT_TRUE(Build(options).Ok());
    // Shows that a snapshot notices the change. Without this, a builder that never rebuilt would
    // pass the last comparison too.
    EXPECT_NE(Snapshot(), first);
    Put("content/Art/home/bg.png", "png");
    ASSERT_TRUE(Build(options).Ok());
    // Server file names contain hashes, so the build with "changed" made names of its own.
    // Equality asks for the first bytes again and also for those extra files to be gone.
    EXPECT_EQ(Snapshot(), first);

    fs::remove_all(root / "content" / "Localization");
    ASSERT_TRUE(Build(options).Ok());
    // The version number stayed the same, so a pack whose folder has gone must be cleared from a
    // store that is being reused.
    EXPECT_FALSE(fs::exists(root / "store" / "localization.dat"));
}

TEST_F(PackBuilderTest, TheChapterMapMovesFilesIntoTheirChaptersPackUnderTheirOwnPaths) {
    Put("content/Story/parts/one.json", "{}");
    Put("content/Story/parts/two.json", "{\"two\":2}");
    // Only two.json is mapped. one.json beside it stays in the pack of its folder, which shows the
    // map works by file and not by folder.
    options.chapterOf = {{"Story/parts/two.json", 2}};
    const Result result = Build(options);
    ASSERT_TRUE(result.Ok()) << result.errors.front();

    const auto record = nlohmann::json::parse(*FileIo::Read((root / "server" / "1" / "Version.json").string()));
    EXPECT_EQ(record["ChapterResources"]["2"], (nlohmann::json{"chapter02"}));
    const auto readOnly = packs::ReadVersionList(*FileIo::Read((root / "store" / packs::kReadOnlyListName).string()));
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->Find("story")->assets, (std::vector<std::string>{"Story/parts/one.json"}));
    EXPECT_FALSE(readOnly->Find("chapter02"));   // left to the download
    // The list has to be reached through the record: its hash gives the file name and its length
    // allows unpacking. chapter02 is past the shipped chapters, so the read-only list cannot show
    // what is in it.
    const auto remote = packs::ReadVersionList(*packs::Inflate(
        *FileIo::Read((root / "server" / "1" /
                       packs::HashedFileName("GameFrameworkVersion", "dat", static_cast<uint32_t>(record["VersionListHashCode"].get<int32_t>())))
                         .string()),
        record["VersionListLength"].get<size_t>()));
    ASSERT_TRUE(remote);
    // The moved file keeps its Story/ path inside the chapter's pack, next to the chapter's own
    // file.
    EXPECT_EQ(remote->Find("chapter02")->assets, (std::vector<std::string>{"Chapters/2/story.json", "Story/parts/two.json"}));

    // A map naming a file the content lacks builds nothing.
    options.chapterOf["Story/parts/gone.json"] = 3;
    const Result stale = Build(options);
    ASSERT_EQ(stale.errors.size(), 1u);
    EXPECT_NE(stale.errors.front().find("Story/parts/gone.json"), std::string::npos);
}

TEST(ChapterMap, ReadsChapterAndPathLinesAndNamesEachBadLine) {
    std::vector<std::string> errors;
    // Accepted here are a remark, a blank line, leading and trailing spaces, a tab as separator,
    // and the same file given twice with the same chapter, which leaves one entry.
    const auto map = ReadChapterMap("# chapter files\n2 Story/parts/a.json\n\n  3\tChange/Task/Chapter3.json \n2 Story/parts/a.json\n", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(map, (std::map<std::string, int32_t>{{"Story/parts/a.json", 2}, {"Change/Task/Chapter3.json", 3}}));

    // In order: a chapter below 1, a chapter that is no number, no path, a word too many, an
    // absolute path, a way out of the folder, a "." part, and one file given to two chapters. The
    // last differs from the accepted repeat above only in its chapter.
    const char* bad[] = {"0 a.json", "x a.json", "2", "2 a b", "2 /abs.json", "2 ../out.json", "2 a/./b.json", "2 a.json\n3 a.json"};
    for (const char* text : bad) {
        // The vector is shared by the cases, so it is emptied to make the count that of this text
        // alone.
        errors.clear();
        ReadChapterMap(text, errors);
        EXPECT_EQ(errors.size(), 1u) << text;
    }
}

TEST(PackNameRules, RefuseDotsVariantsAndNamesInsideOthers) {
    // chapter01 and chapter02 share most of their letters, but neither contains the other, so they
    // may stand together.
    EXPECT_TRUE(CheckNames({"art", "datatables", "chapter01", "chapter02"}).empty());
    EXPECT_EQ(CheckNames({"a.b"}).size(), 1u);
    // A variant suffix brings a dot with it, and still just one error is expected for the name.
    EXPECT_EQ(CheckNames({"ui.zh-cn"}).size(), 1u);
    // The shorter name sits at the end of the longer one, so a check of beginnings alone would
    // miss it.
    const auto inside = CheckNames({"art", "smartart"});
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_NE(inside.front().find("'art' is contained in 'smartart'"), std::string::npos);
}

} // namespace
} // namespace brindle::packc
