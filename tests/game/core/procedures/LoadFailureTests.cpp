// A load that fails never strands the player: the file is logged, the network-error window shows
// (its button reading its text, never a key), and Retry drops what the load left and loads again.
// The table refresh, entered directly, brings changed rows home.
#include "BootFixture.h"

#include "game/core/boot/LaunchPage.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/procedures/ProcedureRefreshExcel.h"
#include "game/tables/rows/DRScene.h"

using namespace brindle;

namespace {

class BootLoadFailure : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        GameFramework::Instance().Setting().SetBool("EULA", true);
    }
    static void ExpectRetryWindow() {
        NetworkErrorUI* window = NetworkErrorUI::Shown();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Params().ConfirmText, "Retry");
        EXPECT_EQ(window->Params().ConfirmText.find("<NoKey>"), std::string::npos);
    }
};

TEST_F(BootLoadFailure, AMissingTableShowsRetryAndRetryLoadsItAgain) {
    std::filesystem::remove(m_root / "DataTables/Sound.bytes");
    StartAt<ProcedurePreload>();
    EXPECT_FALSE(RunUntil<ProcedureHome>(30)) << "a table that fails keeps the start waiting";
    ExpectRetryWindow();
    EXPECT_EQ(GameFramework::Instance().Procedure().GetProcedure<ProcedurePreload>()->Loads().FailureCount(), 1u);

    Write("DataTables/Sound.bytes", "");
    NetworkErrorUI::Shown()->OnClickConfirm();
    EXPECT_TRUE(RunUntil<ProcedureHome>(30));
    EXPECT_EQ(NetworkErrorUI::Shown(), nullptr);
}

TEST_F(BootLoadFailure, AMissingDictionaryRetriesWithTheBuiltInTextsKept) {
    std::filesystem::remove(m_root / "Localization/uiText_English.csv");
    StartAt<ProcedurePreload>();
    EXPECT_FALSE(RunUntil<ProcedureHome>(30));
    ExpectRetryWindow();
    Write("Localization/uiText_English.csv", "Key|Text\n7|Loading...\n");
    NetworkErrorUI::Shown()->OnClickConfirm();
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    EXPECT_EQ(GameFramework::Instance().Localization().GetString("7"), "Loading...");
    EXPECT_EQ(GameFramework::Instance().Localization().GetString("NetworkError.Retry"), "Retry");
}

TEST_F(BootLoadFailure, AnEmptyAssetTableShowsTheWindowAndRetryOpensTheLaunchPage) {
    Write("DataTables/AssetTable.xml", "");
    StartAt<ProcedurePreload>();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(GameFramework::Instance().Procedure().GetProcedure<ProcedurePreload>()->Page(), nullptr);
    ExpectRetryWindow();
    Write("DataTables/AssetTable.xml", kBootAssetTable);
    NetworkErrorUI::Shown()->OnClickConfirm();
    EXPECT_TRUE(RunUntil<ProcedureHome>(30));
}

TEST_F(BootLoadFailure, EnteringTheRefreshBringsChangedRowsHome) {
    StartAt<ProcedurePreload>();
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    auto before = DataTables::Main().GetDataRow<DRScene>(5);
    ASSERT_EQ(before->BackgroundMusicId(), 1001);

    WriteTable("Scene", "Puzzle|1|Puzzle|True|1001|False\nHome|5|Home|False|1002|False\n");
    GameFramework::Instance().Procedure().ChangeState<ProcedureRefreshExcel>();
    EXPECT_FALSE(OpenForm(10000)) << "home closes at once";
    ASSERT_TRUE(RunUntil<ProcedureHome>(60));
    const auto after = DataTables::Main().GetDataRow<DRScene>(5);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->BackgroundMusicId(), 1002);
    EXPECT_EQ(DataTables::Main().GetDataRow<DRScene>(2), nullptr) << "a row the update removed is gone";
    EXPECT_EQ(before->BackgroundMusicId(), 1001) << "a row kept from before stays whole";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(OpenForm(10000)) << "home opens again after the scene change";
}

} // namespace
