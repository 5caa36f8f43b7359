// A device playing against its own game server, with the forms of sign-in, server events and the
// data reset registered on plain templates (their classes, no art), so that a test reads which
// form opened with which bag. SwitchDevice() puts the same process onto another device's data
// folder, as a second phone would be.
#pragma once

#include "GameServer.h"
#include "PlayerDataFixture.h"

#include "device/signin/SandboxSignIn.h"
#include "game/playerdata/BaseProxy.h"
#include "game/playerdata/BaseURL.h"
#include "game/playerdata/LoginEngine.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"
#include "game/ui/FormAssets.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/UIComponent.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"

#include <span>

namespace brindle::test {

class AccountTest : public PlayerDataTest {
protected:
    static constexpr const char* kForms =
        "Toast|10001|GlobalToast|Loading|0|False|False|False\n"
        "Loading|10602|LoadingDialog|Loading|0|False|False|False\n"
        "Status|10620|LoginStatusDialog|Dialog|0|False|False|False\n"
        "Logout|10648|LogoutDialog|Dialog|0|False|False|False\n"
        "Network error|10501|NetworkErrorDialog|Dialog|0|False|False|False\n"
        "Save progress|10647|SaveProgressDialog|Dialog|0|False|False|False\n"
        "Profile|10610|UserProfileDialog|Dialog|0|False|False|False\n"
        "Which progress|10621|LoginUserDataDialog|Dialog|0|False|False|False\n"
        "Reset|10649|UserDataResetDialog|Dialog|0|False|False|False\n"
        "Restart|10651|SystemRestartDialog|System|0|False|True|False\n"
        "Settings|10608|SettingDialog|Dialog|0|False|False|False\n";

    void SetUp() override {
        PlayerDataTest::SetUp();
        BaseURL::SetAddresses(server.Url(), server.Url());
        // No sheet is drawn here: the stand-in answers through its own buttons' operations.
        TemplateLibrary::Instance().SetRoot(m_folder.File("no-templates"));
        SandboxSignIn::Attach();
        GameFramework::Instance().Attach();
        DataTables::Main().DestroyDataTable("UIForm");
        const std::string_view rows(kForms);
        ASSERT_TRUE(DataTables::Main().LoadDataTable(
            "UIForm", "test/UIForm.txt", {reinterpret_cast<const std::uint8_t*>(rows.data()), rows.size()}));
        for (auto [id, type] : {std::pair{10001, "UITestForm"}, {10602, "UITestForm"}, {10620, "LoginStatusDialog"},
                                {10648, "LogoutDialog"}, {10649, "UserDataResetDialog"}, {10651, "UITestForm"},
                                {10608, "UITestForm"}}) {
            const std::string path = "test/Form#" + std::to_string(id);
            TemplateLibrary::Instance().AddSource(path, std::string("<Node name=\"F") + std::to_string(id) + "\"><" + type +
                                                            "/><UIConfigComponent/></Node>");
            FormAssets::Register(id, path);
        }
        SetUpUI();
        m_logHandle = Log::AddCallback([this](LogLevel, std::string_view line, std::string_view) { logLines.emplace_back(line); });
    }

    void SetUpUI() {
        m_canvas = &World::Instance().Launcher().CreateRoot("AccountCanvas");
        m_canvas->SetRect(true);
        UI().AddMainCanvas(*m_canvas);
        for (auto [group, depth] : {std::pair{"Dialog-0", 10}, {"System-0", 15}, {"Loading-0", 20}}) UI().AddUIGroup(group, depth);
    }
    // A quit ends the forms with the run; the next run builds its interface again.
    void TearDownUI() {
        UI().Shutdown();
        m_canvas->Destroy();
        Frame();
    }

    void TearDown() override {
        Log::RemoveCallback(m_logHandle);
        TearDownUI();
        BaseProxy::ThawWrites();
        PlayerDataTest::TearDown();
    }

    // A form of the class `component` whose tags each bind a node of that name holding one
    // component ("Label" or "Image").
    static void BindForm(int id, const std::string& component, const std::vector<std::pair<std::string, std::string>>& tags,
                         const std::string& componentFields = {}) {
        std::string nodes, binds;
        for (const auto& [tag, kind] : tags) {
            nodes += "<Node name=\"" + tag + "\"><" + kind + (kind == "Label" ? " text=\"as authored\"" : "") + "/></Node>";
            binds += "<UIBindObject tag=\"" + tag + "\" obj=\"" + tag + "\"/>";
        }
        const std::string path = "test/Bound#" + std::to_string(id);
        TemplateLibrary::Instance().AddSource(path, "<Node name=\"Bound\"><" + component + " " + componentFields + "/><UIConfigComponent><bindObjectList>" +
                                                        binds + "</bindObjectList></UIConfigComponent>" + nodes + "</Node>");
        FormAssets::Register(id, path);
    }

    static UIComponent& UI() { return GameFramework::Instance().UI(); }
    static GuiForm* Form(int id) { return UIComponentExtend::GetUIForm(UI(), id); }

    // What the launch does: activate, sync the mirrored saves, then create the proxies.
    void StartGame(const std::string& deviceId = "device-A") {
        const bool hadToken = RequestManager::HasLocalToken();
        bool activated = false, ended = false;
        RequestManager::Active(BaseURL::URL(), deviceId, "ta-" + deviceId, "English", "GooglePlay", "", "", "",
                               [&](const ReqActive& user) { ended = activated = true, activatedUser = user; }, [&](int, int64_t) { ended = true; });
        ASSERT_TRUE(RunUntil([&] { return ended; }));
        ASSERT_TRUE(activated);
        bool ready = false;
        ProxyManager::SyncAtStart(hadToken, activated, [&] { ready = true; });
        ASSERT_TRUE(RunUntil([&] { return ready; }));
        ProxyManager::Instance().InitProxy();
        ASSERT_TRUE(Settle());
    }

    // A new run, as after a restart of the process (the freeze lasts one run).
    void RestartGame() { SwitchDevice(m_storeName); }

    // Ends this device's run and starts the game on another device's store.
    void SwitchDevice(const std::string& storeName) {
        CloseForms();
        World::Instance().Quit();
        TearDownUI();
        ProxyManager::Instance().ClearForTests();
        RequestManager::ResetForTests();
        BaseProxy::ThawWrites();
        KeyValueStore::Instance().Close();
        m_storeName = storeName;
        ASSERT_TRUE(KeyValueStore::Instance().Open(m_folder.File(storeName)));
        SetUpUI();
    }

    void CloseForms() {
        for (int id : {10001, 10501, 10602, 10610, 10620, 10621, 10647, 10648, 10649, 10651}) UIComponentExtend::CloseUIForm(UI(), id);
        RunFor(0.5);
    }

    // Signs in with the sandbox account `account` of the platform, through the stand-in's sheet.
    void SignIn(LoginEngine::LoginEngineType type, size_t account) {
        LoginEngine::Instance().Login(type, 3);
        ASSERT_TRUE(RunUntil([] { return SandboxSignIn::Instance().SheetOpen() && !SandboxSignIn::Instance().Accounts().empty(); }));
        SandboxSignIn::Instance().Choose(account);
        SandboxSignIn::Instance().Continue();
        ASSERT_TRUE(RunUntil([] { return Form(10620) != nullptr; }));
        ASSERT_TRUE(Settle());
    }

    static std::string Local(std::string_view key) { return KeyValueStore::Instance().GetText(key, ""); }
    static std::string LoginType() {
        const UserProxy* user = ProxyManager::userProxy();
        return user && user->Model().loginType ? *user->Model().loginType : std::string();
    }
    bool Logged(std::string_view part) const {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    GameServer server;
    ReqActive activatedUser;   // the player record of the last start
    std::vector<std::string> logLines;
    Node* m_canvas = nullptr;
    int m_logHandle = 0;
    std::string m_storeName = "settings.db";
};

} // namespace brindle::test
