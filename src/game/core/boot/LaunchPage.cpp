#include "game/core/boot/LaunchPage.h"

#include "game/core/GameManager.h"
#include "game/core/TestConfig.h"
#include "game/core/boot/BootForms.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/GameFramework.h"

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LaunchPage, "LaunchPage", [](FieldList<LaunchPage>&) {});

namespace {

constexpr std::string_view kEula = "EULA";

std::string Replace(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

std::string LocalIsoNow() {
    const LocalDateTime t = Clock::Instance().LocalNow();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

ProcedurePreload* Preload() { return GameFramework::Instance().Procedure().GetProcedure<ProcedurePreload>(); }

bool HasLocalToken() { return RequestManager::HasLocalToken(); }

} // namespace

Node* LaunchPage::Ref(std::string_view name) const { return GetNode().FindDeep(name); }

void LaunchPage::OnInit(const UserData& userData) {
    UIFormLogic::OnInit(userData);
    if (Node* bar = Ref("Process")) bar->SetActive(false);
    if (Node* panel = Ref("FirstLaunch")) panel->SetActive(false);
    m_IsLaunching = false;
    std::string policy = LocalizationUtils::GetString("policy.text", "");
    try {
        policy = fmt::format(fmt::runtime(policy), PrivacyPolicyUrl, TermsOfServiceUrl);
    } catch (const fmt::format_error&) {
        Log::Warning("the policy text does not take its two addresses");
    }
    policy = Replace(Replace(std::move(policy), '[', '<'), ']', '>');
    if (Node* text = Ref("PolicyTextTotal"))
        if (auto* label = text->GetComponent<Label>()) label->SetText(policy);
    if (Node* play = Ref("BtnPlay"))
        if (auto* button = play->GetComponent<Button>()) button->onClick.Add(*this, [this] { OnClick_BtnPlay(); });
    if (Node* feedback = Ref("BtnFeedback"))
        if (auto* button = feedback->GetComponent<Button>()) button->onClick.Add(*this, [this] { OnClick_BtnFeedback(); });
    if (Node* test = Ref("TestButton"))
        if (auto* button = test->GetComponent<Button>()) button->onClick.Add(*this, [this] { ShowDebugDialog(); });
}

void LaunchPage::OnOpen(const UserData& userData) {
    UIFormLogic::OnOpen(userData);
    m_IsReadyUserData = m_IsReadyConfig = m_IsReadyUACEvent = false;
    m_configWaiting = m_blockWaiting = m_autoPlayWaiting = false;
    SetProcess(0.f);
    if (Node* text = Ref("LoadingText"))
        if (auto* label = text->GetComponent<Label>()) label->SetText(LocalizationUtils::GetString("loadingText", "Loading..."));
    // The page shows before the dictionary loads: its texts come from the built-in one.
    if (Node* play = Ref("BtnPlay"))
        if (Node* text = play->FindDeep("Label"))
            if (auto* label = text->GetComponent<Label>()) label->SetText(LocalizationUtils::GetString("launch.play", "Play"));
    if (Node* text = Ref("FeedBack"))
        if (auto* label = text->GetComponent<Label>()) label->SetText(LocalizationUtils::GetString("feedback", "Feedback"));
    if (Node* test = Ref("TestButton")) test->SetActive(TestConfig::ShowTestButton());
    // The start picture is set by the template ("Sprites/Splash/home").
    SettingComponent& settings = GameFramework::Instance().Setting();
    if (settings.GetBool(kEula, false)) {
        m_IsFirstTime = false;
        m_autoPlayWaiting = true;
    } else {
        m_IsFirstTime = true;
        if (Node* panel = Ref("FirstLaunch")) panel->SetActive(true);
        if (Node* bar = Ref("Process")) bar->SetActive(false);
        settings.SetString("ActivateVersion", "1.0.0");
        settings.SetString("ActivateDate", LocalIsoNow());
    }
    // PENDING(services): GLog.page_open("opening_page").
}

void LaunchPage::OnClose(bool isShutdown, const UserData& userData) {
    UIFormLogic::OnClose(isShutdown, userData);
    // A shutdown runs no close hook, so quitting on the first-launch panel shows it again.
    if (isShutdown) return;
    SettingComponent& settings = GameFramework::Instance().Setting();
    settings.SetBool(kEula, true);
    settings.Save();
}

void LaunchPage::OnClick_BtnPlay() {
    if (m_IsLaunching) return;
    if (ProcedurePreload* preload = Preload()) preload->ResetProcess();
    StartPlay();
}

void LaunchPage::ShowDebugDialog() {
    // PENDING(debug): opens the debug panel 10998; PENDING(services): VibrateManager.PlayOnce.
}

void LaunchPage::StartPlay() {
    if (Node* panel = Ref("FirstLaunch")) panel->SetActive(false);
    if (Node* bar = Ref("Process")) bar->SetActive(true);
    m_IsLaunching = true;
    m_autoPlayWaiting = false;
    m_hadTokenBefore = HasLocalToken();
    // PENDING(services): LumoSDK.PreInitSDK runs the device activation with the log switch,
    // language, user name and mail and the game server's address; until the client exists the
    // activation fails with status 0.
    OnActivated(false, 0);
}

void LaunchPage::OnActivated(bool actived, int64_t statusCode) {
    // PENDING(playerdata): UpdateLocalUserInfo copies the server's user record into UserProxy
    // and TestConfig.isWhitelist; a failed activation has no record.
    // The saves' table (upload, download, keep) with the unsent marks: a key marked unsent is
    // uploaded and never downloaded over, whatever the activation's outcome.
    brindle::Ref<LaunchPage> self(*this);
    ProxyManager::SyncAtStart(m_hadTokenBefore, actived, [self] {
        if (LaunchPage* page = self.TryGet()) page->m_IsReadyUserData = true;
    });

    // The lookups wait for this visit's tables, and a refusal's dialog for the "UIForm" table.
    m_configWaiting = true;
    m_blockWaiting = statusCode == 403;
    RunAfterLoads();

    // PENDING(services): UACManager.UpdateUACEvent; its answer counts as ready also on failure.
    m_IsReadyUACEvent = true;
    Log::Info("==> UAC is ready");
    GameManager::Instance().Sync();
}

void LaunchPage::RunAfterLoads() {
    ProcedurePreload* preload = Preload();
    if (!preload || !preload->LoadsDone()) return;
    if (m_configWaiting) {
        m_configWaiting = false;
        ConfigComponent& config = GameFramework::Instance().Config();
        StaticDataManager::Instance().Init(DataTables::Main(), config.GetInt("CYCLE_FLOOR", StaticDataManager::kCycleFloorBeforeInit),
                                           GameEntry::AppIdentifier);
        m_IsReadyConfig = true;
        Log::Info("==> Disable Remote Config");
    }
    if (m_blockWaiting) {
        m_blockWaiting = false;
        BootForms::OpenUIForm(BootForms::kSystemError2);
    }
}

void LaunchPage::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    UIFormLogic::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (m_autoPlayWaiting && ProcedureBase::IsAppInitialized) StartPlay();
    if (m_configWaiting || m_blockWaiting) RunAfterLoads();
    if (!m_IsLaunching) return;
    pageTimeTick += elapsedSeconds;
    pageTimeTotal += elapsedSeconds;
    if (pageTimeTick >= 1.f) {
        pageTimeTick = 0.f;
        // PENDING(services): GLog.opening_time("opening_page", pageTimeTotal).
    }
}

void LaunchPage::SetProcess(float process) {
    Node* bar = Ref("Process");
    Slider* slider = bar ? bar->GetComponent<Slider>() : nullptr;
    if (!slider) return;
    slider->SetValueWithoutNotify(process);
    if (Node* lipstick = Ref("Lipstick"))
        lipstick->SetAnchoredPosition({slider->Value() * bar->GetRect().width - 8.f, 16.f});
}

float LaunchPage::ShownProcess() const {
    Node* bar = Ref("Process");
    Slider* slider = bar ? bar->GetComponent<Slider>() : nullptr;
    return slider ? slider->Value() : 0.f;
}

} // namespace brindle
