// The start-up state that turns the content into a running game: it opens the launch page and
// drives its bar, reads the asset table, loads the configuration, the design tables and the
// dictionary, and once all of that has loaded and the launch page is ready (play pressed, server
// steps done) creates the save proxies and managers, warms the first screens' assets and enters
// home (or the story, when the player left the game there).
#pragma once
#include "game/core/procedures/DesignDataLoads.h"
#include "game/core/procedures/ProcedureBase.h"

#include "engine/object/Ref.h"
#include "framework/FrameworkEvents.h"

#include <deque>

namespace brindle {

class LaunchPage;

class ProcedurePreload final : public ProcedureBase {
public:
    static constexpr std::string_view AssetTableName = "AssetTable";
    static constexpr std::string_view JumpLoad = "JumpLoad";

    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;

    void UpdateProcess(float delta);
    void ResetProcess();
    float Process() const { return m_process; }
    // The chapter-resource check: true when it sent the start back into the resource check.
    bool CheckRemoteResource();
    // Drops what the preload loaded, before the resource check runs again.
    void ClearData();

    // This visit's configuration, tables and dictionary have all loaded.
    bool LoadsDone() const { return m_loads.AllLoaded(); }
    bool ProxiesCreated() const { return m_IsInitProxy; }
    LaunchPage* Page() const { return uiPage.TryGet(); }
    const DesignDataLoads& Loads() const { return m_loads; }
    bool AssetTableReady() const { return m_assetTableReady; }

private:
    void ReadAssetTable();
    void OpenLaunchPage();
    void CreateProxiesAndManagers();
    void PreloadQueuedAssets();
    void CacheFinishedLooks();
    void Finish();

    void OnConfigLoaded(const LoadConfigSuccessEventArgs& e);
    void OnConfigFailed(const LoadConfigFailureEventArgs& e);
    void OnTableLoaded(const LoadDataTableSuccessEventArgs& e);
    void OnTableFailed(const LoadDataTableFailureEventArgs& e);
    void OnDictionaryLoaded(const LoadDictionarySuccessEventArgs& e);
    void OnDictionaryFailed(const LoadDictionaryFailureEventArgs& e);
    void OnFormOpened(const OpenUIFormSuccessEventArgs& e);
    void OnFormFailed(const OpenUIFormFailureEventArgs& e);

    bool m_IsInitProxy = false;
    int m_loadingFormSerial = 0;
    float m_process = 0.f;
    bool m_JumpToCheckRes = false;
    std::deque<int> PreloadAssets;
    int NeedLoadAsset = 0;
    Ref<LaunchPage> uiPage;
    DesignDataLoads m_loads;
    bool m_CheckedRemoteRes = false;
    bool m_assetTableReady = false;
    bool m_finished = false;
};

} // namespace brindle
