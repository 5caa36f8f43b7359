// The loading form's label, spin and time limit, and the repair of a damaged resource pack: the
// loading form covers the repair, and one that does not finish in time gives up with the
// network-error window and a longer time-out for the next.
#include "BootFixture.h"

#include "game/core/ExceptionHelper.h"
#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/core/boot/NetworkErrorUI.h"
#include "game/core/boot/LoadingDialog.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/ui/UIManager.h"

#include "engine/io/KeyValueStore.h"
#include "engine/text/Label.h"

#include <limits>

using namespace brindle;

namespace {

// Starting from home, the form tests open the loading form through UIManager and step time past
// its limit. The repair tests begin with a logged error instead: ExceptionHelper reads the
// resource name from the message, stores it, and either waits for a download or gives up.
// ResAutoDownloadManager and KeyValueStore are shared instances, so each repair test sets the
// download hold it needs before logging.
class BootLoading : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        GameFramework::Instance().Setting().SetBool("EULA", true);
        StartAt<ProcedurePreload>();
        ASSERT_TRUE(RunUntil<ProcedureHome>(60));
    }
    static LoadingDialog* Loading() { return dynamic_cast<LoadingDialog*>(OpenForm(10602)); }
    // Gives an empty string when the form or its label is missing, so a comparison fails cleanly
    // instead of reading through null.
    static std::string LoadingText() {
        LoadingDialog* dialog = Loading();
        Label* label = dialog ? dialog->GetRef<Label>("Text") : nullptr;
        return label ? label->Text() : "";
    }
};

TEST_F(BootLoading, TheLabelSaysWhatIsWaitedForAndTheFormClosesAtItsLimit) {
    struct Case {
        bool purchase;
        float duration;
        const char* text;
    };
    for (const Case& c : {Case{false, 0.5f, "Loading..."}, Case{true, 0.5f, "Completing your purchase..."}}) {
        bool closed = false;
        UIManager::ShowLoading(c.purchase, c.duration, [&closed] { closed = true; });
        Frame();
        ASSERT_NE(Loading(), nullptr);
        EXPECT_EQ(LoadingText(), c.text);
        // With the frame above this makes 16 frames, which must stay under the 0.5 second limit at
        // Frame's default step; the 30 that follow must carry it past.
        for (int i = 0; i < 15; ++i) Frame();
        EXPECT_LT(Loading()->SpinDegrees(), -1.f) << "the spinner turns clockwise";
        EXPECT_TRUE(Loading()) << "still up before its limit";
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_EQ(Loading(), nullptr) << c.text;
        EXPECT_TRUE(closed) << "the opener hears of the close";
    }
}

TEST_F(BootLoading, TheLargestDurationStaysUntilTheOpenerClosesIt) {
    UIManager::ShowLoading(false, std::numeric_limits<float>::max());
    // Sixty seconds in all, enough for the spin to pass a full turn, so an angle that did not wrap
    // would fall below -360.
    for (int i = 0; i < 600; ++i) Frame(0.1f);
    ASSERT_NE(Loading(), nullptr);
    EXPECT_GE(Loading()->SpinDegrees(), -360.f) << "the angle wraps";
    UIManager::CloseLoading();
    Frame();
    EXPECT_EQ(Loading(), nullptr);
}

// The name is what stands between the quotes without its .dat ending, and other dots are dropped
// too: 'ui.atlas.dat' gives uiatlas. Spaces around the message do not matter, and a message of
// another form gives an empty name.
TEST(DamagedPack, TheResourceNameIsCutOutOfTheMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Failed to read data for the AssetPack 'chapter2.dat'", "chapter2"},
        {"  Failed to read data for the AssetPack 'ui.atlas.dat' ", "uiatlas"},
        {"no asset 'x'", ""},
    };
    for (const auto& [message, name] : cases) EXPECT_EQ(ExceptionHelper::DamagedResourceName(message), name) << message;
}

TEST_F(BootLoading, ARepairThatDoesNotFinishGivesUpWithTheWindowAndWaitsLongerNextTime) {
    ExceptionHelper* helper = GameManager::Instance().GetNode().GetComponent<ExceptionHelper>();
    ASSERT_NE(helper, nullptr) << "the game manager watches the log";
    // A download already runs, so the repair waits for its time-out.
    ResAutoDownloadManager::Instance().HoldDownloadForTest(true);
    // Announced before the error is logged, because this error is part of the test.
    Log::ExpectErrors(1);
    Log::Error("Failed to read data for the AssetPack 'chapter3.dat'");
    // Already true with no frame stepped, so the helper starts the repair inside the Log::Error
    // call.
    EXPECT_TRUE(helper->IsErrResDownloading);
    EXPECT_EQ(KeyValueStore::Instance().GetText(ExceptionHelper::ErrResKey, ""), "chapter3");
    Frame();
    EXPECT_NE(Loading(), nullptr) << "the loading form covers the repair";

    // One second more than the first time-out of 20. Giving up then adds a step, which makes the
    // next wait 40.
    for (int i = 0; i < 21; ++i) Frame(1.f);
    EXPECT_FALSE(helper->IsErrResDownloading);
    EXPECT_EQ(Loading(), nullptr);
    EXPECT_EQ(helper->TimeOut, 2 * ExceptionHelper::TimeOutStep);
    Frame();
    ASSERT_NE(NetworkErrorUI::Shown(), nullptr);
    EXPECT_EQ(NetworkErrorUI::Shown()->Params().ConfirmText, "OK");
    NetworkErrorUI::CloseDialog();
    Frame();

    // The next one waits 40 seconds: still up after 21, given up after 41.
    ResAutoDownloadManager::Instance().HoldDownloadForTest(true);
    Log::ExpectErrors(1);
    Log::Error("Failed to read data for the AssetPack 'chapter3.dat'");
    for (int i = 0; i < 21; ++i) Frame(1.f);
    EXPECT_TRUE(helper->IsErrResDownloading);
    // Together with the 21 above this makes 41 seconds, just past the 40 second wait, and the
    // time-out grows to three steps.
    for (int i = 0; i < 20; ++i) Frame(1.f);
    EXPECT_FALSE(helper->IsErrResDownloading);
    EXPECT_EQ(helper->TimeOut, 3 * ExceptionHelper::TimeOutStep);
}

TEST_F(BootLoading, ARepairThatFailsKeepsTheNameAndSaysSoAtOnce) {
    ExceptionHelper* helper = GameManager::Instance().GetNode().GetComponent<ExceptionHelper>();
    ASSERT_NE(helper, nullptr);
    // Cleared explicitly, since the other repair test sets the hold on the same shared instance.
    ResAutoDownloadManager::Instance().HoldDownloadForTest(false);
    // Read here instead of assumed, to show at the end that a repair which fails at once does not
    // lengthen the wait, unlike one that times out.
    const int timeOut = helper->TimeOut;
    // No version record reached this run: the repair cannot fetch anything.
    Log::ExpectErrors(1);
    Log::Error("Failed to read data for the AssetPack 'chapter3.dat'");
    // The failure is known before any frame runs, so the flag is already down when Log::Error
    // returns.
    EXPECT_FALSE(helper->IsErrResDownloading);
    EXPECT_EQ(KeyValueStore::Instance().GetText(ExceptionHelper::ErrResKey, ""), "chapter3") << "kept for the next try";
    Frame();
    Frame();
    EXPECT_EQ(Loading(), nullptr);
    ASSERT_NE(NetworkErrorUI::Shown(), nullptr);
    NetworkErrorUI::CloseDialog();
    // The time-out finds the repair over and opens no second window.
    for (int i = 0; i < 22; ++i) Frame(1.f);
    EXPECT_EQ(NetworkErrorUI::Shown(), nullptr);
    EXPECT_EQ(helper->TimeOut, timeOut);
}

} // namespace
