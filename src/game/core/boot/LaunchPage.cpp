/*
 * Drives the launch page from opening to readiness. On a first start OnOpen shows the privacy
 * panel and waits for the play button; on later starts it sets a flag that OnUpdate turns into
 * StartPlay once the app is initialized. StartPlay sends the device activation, whose answer
 * enters OnActivated and starts the save sync, the table lookups and the user-acquisition update,
 * each of which raises one of the flags IsReady tests. Work that needs loaded tables waits behind
 * two more flags, which OnUpdate retries through RunAfterLoads.
 */
#include "game/core/boot/LaunchPage.h"
#include "game/competitions/MatchMedalManager.h"

#include "game/core/GameManager.h"
#include "game/core/TestConfig.h"
#include "game/debug/DebugDialog.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/WebPages.h"
#include "game/playerdata/BaseURL.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoLog.h"
#include "game/services/LumoSDK.h"
#include "game/services/VibrateManager.h"
#include "game/services/UACManager.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/ui/FormAssets.h"
#include "game/ui/UIComponentExtend.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Slider.h"
#include "framework/GameFramework.h"
#include "framework/LocalizationComponent.h"
#include "framework/UIComponent.h"

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LaunchPage, "LaunchPage", [](FieldList<LaunchPage>&) {});

namespace {

// Settings key that OnClose sets to true; while it is absent or false, OnOpen treats the start as
// the first one.
constexpr std::string_view kEula = "EULA";

std::string Replace(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Local time without a zone offset; single digits are padded, so hour 7 is written as 07.
std::string LocalIsoNow() {
    const LocalDateTime t = Clock::Instance().LocalNow();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Can be null, so callers test it before use.
ProcedurePreload* Preload() { return GameFramework::Instance().Procedure().GetProcedure<ProcedurePreload>(); }

bool HasLocalToken() { return RequestManager::HasLocalToken(); }

} // namespace

LaunchPage::LaunchPage() {
    HandleClick("BtnPlay", [this](Node*) { OnClick_BtnPlay(); });
    HandleClick("BtnFeedback", [this](Node*) { OnClick_BtnFeedback(); });
    HandleClick("TestButton", [this](Node*) { ShowDebugDialog(); });
}

// Gives null when the form id has no asset path or no such form is found, so callers must test the
// result.
LaunchPage* LaunchPage::Find() {
    const auto path = FormAssets::PathOf(FormId);
    if (!path) return nullptr;
    const auto form = GameFramework::Instance().UI().GetUIForm(*path);
    return form ? form->LogicAs<LaunchPage>() : nullptr;
}

// Empty strings and a zero level mean "not sent" and keep the stored value, while the flags are
// copied as they come. An answer with an empty nickname, iapLevel 0 and isCorePlayer false thus
// keeps the name and level but clears the core-player mark.
void LaunchPage::UpdateLocalUserInfo(const std::optional<ReqActive>& activationData) {
    if (!activationData) return;
    const ReqActive& user = *activationData;
    if (!user.id.empty()) UserProxy::SetUserId(user.id);
    if (!user.nickname.empty()) UserProxy::SetUserName(user.nickname);
    if (!user.avatar.empty()) UserProxy::UserImageRemote = user.avatar;
    if (!user.email.empty()) UserProxy::SetUserMail(user.email);
    if (user.iapLevel != 0) UserProxy::SetUserRLevel(user.iapLevel);
    UserProxy::SetIsCorePlayer(user.isCorePlayer);
    UserProxy::SetIsLegendPlayer(user.isLegendPlayer);
    TestConfig::isWhitelist = user.whitelist;
    MatchMedalManager::Instance().activationData = user;
}

void LaunchPage::OnInit(const UserData& userData) {
    GuiForm::OnInit(userData);
    if (Node* bar = Part("Process")) bar->SetActive(false);
    if (Node* panel = Part("FirstLaunch")) panel->SetActive(false);
    m_IsLaunching = false;
    // The text comes from the localization data, so its format is checked at run time. If
    // formatting throws, the assignment never happens and the page shows the text with its
    // placeholders unfilled.
    std::string policy = LocalizationUtils::GetString("policy.text", "");
    try {
        policy = fmt::format(fmt::runtime(policy), WebPages::PrivacyPolicy(), WebPages::Terms());
    } catch (const fmt::format_error&) {
        Log::Warning("the policy text does not take its two addresses");
    }
    // The localized text writes its markup in square brackets, so "[u]Terms[/u]" becomes
    // "<u>Terms</u>" before it reaches the label.
    policy = Replace(Replace(std::move(policy), '[', '<'), ']', '>');
    if (auto* label = GetRef<Label>("PolicyTextTotal")) label->SetText(policy);
}

void LaunchPage::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    // Cleared on each opening, so IsReady stays false until this visit's own steps have finished.
    m_IsReadyUserData = m_IsReadyConfig = m_IsReadyUACEvent = false;
    m_configWaiting = m_blockWaiting = m_autoPlayWaiting = false;
    SetProcess(0.f);
    if (auto* label = GetRef<Label>("LoadingText")) label->SetText(LocalizationUtils::GetString("loadingText", "Loading..."));
    // The page shows before the dictionary loads: its texts come from the built-in one.
    if (auto* label = GetRef<Label>("PlayText")) label->SetText(LocalizationUtils::GetString("launch.play", "Play"));
    if (auto* label = GetRef<Label>("FeedBack")) label->SetText(LocalizationUtils::GetString("feedback", "Feedback"));
    if (Node* test = GetRef("TestButton")) test->SetActive(TestConfig::ShowTestButton());
    // The start picture is set by the template ("Sprites/Splash/home").
    SettingComponent& settings = GameFramework::Instance().Setting();
    if (settings.GetBool(kEula, false)) {
        m_IsFirstTime = false;
        // StartPlay is not called here because the app may not be initialized yet; OnUpdate checks
        // that each frame.
        m_autoPlayWaiting = true;
    } else {
        m_IsFirstTime = true;
        if (Node* panel = Part("FirstLaunch")) panel->SetActive(true);
        if (Node* bar = Part("Process")) bar->SetActive(false);
        // Written again whenever the first-launch panel is shown, so the values belong to the
        // latest such opening.
        settings.SetString("ActivateVersion", Device::Version());
        settings.SetString("ActivateDate", LocalIsoNow());
    }
    GLog::page_open("opening_page");
}

void LaunchPage::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    // A shutdown runs no close hook, so quitting on the first-launch panel shows it again.
    if (isShutdown) return;
    SettingComponent& settings = GameFramework::Instance().Setting();
    // An ordinary close is what ends the first-launch state: the next opening finds the key set
    // and plays by itself.
    settings.SetBool(kEula, true);
    settings.Save();
}

void LaunchPage::OnClick_BtnPlay() {
    // A second press during a launch would send another activation and run the steps after it
    // twice.
    if (m_IsLaunching) return;
    // Done for a press of the button alone; the automatic start goes straight to StartPlay and
    // leaves the preload progress as it is.
    if (ProcedurePreload* preload = Preload()) preload->ResetProcess();
    StartPlay();
}

void LaunchPage::ShowDebugDialog() {
    DebugDialog::OpenFromTestButton();
    VibrateManager::Instance().PlayOnce();
}

// Common to the button and the automatic start. It switches the page from panel to progress bar
// and sends the activation; everything after that waits for the answer in OnActivated.
void LaunchPage::StartPlay() {
    if (Node* panel = Part("FirstLaunch")) panel->SetActive(false);
    if (Node* bar = Part("Process")) bar->SetActive(true);
    m_IsLaunching = true;
    // Without this, OnUpdate would start the launch again on the next frame.
    m_autoPlayWaiting = false;
    // Read before the activation request goes out, so SyncAtStart learns whether a token existed
    // before this start.
    m_hadTokenBefore = HasLocalToken();
    const bool debug = TestConfig::enableDebug;
    // The answer may arrive after the page is gone, so the callback holds a Ref and does nothing
    // when TryGet finds no page.
    brindle::Ref<LaunchPage> self(*this);
    LumoSDK::PreInitSDK(debug, debug ? LumoLogLevel::Debug : LumoLogLevel::Warning,
                        std::string(LanguageName(GameFramework::Instance().Localization().GetLanguage())), "",
                        UserProxy::UserName(), UserProxy::UserMail(), BaseURL::URL(),
                        [self](bool actived, const std::optional<ReqActive>& activationData, int64_t statusCode) {
                            if (LaunchPage* page = self.TryGet()) page->OnActivated(actived, activationData, statusCode);
                        });
}

// Runs the same steps whether or not the activation succeeded, so a failed request does not stop
// the page from becoming ready. The identity is updated first, before the save sync begins.
void LaunchPage::OnActivated(bool actived, const std::optional<ReqActive>& activationData, int64_t statusCode) {
    UpdateLocalUserInfo(activationData);
    // The saves' table (upload, download, keep) with the unsent marks: a key marked unsent is
    // uploaded and never downloaded over, whatever the activation's outcome.
    const brindle::Ref<LaunchPage> self(*this);
    ProxyManager::SyncAtStart(m_hadTokenBefore, actived, [self] {
        if (LaunchPage* page = self.TryGet()) page->m_IsReadyUserData = true;
    });

    // The lookups wait for this visit's tables, and a refusal's dialog for the "UIForm" table.
    m_configWaiting = true;
    // A refusal adds a dialog but cancels nothing: the lookups, the definitions and the time sync
    // still run.
    m_blockWaiting = statusCode == 403;
    // Tried at once in case the tables are already loaded; otherwise the flags stay set and
    // OnUpdate tries again each frame.
    RunAfterLoads();

    // The definitions count as ready also when their request failed.
    UACManager::Instance().UpdateUACEvent([self] {
        if (LaunchPage* page = self.TryGet()) page->m_IsReadyUACEvent = true;
        Log::Info("==> UAC is ready");
    });
    // No ready flag depends on this, so the page can become ready before the time sync has
    // finished.
    GameManager::Instance().Sync();
}

// Returning early leaves both waiting flags set, which is what makes the retry work. Once the
// loads are done, each flag is cleared before its step, so a step runs once per request.
void LaunchPage::RunAfterLoads() {
    ProcedurePreload* preload = Preload();
    if (!preload || !preload->LoadsDone()) return;
    if (m_configWaiting) {
        m_configWaiting = false;
        ConfigComponent& config = GameFramework::Instance().Config();
        // The cycle floor comes from the config, with the manager's own constant as the value when
        // the key is missing.
        StaticDataManager::Instance().Init(DataTables::Main(), config.GetInt("CYCLE_FLOOR", StaticDataManager::kCycleFloorBeforeInit),
                                           GameEntry::AppIdentifier);
        m_IsReadyConfig = true;
        Log::Info("==> Disable Remote Config");
    }
    if (m_blockWaiting) {
        m_blockWaiting = false;
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::SystemErrorDialog2,
                                      GuiParams::AsUserData(GuiParams::Create()));
    }
}

// The automatic start is checked before the launch timer, so the frame that starts the launch is
// already counted in the page time.
void LaunchPage::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    GuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    // The server's white-list flag comes with the activation answer, while the page still shows.
    if (Node* test = GetRef("TestButton"); test && test->ActiveSelf() != TestConfig::ShowTestButton())
        test->SetActive(TestConfig::ShowTestButton());
    if (m_autoPlayWaiting && ProcedureBase::IsAppInitialized) StartPlay();
    if (m_configWaiting || m_blockWaiting) RunAfterLoads();
    if (!m_IsLaunching) return;
    pageTimeTick += elapsedSeconds;
    pageTimeTotal += elapsedSeconds;
    // The tick restarts from zero and drops the excess, so reports are at least a second apart.
    // With frames of 0.4 s they go out at 1.2 s and 2.4 s, while the total keeps the whole time.
    if (pageTimeTick >= 1.f) {
        pageTimeTick = 0.f;
        GLog::opening_time("opening_page", pageTimeTotal);
    }
}

// Sets the bar without firing its change event, then places the marker from the value the slider
// actually holds. On a bar 600 wide at 0.5 the marker's x is 0.5 * 600 - 8 = 292. Without a slider
// nothing moves.
void LaunchPage::SetProcess(float process) {
    Node* bar = Part("Process");
    Slider* slider = bar ? bar->GetComponent<Slider>() : nullptr;
    if (!slider) return;
    slider->SetValueWithoutNotify(process);
    if (Node* lipstick = Part("Lipstick"))
        lipstick->SetAnchoredPosition({slider->Value() * bar->GetRect().width - 8.f, 16.f});
}

// Reads the value back from the slider, so it is what the bar shows; 0 when there is no bar or
// slider.
float LaunchPage::ShownProcess() const {
    Node* bar = Part("Process");
    Slider* slider = bar ? bar->GetComponent<Slider>() : nullptr;
    return slider ? slider->Value() : 0.f;
}

} // namespace brindle
