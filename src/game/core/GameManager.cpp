#include "game/core/GameManager.h"

#include "game/core/DateTimeHelper.h"
#include "game/core/ShowFPS.h"
#include "game/core/TestConfig.h"
#include "game/core/TimeUtils.h"

#include "engine/io/KeyValueStore.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"

#include <functional>

namespace brindle {

namespace {
// PENDING(playerdata): GET "/universal/server/time" through RequestManager.Get with 3 retries; its
// data's "timestamp" (ms) goes to onSuccess. No server client yet: the request fails.
void RequestServerTime(std::function<void(int64_t)> onSuccess, std::function<void()> onFail) {
    if (onFail) onFail();
}
// PENDING(playerdata): whether the save proxies exist (ProxyManager.hasInited); none yet.
bool ProxiesReady() { return false; }
} // namespace

int32_t GameManager::GetTimeStampOfSeconds() {
    if (UseServiceTime()) {
        if (m_loginServerTimeStamp > 0) {
            // 32-bit arithmetic that wraps instead of overflowing.
            const auto elapsed = static_cast<uint32_t>(TimeUtils::GetTimeStampOfSeconds() - m_requestServerTimeStamp);
            return static_cast<int32_t>(static_cast<uint32_t>(m_loginServerTimeStamp) + elapsed);
        }
        if (!m_hasTimeSync && m_nextSyncTimeStamp > kSyncRetryTicks) {
            m_nextSyncTimeStamp = 0.f;
            Sync();
        }
    }
    return TimeUtils::GetTimeStampOfSeconds();
}

void GameManager::Sync() {
    const Ref<GameManager> self(*this);
    RequestServerTime([self](int64_t ms) { if (GameManager* g = self.TryGet()) g->OnTimeSynced(ms); }, {});
}

void GameManager::OnTimeSynced(int64_t serverMilliseconds) {
    m_hasTimeSync = true;
    m_requestServerTimeStamp = TimeUtils::GetTimeStampOfSeconds();
    m_loginServerTimeStamp = static_cast<int32_t>(serverMilliseconds / 1000);
}

bool GameManager::UseServiceTime() const { return KeyValueStore::Instance().GetInt("UseServiceTime", 1) != 0; }
void GameManager::SetUseServiceTime(bool on) { KeyValueStore::Instance().SetInt("UseServiceTime", on ? 1 : 0); }

void GameManager::OnStart() {
    m_gameState = GameState::Main;
    // PENDING(core): adds the exception watcher ExceptionHelper to this node.
    if (TestConfig::ShowTestButton() && !GetNode().GetComponent<ShowFPS>()) GetNode().AddComponent<ShowFPS>();
}

void GameManager::Update() {
    // PENDING(store): LumoIAPManager.Instance.Update() pumps the purchase manager.
    if (m_timeTick > 1.f) {
        m_timeTick = 0.f;
        UpdatePerSecond();
    } else {
        m_timeTick += Clock::Instance().DeltaTime();
    }
    // PENDING(services): VibrateManager.Instance.Update() unless "Setting.VibrationMuted".
    // PENDING(home): the back key opens and closes the exit dialog 10655.
}

void GameManager::UpdatePerSecond() {
    if (!m_hasTimeSync) m_nextSyncTimeStamp += 1.f;
    if (!ProxiesReady()) return;
    // PENDING(merge): EnergyManager.CheckEnergyRefill. PENDING(home): RedDotManager.UpdatePerSecond.
    // PENDING(store): CashBoxManager.UpdatePerSecond.
}

void GameManager::OnPause(bool paused) {
    if (paused) DateTimeHelper::LoginOut();
    // PENDING(merge): on resume, EnergyManager.CheckEnergyRefill.
}

void GameManager::OnFocus(bool focused) {
    if (!focused) DateTimeHelper::LoginOut();
}

void GameManager::OnQuit() { DateTimeHelper::LoginOut(); }

} // namespace brindle
