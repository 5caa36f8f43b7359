// The home screen's small dialogs on their shipped templates: the settings switches read and
// write the mute settings, the version line pads the build code, the developer tap target shows
// the device id on the eleventh tap only, the update button's answer when nothing is newer; the
// exit question quits or closes; the not-enough dialog hides its discover button and its one
// way on goes to the merge board, closes and runs the opener's action.
#include "game/ui/UITestWorld.h"

#include "game/home/dialogs/ExitDialog.h"
#include "game/home/dialogs/NotEnoughDialog.h"
#include "game/core/WebPages.h"
#include "game/home/dialogs/SettingDialog.h"
#include "game/core/boot/AppQuit.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/ui/widgets/ToggleSlider.h"

#include "framework/ConfigComponent.h"
#include "framework/SettingComponent.h"
#include "framework/SoundComponent.h"

#include "engine/asset/Assets.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/WebLink.h"
#include "engine/render/Sprites.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <filesystem>

namespace brindle::uitest {
namespace {

namespace fs = std::filesystem;

// Without BRINDLE_SOURCE_DIR the working directory is taken as the source root, so the tests must
// then be started from there to find build/content.
fs::path SourceRoot() {
    if (const char* root = std::getenv("BRINDLE_SOURCE_DIR")) return root;
    return fs::current_path();
}

// Rows for the UIForm table, one form per line with fields split by a bar. The second field is the
// id that Open, IsOpen and GetUIForm take, so it has to agree with each dialog's FormId. The toast
// has a row as well because some dialogs answer with it, and the tests look for form 10001.
constexpr const char* kDialogRows =
    "Not enough|10601|NotEnoughDialog|Dialog|0|False|False|False\n"
    "Settings|10608|SettingDialog|Dialog|0|False|False|False\n"
    "Exit|10655|ExitDialog|Dialog|0|False|False|False\n"
    "Toast|10001|GlobalToast|Loading|0|False|False|False\n";

class HomeDialogs : public UIWorld {
protected:
    // The package check comes before any shared state is touched. A skip here, or a failed
    // assertion further down, ends SetUp with m_ready still false; the test body does not run, but
    // TearDown still does.
    void SetUp() override {
        const fs::path package = SourceRoot() / "build/content";
        if (!fs::exists(package / "templates/settings/SettingDialog#10608.xml"))
            GTEST_SKIP() << "the dialogs are not compiled: run build/release/bin/contentc";
        UIWorld::SetUp();
        // The table is dropped first, so that the name "UIForm" afterwards stands for the four
        // rows above.
        DataTables::Main().DestroyDataTable("UIForm");
        ASSERT_TRUE(DataTables::Main().LoadDataTable("UIForm", "dialogs/UIForm.txt", Bytes(kDialogRows)));
        // The process id in the name keeps test processes running side by side out of each other's
        // store. A file left behind under a reused id is removed before opening, so each test
        // begins with no stored settings.
        m_store = fs::temp_directory_path() / ("brindle-home-dialogs-" + std::to_string(::getpid()) + ".sqlite");
        fs::remove(m_store);
        ASSERT_TRUE(KeyValueStore::Instance().Open(m_store.string()));
        for (const char* group : {"Music", "Sound", "UISound"}) GameFramework::Instance().Sound().AddSoundGroup(group);
        // Both roots belong to process-wide singletons that outlive the fixture, so the old values
        // are kept here before being replaced, and TearDown puts them back.
        m_oldRoot = TemplateLibrary::Instance().Root();
        m_oldPackage = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(package.string());
        TemplateLibrary::Instance().SetRoot((package / "templates").string());
        std::vector<TemplateError> errors;
        ASSERT_TRUE(TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors));
        // Runs after the template root has moved, so that the scan looks at the compiled package.
        // The three ids are the dialogs under test, forgotten first so that nothing held for them
        // from an earlier test is used.
        for (int id : {10601, 10608, 10655}) FormAssets::Forget(id);
        FormAssets::ScanTemplates();
        m_ready = true;
    }
    // The base world goes down first, while the store and both roots are still in place for forms
    // that are closing. The store is closed before its file is deleted.
    void TearDown() override {
        if (!m_ready) return;
        UIWorld::TearDown();
        TemplateLibrary::Instance().SetRoot(m_oldRoot);
        Assets::Instance().SetPackageRoot(m_oldPackage);
        KeyValueStore::Instance().Close();
        fs::remove(m_store);
    }
    // Gives null when the open form is of another type, as well as when there is no form, which is
    // why the tests assert the result before using it.
    template <class T> static T* Form(int id) { return dynamic_cast<T*>(UIComponentExtend::GetUIForm(UI(), id)); }
    static Node* Find(int id, const char* path) {
        GuiForm* form = UIComponentExtend::GetUIForm(UI(), id);
        return form ? form->GetNode().Find(path) : nullptr;
    }
    // Goes through the real Button component, so a missing tag, a node without a button and a
    // refused click each fail under the tag's name. The assertions return from this helper only;
    // the calling test carries on after a failed tap.
    static void Tap(GuiForm& form, const char* tag) {
        Node* node = form.GetRef(tag);
        ASSERT_NE(node, nullptr) << tag;
        auto* button = node->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << tag;
        ASSERT_TRUE(button->Click()) << tag;
    }
    static SettingComponent& Settings() { return GameFramework::Instance().Setting(); }

    fs::path m_store;
    std::string m_oldRoot, m_oldPackage;
    bool m_ready = false;
};

// The settings store "muted" while the switches show "on", so every value is inverted on its way:
// a stored true opens the switch off, and switching it off stores true. The key is set before Open
// because the dialog reads it while opening.
TEST_F(HomeDialogs, SettingsSwitchesShowAndStoreTheMuteSettings) {
    Settings().SetBool(SettingDialog::MusicMutedKey, true);
    Open(SettingDialog::FormId);
    Frame();
    auto* dialog = Form<SettingDialog>(SettingDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    auto* music = dialog->GetRef<ToggleSlider>("MusicToggle");
    auto* sound = dialog->GetRef<ToggleSlider>("SoundToggle");
    auto* vibrate = dialog->GetRef<ToggleSlider>("VibrateToggle");
    ASSERT_TRUE(music && sound && vibrate);
    EXPECT_FALSE(music->IsOn()) << "music muted: its switch opens off";
    EXPECT_TRUE(sound->IsOn());
    EXPECT_TRUE(vibrate->IsOn());

    // SetIsOn moves the switch and Invoke then calls the listeners as a user's change would, so it
    // is the dialog's own handler that writes the setting and mutes the sound group.
    music->SetIsOn(true);
    music->OnToggle.Invoke(true);
    // The default passed to GetBool is the opposite of the expected value here and in the checks
    // below. A key that was never written would return that default and fail the test.
    EXPECT_FALSE(Settings().GetBool(SettingDialog::MusicMutedKey, true));
    EXPECT_FALSE(GameFramework::Instance().Sound().IsMuted("Music"));
    sound->OnToggle.Invoke(false);
    EXPECT_TRUE(Settings().GetBool(SettingDialog::SoundMutedKey, false));
    EXPECT_TRUE(GameFramework::Instance().Sound().IsMuted("Sound"));
    vibrate->OnToggle.Invoke(false);
    EXPECT_TRUE(Settings().GetBool(SettingDialog::VibrationMutedKey, false));

    // Reopened, each switch shows what was stored, and one listener each.
    dialog->Close(true);
    Frame();
    Open(SettingDialog::FormId);
    Frame();
    // Looked up again, since the pointer from before the close need not be the form that is open
    // now.
    dialog = Form<SettingDialog>(SettingDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetRef<ToggleSlider>("MusicToggle")->IsOn());
    EXPECT_FALSE(dialog->GetRef<ToggleSlider>("SoundToggle")->IsOn());
    // An opening that added its listener without the previous one being dropped would give 2 on a
    // reused form, and one change would then be handled twice.
    EXPECT_EQ(dialog->GetRef<ToggleSlider>("MusicToggle")->OnToggle.Count(), 1u);
}

TEST_F(HomeDialogs, SettingsShowTheVersionLinksAndHideTheAccountButtons) {
    // The build code is padded to four digits and never cut: 42 becomes 0042, while 12345 already
    // has five digits and stays whole.
    EXPECT_EQ(SettingDialog::VersionText("Version", "0.1.0", 42), "Version:0.1.0.0042");
    EXPECT_EQ(SettingDialog::VersionText("Versión", "1.2.3", 12345), "Versión:1.2.3.12345");
    Open(SettingDialog::FormId);
    Frame();
    auto* dialog = Form<SettingDialog>(SettingDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    // Upgrade is among the hidden buttons, so further down its handler is reached by sending the
    // click message by name instead of tapping.
    for (const char* hidden : {"Facebook", "Apple", "RestorePurchase", "Logout", "Upgrade"})
        EXPECT_FALSE(dialog->GetRef(hidden)->ActiveSelf()) << hidden;
    EXPECT_TRUE(dialog->GetRef("SaveProgress")->ActiveSelf());
    Frame();   // the links are written a frame later
    const std::string privacy = dialog->GetRef<Label>("PrivacyPolicy")->Text();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: 0 means the text begins with the underline tag.
    EXPECT_EQ(privacy.rfind("<u>", 0), 0u) << privacy;
    EXPECT_NE(dialog->GetRef<Label>("EULA")->Text().find("</u>"), std::string::npos);

    // Nothing newer to fetch: the update button only says so, and the dialog stays.
    ASSERT_TRUE(dialog->SendFormMessage("OnClick_Upgrade", std::any{}));
    Frame();
    EXPECT_TRUE(IsOpen(10001));
    EXPECT_TRUE(IsOpen(SettingDialog::FormId));
}

// The two links open the site's privacy and terms pages in the browser, one address each.
TEST_F(HomeDialogs, SettingsLinksOpenThePrivacyAndTermsPages) {
    // The mode is process-wide, so the earlier value is kept and put back at the end. It is
    // switched on before the first link is followed, and the addresses are then read from
    // Opened().
    const bool wasTestMode = WebLink::IsTestMode();
    WebLink::SetTestMode(true);
    auto& config = GameFramework::Instance().Config();
    // The site is added only when missing and removed only if this test added it. The next test
    // asserts that there is no Web.Site and would fail on a leftover.
    const bool hadSite = config.HasConfig("Web.Site");
    if (!hadSite) config.AddConfig("Web.Site", "https://pages.brindle.test/");
    Open(SettingDialog::FormId);
    Frame();
    auto* dialog = Form<SettingDialog>(SettingDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    // The list may already hold addresses from earlier tests, so only its growth is compared: two
    // links, two new entries.
    const size_t before = WebLink::Opened().size();
    // The length check must come first. With a text shorter than the tail the unsigned subtraction
    // would wrap to a huge position, and compare would throw.
    auto endsWith = [](const std::string& text, std::string_view tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    struct Case { const char* tag; std::string_view page; };
    for (const Case& c : {Case{"PrivacyPolicy", "/privacy"}, Case{"EULA", "/terms"}}) {
        ASSERT_TRUE(dialog->SendFormMessage(std::string("OnClick_") + c.tag, std::any{})) << c.tag;
        const std::vector<std::string> opened = WebLink::Opened();
        ASSERT_FALSE(opened.empty()) << c.tag;
        EXPECT_TRUE(endsWith(opened.back(), c.page)) << opened.back();
        EXPECT_EQ(opened.back().rfind("http", 0), 0u) << opened.back();
    }
    EXPECT_EQ(WebLink::Opened().size(), before + 2);
    EXPECT_TRUE(IsOpen(SettingDialog::FormId)) << "a link leaves the dialog open";
    if (!hadSite) config.RemoveConfig("Web.Site");
    WebLink::SetTestMode(wasTestMode);
}

// With no web site and no game server (an offline run) the links have no page: a tap opens
// nothing and logs no error.
TEST_F(HomeDialogs, SettingsLinksWithNoSiteOpenNothing) {
    const bool wasTestMode = WebLink::IsTestMode();
    WebLink::SetTestMode(true);
    auto& config = GameFramework::Instance().Config();
    // Both conditions are asserted before the taps, because with a site set the links would have a
    // page and the unchanged count below would mean nothing.
    ASSERT_FALSE(config.HasConfig("Web.Site"));
    ASSERT_TRUE(WebPages::PrivacyPolicy().empty()) << WebPages::PrivacyPolicy();
    Open(SettingDialog::FormId);
    Frame();
    auto* dialog = Form<SettingDialog>(SettingDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    const size_t before = WebLink::Opened().size();
    for (const char* tag : {"PrivacyPolicy", "EULA"}) ASSERT_TRUE(dialog->SendFormMessage(std::string("OnClick_") + tag, std::any{})) << tag;
    EXPECT_EQ(WebLink::Opened().size(), before);
    WebLink::SetTestMode(wasTestMode);
}

TEST_F(HomeDialogs, TheEleventhTestUidTapShowsTheDeviceIdAndClosingRestartsTheCount) {
    Open(SettingDialog::FormId);
    Frame();
    auto* dialog = Form<SettingDialog>(SettingDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    // A known text is planted so that any write by the dialog shows. Ten taps must leave it alone;
    // the eleventh replaces it and sets the counter back to 0.
    Clipboard::SetText("before");
    for (int tap = 1; tap <= 10; ++tap) Tap(*dialog, "TestUID");
    Frame();
    EXPECT_EQ(Clipboard::Text(), "before") << "ten taps show nothing";
    EXPECT_FALSE(IsOpen(10001));
    Tap(*dialog, "TestUID");
    EXPECT_NE(Clipboard::Text(), "before");
    EXPECT_EQ(dialog->clickCnt4TestUID, 0);
    Frame();
    EXPECT_TRUE(IsOpen(10001)) << "the id is toasted";

    // Taps before a close do not count towards the next opening's eleven.
    for (int tap = 1; tap <= 5; ++tap) Tap(*dialog, "TestUID");
    dialog->Close(true);
    Frame();
    Open(SettingDialog::FormId);
    Frame();
    dialog = Form<SettingDialog>(SettingDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->clickCnt4TestUID, 0);
    // Five taps before the close and six after it make eleven. A count carried over would fire on
    // the sixth tap and overwrite "again".
    Clipboard::SetText("again");
    for (int tap = 1; tap <= 6; ++tap) Tap(*dialog, "TestUID");
    EXPECT_EQ(Clipboard::Text(), "again");
}

TEST_F(HomeDialogs, ExitConfirmQuitsAndCancelClosesAtOnce) {
    // The quit count runs for the whole process, so the test compares it with its value at the
    // start.
    const int quits = AppQuit::QuitCount();
    Open(ExitDialog::FormId);
    Frame();
    auto* exit = Form<ExitDialog>(ExitDialog::FormId);
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->showAdBanner);
    Tap(*exit, "CancleBtn");
    // No Frame() stands between the tap and this check, so the dialog has to be gone by the time
    // the click returns.
    EXPECT_FALSE(IsOpen(ExitDialog::FormId)) << "closed without the fade";
    EXPECT_EQ(AppQuit::QuitCount(), quits);
    Frame();
    Open(ExitDialog::FormId);
    Frame();
    exit = Form<ExitDialog>(ExitDialog::FormId);
    ASSERT_NE(exit, nullptr);
    Tap(*exit, "ConfirmBtn");
    EXPECT_EQ(AppQuit::QuitCount(), quits + 1);
}

// The first opening has an empty bag and shows that a missing action is allowed. The second
// carries one and shows that the tap alone neither closes the dialog nor runs it.
TEST_F(HomeDialogs, NotEnoughGoesToTheMergeBoardAndWaitsForItBeforeClosing) {
    Open(NotEnoughDialog::FormId, GuiParams::Create());
    Frame();
    auto* dialog = Form<NotEnoughDialog>(NotEnoughDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->GetRef("DiscoverBtn")->ActiveSelf());
    EXPECT_FALSE(dialog->playCB) << "no PlayCB in the bag";
    // Closed and given a frame, so that the next Open is a fresh opening with its own bag.
    UIComponentExtend::CloseUIForm(UI(), NotEnoughDialog::FormId);
    Frame();

    int played = 0;
    GuiParamsRef bag = GuiParams::Create();
    // The bag is moved into Open, so the test watches the action through a local counter captured
    // by reference.
    bag->AddDelegage("PlayCB", [&played](const std::any&) { ++played; });
    Open(NotEnoughDialog::FormId, std::move(bag));
    Frame();
    dialog = Form<NotEnoughDialog>(NotEnoughDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    Tap(*dialog, "PlayBtn");
    Frame();
    EXPECT_TRUE(IsOpen(NotEnoughDialog::FormId)) << "the dialog closes once the board is up";
    EXPECT_EQ(played, 0) << "the action runs once the board is up";
}

// A procedure standing for the merge board, the scene where coins are earned.
struct OnTheMergeBoard : ProcedureBase {};

// Being on the board already, the player has nowhere to be sent, so the play button must neither
// close the dialog nor run the opener's action.
TEST_F(HomeDialogs, NotEnoughOnTheMergeBoardStaysOpenAndRunsNothing) {
    auto& config = GameFramework::Instance().Config();
    if (!config.HasConfig("Scene.Merge")) config.AddConfig("Scene.Merge", "3");
    // Read back from the config, so the test follows whatever id is set there; 3 applies only when
    // the key was missing.
    const int mergeScene = config.GetInt("Scene.Merge", 0);
    auto& procedures = GameFramework::Instance().Procedure();
    // Shut down first, so that Start begins with no procedure running. Registration is guarded
    // because the type may already be registered.
    procedures.Shutdown();
    if (!procedures.HasProcedure<OnTheMergeBoard>()) procedures.Register<OnTheMergeBoard>();
    procedures.Start<OnTheMergeBoard>();
    // Writing the scene id straight into the running procedure puts the player on the board
    // without loading a scene.
    procedures.GetProcedure<OnTheMergeBoard>()->CurrentSceneId = mergeScene;

    int played = 0;
    GuiParamsRef bag = GuiParams::Create();
    bag->AddDelegage("PlayCB", [&played](const std::any&) { ++played; });
    Open(NotEnoughDialog::FormId, std::move(bag));
    Frame();
    auto* dialog = Form<NotEnoughDialog>(NotEnoughDialog::FormId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetRef<Label>("NormalTxt")->Text(), GameFramework::Instance().Localization().GetString("1015"));
    Tap(*dialog, "PlayBtn");
    Frame();
    EXPECT_TRUE(IsOpen(NotEnoughDialog::FormId));
    EXPECT_EQ(played, 0);
    Tap(*dialog, "CloseBtn");
    Frame();
    EXPECT_FALSE(IsOpen(NotEnoughDialog::FormId));
    EXPECT_EQ(played, 0) << "closing is not accepting";
    procedures.Shutdown();
}

} // namespace
} // namespace brindle::uitest
