/*
 * Carries a scene change from the old scenes to the procedure that runs the new one. OnEnter
 * resets its state, unloads every loaded scene and then takes one of four ways: home needs no
 * load, a scene that is already loaded waits for its own unload, one with pictures to prepare
 * waits for them, and the rest load at once. A good load ends in LoadedStep, a failed one in
 * EndAtHome. OnUpdate waits for both the unloads and the load, then picks the next procedure by
 * scene id.
 */
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/core/procedures/ProcedureChangeScene.h"

#include "game/core/AssetManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameManager.h"
#include "game/core/ScenePictures.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/core/procedures/ScenePlayProcedures.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRScene.h"

#include "engine/core/Log.h"
#include "engine/asset/Assets.h"
#include "framework/GameFramework.h"

#include <algorithm>

namespace brindle {

namespace {
// A slow disk does not hold the cover up for long: the scene is built after this even if its
// pictures are still being decoded (the loader then decodes what is missing itself).
constexpr float kPicturesLimitSeconds = 3.f;

void Raise(int id, EventArgs args = {}) { EventManager::Instance().NotifyEvent(id, args); }
} // namespace

void ProcedureChangeScene::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    Raise(Constant::Event::SceneChangeUpdate, {0.f});
    // OnLeave clears none of this, so it is reset here; a completed flag left from the last change
    // would let OnUpdate finish before the new scene was loaded.
    m_IsLoadSceneCompleted = false;
    m_IsUnloadSceneCompletedMap.clear();
    m_SceneNameIfUnloadSameScene.clear();
    m_UnloadSameScene = false;
    m_endAtHome = false;
    m_sceneAfterPictures.clear();
    m_picturesSeconds = 0.f;
    if (TutorialForm* tutorial = TutorialManager::Instance().tutorialForm()) tutorial->ForceCleanTutorial();

    GameFramework& framework = GameFramework::Instance();
    EventComponent& events = framework.Event();
    // Subscribed before any unload or load is asked for, so no answer can be missed.
    events.Subscribe(*this, &ProcedureChangeScene::OnLoadSuccess);
    events.Subscribe(*this, &ProcedureChangeScene::OnLoadFailure);
    events.Subscribe(*this, &ProcedureChangeScene::OnLoadUpdate);
    events.Subscribe(*this, &ProcedureChangeScene::OnUnloadSuccess);

    framework.Entity().HideAllLoadingEntities();
    framework.Entity().HideAllLoadedEntities();
    framework.Base().SetGameSpeed(1.f);

    TargetSceneID = owner.GetData<int>(Constant::ProcedureData::NextSceneId);
    drScene = DataTables::Main().GetDataRow<DRScene>(TargetSceneID);
    if (!drScene) {
        // No unload has been asked for yet, so the map is empty, UnloadsDone is true and the next
        // update can move on to home.
        EndAtHome("has no \"Scene\" row");
        return;
    }
    m_BackgroundMusicId = drScene->BackgroundMusicId();
    if (drScene->StopMusic()) {
        framework.Sound().StopAllLoadedSounds();
        // The stopped music is forgotten too, so the next scene's music starts again.
        GameManager::Instance().StopBgm();
    }

    // This list serves twice: for the unloads here and, further down, to see whether the target
    // was among the loaded scenes.
    loadedSceneAssetNames = framework.Scene().LoadedSceneNames();
    for (const std::string& name : loadedSceneAssetNames) {
        // The entry must exist before the unload is asked for, because OnUnloadSuccess only marks
        // names it finds in the map.
        m_IsUnloadSceneCompletedMap[name] = false;
        framework.Scene().UnloadScene(name, this);
    }

    // Home has no scene file to load, so the load counts as done at once; OnUpdate still waits for
    // the old scenes to go.
    if (drScene->AssetName() == "Home") {
        LoadedStep();
        return;
    }
    const std::string path = AssetUtility::GetSceneAsset(drScene->AssetName());
    // The target is itself being unloaded, as when a level is replayed, so its load is left to
    // OnUnloadSuccess.
    if (std::find(loadedSceneAssetNames.begin(), loadedSceneAssetNames.end(), path) != loadedSceneAssetNames.end()) {
        m_UnloadSameScene = true;
        m_SceneNameIfUnloadSameScene = path;
    } else if (ScenePictures::PrepareScene(path)) {
        m_sceneAfterPictures = path;   // the cover is up: the build waits for its pictures
    } else {
        framework.Scene().LoadScene(path, this);
    }
}

// Called on every update, and does nothing unless a path is waiting. It uses real time, so game
// speed does not stretch the limit: with updates of 0.5 s and slow pictures, the sixth call
// reaches 3.0 and loads.
void ProcedureChangeScene::LoadAfterPictures(float realElapsed) {
    if (m_sceneAfterPictures.empty()) return;
    m_picturesSeconds += realElapsed;
    if (ScenePictures::Preparing() && m_picturesSeconds < kPicturesLimitSeconds) return;
    const std::string path = std::move(m_sceneAfterPictures);
    // A moved-from string has no guaranteed content, so it is cleared explicitly; the empty path
    // is what keeps the load from being asked for twice.
    m_sceneAfterPictures.clear();
    if (!m_endAtHome) GameFramework::Instance().Scene().LoadScene(path, this);
}

// The common end of every way through the change. The loaded event reaches each procedure's
// ClearRes before the flag lets OnUpdate go on.
void ProcedureChangeScene::LoadedStep() {
    GameManager::Instance().PlayBgm(m_BackgroundMusicId);
    Raise(Constant::Event::SceneLoadedSuccess);
    m_IsLoadSceneCompleted = true;
}

// Turns a failed change into a finished one with home as its target. NextSceneId is rewritten as
// well as TargetSceneID, because OnUpdate chooses the procedure from the stored data. The flag
// stops a load still waiting for pictures or an unload.
void ProcedureChangeScene::EndAtHome(const std::string& why) {
    Log::Warning("==> scene change to {} ends at home: the target {}", TargetSceneID, why);
    const int home = GameFramework::Instance().Config().GetInt(Constant::Config::SceneHome, 0);
    m_endAtHome = true;
    TargetSceneID = home;
    ownerState->SetData<int>(Constant::ProcedureData::NextSceneId, home);
    const auto homeRow = DataTables::Main().GetDataRow<DRScene>(home);
    m_BackgroundMusicId = homeRow ? homeRow->BackgroundMusicId() : 0;
    LoadedStep();
}

void ProcedureChangeScene::OnLoadSuccess(const LoadSceneSuccessEventArgs& e) {
    if (UserDataAs<ProcedureChangeScene>(e.userData) != this) return;
    LoadedStep();
}

void ProcedureChangeScene::OnLoadFailure(const LoadSceneFailureEventArgs& e) {
    // Once the change counts as loaded, a late failure is ignored, so it cannot redirect a
    // finished change to home.
    if (UserDataAs<ProcedureChangeScene>(e.userData) != this || m_IsLoadSceneCompleted) return;
    EndAtHome("'" + e.sceneName + "' did not load: " + e.errorMessage);
}

void ProcedureChangeScene::OnLoadUpdate(const LoadSceneUpdateEventArgs& e) {
    if (UserDataAs<ProcedureChangeScene>(e.userData) != this) return;
    Raise(Constant::Event::SceneChangeUpdate, {e.progress});
}

void ProcedureChangeScene::OnUnloadSuccess(const UnloadSceneSuccessEventArgs& e) {
    // Matched by scene name, not by user data; a scene this change did not list is ignored.
    if (auto it = m_IsUnloadSceneCompletedMap.find(e.sceneName); it != m_IsUnloadSceneCompletedMap.end()) it->second = true;
    if (UnloadsDone() && m_UnloadSameScene && !m_endAtHome) {
        // Lowered before the load, so another unload event cannot start the same scene a second
        // time.
        m_UnloadSameScene = false;
        GameFramework::Instance().Scene().LoadScene(m_SceneNameIfUnloadSameScene, this);
    }
}

// True for an empty map too, as when no scene was loaded before.
bool ProcedureChangeScene::UnloadsDone() const {
    return std::all_of(m_IsUnloadSceneCompletedMap.begin(), m_IsUnloadSceneCompletedMap.end(),
                       [](const auto& entry) { return entry.second; });
}

void ProcedureChangeScene::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    // Must run before the test below, since a load waiting for pictures starts only here and the
    // completed flag depends on it.
    LoadAfterPictures(realElapsed);
    if (!UnloadsDone() || !m_IsLoadSceneCompleted) return;
    // The clean-up waits until the old scenes are gone and the new one is in place, so assets the
    // new scene still refers to are kept.
    AssetManager::Instance().ClearPool();
    // A picture named by the scene's text but not drawn by it was decoded for nothing.
    Assets::Instance().DropPrepared();
    // The engine's assets no longer referenced go; the framework's resource component keeps what
    // it holds.
    Assets::Instance().UnloadUnused();

    // Read afresh, because EndAtHome may have replaced the target since OnEnter.
    const int next = owner.GetData<int>(Constant::ProcedureData::NextSceneId);
    const ConfigComponent& config = GameFramework::Instance().Config();
    namespace Key = Constant::Config;
    // A key missing from the configuration compares as -1, so it cannot match a valid id such as
    // 0.
    if (next == config.GetInt(Key::SceneHome, -1)) owner.ChangeState<ProcedureHome>();
    else if (next == config.GetInt(Key::ScenePuzzle, -1)) owner.ChangeState<ProcedurePuzzle>();
    else if (next == config.GetInt(Key::SceneLegendScene, -1)) owner.ChangeState<ProcedureLegend>();
    else if (next == config.GetInt(Key::SceneEndless, -1)) owner.ChangeState<ProcedureEndless>();
    else if (next == config.GetInt(Key::SceneMerge, -1)) owner.ChangeState<ProcedureMerge>();
    else {
        Log::Warning("==> scene {} is none of the five scenes; going home", next);
        owner.SetData<int>(Constant::ProcedureData::NextSceneId, config.GetInt(Key::SceneHome, 0));
        owner.ChangeState<ProcedureHome>();
    }
    // The id is read again instead of using `next`, because the fallback above may have changed it
    // to home.
    Raise(Constant::Event::SceneChangeSuccess, {owner.GetData<int>(Constant::ProcedureData::NextSceneId)});
}

// Undoes the four subscriptions of OnEnter; left in place, they would pile up with each scene
// change.
void ProcedureChangeScene::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    EventComponent& events = GameFramework::Instance().Event();
    events.Unsubscribe(*this, &ProcedureChangeScene::OnLoadSuccess);
    events.Unsubscribe(*this, &ProcedureChangeScene::OnLoadFailure);
    events.Unsubscribe(*this, &ProcedureChangeScene::OnLoadUpdate);
    events.Unsubscribe(*this, &ProcedureChangeScene::OnUnloadSuccess);
    ProcedureBase::OnLeave(owner, isShutdown);
}

} // namespace brindle
