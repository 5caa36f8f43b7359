// Loads and unloads the game's scenes by name beside the launcher scene, through the world's
// scene builders, reporting progress every update and the outcome through events.
#pragma once
#include "framework/GameEventArgs.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class EventComponent;
struct SceneLoad;

class SceneComponent {
public:
    explicit SceneComponent(EventComponent& events);
    ~SceneComponent();

    // LoadSceneUpdate each update while it loads, then LoadSceneSuccess; LoadSceneFailure when
    // the scene is unknown, already loaded or loading.
    void LoadScene(std::string sceneName, UserData userData = {});
    // UnloadSceneSuccess, or UnloadSceneFailure when it is not loaded.
    void UnloadScene(std::string sceneName, UserData userData = {});

    bool SceneIsLoaded(std::string_view sceneName) const;
    bool SceneIsLoading(std::string_view sceneName) const;
    bool SceneIsUnloading(std::string_view sceneName) const { return false; }
    // In load order.
    const std::vector<std::string>& LoadedSceneNames() const { return m_loaded; }

    void Update();

private:
    struct Loading {
        std::string name;
        std::shared_ptr<SceneLoad> load;
        UserData userData;
    };
    void FailLoad(const std::string& name, const std::string& error, UserData userData);

    EventComponent& m_events;
    std::vector<Loading> m_loading;
    std::vector<std::string> m_loaded;
};

} // namespace brindle
