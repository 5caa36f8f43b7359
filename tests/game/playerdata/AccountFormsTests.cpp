/*
 * Opens the sign-in, save-choice, profile and network-error dialogs, and drives the two picture
 * caches, checking label texts, visible nodes and server request counts. Most dialog tests take
 * the same path: BindForm gives a form id a template, a GuiParams bag carries the arguments,
 * OpenUIForm starts the form, RunFor or RunUntil lets time pass, and Form(id) then finds the
 * dialog so that SendFormMessage can press a button. The picture tests get their address by
 * uploading a small PNG, then compare request counts and sprite pointers to tell memory, disk and
 * network apart. StartGame comes before anything that needs a signed-up player or an upload.
 */
#include "AccountFixture.h"

#include "game/core/boot/NetworkErrorUI.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/FileOps.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/WebImageManager.h"
#include "game/playerdata/forms/LoginUserDataDialog.h"
#include "game/playerdata/forms/UserProfileDialog.h"
#include "game/merge/MergeProxy.h"
#include "game/tables/Constant.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIManager.h"

#include "engine/asset/Picture.h"
#include "engine/io/DataFolder.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"

#include <filesystem>
#include <fstream>

namespace brindle::test {

namespace fs = std::filesystem;

// The sign-in result with its controls bound, on a bare template.
class LoginStatusForm : public AccountTest {
protected:
    // The base fixture is set up first and the form is bound on top of it. The tags must match
    // those read through Text and Shown, and Title and Desc must be Label nodes, because Text
    // reads them with GetRef<Label>.
    void SetUp() override {
        AccountTest::SetUp();
        BindForm(10620, "LoginStatusDialog",
                 {{"Title", "Label"}, {"Desc", "Label"}, {"Logo", "Image"}, {"Fail", "Image"}, {"Success", "Image"},
                  {"CloseBtn", "Image"}, {"ConfirmBtn", "Image"}, {"ConfirmRestart", "Image"}});
    }
    // Text and Shown look the form up afresh and dereference it without a check, so the form must
    // be open. The test asserts that Form(10620) is not null before it calls them.
    static std::string Text(const char* tag) { return Form(10620)->GetRef<Label>(tag)->Text(); }
    static bool Shown(const char* tag) { return Form(10620)->GetRef(tag)->ActiveSelf(); }
};

// Runs one table through the dialog, opening it anew for each row with a bag built from that row.
TEST_F(LoginStatusForm, ShowsEachPlatformsResultAndOnlyTheRestartButtonWhenTheSavesChanged) {
    struct Case {
        int type;
        bool fail, restart;
        const char* title;
        const char* desc;
    };
    // Type 1 gives the Facebook wording, while 0 and -1 both give the Apple wording. The restart
    // row shows that the restart text replaces the platform's own success text. Type 7 is no known
    // platform, so both labels must keep the template's text.
    const Case cases[] = {
        {1, false, false, "Successful!", "Signed in with Facebook!"},
        {1, true, false, "Fail!", "Failed to connect to Facebook! Please retry!"},
        {0, false, false, "Successful!", "Signed in with Apple!"},
        {-1, true, false, "Fail!", "Failed to connect to Apple! Please retry!"},
        {1, false, true, "Successful!", "You've signed in successfully! Please restart the game to download the resources!"},
        {7, false, false, "as authored", "as authored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.fail ? " fail" : "") + (c.restart ? " restart" : ""));
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("LoginType", c.type).AddValue("IsFail", c.fail);
        // The key is left out rather than set to false, so the other rows also cover a bag that
        // has no "Restart" entry at all.
        if (c.restart) bag->AddValue("Restart", true);
        ASSERT_TRUE(UIComponentExtend::OpenUIForm(UI(), 10620, GuiParams::AsUserData(bag)).has_value());
        // The form is looked up after some frames have run, not straight after the open call.
        RunFor(0.1);
        ASSERT_NE(Form(10620), nullptr);
        EXPECT_EQ(Text("Title"), c.title);
        EXPECT_EQ(Text("Desc"), c.desc);
        // Fail and Success are exact opposites. ConfirmRestart takes the place of both other
        // buttons: in the restart row it is shown while CloseBtn and ConfirmBtn are hidden, which
        // leaves restarting as the one choice.
        EXPECT_EQ(Shown("Fail"), c.fail);
        EXPECT_EQ(Shown("Success"), !c.fail);
        EXPECT_EQ(Shown("ConfirmRestart"), c.restart);
        EXPECT_EQ(Shown("CloseBtn"), !c.restart);
        EXPECT_EQ(Shown("ConfirmBtn"), !c.restart);
        // The next row needs a newly opened form. The type 7 row expects "as authored", which a
        // label still holding the previous row's text would fail.
        CloseForms();
    }
}

// Covers the dialog's two halves: the bag decides texts and buttons, and the confirm button closes
// the dialog only if the network is back.
TEST_F(AccountTest, TheNetworkErrorDialogShowsWhatItsBagAsksAndRetriesOnlyOnline) {
    BindForm(10501, "NetworkErrorDialog",
             {{"Title", "Label"}, {"Message", "Label"}, {"TextConfirm", "Label"}, {"TextCancal", "Label"},
              {"BtnClose", "Image"}, {"BtnCancel", "Image"}, {"BtnConfirm", "Image"}});
    // The three flags agree with the three buttons checked below: two are hidden and the confirm
    // button is shown.
    UIManager::ShowNetworkErrorDialog("Network Error", "Please check the mobile network!", false, false, true, "", "Retry", {});
    RunFor(0.1);
    GuiForm* dialog = Form(10501);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetRef<Label>("Title")->Text(), "Network Error");
    EXPECT_EQ(dialog->GetRef<Label>("TextConfirm")->Text(), "Retry");
    EXPECT_EQ(dialog->GetRef<Label>("TextCancal")->Text(), "as authored");
    EXPECT_FALSE(dialog->GetRef("BtnClose")->ActiveSelf());
    EXPECT_FALSE(dialog->GetRef("BtnCancel")->ActiveSelf());
    EXPECT_TRUE(dialog->GetRef("BtnConfirm")->ActiveSelf());

    // While offline, a press on confirm must leave the dialog standing. The half second gives a
    // wrong close time to show up before the check.
    Http::SetOffline(true);
    dialog->SendFormMessage("OnClick_BtnConfirm", std::any());
    RunFor(0.5);
    EXPECT_NE(Form(10501), nullptr);
    Http::SetOffline(false);
    // The same press now closes the dialog. The form is looked up by id again instead of reusing
    // the pointer taken before time was run.
    Form(10501)->SendFormMessage("OnClick_BtnConfirm", std::any());
    RunFor(0.5);
    EXPECT_EQ(Form(10501), nullptr);
}

// Goes through the dialog twice, first as a guest and then with a stored Facebook login, and
// expects opposite outcomes from the same button.
TEST_F(AccountTest, SaveProgressNamesTheSignedInAccountAndSignsInNoSecondTime) {
    StartGame();
    BindForm(10647, "SaveProgressDialog", {{"Facebook", "Image"}, {"FacebookTxt", "Label"}, {"Apple", "Image"}, {"AppleTxt", "Label"}});
    for (const char* loginType : {"", "FACEBOOK"}) {
        SCOPED_TRACE(loginType);
        // The login is stored before the dialog opens, because the caption checked after opening
        // depends on it.
        ProxyManager::userProxy()->SaveLoginInfo(loginType);
        ASSERT_TRUE(UIComponentExtend::OpenUIForm(UI(), 10647).has_value());
        RunFor(0.1);
        GuiForm* dialog = Form(10647);
        ASSERT_NE(dialog, nullptr);
        const bool signedIn = *loginType != 0;
        EXPECT_EQ(dialog->GetRef<Label>("FacebookTxt")->Text(), signedIn ? "Signed in already" : "Sign in with Facebook");
        EXPECT_TRUE(dialog->GetRef("Facebook")->ActiveSelf());
        EXPECT_FALSE(dialog->GetRef("Apple")->ActiveSelf());
        dialog->SendFormMessage("OnClick_Facebook", std::any());
        RunFor(0.5);
        // For a guest the press opens the sign-in sheet, closes this dialog and shows no form
        // 10001. For a signed-in player all three are reversed: no sheet, the dialog stays, and
        // form 10001 appears.
        EXPECT_EQ(SandboxSignIn::Instance().SheetOpen(), !signedIn);
        EXPECT_EQ(Form(10647) != nullptr, signedIn);
        EXPECT_EQ(Form(10001) != nullptr, signedIn);
        if (!signedIn) {
            // The sheet has to be dismissed before the second round, which expects SheetOpen to be
            // false. Waiting for the account list first means the cancel arrives once the sheet
            // has something to offer, not halfway through its loading.
            ASSERT_TRUE(RunUntil([] { return SandboxSignIn::Instance().SheetOpen() && !SandboxSignIn::Instance().Accounts().empty(); }));
            SandboxSignIn::Instance().Cancel();
            RunFor(0.1);
        }
        CloseForms();
    }
}

// Each button must close the dialog, and the list of actions run must match exactly. Comparing
// whole vectors also catches an action that runs twice or a close button that picks a side.
TEST_F(AccountTest, ThePickOfProgressClosesAndRunsOnlyTheChosenAction) {
    BindForm(10621, "LoginUserDataDialog", {});
    for (const char* button : {"OnClick_LocalBtn", "OnClick_ServerBtn", "OnClick_CloseBtn"}) {
        SCOPED_TRACE(button);
        std::vector<std::string> ran;
        // The callbacks capture ran by reference, so the dialog has to be gone before the loop
        // body ends. The check that Form(10621) is null confirms it.
        LoginUserDataDialog::Data data;
        data.OnLocalSelected = [&] { ran.push_back("local"); };
        data.OnServerSelected = [&] { ran.push_back("server"); };
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("Data", data);
        ASSERT_TRUE(UIComponentExtend::OpenUIForm(UI(), 10621, GuiParams::AsUserData(bag)).has_value());
        RunFor(0.1);
        Form(10621)->SendFormMessage(button, std::any());
        RunFor(0.5);
        EXPECT_EQ(Form(10621), nullptr);
        const std::string b(button);
        const std::vector<std::string> expected = b == "OnClick_LocalBtn" ? std::vector<std::string>{"local"}
                                                  : b == "OnClick_ServerBtn" ? std::vector<std::string>{"server"}
                                                                             : std::vector<std::string>{};
        EXPECT_EQ(ran, expected);
    }
}

// Puts two players on one server and looks at the first from the second, so the figures cannot
// come from the local save.
TEST_F(AccountTest, AnotherPlayersProfileComesFromTheServerWithTheLevelRaisedToOne) {
    StartGame("device-A");
    // The id is copied before the device switch, since the second StartGame makes another player
    // the current one.
    const std::string other = activatedUser.id;
    ASSERT_FALSE(other.empty());
    SwitchDevice("device-b.db");
    StartGame("device-B");
    // The extra text ties the dialog's m_Level field to the Level node, in addition to the tags
    // that GetRef uses.
    BindForm(10610, "UserProfileDialog",
             {{"OtherName", "Label"}, {"SelfName", "Image"}, {"EpisodesNum", "Label"}, {"GradeNum", "Label"}, {"OrderNum", "Label"},
              {"Setting", "Image"}, {"Level", "Label"}},
             R"(m_Level="Level")");
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("UserId", other).AddValue("IsSelf", false);
    ASSERT_TRUE(UIComponentExtend::OpenUIForm(UI(), 10610, GuiParams::AsUserData(bag)).has_value());
    // The figures arrive with a server reply, some time after the form exists. GradeNum losing its
    // authored text is the sign that the reply has been applied, and the checks below rely on
    // that.
    ASSERT_TRUE(RunUntil([] { return Form(10610) && Form(10610)->GetRef<Label>("GradeNum")->Text() != "as authored"; }));
    GuiForm* dialog = Form(10610);
    EXPECT_FALSE(dialog->GetRef("SelfName")->ActiveSelf());
    EXPECT_FALSE(dialog->GetRef("Setting")->ActiveSelf());
    EXPECT_EQ(dialog->GetRef<Label>("OrderNum")->Text(), "0");
    const std::string grade = dialog->GetRef<Label>("GradeNum")->Text();
    // GradeNum shows the raw grade while Level never goes below 1. A grade of 0 gives Level "1",
    // and a grade of 5 gives "5".
    EXPECT_EQ(dialog->GetRef<Label>("Level")->Text(), std::stoi(grade) < 2 ? "1" : grade);
    // Opening the profile costs exactly one request, so a repeated fetch would fail here.
    EXPECT_EQ(server.CountRequests("GET /user/profile"), 1);
}

// Ends a name edit twice, once with the same name and once with a new one, and counts the
// activation requests that follow.
TEST_F(AccountTest, EditingTheOwnNameSendsTheDeviceRecordOnlyWhenItChanged) {
    StartGame();
    UserProxy::SetUserName("Ann");
    BindForm(10610, "UserProfileDialog", {{"SelfName", "Image"}, {"OtherName", "Label"}, {"Setting", "Image"}, {"GradeNum", "Label"}});
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("IsSelf", true);
    ASSERT_TRUE(UIComponentExtend::OpenUIForm(UI(), 10610, GuiParams::AsUserData(bag)).has_value());
    RunFor(0.1);
    // The cast is needed because ShownName and OnNameEditEnd belong to this dialog class and are
    // called directly, without a form message.
    auto* dialog = dynamic_cast<UserProfileDialog*>(Form(10610));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetRef("SelfName")->ActiveSelf());
    EXPECT_FALSE(dialog->GetRef("OtherName")->ActiveSelf());
    EXPECT_EQ(dialog->ShownName(), "Ann");
    // StartGame may already have sent activations, so the later checks compare with this count
    // instead of with zero.
    const int activations = server.CountRequests("PUT /activation");
    dialog->OnNameEditEnd("Ann");
    // Settle comes before the count; otherwise a request still on its way would be missed and the
    // unchanged name would pass by accident.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.CountRequests("PUT /activation"), activations);
    dialog->OnNameEditEnd("Zoe");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(UserProxy::UserName(), "Zoe");
    EXPECT_EQ(server.CountRequests("PUT /activation"), activations + 1);
}

// Plants known progress in the save, opens the profile by its route, and follows it to the
// settings and back until the close event fires.
TEST_F(AccountTest, TheOwnProfileCountsTheSavesProgressAndLeadsToTheSettings) {
    StartGame();
    UserProxy* user = ProxyManager::userProxy();
    user->SetGrade(4);
    auto legend = std::make_shared<LegendModel>();
    // Part 3, grade 4 and 9 orders are all different, so a label filled from the wrong source
    // shows up in the checks below.
    legend->PartID = 3;
    user->SetLegendData(legend);
    // The merge proxy is dereferenced on the next line, so the test stops here if there is none.
    ASSERT_NE(ProxyManager::Merge(), nullptr);
    ProxyManager::Merge()->Model().finishOrderCount = 9;
    BindForm(10610, "UserProfileDialog",
             {{"SelfName", "Image"}, {"OtherName", "Label"}, {"Setting", "Image"}, {"SettingRedDot", "Image"}, {"PanelMask", "Image"},
              {"EpisodesNum", "Label"}, {"GradeNum", "Label"}, {"OrderNum", "Label"}, {"Level", "Label"}},
             R"(m_Level="Level")");
    // Counts close events instead of noting just one, so a dialog that announced its closing twice
    // would fail.
    struct Counter {
        int count = 0;
        void On(const EventArgs&) { ++count; }
    } closed;
    // The delegate is kept in a variable because the removal at the end has to name the same
    // target and method. The listener points at a local object and must be taken off before that
    // object goes out of scope.
    const EventDelegate onClosed = EventDelegate::Bind(closed, &Counter::On);
    EventManager::Instance().AddEventListener(Constant::Event::UserProfileClose, onClosed);
    // The way home opens it: its own profile, with the stored player id.
    RouterManger::Instance().Goto(RouterManger::GetUserProfileURL("", true));
    ASSERT_TRUE(RunUntil([] { return Form(10610) != nullptr; }));
    GuiForm* dialog = Form(10610);
    EXPECT_EQ(dialog->GetRef<Label>("EpisodesNum")->Text(), "3");
    EXPECT_EQ(dialog->GetRef<Label>("GradeNum")->Text(), "4");
    EXPECT_EQ(dialog->GetRef<Label>("OrderNum")->Text(), "9");
    EXPECT_EQ(dialog->GetRef<Label>("Level")->Text(), "4");
    EXPECT_TRUE(dialog->GetRef("Setting")->ActiveSelf());
    EXPECT_FALSE(dialog->GetRef("PanelMask")->ActiveSelf());
    EXPECT_FALSE(dialog->GetRef("SettingRedDot")->ActiveSelf());
    dialog->SendFormMessage("OnClick_Setting", std::any());
    ASSERT_TRUE(RunUntil([] { return Form(10608) != nullptr; }));
    // Settings were opened from the profile, which must still be there afterwards. They are closed
    // first so that the close message goes to the profile left behind.
    UIComponentExtend::CloseUIForm(UI(), 10608);
    RunFor(0.2);
    Form(10610)->SendFormMessage("OnClick_CloseBtn", std::any());
    RunFor(0.5);
    EXPECT_EQ(Form(10610), nullptr);
    EXPECT_EQ(closed.count, 1);
    EventManager::Instance().RemoveEventListener(Constant::Event::UserProfileClose, onClosed);
}

// Opens the window once for each mode from 0 to 4, then once more with no parameters.
TEST_F(AccountTest, TheNetworkErrorWindowShowsConfirmForModesOneToThreeAndNothingWithoutParameters) {
    std::string path(NetworkErrorUI::Template);
    // The template is registered under the path that NetworkErrorUI itself opens, so both
    // OpenDialog and the direct open at the end find it. The tags are the names GetRef looks up.
    TemplateLibrary::Instance().AddSource(
        path, R"(<Node name="NetworkError"><NetworkErrorUI/><UIConfigComponent><bindObjectList>
              <UIBindObject tag="BtnConfirm" obj="Confirm"/><UIBindObject tag="ConfirmText" obj="Confirm/Caption"/>
              <UIBindObject tag="BtnClose" obj="Close"/></bindObjectList></UIConfigComponent>
              <Node name="Confirm"><Image/><Node name="Caption"><Label/></Node></Node><Node name="Close"><Image/></Node></Node>)");
    struct Case {
        int mode;
        bool confirmShown;
    };
    // 0 and 4 are the values just outside the range 1 to 3, so both ends of the rule are tested.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.mode);
        int confirmed = 0;
        DialogParams params;
        params.Mode = c.mode;
        params.ConfirmText = "Retry";
        params.OnClickConfirm = [&](const std::any&) { ++confirmed; };
        NetworkErrorUI::OpenDialog(params);
        RunFor(0.1);
        NetworkErrorUI* window = NetworkErrorUI::Shown();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetRef("BtnConfirm")->ActiveSelf(), c.confirmShown);
        if (c.confirmShown) {
            EXPECT_EQ(window->GetRef<Label>("ConfirmText")->Text(), "Retry");
            // Confirming runs the callback once and also closes the window, hence Shown returns
            // null afterwards.
            window->OnClickConfirm();
            RunFor(0.1);
            EXPECT_EQ(confirmed, 1);
            EXPECT_EQ(NetworkErrorUI::Shown(), nullptr);
        }
        // Modes 0 and 4 still have their window open here, and it must go before the next round.
        // For modes 1 to 3 the window has already closed, so CloseDialog also has to cope with
        // nothing being shown.
        NetworkErrorUI::CloseDialog();
        RunFor(0.1);
    }
    // Opened past OpenDialog with empty user data, the window has no parameters to show and must
    // not remain open.
    UI().OpenUIForm(path, std::string(NetworkErrorUI::Group), false, UserData{});
    RunFor(0.1);
    EXPECT_FALSE(UI().HasUIForm(path));
}

// Length is counted in characters, not bytes. "ÁngelaMaríaÑ" has 12 characters but 15 bytes in
// UTF-8, and stays whole. "Thirteen char" has 13, so the first 12 are kept and "..." is added,
// which makes the result longer than the limit.
TEST(ProfileName, IsCutAfterTwelveCharactersNeverInsideOne) {
    EXPECT_EQ(UserProfileDialog::GetName("Twelve chars"), "Twelve chars");
    EXPECT_EQ(UserProfileDialog::GetName("Thirteen char"), "Thirteen cha...");
    EXPECT_EQ(UserProfileDialog::GetName("ÁngelaMaríaÑ"), "ÁngelaMaríaÑ");
    EXPECT_EQ(UserProfileDialog::GetName("ÁngelaMaríaÑú"), "ÁngelaMaríaÑ...");
}

class WebImages : public AccountTest {
protected:
    // Each test is a run of its own: the loader and its memory cache start empty.
    void SetUp() override {
        AccountTest::SetUp();
        if (AsyncImage::HasInstance()) AsyncImage::DestoryInstance();
    }
    // A 3 x 2 picture file outside the data folder.
    std::string MakePicture(const std::string& path) {
        // The pixel buffer must hold width x height x 4 bytes, here 24. The width of 3 differs
        // from the height, and later tests recognise the picture by it. The path is returned so
        // that the call can be nested inside an upload.
        Picture picture;
        picture.width = 3;
        picture.height = 2;
        picture.rgba.assign(3 * 2 * 4, 200);
        std::string why;
        EXPECT_TRUE(Picture::SavePng(picture, path, why)) << why;
        return path;
    }
    Image& NewImage() { return m_canvas->AddChild("Img").AddComponent<Image>(); }
};

// Checks the address rules by table first, then shows with a real load that a refusal has an
// effect.
TEST_F(WebImages, OnlyHttpsLoopbackHttpAndFilesInsideTheDataFolderAreRead) {
    fs::create_directories(DataFolder::Path());
    const std::string inside = MakePicture(DataFolder::File("photo.png"));
    const std::string outside = MakePicture(m_folder.File("outside.png"));
    // The link's own path lies in the data folder but its target does not, so a check on the path
    // text alone would accept it.
    fs::create_symlink(outside, DataFolder::File("link.png"));
    struct Case {
        std::string address;
        bool web, file;
    };
    const Case cases[] = {
        {"https://images.example.com/a.png", true, false},
        {"http://127.0.0.1:8080/images/1.png", true, false},
        {"http://images.example.com/a.png", false, false},
        {"ftp://127.0.0.1/a.png", false, false},
        {"file://" + inside, false, true},
        {inside, false, true},
        {"file://" + outside, false, false},
        {"file://" + DataFolder::File("link.png"), false, false},
        {"file://" + DataFolder::File("../outside.png"), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsyncImage::IsAllowedWebAddress(c.address), c.web) << c.address;
        EXPECT_EQ(AsyncImage::DataFolderFile(c.address).has_value(), c.file) << c.address;
    }
    // A refused file leaves the image as it was.
    Image& image = NewImage();
    AsyncImage::Instance().LoadLocalImage("file://" + outside, image, Vec2(0.f), true);
    RunFor(0.1);
    EXPECT_EQ(image.GetSprite(), nullptr);
    AsyncImage::Instance().LoadLocalImage("file://" + inside, image, Vec2(0.f), false);
    RunFor(0.1);
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->texture->Width(), 3);
    // Two things are shown at once: the refused load asked for memory caching and left no entry,
    // and the accepted load did not ask for it and left none either.
    EXPECT_TRUE(AsyncImage::Instance().cacheSprite.empty());
}

// Asks for one address three times and tells the three sources apart: network first, then memory,
// then disk.
TEST_F(WebImages, ADownloadedPictureIsCachedOnDiskAndWhenAskedInMemory) {
    StartGame();
    std::string url;
    // The callback writes into the local url, so Settle has to finish the upload before the
    // address is used.
    RequestManager::Upload("/images", "p.png", MakePicture(m_folder.File("p.png")),
                           [&](const std::string& data) { url = nlohmann::json::parse(data).value("url", ""); }, {});
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(url.empty());

    AsyncImage& loader = AsyncImage::Instance();
    Image& first = NewImage();
    loader.SetAsyncImage(first, url, true);
    EXPECT_EQ(first.GetSprite(), loader.placeholder);
    // Both conditions matter: the loader must be idle, and the placeholder must have been
    // replaced. A failed load could satisfy the first alone.
    ASSERT_TRUE(RunUntil([&] { return loader.LoadingCount() == 0 && first.GetSprite() != loader.placeholder; })) << loader.LoadingCount() << " " << (first.GetSprite() != nullptr) << " " << url;
    ASSERT_NE(first.GetSprite(), nullptr);
    EXPECT_EQ(first.GetSprite()->texture->Width(), 3);
    EXPECT_TRUE(fs::exists(AsyncImage::CacheFile(url)));
    // Taken after the first download, so any later rise means that a cached picture was fetched
    // again.
    const int downloads = server.CountRequests("GET /images");

    // Asked again with memory caching: the same sprite at once, nothing read or fetched.
    Image& second = NewImage();
    loader.SetAsyncImage(second, url, true);
    // No time is run between the request and this check, so the sprite has to be set within the
    // call itself.
    EXPECT_EQ(second.GetSprite(), first.GetSprite());

    // Without memory caching the disk copy is read again, and the server is not asked.
    Image& third = NewImage();
    loader.SetAsyncImage(third, url + "", false);
    ASSERT_TRUE(RunUntil([&] { return loader.LoadingCount() == 0; }));
    ASSERT_NE(third.GetSprite(), nullptr);
    // A different sprite object with an unchanged download count proves that the picture was
    // decoded again from disk.
    EXPECT_NE(third.GetSprite(), first.GetSprite());
    EXPECT_EQ(server.CountRequests("GET /images"), downloads);
}

// Makes each caching call twice and uses LoadingCount right after the second one to show that no
// work was started.
TEST_F(WebImages, CachingAnAddressOrAFileAlreadyKeptStartsNothing) {
    StartGame();
    std::string url;
    RequestManager::Upload("/images", "c.png", MakePicture(m_folder.File("c.png")),
                           [&](const std::string& data) { url = nlohmann::json::parse(data).value("url", ""); }, {});
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(url.empty());
    AsyncImage& loader = AsyncImage::Instance();

    const std::string copy = DataFolder::File("copy.png");
    // CacheImage stores the download at the path the caller names, so that file's existence is
    // what makes the second call do nothing.
    loader.CacheImage(url, copy);
    ASSERT_TRUE(RunUntil([&] { return loader.LoadingCount() == 0; }));
    ASSERT_TRUE(fs::exists(copy));
    const int downloads = server.CountRequests("GET /images");
    loader.CacheImage(url, copy);
    EXPECT_EQ(loader.LoadingCount(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.CountRequests("GET /images"), downloads);

    loader.CacheLocalImage(copy);
    // The count rises within the call, which gives the zero after the repeated call its meaning.
    // The memory entry is keyed by the file path.
    EXPECT_EQ(loader.LoadingCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return loader.LoadingCount() == 0; }));
    ASSERT_TRUE(loader.cacheSprite.contains(copy));
    loader.CacheLocalImage(copy);
    EXPECT_EQ(loader.LoadingCount(), 0);
}

// Follows one good and one refused address through the whole life of the queue cache: download,
// save, rebuild and expiry.
TEST_F(WebImages, TheQueueCacheDownloadsKeepsListsRefusesAndExpires) {
    StartGame();
    std::string url;
    RequestManager::Upload("/images", "q.png", MakePicture(m_folder.File("q.png")),
                           [&](const std::string& data) { url = nlohmann::json::parse(data).value("url", ""); }, {});
    ASSERT_TRUE(Settle());
    // The manager's state is static and may hold entries from an earlier test, so it is emptied
    // before it is initialised.
    WebImageManager::Clear();
    WebImageManager::Init(3);
    int downloaded = 0, refused = 0;
    WebImageManager::Preload(url, [&](CachedImage&) { ++downloaded; });
    WebImageManager::Preload("http://images.example.com/a.png", {});
    // The handler is attached after Preload but before the first Step, which is early enough
    // because the refusal is reported while the queue is stepped. The comparison adds 1 for this
    // status and 0 for any other.
    WebImageManager::Find("http://images.example.com/a.png")->OnTextureErrorLoading =
        [&](CachedImage&, CachedImage::DownloadStatus status) { refused += status == CachedImage::DownloadStatus::FormatNotSupported; };
    // The wait condition advances the queue itself by one sixtieth of a second each time it is
    // evaluated, and ends when nothing is left in it.
    ASSERT_TRUE(RunUntil([&] {
        WebImageManager::Step(1.f / 60.f);
        return WebImageManager::QueueLength() == 0;
    }));
    EXPECT_EQ(downloaded, 1);
    EXPECT_EQ(refused, 1);
    ASSERT_NE(WebImageManager::Find(url)->Texture, nullptr);

    WebImageManager::SaveCachedImages();
    // The path is copied out because Clear drops the entry, while the file is still needed for the
    // expiry check. The saved list holds the downloaded address and leaves out the refused one.
    const std::string file = WebImageManager::Find(url)->CacheFilePath;
    EXPECT_TRUE(FileOps::Exists(file));
    EXPECT_EQ(PrefsUtils::GetObject<std::vector<std::string>>(WebImageManager::UrlsPref), std::vector<std::string>{url});

    // A new run rebuilds the entry from its file, without a download.
    WebImageManager::Clear();
    WebImageManager::Init(3);
    ASSERT_NE(WebImageManager::Find(url), nullptr);
    EXPECT_TRUE(WebImageManager::Find(url)->DecodeBytes());

    // Past seven days the file goes, and the address leaves the list.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24 * 8));
    WebImageManager::SaveCachedImages();
    EXPECT_FALSE(FileOps::Exists(file));
    EXPECT_EQ(WebImageManager::Find(url), nullptr);
    // Leaves the static manager empty for whichever test runs next.
    WebImageManager::Clear();
}

} // namespace brindle::test
