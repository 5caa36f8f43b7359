/*
 * Keeps two lists, the loads in flight and the names already loaded, and moves a scene from the
 * first to the second once its load is done. LoadScene only starts a load and queues it; Update
 * polls the shared load state and fires the events, so no load completes here unless Update keeps
 * being called. A refused request is reported in the same way as a failed load, through FailLoad.
 */
#include "framework/SceneComponent.h"

#include "framework/EventComponent.h"
#include "framework/FrameworkEvents.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace brindle {

SceneComponent::SceneComponent(EventComponent& events) : m_events(events) {}

SceneComponent::~SceneComponent() = default;

bool SceneComponent::SceneIsLoaded(std::string_view sceneName) const {
    return std::find(m_loaded.begin(), m_loaded.end(), sceneName) != m_loaded.end();
}

bool SceneComponent::SceneIsLoading(std::string_view sceneName) const {
    return std::any_of(m_loading.begin(), m_loading.end(), [&](const Loading& l) { return l.name == sceneName; });
}

void SceneComponent::FailLoad(const std::string& name, const std::string& error, UserData userData) {
    auto args = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
    args->sceneName = name;
    args->errorMessage = error;
    args->userData = std::move(userData);
    m_events.Fire(std::move(args));
}

void SceneComponent::LoadScene(std::string sceneName, UserData userData) {
    if (SceneIsLoaded(sceneName)) return FailLoad(sceneName, "scene '" + sceneName + "' is loaded already", std::move(userData));
    if (SceneIsLoading(sceneName)) return FailLoad(sceneName, "scene '" + sceneName + "' is loading already", std::move(userData));
    if (!World::Instance().HasScene(sceneName)) return FailLoad(sceneName, "no scene '" + sceneName + "'", std::move(userData));
    // The world must get the name before the next line moves it into the queue entry.
    auto load = World::Instance().LoadSceneAsync(sceneName);
    m_loading.push_back({std::move(sceneName), std::move(load), std::move(userData)});
}

// Only m_loaded is searched, so a scene that is still loading gets the failure event and its load
// goes on.
void SceneComponent::UnloadScene(std::string sceneName, UserData userData) {
    auto it = std::find(m_loaded.begin(), m_loaded.end(), sceneName);
    if (it == m_loaded.end()) {
        auto args = ReferencePool::Acquire<UnloadSceneFailureEventArgs>();
        args->sceneName = sceneName;
        args->userData = std::move(userData);
        m_events.Fire(std::move(args));
        return;
    }
    // Taken off the list first, so SceneIsLoaded is already false when the success event fires.
    m_loaded.erase(it);
    World::Instance().UnloadScene(sceneName);
    auto args = ReferencePool::Acquire<UnloadSceneSuccessEventArgs>();
    args->sceneName = std::move(sceneName);
    args->userData = std::move(userData);
    m_events.Fire(std::move(args));
}

void SceneComponent::Update() {
    std::vector<Loading> still;
    std::vector<Loading> batch;
    // Emptying m_loading first lets a handler call LoadScene without growing the vector this loop
    // walks.
    batch.swap(m_loading);
    for (Loading& l : batch) {
        if (l.load->failed) {
            FailLoad(l.name, "scene '" + l.name + "' failed to load", std::move(l.userData));
            continue;
        }
        auto progress = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
        progress->sceneName = l.name;
        // A finished load reports exactly 1, whatever its own progress field holds, so the success
        // event follows an update event of 1.
        progress->progress = l.load->done ? 1.f : l.load->progress;
        // Copied, not moved: the same data is needed again by later updates and by the final
        // event.
        progress->userData = l.userData;
        m_events.Fire(std::move(progress));
        if (!l.load->done) {
            still.push_back(std::move(l));
            continue;
        }
        m_loaded.push_back(l.name);
        auto args = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
        args->sceneName = l.name;
        args->userData = std::move(l.userData);
        m_events.Fire(std::move(args));
    }
    // Loads asked for by handlers during this update joined m_loading meanwhile.
    for (Loading& l : m_loading) still.push_back(std::move(l));
    // Unfinished loads stay ahead of new ones: with A and B in flight, B done and C requested
    // meanwhile, the queue becomes A, C.
    m_loading = std::move(still);
}

} // namespace brindle
