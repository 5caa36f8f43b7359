/*
 * Runs the settings screen: the constructor wires the buttons, and OnOpen fills in what they show.
 * UpdateUI sets the account buttons, the version line and the switches. The red dots are drawn
 * from the common proxy on open and again whenever event 419 arrives, while event 500 refreshes
 * the account buttons. Other screens are opened through OpenQueued, so they wait their turn in the
 * form queue.
 */
#include "game/home/dialogs/SettingDialog.h"
#include "game/store/LumoIAPManager.h"

#include "game/services/VibrateManager.h"
#include "game/core/WebPages.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/boot/BuiltinDataComponent.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/LoginEngine.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/widgets/LinkOpener.h"
#include "game/ui/widgets/ToggleSlider.h"

#include "framework/LocalizationComponent.h"
#include "framework/SettingComponent.h"

#include "engine/object/Fields.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SettingDialog, "SettingDialog", [](FieldList<SettingDialog>&) {});

namespace {

constexpr int kUserLoginStatusChanged = 500;
constexpr int kUpdateSettingRedotBtn = 419;
constexpr int kSaveProgressDialog = 10647;
constexpr int kLanguageDialog = 10050;
constexpr int kFeedbackCenter = 10644;
constexpr int kUserDataResetDialog = 10649;
constexpr int kChapterResUpdate = 10200;
// The kinds of the resource-update dialog.
constexpr int kNewChapter = 0;
constexpr int kNewUpdate = 1;

// Every form the dialog opens waits its turn in the queue.
void OpenQueued(int formId, GuiParamsRef bag) {
    // A null bag becomes empty user data, so a caller with nothing to pass can give nullptr.
    UIComponentExtend::OpenUIForm(GameEntry::UI(), formId, bag ? GuiParams::AsUserData(std::move(bag)) : UserData{},
                                  true, false);
}

std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

void OneShotFeedback() {
    SoundExtension::PlaySound(GameEntry::Sound(), GuiForm::UIClickSound);
    VibrateManager::Instance().PlayOnce();
}

} // namespace

SettingDialog::SettingDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("SaveProgress", [](Node*) { OpenQueued(kSaveProgressDialog, GuiParams::Create()); });
    HandleClick("Language", [this](Node*) {
        // Language closes this dialog before queueing its own form; save-progress, support and
        // reset leave it open.
        Close();
        OpenQueued(kLanguageDialog, nullptr);
    });
    HandleClick("ContactUs", [](Node*) {
        OpenQueued(kFeedbackCenter, GuiParams::Create());
        GLog::settings_edit("need_support", 1);
    });
    HandleClick("Reset", [](Node*) { OpenQueued(kUserDataResetDialog, GuiParams::Create()); });
    HandleClick("PrivacyPolicy", [](Node*) {
        LinkOpener::Open(WebPages::PrivacyPolicy());
        GLog::settings_edit("privacy_check", 1);
    });
    HandleClick("EULA", [](Node*) {
        LinkOpener::Open(WebPages::Terms());
        GLog::settings_edit("terms_check", 1);
    });
    HandleClick("Upgrade", [this](Node*) { OnUpgrade(); });
    HandleClick("TestUID", [this](Node*) { OnTestUid(); });
    // The account buttons never show on this build; their handlers stay wired for the day they do.
    HandleClick("Facebook", [this](Node*) {
        LoginEngine::Instance().Login(LoginEngine::LoginEngineType::FaceBook, 3);
        Close();
    });
    HandleClick("Apple", [this](Node*) {
        LoginEngine::Instance().Login(LoginEngine::LoginEngineType::Apple, 3);
        Close();
    });
    HandleClick("RestorePurchase", [](Node*) { LumoIAPManager::Instance().RestorePurchases({}); });
    HandleClick("Logout", [](Node*) {});
}

std::string SettingDialog::VersionText(const std::string& versionWord, const std::string& appVersion, int buildCode) {
    // The build code is padded to four digits and never cut: 42 gives "0042" and 12345 stays
    // "12345".
    return fmt::format("{}:{}.{:04d}", versionWord, appVersion, buildCode);
}

void SettingDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    UpdateUI();
    AddEventListener(kUserLoginStatusChanged, &SettingDialog::OnLoginStatusChanged, "SettingDialog");
    AddEventListener(kUpdateSettingRedotBtn, &SettingDialog::OnUpdateSettingRedDot, "SettingDialog");
    GLog::popup_show("feature_show", "settings");
    if (Node* upgrade = GetRef("Upgrade")) upgrade->SetActive(ResUpdateManager::Instance().Enable());
    // Asks for fresh data, while the next line draws the dots from what the proxy holds now. A
    // later event 419 draws them again.
    if (CommonProxy* common = ProxyManager::common()) common->FetchDataFromBackend();
    RefreshRedDots();
    StartRoutine(WriteLinksNextFrame());
}

void SettingDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialog::OnClose(isShutdown, userData);
    // A run of taps does not carry over to the next opening.
    clickCnt4TestUID = 0;
}

// Writes the two link captions one frame after the opening, underlined by rich-text tags. A label
// that is absent is skipped.
Routine SettingDialog::WriteLinksNextFrame() {
    co_await NextFrame();
    auto& words = GameEntry::Localization();
    if (auto* eula = GetRef<Label>("EULA")) eula->SetText(fmt::format("<u>{}</u>", words.GetString("329")));
    if (auto* privacy = GetRef<Label>("PrivacyPolicy")) privacy->SetText(fmt::format("<u>{}</u>", words.GetString("64")));
}

void SettingDialog::UpdateUI() {
    UpdateAccountButtons();
    UpdateVersion();
    BindToggles();
}

void SettingDialog::UpdateAccountButtons() {
    // Also runs on each login change, so these four stay hidden whatever the login state becomes.
    for (const char* tag : {"RestorePurchase", "Facebook", "Apple", "Logout"})
        if (Node* button = GetRef(tag)) button->SetActive(false);
    if (Node* save = GetRef("SaveProgress")) save->SetActive(true);
}

void SettingDialog::UpdateVersion() {
    auto* version = GetRef<Label>("Version");
    if (!version) return;
    version->SetText(VersionText(GameEntry::Localization().GetString("66"), Device::Version(),
                                 GameEntry::BuiltinData().GetBuildInfo().BuildCode));
}

void SettingDialog::BindToggles() {
    auto& settings = GameEntry::Setting();
    // The saved key means muted while the switch means on, so the value is inverted: a missing key
    // reads as not muted and shows the switch on. The settings reference is used only during this
    // call; the stored handlers do not capture it.
    auto bind = [this, &settings](const char* tag, std::string_view mutedKey, std::function<void(bool)> onChange) {
        auto* toggle = GetRef<ToggleSlider>(tag);
        if (!toggle) return;
        toggle->SetIsOn(!settings.GetBool(mutedKey, false));
        // UpdateUI runs on each opening. Without the clear, a form object opened twice would hold
        // two handlers and do everything twice per toggle.
        toggle->OnToggle.Clear();
        toggle->OnToggle.Add(*this, std::move(onChange));
    };
    bind("MusicToggle", MusicMutedKey, [](bool on) {
        // Mute takes the opposite of the switch, so turning music on passes false. The sound
        // switch works the same way.
        SoundExtension::Mute(GameEntry::Sound(), "Music", !on);
        OneShotFeedback();
        GLog::settings_edit("bgm_change", OnOff(on));
    });
    bind("SoundToggle", SoundMutedKey, [](bool on) {
        SoundExtension::Mute(GameEntry::Sound(), "Sound", !on);
        OneShotFeedback();
        GLog::settings_edit("voice_change", OnOff(on));
    });
    bind("VibrateToggle", VibrationMutedKey, [](bool on) {
        // Fetched again here because this handler runs long after BindToggles has returned. Unlike
        // the two sound switches, this one writes its key and saves the settings itself.
        auto& store = GameEntry::Setting();
        store.SetBool(VibrationMutedKey, !on);
        OneShotFeedback();
        store.Save();
        GLog::settings_edit("vibrate_change", OnOff(on));
    });
}

void SettingDialog::RefreshRedDots() {
    // Without the proxy both dots are switched off, not left as they were.
    const CommonProxy* common = ProxyManager::common();
    if (Node* dot = GetRef("VersionRedDot")) dot->SetActive(common && common->SettingRedPoint4ResUpdate());
    if (Node* dot = GetRef("ContactUsRedDot")) dot->SetActive(common && common->SettingRedPoint4Feedback());
}

void SettingDialog::OnLoginStatusChanged(const EventArgs&) { UpdateAccountButtons(); }

void SettingDialog::OnUpdateSettingRedDot(const EventArgs&) { RefreshRedDots(); }

void SettingDialog::OnUpgrade() {
    auto& updates = ResUpdateManager::Instance();
    // Closes the settings before queueing the update form. The two upgrade flags go into the bag
    // only for a next-stage request.
    auto open = [this](int kind, bool nextStage) {
        Close();
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("DialogType", kind);
        if (nextStage) bag->AddValue("IsNextStage", true).AddValue("UserUpgrade", true);
        OpenQueued(kChapterResUpdate, std::move(bag));
    };
    // The order of the tests matters. An enabled updater that has not checked everything comes
    // first, then a possible hot update, then a new client. When none applies, or the proxy is
    // missing, a toast appears and the settings stay open.
    if (updates.Enable() && !updates.HasCheckAll) {
        open(kNewChapter, true);
        return;
    }
    const CommonProxy* common = ProxyManager::common();
    if (common && common->CouldHotUpdate()) open(kNewChapter, false);
    else if (!common || !common->HasNewClient) UIManager::Toast(GameEntry::Localization().GetString("8419"));
    else open(kNewUpdate, false);
}

void SettingDialog::OnTestUid() {
    // The count is compared before it grows: taps one to ten see 0 to 9 and return, and the
    // eleventh sees 10 and goes on. The reset below makes the next showing need eleven taps again.
    if (clickCnt4TestUID++ < TestUidTaps) return;
    clickCnt4TestUID = 0;
    const std::string id = LumoSDK::GetDeviceId();
    Clipboard::SetText(id);
    UIManager::Toast(id);
}

} // namespace brindle
