// Debug save archives: the reader, how a loaded value takes its type, and the recycling list,
// whose rows hold cells only within 100 units of the viewport.
#include "game/debug/ArchiveAsset.h"
#include "game/debug/ArchiveSaveHelper.h"

#include "engine/io/FileIo.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fmt/format.h>

namespace brindle {
namespace {

namespace fs = std::filesystem;

TEST(Archive, TheLastStoreDecidesAValuesType) {
    using Kind = ArchiveValue::Kind;
    const std::tuple<const char*, Kind> cases[] = {
        {"3", Kind::Whole},     {"-40", Kind::Whole},   {"2.5", Kind::Decimal}, {"1e3", Kind::Decimal},
        {"x", Kind::Text},      {"", Kind::Text},       {"3 ", Kind::Text},     {"nan", Kind::Text},
        {"inf", Kind::Text},    {"0x10", Kind::Text},   {"{\"a\":1}", Kind::Text},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(ArchiveValue::Of(text).kind, kind) << '"' << text << '"';
    EXPECT_EQ(ArchiveValue::Of("3").whole, 3);
    EXPECT_DOUBLE_EQ(ArchiveValue::Of("2.5").decimal, 2.5);
}

TEST(Archive, TheReaderRefusesMoreValuesThanKeysAndOtherShapes) {
    std::string why;
    const auto archive = ArchiveAsset::Parse(R"({"fileName":"02 level 30","dataName":["a","b","c"],"data":["1","x"]})", why);
    ASSERT_TRUE(archive) << why;
    EXPECT_EQ(archive->fileName, "02 level 30");
    EXPECT_EQ(archive->dataName.size(), 3u);
    EXPECT_EQ(archive->data, (std::vector<std::string>{"1", "x"}));
    const auto again = ArchiveAsset::Parse(archive->ToJson(), why);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->dataName, archive->dataName);

    for (const char* text : {R"({"dataName":["a"],"data":["1","2"]})", R"({"dataName":"a"})", R"({"data":[1]})", "[]", "not json",
                             R"({"fileName":3})"})
        EXPECT_FALSE(ArchiveAsset::Parse(text, why)) << text;
    EXPECT_FALSE(ArchiveAsset::ParseList(R"([{"dataName":[]},{"data":["1"]}])", why));
    const auto list = ArchiveAsset::ParseList(ArchiveAsset::ListToJson({*archive, *archive}), why);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
}

// The list of the panel on nodes of its own: a viewport 500 high, and twelve archives.
class ArchiveListTest : public ::testing::Test {
protected:
    static constexpr int kArchives = 12;

    void SetUp() override {
        m_folder = fs::temp_directory_path() / fmt::format("brindle-archives-{}", ::getpid());
        fs::create_directories(m_folder);
        for (int i = 0; i < kArchives; ++i) {
            ArchiveAsset archive;
            archive.fileName = fmt::format("Archive {}", i);
            ASSERT_TRUE(FileIo::WriteAtomic((m_folder / fmt::format("{:02d}.json", i)).string(), archive.ToJson()));
        }
        ArchiveLibrary::UseFolder(m_folder.string());

        m_root = std::make_unique<Node>("ArchiveSaveHelper");
        m_root->SetRect(true);
        Node& viewport = m_root->AddChild("Viewport");
        viewport.SetRect(true);
        viewport.SetSizeDelta(Vec2(640.f, 500.f));
        Node& content = viewport.AddChild("Content");
        content.SetRect(true);
        content.SetAnchors(Vec2(0.f, 1.f), Vec2(1.f, 1.f));
        content.SetPivot(Vec2(0.5f, 1.f));
        Node& row = m_root->AddChild("Row");
        row.SetRect(true);
        row.SetSizeDelta(Vec2(620.f, 92.f));
        SaveDataCell& cell = row.AddComponent<SaveDataCell>();
        cell.loadButton = Ref<Button>(row.AddChild("Load").AddComponent<Button>());
        cell.numberText = Ref<Label>(row.AddChild("Number").AddComponent<Label>());
        cell.nameText = Ref<Label>(row.AddChild("Name").AddComponent<Label>());
        m_list = &m_root->AddComponent<ArchiveSaveHelper>();
        m_list->viewport = Ref<Node>(viewport);
        m_list->content = Ref<Node>(content);
        m_list->cellTemplate = Ref<Node>(row);
        m_content = &content;
    }
    void TearDown() override {
        ArchiveLibrary::UseFolder({});
        m_root.reset();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    void ScrollTo(float top) {
        m_content->SetAnchoredPosition(Vec2(0.f, top));
        m_list->ValueChange(m_content->AnchoredPosition());
    }
    // Rows holding a cell, each checked to show its own number and name where it belongs.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const auto& row : m_list->Rows()) {
            const SaveDataCell* cell = row->cell.TryGet();
            if (!cell) continue;
            shown.push_back(row->Index);
            EXPECT_TRUE(cell->GetNode().ActiveSelf());
            EXPECT_EQ(cell->GetNode().AnchoredPosition(), Vec2(10.f, -100.f * static_cast<float>(row->Index) - 50.f));
            EXPECT_EQ(cell->numberText.TryGet()->Text(), std::to_string(row->Index));
            EXPECT_EQ(cell->nameText.TryGet()->Text(), fmt::format("Archive {}", row->Index));
            EXPECT_EQ(cell->Row(), row.get());
        }
        return shown;
    }

    fs::path m_folder;
    std::unique_ptr<Node> m_root;
    ArchiveSaveHelper* m_list = nullptr;
    Node* m_content = nullptr;
};

TEST_F(ArchiveListTest, RowsWithinAHundredOfTheViewHoldCellsThatComeBackWithTheirNumberAndName) {
    m_list->OnOpen();
    ASSERT_EQ(m_list->Rows().size(), 12u);
    EXPECT_FLOAT_EQ(m_content->SizeDelta().y, 1200.f);
    // From the top: rows 0 to 5 (their middles at 50 .. 550, the last within 100 under the edge).
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(m_list->IdleCount(), 0u);

    // Scrolled to the end: row 0 lies 600 above the view and gives its cell back; the cells taken
    // back serve the rows coming in, so only one more is made.
    ScrollTo(700.f);
    EXPECT_EQ(Shown(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(m_list->IdleCount(), 0u);
    EXPECT_EQ(m_content->Children().size(), 6u);

    // Just over the margin: row 5 (middle at 550) is 150 above a top of 700 and has no cell; a
    // top of 650 takes it back in at exactly 100.
    ScrollTo(650.f);
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11}));

    ScrollTo(0.f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(m_content->Children().size(), 7u);
    EXPECT_EQ(m_list->IdleCount(), 1u);

    // A rebuild gives every cell back and draws the same rows again from the idle ones.
    m_list->RefreshData();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(m_content->Children().size(), 7u);
}

} // namespace
} // namespace brindle
