// The settings dialog (form 10608), reached by the route "dlg/setting" from the player's profile:
// the music, sound and vibration switches, the version line with its update button, the privacy
// and terms links, support, language, the save-progress and reset screens, and a tap target that
// shows the device id to a developer who taps it eleven times.
#pragma once
#include "game/ui/BaseDialog.h"

#include <string>

namespace brindle {


class SettingDialog : public BaseDialog {
public:
    static constexpr int FormId = 10608;
    static constexpr std::string_view MusicMutedKey = "Setting.MusicMuted";
    static constexpr std::string_view SoundMutedKey = "Setting.SoundMuted";
    static constexpr std::string_view VibrationMutedKey = "Setting.VibrationMuted";
    // The tap that shows the device id is the one after this many.
    static constexpr int TestUidTaps = 10;

    SettingDialog();

    int clickCnt4TestUID = 0;

    // "66:1.0.0.0042": the version word, the app's version and the build code of at least four digits.
    static std::string VersionText(const std::string& versionWord, const std::string& appVersion, int buildCode);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void UpdateUI();
    void UpdateAccountButtons();
    void UpdateVersion();
    void BindToggles();
    void RefreshRedDots();
    void OnLoginStatusChanged(const EventArgs& args);
    void OnUpdateSettingRedDot(const EventArgs& args);
    void OnUpgrade();
    void OnTestUid();
    Routine WriteLinksNextFrame();
};

} // namespace brindle
