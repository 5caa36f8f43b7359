// The launch page (form 10999): the start picture, a bar with a lipstick marker that travels
// along it, a loading text and, on the very first start, the privacy and terms panel with the
// play button. Play (pressed, or by itself on later starts once the data has loaded) runs the
// server steps of the start: device activation, keeping or fetching the player's saves, the
// derived table lookups, the user-acquisition definitions and the server time. The page is
// ready when the saves, the lookups and the definitions are.
#pragma once
#include "game/ui/GuiForm.h"

#include <optional>
#include <string>
#include <vector>

namespace brindle {

class Node;
class Slider;
struct ReqActive;

class LaunchPage : public GuiForm {
public:
    static constexpr int FormId = static_cast<int>(UIFormType::UILaunchPage);

    LaunchPage();
    // The page open now, or none.
    static LaunchPage* Find();
    // Copies the server's user record into the player's identity; nothing without a record.
    static void UpdateLocalUserInfo(const std::optional<ReqActive>& activationData);

    bool IsReady() const { return m_IsReadyUserData && m_IsReadyConfig && m_IsReadyUACEvent; }
    bool IsLaunching() const { return m_IsLaunching; }
    bool IsFirstTime() const { return m_IsFirstTime; }
    void SetProcess(float process);
    float ShownProcess() const;

    void OnClick_BtnPlay();
    void OnClick_BtnFeedback() {}
    void ShowDebugDialog();

    // The activation's answer (none when the request failed) and its HTTP status.
    void OnActivated(bool actived, const std::optional<ReqActive>& activationData, int64_t statusCode);

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    void StartPlay();
    // The steps that need this visit's tables: the lookups and the blocking dialog of a refusal.
    void RunAfterLoads();
    Node* Part(const std::string& tag) const { return GetRef(tag); }

    bool m_IsLaunching = false;
    bool m_IsReadyUserData = false;
    bool m_IsReadyConfig = false;
    bool m_IsReadyUACEvent = false;
    bool m_IsFirstTime = true;
    bool m_autoPlayWaiting = false;
    bool m_hadTokenBefore = false;
    bool m_configWaiting = false;
    bool m_blockWaiting = false;
    float pageTimeTick = 0.f;
    float pageTimeTotal = 0.f;
};

} // namespace brindle
