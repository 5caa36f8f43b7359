// The files the game's start reads before anything else: the asset table made from "#id" file
// names, the merged global configuration and the build information, each read back by the
// game's own readers, and the errors that name both places of a repeated id or key.
#include "ContentCompiler.h"

#include "game/core/AssetTable.h"
#include "game/core/boot/BuildInfo.h"

#include "engine/io/FileIo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace brindle {
namespace {

namespace fs = std::filesystem;

// A private scratch directory for one test: sources go under content/, results under out/.
// Consecutive Compile calls on one Tree see the output of the run before, which the tests for a
// new build number and for the kept configuration depend on.
class Tree {
public:
    Tree() {
        // mkdtemp overwrites the six X's in place with a unique suffix, so the pattern has to be a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "contentc-boot-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~Tree() {
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    fs::path Content() const { return m_path / "content"; }
    fs::path Out() const { return m_path / "out"; }
    // It returns void because ASSERT_TRUE contains a plain return. A failed assertion therefore
    // leaves this helper only, and the calling test carries on. Writing the same relative path
    // again replaces the text, as the second halves of the tests do.
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((Content() / relative).parent_path());
        ASSERT_TRUE(FileIo::WriteAtomic((Content() / relative).string(), text, 0644));
    }
    // A file that is not there reads as "<missing>", so a comparison fails with a readable text
    // instead of touching an empty optional.
    std::string Read(const std::string& relative) const { return FileIo::Read((Out() / relative).string()).value_or("<missing>"); }
    // Options and compiler are new for each call, so neither object carries anything over from the
    // run before. The default number 42 differs from the BuildCode of 1 in the build information
    // test's source.
    ContentCompiler::Result Compile(int buildNumber = 42) const {
        ContentCompiler::Options options;
        options.content = Content();
        options.out = Out();
        options.packages = CONTENTC_PACKAGES;
        options.buildNumber = buildNumber;
        return ContentCompiler(options).Run();
    }

private:
    fs::path m_path;
};

std::string Errors(const ContentCompiler::Result& result) {
    std::string all;
    for (const std::string& e : result.errors) all += e + "\n";
    return all;
}

// Both texts must be in the same error, with the words found no earlier than the place. Matching
// them separately over the list would pass when the right place had the wrong complaint and
// another error held the words.
bool HasError(const ContentCompiler::Result& result, std::string_view where, std::string_view words) {
    return std::any_of(result.errors.begin(), result.errors.end(), [&](const std::string& e) {
        const size_t at = e.find(where);
        return at != std::string::npos && e.find(words, at) != std::string::npos;
    });
}

constexpr const char* kTemplate = "<Node name=\"Form\" size=\"100,100\"/>\n";

} // namespace

TEST(ContentcAssetTable, NumberedTemplatesAreFoundByTheGamesReaderInIdOrder) {
    Tree tree;
    // The larger id is written first, and as text "10999" would also sort before "640". The
    // expected table starts with 640, so just an order by number passes.
    tree.Write("core/templates/LaunchPage#10999.xml", kTemplate);
    tree.Write("core/templates/dialogs/Error#640.xml", kTemplate);
    tree.Write("ui/templates/Plain.xml", kTemplate);   // no id: not in the table
    const auto result = tree.Compile();
    ASSERT_TRUE(result.Ok()) << Errors(result);
    // The whole text is compared, so the attributes, their order and the line ends are fixed as
    // well. In RPA the templates/ folder drops out: core/templates/dialogs/Error#640.xml gives
    // "core/dialogs", while the id stays part of the name in NWE.
    EXPECT_EQ(tree.Read("DataTables/AssetTable.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AssetTable>\n"
              "<AssetInfo AID=\"640\" NWE=\"Error#640\" GID=\"\" BDN=\"\" RPA=\"core/dialogs\" EXT=\"prefab\" />\n"
              "<AssetInfo AID=\"10999\" NWE=\"LaunchPage#10999\" GID=\"\" BDN=\"\" RPA=\"core\" EXT=\"prefab\" />\n"
              "</AssetTable>\n");
    AssetTableXMLProvider reader(tree.Read("DataTables/AssetTable.xml"));
    const auto page = reader.AssetInfoByAssetID(10999);
    ASSERT_TRUE(page);
    // Folder and name are the template's path under templates/, which the form manager opens.
    EXPECT_EQ(page->ResourceDir() + "/" + page->NameWithoutExtension(), "core/LaunchPage#10999");
    EXPECT_TRUE(fs::exists(tree.Out() / "templates/core/LaunchPage#10999.xml"));
    EXPECT_EQ(page->ExtensionKind(), AssetExtension::prefab);
}

TEST(ContentcAssetTable, RepeatedOrUnreadableIdIsAnErrorAndWritesNoTable) {
    Tree tree;
    tree.Write("core/templates/First#12.xml", kTemplate);
    tree.Write("home/templates/Second#12.xml", kTemplate);
    tree.Write("home/templates/Odd#x1.xml", kTemplate);
    const auto result = tree.Compile();
    // The repeat is reported against the second file, and the next check finds the first file's
    // path in an error at that same place.
    EXPECT_TRUE(HasError(result, "home/templates/Second#12.xml: ", "asset id 12 is repeated")) << Errors(result);
    EXPECT_TRUE(HasError(result, "home/templates/Second#12.xml: ", "core/templates/First#12.xml")) << Errors(result);
    EXPECT_TRUE(HasError(result, "home/templates/Odd#x1.xml: ", "not a whole number")) << Errors(result);
    // Three templates give two errors: one for the pair sharing id 12, one for "x1". First#12.xml
    // gets no error of its own.
    EXPECT_EQ(result.errors.size(), 2u) << Errors(result);
    // First#12.xml alone would make a valid row, yet one bad id is enough to hold back the whole
    // table.
    EXPECT_FALSE(fs::exists(tree.Out() / "DataTables/AssetTable.xml"));
}

TEST(ContentcGlobalConfig, FeaturesMergeInOrderAndARepeatedNameNamesBothFilesAndLines) {
    Tree tree;
    // The remark and the blank line are dropped from the result but still count as lines: remark
    // 1, Home 2, blank 3, Chapters 4. That is why the repeat further down is expected to name
    // core/GlobalConfig.txt:4.
    tree.Write("core/GlobalConfig.txt", "# remark|group|name|value\nHome|Scene|Scene.Home|5\n\nChapters|Story|MaxChapter|6\n");
    tree.Write("playerdata/GlobalConfig.txt", "Coins|Game|Game.Init.Star|100\n");
    const auto good = tree.Compile();
    ASSERT_TRUE(good.Ok()) << Errors(good);
    EXPECT_EQ(tree.Read("DataTables/GlobalConfig.csv"),
              "Home|Scene|Scene.Home|5\nChapters|Story|MaxChapter|6\nCoins|Game|Game.Init.Star|100\n");

    tree.Write("playerdata/GlobalConfig.txt", "Coins|Game|Game.Init.Star|100\nAgain|Story|MaxChapter|7\nShort|Game|X\n");
    const auto bad = tree.Compile();
    EXPECT_TRUE(HasError(bad, "playerdata/GlobalConfig.txt:2: ", "'MaxChapter' is repeated")) << Errors(bad);
    EXPECT_TRUE(HasError(bad, "playerdata/GlobalConfig.txt:2: ", "core/GlobalConfig.txt:4")) << Errors(bad);
    EXPECT_TRUE(HasError(bad, "playerdata/GlobalConfig.txt:3: ", "has 3 columns")) << Errors(bad);
    EXPECT_EQ(bad.errors.size(), 2u) << Errors(bad);
    // The last good configuration is not half replaced.
    EXPECT_EQ(tree.Read("DataTables/GlobalConfig.csv"),
              "Home|Scene|Scene.Home|5\nChapters|Story|MaxChapter|6\nCoins|Game|Game.Init.Star|100\n");
}

TEST(ContentcBuildInfo, BuildCodeIsTheBuildNumberAndANewNumberRebuilds) {
    Tree tree;
    // The source says BuildCode 1 and the run is given 42, so reading back 42 shows the number
    // came from the options. The other two values must come through unchanged, the negative one
    // included.
    tree.Write("core/BuildInfo.txt", R"({"Official": false, "BuildCode": 1, "BuildInChapters": 6, "TriggerTaskId": -1})");
    ASSERT_TRUE(tree.Compile(42).Ok());
    BuildInfo info;
    ASSERT_TRUE(BuildInfo::Parse(tree.Read("BuildInfo.txt"), info)) << tree.Read("BuildInfo.txt");
    EXPECT_EQ(info.BuildCode, 42);
    EXPECT_EQ(info.BuildInChapters, 6);
    EXPECT_EQ(info.TriggerTaskId, -1);

    const auto next = tree.Compile(43);
    ASSERT_TRUE(next.Ok()) << Errors(next);
    // The content is untouched between the two runs; only the number differs. The exact
    // one-element list says this step ran again and no other did.
    EXPECT_EQ(next.stepsRun, std::vector<std::string>{"BuildInfo"});
    // The same info object is filled again. It still holds 42 from the first parse, so 43 can only
    // come from the new file.
    ASSERT_TRUE(BuildInfo::Parse(tree.Read("BuildInfo.txt"), info));
    EXPECT_EQ(info.BuildCode, 43);

    // This is valid JSON with an array at the top, so it gets past the syntax and fails on the
    // kind of value.
    tree.Write("core/BuildInfo.txt", "[1, 2]");
    const auto bad = tree.Compile(43);
    EXPECT_TRUE(HasError(bad, "core/BuildInfo.txt: ", "not a JSON object")) << Errors(bad);
}

} // namespace brindle
