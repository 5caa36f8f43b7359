// A load that fails never strands the player: the file is logged, the network-error window shows
// (its button reading its text, never a key), and Retry drops what the load left and loads again.
// The table refresh, entered directly, brings changed rows home.
#include "BootFixture.h"

#include "game/core/boot/LaunchPage.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/procedures/ProcedureRefreshExcel.h"
#include "game/tables/rows/DRScene.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <any>

using namespace brindle;

namespace {

// Most tests here damage or remove one file under m_root before the start, check that home is not
// reached and the window is up, then restore the file and press Retry. The refresh and
// cancel-button tests need a healthy boot first and reach home before they act. Files must be
// changed before StartAt or before the Retry click, since that is when they are read.
class BootLoadFailure : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        GameFramework::Instance().Setting().SetBool("EULA", true);
    }
    // Returns void because ASSERT_NE can only be used in such a function; a failed assertion
    // leaves this helper, not the calling test.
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
    // A false result is the expected one: thirty frames pass and home is not reached.
    EXPECT_FALSE(RunUntil<ProcedureHome>(30)) << "a table that fails keeps the start waiting";
    ExpectRetryWindow();
    // One missing file counts as exactly one failure; the other loads are not marked as failed
    // with it.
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
    // The built-in texts were in use before the dictionary loaded, as the window's button shows,
    // and the reload must leave them in place.
    EXPECT_EQ(GameFramework::Instance().Localization().GetString("NetworkError.Retry"), "Retry");
}

TEST_F(BootLoadFailure, AnEmptyAssetTableShowsTheWindowAndRetryOpensTheLaunchPage) {
    // Unlike Sound.bytes, which loads when empty, an asset table with no content counts as failed,
    // and the launch page is not opened without it.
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
    // Held across the refresh on purpose: the old row must stay alive and unchanged at 1001 while
    // the table hands out a new one with 1002.
    auto before = DataTables::Main().GetDataRow<DRScene>(5);
    ASSERT_EQ(before->BackgroundMusicId(), 1001);

    // Replaces the whole table with rows 1 and 5. Row 5 gets new music, and row 2 is left out to
    // show that the refresh drops rows as well as updating them.
    WriteTable("Scene", "Puzzle|1|Puzzle|True|1001|False\nHome|5|Home|False|1002|False\n");
    GameFramework::Instance().Procedure().ChangeState<ProcedureRefreshExcel>();
    // No frame is stepped between the state change and this check, so the form has to close during
    // the change itself.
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

namespace {

// The window's cancel button stays hidden until an opener shows it; then it runs its action once
// with the caller's data and closes like the other two.
TEST_F(BootLoadFailure, TheCancelButtonRunsItsActionOnceWithTheDataAndCloses) {
    // A default set of params asks for nothing: no pause, no cancel or close text and no cancel
    // action.
    const DialogParams fresh;
    EXPECT_FALSE(fresh.PauseGame);
    EXPECT_TRUE(fresh.CancelText.empty() && fresh.CloseText.empty() && !fresh.OnClickCancel);

    StartAt<ProcedurePreload>();
    ASSERT_TRUE(RunUntil<ProcedureHome>(30));
    int cancels = 0;
    std::any heard;
    DialogParams params;
    params.CancelText = "Not now";
    params.UserData = 42;
    // Captures the two locals by reference, so the window must be closed before the test returns;
    // the click below does that.
    params.OnClickCancel = [&](const std::any& data) {
        ++cancels;
        heard = data;
    };
    NetworkErrorUI::OpenDialog(std::move(params));
    // Opening may take a few frames, so this waits for at most five and leaves the null check to
    // the assertion.
    for (int i = 0; i < 5 && !NetworkErrorUI::Shown(); ++i) Frame();
    NetworkErrorUI* window = NetworkErrorUI::Shown();
    ASSERT_NE(window, nullptr);
    Node* cancel = window->GetNode().FindDeep("BtnCancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->ActiveSelf()) << "no opener asks for it yet";
    EXPECT_EQ(cancel->FindDeep("Label")->GetComponent<Label>()->Text(), "Not now");
    // Filling in CancelText sets the label but does not show the button, so the test switches the
    // node on by hand before clicking.
    cancel->SetActive(true);
    ASSERT_TRUE(cancel->GetComponent<Button>()->Click());
    Frame();
    EXPECT_EQ(cancels, 1);
    ASSERT_TRUE(heard.has_value());
    // The cast must name the exact stored type, here int, or it throws.
    EXPECT_EQ(std::any_cast<int>(heard), 42);
    EXPECT_EQ(NetworkErrorUI::Shown(), nullptr);
}

} // namespace
