// The framework's base settings: the target frame rate, the game speed (the clock's time
// scale), where resources come from, and the language the editor forces (Unspecified: the
// player's own). Also a place for timers that belong to the application, not to a screen.
#pragma once
#include "framework/Language.h"
#include "engine/routine/Timer.h"

#include <functional>

namespace brindle {

// Where the resource manager reads from: engine resources, packed asset bundles (devices),
// or the compiled content folder as it stands (desktop development).
enum class ResourceLoadMode { Resource = 0, AssetPack = 1, Editor = 2 };

class BaseComponent {
public:
    int FrameRate() const { return m_frameRate; }
    void SetFrameRate(int framesPerSecond);

    // 1 is normal; 0 pauses scaled time.
    float GameSpeed() const;
    void SetGameSpeed(float speed);
    bool IsGamePaused() const { return GameSpeed() <= 0.f; }
    void PauseGame();
    // Back to the speed before PauseGame.
    void ResumeGame();

    ResourceLoadMode GetResourceLoadMode() const { return m_loadMode; }
    void SetResourceLoadMode(ResourceLoadMode mode) { m_loadMode = mode; }

    Language EditorLanguage() const { return m_editorLanguage; }
    void SetEditorLanguage(Language language) { m_editorLanguage = language; }

    // Application-owned timers in scaled game time.
    TimerHandle Delay(float seconds, std::function<void()> onDone);
    TimerHandle Every(float period, std::function<void()> onTick);

private:
    int m_frameRate = 60;
    float m_speedBeforePause = 1.f;
    ResourceLoadMode m_loadMode = ResourceLoadMode::Editor;
    Language m_editorLanguage = Language::Unspecified;
};

} // namespace brindle
