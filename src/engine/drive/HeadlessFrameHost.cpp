/*
 * Steps the game in a fixed order: the input frame opens before `feed` adds to it, and the clock
 * advances before the world's phases run.
 */
#include "engine/drive/HeadlessFrameHost.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace brindle {

void HeadlessFrameHost::StepFrame(float seconds, const std::function<void()>& feed) {
    Input::Instance().BeginFrame();
    if (feed) feed();
    Clock::Instance().Advance(seconds);
    World& world = World::Instance();
    world.UpdatePhase();
    world.LateUpdatePhase();
    world.EndFrame();
}

std::string HeadlessFrameHost::Shot(const std::string&) {
    return "this run has no renderer (the game was started without its window and drawing back end)";
}

void HeadlessFrameHost::Quit() {
    // A second call does nothing, so the world is told to quit once.
    if (m_quit) return;
    m_quit = true;
    World::Instance().Quit();
}

} // namespace brindle
