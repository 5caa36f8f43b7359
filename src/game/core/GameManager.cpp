/*
 * Runs the game's frame and once-a-second work, keeps the server-based clock, plays the background
 * music and answers the back key. Update drives the store and vibration each frame and, through
 * UpdatePerSecond, the energy, red-dot and cash-box checks once the save proxies exist. The same
 * tick counts towards the next time request, which GetTimeStampOfSeconds sends when a caller asks
 * for the time and none has been received. m_gameState links the back key to the exit dialog.
 */
#include "device/webview/WebViewService.h"
#include "game/core/GameManager.h"
#include "game/store/cash/CashBoxManager.h"

#include "game/core/DateTimeHelper.h"
#include "game/core/ExceptionHelper.h"
#include "game/core/ShowFPS.h"
#include "game/core/TestConfig.h"
#include "game/core/TimeUtils.h"
#include "game/home/RedDotManager.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/EnergyManager.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/ServerRecords.h"
#include "game/services/VibrateManager.h"
#include "game/tables/Constant.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRSound.h"
#include "game/ui/GuiForm.h"
#include "game/ui/GuiParams.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/store/LumoIAPManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"

#include <functional>

namespace brindle {

namespace {
constexpr int kServerTimeRetries = 3;
// GET "/universal/server/time"; its data's "timestamp" (ms) goes to onSuccess.
void RequestServerTime(std::function<void(int64_t)> onSuccess, std::function<void()> onFail) {
    RequestManager::Get(
        "/universal/server/time",
        [onSuccess, onFail](const std::string& data) {
            CurTimeData time;
            // A reply that cannot be read as time data counts as a failure, just like a failed
            // request.
            if (time.FromJson(data)) {
                if (onSuccess) onSuccess(time.timestamp);
            } else if (onFail) {
                onFail();
            }
        },
        [onFail](const RequestError&) {
            if (onFail) onFail();
        },
        kServerTimeRetries);
}
// Whether the save proxies exist.
bool ProxiesReady() { return ProxyManager::hasInited; }
void PlayMusic(int soundId) { SoundExtension::PlayMusic(GameFramework::Instance().Sound(), soundId); }
void ResumeMusic() { SoundExtension::ResumeMusic(GameFramework::Instance().Sound()); }
void StopMusic() { SoundExtension::StopMusic(GameFramework::Instance().Sound()); }
// Whether the merge save exists with its tutorial unfinished. With the guides switched off no
// tutorial can run, so none holds the back key.
bool MergeTutorialRunning() {
    const MergeProxy* merge = MergeProxy::Find();
    return merge && !TutorialManager::guidesOff && !merge->GuideFinish();
}
constexpr int kExitDialogFormId = 10655;
void OpenExitDialog(int formId, std::function<void()> onClose) {
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), formId, GuiParams::AsUserData(GuiParams::Create(std::move(onClose))));
}
bool ExitDialogOpen() {
    GuiForm* form = UIComponentExtend::GetUIForm(GameFramework::Instance().UI(), kExitDialogFormId);
    // A form that exists but is inactive in the scene counts as closed.
    return form && form->GetNode().ActiveInHierarchy();
}
void CloseExitDialog() { UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), kExitDialogFormId); }
} // namespace

// Gives the server's time at the last sync plus the local seconds passed since. With a server
// stamp of 1700000000 taken when the local clock read 1700000100, a local 1700000160 gives
// 1700000060. Without a server stamp, or with service time switched off, it is the plain local
// clock, so the value can jump when the first sync arrives.
int32_t GameManager::GetTimeStampOfSeconds() {
    if (UseServiceTime()) {
        if (m_loginServerTimeStamp > 0) {
            // 32-bit arithmetic that wraps instead of overflowing.
            const auto elapsed = static_cast<uint32_t>(TimeUtils::GetTimeStampOfSeconds() - m_requestServerTimeStamp);
            return static_cast<int32_t>(static_cast<uint32_t>(m_loginServerTimeStamp) + elapsed);
        }
        if (!m_hasTimeSync && m_nextSyncTimeStamp > kSyncRetryTicks) {
            // Reset before the request goes out, so further calls do not send another one until
            // the count has built up again.
            m_nextSyncTimeStamp = 0.f;
            Sync();
        }
    }
    return TimeUtils::GetTimeStampOfSeconds();
}

void GameManager::Sync() {
    const Ref<GameManager> self(*this);
    // No failure handler is needed: m_hasTimeSync stays false, the per-second count goes on, and a
    // later time query tries again.
    RequestServerTime([self](int64_t ms) { if (GameManager* g = self.TryGet()) g->OnTimeSynced(ms); }, {});
}

void GameManager::OnTimeSynced(int64_t serverMilliseconds) {
    m_hasTimeSync = true;
    // The two stamps form a pair and must be set together, since elapsed time is measured from
    // this local one. The division drops the part-second: 1700000000999 ms becomes 1700000000.
    m_requestServerTimeStamp = TimeUtils::GetTimeStampOfSeconds();
    m_loginServerTimeStamp = static_cast<int32_t>(serverMilliseconds / 1000);
}

bool GameManager::UseServiceTime() const { return KeyValueStore::Instance().GetInt("UseServiceTime", 1) != 0; }
void GameManager::SetUseServiceTime(bool on) { KeyValueStore::Instance().SetInt("UseServiceTime", on ? 1 : 0); }

void GameManager::OnStart() {
    m_gameState = GameState::Main;
    if (!GetNode().GetComponent<ExceptionHelper>()) GetNode().AddComponent<ExceptionHelper>();
    if (TestConfig::ShowTestButton() && !GetNode().GetComponent<ShowFPS>()) GetNode().AddComponent<ShowFPS>();
}

void GameManager::Update() {
    LumoIAPManager::Instance().Update();
    // The frame that fires adds no time and the surplus is dropped, so ticks come slightly more
    // than a second apart. They suit regular checks, not exact timekeeping.
    if (m_timeTick > 1.f) {
        m_timeTick = 0.f;
        UpdatePerSecond();
    } else {
        m_timeTick += Clock::Instance().DeltaTime();
    }
    if (!GameFramework::Instance().Setting().GetBool(Constant::Setting::VibrationMuted, false))
        VibrateManager::Instance().Update(Clock::Instance().DeltaTime());
    // A web page over the game takes the back key first.
    if (Input::Instance().KeyUp(Key::Escape) && !WebViewService::Instance().TakeBackKey()) HandleESC();
}

void GameManager::PlayBgm(int bgmId) {
    // An id of 0 or less leaves the current music as it is.
    if (bgmId <= 0) return;
    try {
        const int soundId = DataTables::Main().GetDataRow<DRSound>(bgmId) ? bgmId : kDefaultBgmId;
        // Compared after the fallback, so two different unknown ids in a row both mean the default
        // track, and the second only resumes it.
        if (soundId == m_curBgmId) return ResumeMusic();
        PlayMusic(soundId);
        // Recorded only once PlayMusic has returned. If it throws, the old id stays and the same
        // request tries again next time.
        m_curBgmId = soundId;
    } catch (const std::exception& e) {
        Log::Error("play bgm err : {}", e.what());
    }
}

void GameManager::StopBgm() {
    StopMusic();
    // Forgetting the id makes the next PlayBgm start the track afresh, even the same one, instead
    // of resuming it.
    m_curBgmId = 0;
}

// Works as a toggle: the first press opens the exit dialog and sets Pause, the next closes it and
// returns to Main. During an unfinished merge tutorial the key does nothing.
void GameManager::HandleESC() {
    if (MergeTutorialRunning()) return;
    if (m_gameState == GameState::Main) {
        m_gameState = GameState::Pause;
        const Ref<GameManager> self(*this);
        // Closing the dialog by its own means also returns the state to Main; otherwise the next
        // press would be spent on leaving Pause.
        OpenExitDialog(kExitDialogFormId, [self] { if (GameManager* g = self.TryGet()) g->m_gameState = GameState::Main; });
        return;
    }
    if (ExitDialogOpen()) CloseExitDialog();
    m_gameState = GameState::Main;
}

void GameManager::UpdatePerSecond() {
    // Stands above the proxy check so that the wait for a new time request also runs while the
    // saves are not there yet.
    if (!m_hasTimeSync) m_nextSyncTimeStamp += 1.f;
    if (!ProxiesReady()) return;
    EnergyManager::Instance().CheckEnergyRefill();
    RedDotManager::Instance().UpdatePerSecond();
    CashBoxManager::Instance().UpdatePerSecond();
}

void GameManager::OnPause(bool paused) {
    // Coming back checks the energy refill at once instead of waiting for the next tick.
    if (paused) DateTimeHelper::LoginOut();
    else if (ProxiesReady()) EnergyManager::Instance().CheckEnergyRefill();
}

void GameManager::OnFocus(bool focused) {
    // Pause, focus loss and quit each call LoginOut, so one departure may reach it more than once.
    if (!focused) DateTimeHelper::LoginOut();
}

void GameManager::OnQuit() { DateTimeHelper::LoginOut(); }

} // namespace brindle
