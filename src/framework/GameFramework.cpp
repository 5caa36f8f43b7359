#include "framework/GameFramework.h"

#include "engine/core/Errors.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace brindle {
namespace {

// Before the engine's routines, so what a procedure or form starts this frame also steps this frame.
constexpr int kFrameworkSystemOrder = 50;

} // namespace

class GameFramework::FrameSystem final : public System {
public:
    explicit FrameSystem(GameFramework& framework) : m_framework(framework) {}
    void Update() override {
        const Clock& clock = Clock::Instance();
        m_framework.Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
    }
    void OnQuit() override { m_framework.Shutdown(); }

private:
    GameFramework& m_framework;
};

GameFramework& GameFramework::Instance() {
    // The world is made first so that it is destroyed after the framework at exit.
    World::Instance();
    static GameFramework framework;
    return framework;
}

GameFramework::GameFramework() {
    // Templates' and labels' "@key" texts are the game's dictionary texts.
    auto resolve = [this](std::string_view key) { return m_localization.GetString(key); };
    TemplateLibrary::Instance().SetTextResolver(resolve);
    Label::SetTextResolver(resolve);
}

GameFramework::~GameFramework() {
    TemplateLibrary::Instance().SetTextResolver({});
    Label::SetTextResolver({});
    if (m_system) World::Instance().RemoveSystem(m_system.get());
}

void GameFramework::Attach() {
    if (m_system) return;
    m_system = std::make_unique<FrameSystem>(*this);
    World::Instance().AddSystem(kFrameworkSystemOrder, m_system.get());
}

void GameFramework::Update(float elapsedSeconds, float realElapsedSeconds) {
    Guarded("framework resources", [&] { m_resource.Update(); });
    Guarded("framework events", [&] { m_event.Update(); });
    Guarded("procedure update", [&] { m_procedure.Update(elapsedSeconds, realElapsedSeconds); });
    Guarded("framework scenes", [&] { m_scene.Update(); });
    Guarded("framework forms", [&] { m_ui.Update(elapsedSeconds, realElapsedSeconds); });
}

void GameFramework::Shutdown() {
    m_procedure.Shutdown();
    m_ui.Shutdown();
    m_webRequest.RemoveAllWebRequests();
    m_sound.StopAllLoadedSounds();
    m_resource.Shutdown();
    m_event.Shutdown();
}

} // namespace brindle
