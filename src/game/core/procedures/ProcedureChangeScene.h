// The one state that moves the game from scene to scene: it unloads every scene the framework
// has loaded, loads the target (home needs none, it lives in the launcher scene), starts the
// target's music, reports progress (132), the load (200) and the arrival (201) on the event bus,
// empties the caches and enters the target's procedure. A target that fails to load, or that is
// none of the five scene keys, is logged and the change ends at home.
#pragma once
#include "game/core/procedures/ProcedureBase.h"

#include "framework/FrameworkEvents.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRScene;

class ProcedureChangeScene final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;

    int TargetSceneID = 0;

private:
    bool UnloadsDone() const;
    void LoadedStep();
    void LoadAfterPictures(float realElapsed);
    void EndAtHome(const std::string& why);
    void OnLoadSuccess(const LoadSceneSuccessEventArgs& e);
    void OnLoadFailure(const LoadSceneFailureEventArgs& e);
    void OnLoadUpdate(const LoadSceneUpdateEventArgs& e);
    void OnUnloadSuccess(const UnloadSceneSuccessEventArgs& e);

    bool m_IsLoadSceneCompleted = false;
    std::map<std::string, bool> m_IsUnloadSceneCompletedMap;
    bool m_UnloadSameScene = false;
    std::string m_SceneNameIfUnloadSameScene;
    int m_BackgroundMusicId = 0;
    std::vector<std::string> loadedSceneAssetNames;
    std::shared_ptr<const DRScene> drScene;
    bool m_endAtHome = false;
    // The scene whose pictures are being decoded ahead, loaded once they are (or at the limit).
    std::string m_sceneAfterPictures;
    float m_picturesSeconds = 0.f;
};

} // namespace brindle
