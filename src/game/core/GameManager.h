// The always-present game component. It keeps the game clock every timed feature reads: the
// server's time from the last sync plus the device seconds elapsed since, or the device clock
// when server time is off or no sync has succeeded yet (a new attempt is made on a read once 300
// once-a-second ticks have passed without one). Elapsed time is counted in UTC, so a change to or
// from daylight-saving time never moves the game clock. It also runs the once-a-second tick and
// records a log-out whenever the game pauses, loses focus or quits. It plays and stops the music
// and answers the back key with the exit dialog.
#pragma once

#include "game/core/SceneSingleton.h"

#include <cstdint>
#include <string_view>

namespace brindle {

enum class GameState : int32_t { Main = 0, Pause = 1 };

class GameManager : public SceneSingleton<GameManager> {
public:
    static constexpr std::string_view kNodeName = "GameManager";
    static constexpr float kSyncRetryTicks = 300.f;

    // Unix seconds of the game.
    int32_t GetTimeStampOfSeconds();
    // Asks the server for its time; the answer arrives later.
    void Sync();
    // A time answer in milliseconds, noted against the device's UTC clock now.
    void OnTimeSynced(int64_t serverMilliseconds);
    void Init() {}

    bool UseServiceTime() const;
    void SetUseServiceTime(bool on);
    bool HasTimeSync() const { return m_hasTimeSync; }
    float NextSyncTimeStamp() const { return m_nextSyncTimeStamp; }

    // Plays the music of that id's "Sound" row (1001 when there is none), resuming instead when
    // that music is already the current one; nothing for 0 or less. Stopping clears the current
    // music, so the next play starts it again.
    void PlayBgm(int bgmId);
    void StopBgm();
    int CurrentBgmId() const { return m_curBgmId; }
    static constexpr int kDefaultBgmId = 1001;
    static constexpr int kPuzzleBgmId = 1003;   // the boards' own loop
    static int GetPuzzleBgmId() { return kPuzzleBgmId; }

    void PauseGame() { m_gameState = GameState::Pause; }
    void ResumeGame() { m_gameState = GameState::Main; }
    GameState State() const { return m_gameState; }

    // The once-a-second tick.
    void UpdatePerSecond();
    // The back key: opens the exit dialog, or closes it when it is open.
    void HandleESC();

protected:
    void OnStart() override;
    void Update() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

private:
    int32_t m_loginServerTimeStamp = 0;
    int64_t m_requestServerTimeStamp = 0;   // device UTC seconds when the answer arrived
    bool m_hasTimeSync = false;
    float m_nextSyncTimeStamp = 0.f;
    GameState m_gameState = GameState::Main;
    float m_timeTick = 0.f;
    int m_curBgmId = 0;
};

} // namespace brindle
