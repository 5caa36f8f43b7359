/*
 * Carries the start-up from an empty framework to home or the saved story scene. Entering reads
 * the asset table, opens the launch page and starts the config, table and dictionary loads, whose
 * events feed m_loads. OnUpdate is a chain of gates tried again every frame: page open, loads
 * done, page ready, remote resources checked, managers made, queued assets in; then Finish picks
 * the next state. The resource check may instead clear the loaded data and leave early, and the
 * JumpLoad entry tells OnLeave to skip the service start in that case.
 */
#include "game/home/tutorial/TutorialManager.h"
#include "game/core/procedures/ProcedurePreload.h"

#include "game/core/DateTimeHelper.h"

#include "game/core/AssetTable.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameManager.h"
#include "game/core/XMLParser.h"
#include "game/core/boot/BuiltinDataComponent.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/core/boot/LaunchPage.h"
#include "game/core/boot/NetworkErrorUI.h"
#include "game/core/boot/ResourceExtension.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/liveops/ActivityManager.h"
#include "game/makeover/TaskManager.h"
#include "game/makeover/rig/CameraHelper.h"
#include "game/makeover/rig/HeroManager.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/notifications/Notification31Manager.h"
#include "game/services/ABTestManager.h"
#include "game/story/LegendManager.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/services/LumoLog.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/ui/UIComponentExtend.h"
#include "game/match3/hud/FxPoolManager.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/widgets/TextRenderSetup.h"
#include "framework/UIComponent.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationExtension.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "framework/GameFramework.h"
#include "framework/UIFormLogic.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace brindle {

namespace {
// Asset ids added to PreloadAssets on entering; they stay queued until PreloadQueuedAssets runs,
// where the current hero's id may have joined them.
constexpr int kQueuedOnEnter[] = {10003, 10004, 10000, 10502, 20001, 20002, 60002};
// Share of the bar gained per second of waiting: from 0 it takes 2 seconds to reach 0.8. At 60
// frames a second a step is about 0.0067, so the creep ends below 0.807.
constexpr float kBarSpeed = 0.4f;
constexpr float kBarWaitLimit = 0.8f;

// The user save's scene status; without the save (proxies not made yet) the player is home.
int SavedSceneStatus() {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->Model().sceneStatus : static_cast<int>(SceneStatus::Home);
}
int CurrentHeroAssetId() { return TaskManager::Instance().GetCurHeroAssetId(); }
} // namespace

// The same state object can be entered again, so the marks of the last visit are reset here.
// m_IsInitProxy is left alone: proxies and managers outlive a visit.
void ProcedurePreload::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    uiPage = {};
    m_CheckedRemoteRes = false;
    m_finished = false;
    TextRenderSetup::PreLoadResidentBundle();
    // Has to come before OpenLaunchPage, which does nothing while the table is not ready. After a
    // failed read uiPage stays empty and OnUpdate waits until the player's retry opens the page.
    ReadAssetTable();
    m_JumpToCheckRes = false;

    // All handlers are in place before the page and the loads are requested, so a result reported
    // during the request itself is not lost. OnLeave must undo the same eight.
    EventComponent& events = GameFramework::Instance().Event();
    events.Subscribe(*this, &ProcedurePreload::OnConfigLoaded);
    events.Subscribe(*this, &ProcedurePreload::OnConfigFailed);
    events.Subscribe(*this, &ProcedurePreload::OnTableLoaded);
    events.Subscribe(*this, &ProcedurePreload::OnTableFailed);
    events.Subscribe(*this, &ProcedurePreload::OnDictionaryLoaded);
    events.Subscribe(*this, &ProcedurePreload::OnDictionaryFailed);
    events.Subscribe(*this, &ProcedurePreload::OnFormOpened);
    events.Subscribe(*this, &ProcedurePreload::OnFormFailed);

    OpenLaunchPage();
    m_process = 0.f;
    GameFramework::Instance().Base().SetFrameRate(60);
    m_loads.Clear();

    PoolManager::Check();
    m_loads.Start(*this, true);
    for (int id : kQueuedOnEnter) PreloadAssets.push_back(id);

    GameManager::Instance().Init();
    ResUpdateManager::Instance().VersionListLoaded = false;
    ResUpdateManager::Instance().BeginDownloadTime = 0.f;
}

// Loads and parses the table, leaving the outcome in m_assetTableReady. A failure does not end the
// start-up: it puts up a window whose callback runs this method again, as often as the read fails.
void ProcedurePreload::ReadAssetTable() {
    const std::string path = AssetUtility::GetAssetTable(AssetTableName);
    m_assetTableReady = false;
    std::shared_ptr<const std::string> bytes;
    // What was loaded before is released first, so that a retry or a visit after an update does
    // not rest on the old copy.
    GameFramework::Instance().Resource().UnloadAsset(path);
    Assets::Instance().UnloadUnused();
    try {
        // A ResourceError leaves bytes null, so an unreadable file takes the same path as an empty
        // one.
        bytes = ResourceExtension::LoadBinary(path);
    } catch (const ResourceError&) {
    }
    if (!bytes || bytes->empty()) {
        Log::Warning("==> the asset table '{}' is missing or empty", path);
    } else {
        try {
            AssetTableXMLProvider::Init(*bytes);
            // Set after Init has returned; a parse that throws skips this line and the flag stays
            // false.
            m_assetTableReady = true;
        } catch (const std::exception& e) {
            Log::Warning("==> the asset table '{}' does not parse: {}", path, e.what());
        }
    }
    if (m_assetTableReady) return;
    // Nothing opens by asset id without the table: the player is offered the read again.
    DesignDataLoads::ShowErrorWindow([this] {
        // The window can be answered after the state has changed, when a reload would disturb
        // whatever runs then. The uiPage test below keeps a successful retry from opening a second
        // launch page.
        if (!GameFramework::Instance().Procedure().IsCurrent<ProcedurePreload>()) return;
        ReadAssetTable();
        if (m_assetTableReady && !uiPage) OpenLaunchPage();
    });
}

void ProcedurePreload::OpenLaunchPage() {
    if (!m_assetTableReady) return;
    // Passing this as user data marks the request, which is how OnFormOpened and OnFormFailed tell
    // their own page from one opened elsewhere.
    if (!UIComponentExtend::OpenUIFormNonTable(GameFramework::Instance().UI(), LaunchPage::FormId, this))
        Log::Warning("==> the launch page {} has no template", LaunchPage::FormId);
}

void ProcedurePreload::OnFormOpened(const OpenUIFormSuccessEventArgs& e) {
    if (!e.form) return;
    LaunchPage* page = e.form->LogicAs<LaunchPage>();
    // A page closed since its opening was reported is not the one on screen.
    if (!page || !page->IsFormOpen()) return;
    // Recorded for a launch page from any opener, before the ownership test, so
    // CheckRemoteResource can close the page on screen even if this state did not ask for it.
    m_loadingFormSerial = e.form->SerialId();
    if (UserDataAs<ProcedurePreload>(e.userData) != this) return;
    // The launch page's open step: it covers the start from now on.
    uiPage = Ref<LaunchPage>(*page);
    // Progress is kept in m_process whether or not a page exists, so a page that opens late starts
    // at the value reached so far.
    page->SetProcess(m_process);
    ResUpdateManager::Instance().CloseLoadingForm();
    GameEntry::DestroyBlackCover();
}

void ProcedurePreload::OnFormFailed(const OpenUIFormFailureEventArgs& e) {
    if (UserDataAs<ProcedurePreload>(e.userData) != this) return;
    Log::Warning("==> the launch page did not open: {}", e.errorMessage);
}

// The six load handlers hand their results to the one m_loads. The move to the next state is not
// made here but in OnUpdate, which polls AllLoaded.
void ProcedurePreload::OnConfigLoaded(const LoadConfigSuccessEventArgs& e) { m_loads.OnSuccess(e.assetName, e.userData, *this); }
void ProcedurePreload::OnTableLoaded(const LoadDataTableSuccessEventArgs& e) { m_loads.OnSuccess(e.assetName, e.userData, *this); }
void ProcedurePreload::OnDictionaryLoaded(const LoadDictionarySuccessEventArgs& e) {
    m_loads.OnSuccess(e.assetName, e.userData, *this);
}
void ProcedurePreload::OnConfigFailed(const LoadConfigFailureEventArgs& e) {
    m_loads.OnFailure(DesignDataLoads::Kind::Config, e.name, e.assetName, e.errorMessage, e.userData, *this);
}
void ProcedurePreload::OnTableFailed(const LoadDataTableFailureEventArgs& e) {
    m_loads.OnFailure(DesignDataLoads::Kind::Table, e.name, e.assetName, e.errorMessage, e.userData, *this);
}
void ProcedurePreload::OnDictionaryFailed(const LoadDictionaryFailureEventArgs& e) {
    m_loads.OnFailure(DesignDataLoads::Kind::Dictionary, e.name, e.assetName, e.errorMessage, e.userData, *this);
}

// Takes a step, not a target value. The clamp absorbs overshoot: 0.98 plus 0.05 gives 1.
void ProcedurePreload::UpdateProcess(float delta) {
    m_process = std::clamp(m_process + delta, 0.f, 1.f);
    if (LaunchPage* page = uiPage.TryGet()) page->SetProcess(m_process);
}

void ProcedurePreload::ResetProcess() {
    m_process = 0.f;
    if (LaunchPage* page = uiPage.TryGet()) page->SetProcess(m_process);
}

void ProcedurePreload::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    LaunchPage* page = uiPage.TryGet();
    // m_finished stops the chain once Finish has run, so a further update cannot ask for a second
    // state change.
    if (!page || !page->IsFormOpen() || m_finished) return;
    // The bar creeps towards 0.8 while the page waits, never past it by more than one step.
    if (!page->IsReady() && m_process < kBarWaitLimit) UpdateProcess(elapsed * kBarSpeed);
    if (!m_loads.AllLoaded()) return;
    IsAppInitialized = true;
    // A later visit has its proxies already; it still waits for this visit's server steps, so
    // home never opens before the lookups are rebuilt.
    if (!page->IsReady()) return;
    // The check stands before the managers are created because it may call ClearData, which
    // destroys the tables they are built from. Once it has answered true, m_JumpToCheckRes
    // short-circuits the call and holds this state idle until it is left.
    if (m_JumpToCheckRes || CheckRemoteResource()) {
        m_JumpToCheckRes = true;
        return;
    }
    if (!m_IsInitProxy) CreateProxiesAndManagers();
    // Assets that finish within the call above have already brought the count to 0, and Finish
    // follows in the same frame; otherwise later frames wait here for the callbacks.
    if (NeedLoadAsset > 0) return;
    Finish();
}

void ProcedurePreload::Finish() {
    m_finished = true;
    UpdateProcess(1.f - m_process);
    if (PoolManager* pools = PoolManager::Instance()) pools->Init();
    FxPoolManager::Check();
    // A saved status of 1 resumes in SceneLegendScene. Other values, and the default used without
    // a save, lead to home.
    if (SavedSceneStatus() == 1) {
        SwitchScene(Constant::Config::SceneLegendScene, false, false, Constant::Config::SceneHome, false, -1, -1, -1, false);
    } else {
        ownerState->ChangeState<ProcedureHome>();
    }
}

// True means the state is on its way out to the resource check and the caller must stop. With
// chapter 3 and 2 downloaded the check runs; with 3 downloaded it runs only if UI assets are
// needed. HasCheckAll rules it out in both cases.
bool ProcedurePreload::CheckRemoteResource() {
    if (m_CheckedRemoteRes) return false;
    // Set before the tests, so the question is settled once per visit whatever the answer; OnEnter
    // opens it again.
    m_CheckedRemoteRes = true;
    ResUpdateManager& update = ResUpdateManager::Instance();
    if (!update.Enable()) return false;
    const int chapter = update.ChapterId();
    const int downloaded = ResAutoDownloadManager::GetDownloadedChapter();
    const bool needUiAsset = ResAutoDownloadManager::NeedDownloadUIAsset();
    Log::Info("chapter={} downloadedChapter={} needloadUIAsset={} hasCheckAll={} ", chapter, downloaded, needUiAsset,
              update.HasCheckAll);
    if ((downloaded >= chapter && !needUiAsset) || update.HasCheckAll) return false;
    ClearData();
    // Must be stored before the switch, because OnLeave reads it to tell this exit from a finished
    // preload.
    ownerState->SetData<bool>(JumpLoad, true);
    // The serial moves to a local and the member is zeroed before the switch, so the close
    // afterwards hits the old page whatever happens to the member meanwhile.
    const int loadingForm = m_loadingFormSerial;
    m_loadingFormSerial = 0;
    SwitchCheckResources(BootType::Recheck);
    if (loadingForm) GameFramework::Instance().UI().CloseUIForm(loadingForm);
    return true;
}

// Drops what this state loaded, so that the next visit reads the updated files instead of finding
// the old data in place. The dictionary goes back to the built-in text rather than to nothing.
void ProcedurePreload::ClearData() {
    GameFramework& framework = GameFramework::Instance();
    framework.DataTable().DestroyAllDataTables();
    LocalizationExtension::EmptyDictionary(framework.Localization(), BuiltinDataComponent::DefaultDictionaryText());
    framework.Config().RemoveAllConfigs();
    // Bound by reference so that reset empties the shared holder itself, not a copy. Unregistering
    // comes first, while the pointer still names the provider.
    if (auto& provider = AssetTableXMLProvider::Instance()) {
        AssetTable::UnregisterProvider(provider);
        provider.reset();
    }
    for (const std::string& name : ResUpdateManager::Instance().UpdatedResourceNames) {
        // The text renderer's resident folders stay for the run.
        const auto& residents = TextRenderSetup::residents();
        if (std::find(residents.begin(), residents.end(), name) != residents.end()) continue;
        // Failures are caught per name, so one folder that cannot be unloaded does not keep the
        // rest loaded.
        try {
            ResourceExtension::UnloadResources(name);
        } catch (const std::exception&) {
        }
    }
}

// Runs once as long as m_IsInitProxy stays set. The proxies come first because they hold the
// player's save; CacheFinishedLooks needs both them and the part chosen by LegendManager.
void ProcedurePreload::CreateProxiesAndManagers() {
    m_IsInitProxy = true;
    ProxyManager::Instance().InitProxy();
    ABTestManager::InitAB();
    LegendManager::Instance().Init();
    HeroManager::Instance().Init();
    TaskManager::Instance().Init();
    ActivityManager::Instance().Initial();
    // After the activities exist, so that the task counts of what is credited run; before home.
    Grants::SettleAll();
    // The online clock starts once a run, after the activities its daily reset clears.
    DateTimeHelper::Login();
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::UITopCoverForm,
                                  GuiParams::AsUserData(GuiParams::Create()));
    CacheFinishedLooks();
    const int hero = CurrentHeroAssetId();
    // Has to be queued before PreloadQueuedAssets, which fixes the count and the bar share from
    // the queue's size. An id below 1 is not queued.
    if (hero >= 1) PreloadAssets.push_back(hero);
    PreloadQueuedAssets();
    // Comes on top of shares already worked out from the bar before it. At 0.8 with 8 assets a
    // share is 0.025; this step makes 0.85, six assets fill the bar and the clamp swallows the
    // last two.
    UpdateProcess(0.05f);
}

void ProcedurePreload::CacheFinishedLooks() {
    // The captured finished looks of the current part's dressed heroes are the backgrounds the
    // makeover screen shows: read into the image cache before home opens.
    const auto& part = LegendManager::Instance().CurPartInfo;
    // The proxy test also covers the user pointer, which is used below without a check of its own.
    if (!part || !ProxyManager::Instance().HasProxy(UserProxy::kName)) return;
    const UserProxy* user = ProxyManager::userProxy();
    // Steps count from 1 up to and including TaskPathCount. A step whose file does not load, or
    // whose hero has no saved data, is passed over.
    for (int step = 1; step <= part->TaskPathCount(); ++step) {
        const auto file = ChangeJsonConfigModel::Load(part->GetTaskPath(step));
        if (!file || !user->HasHeroData(file->heroAssetId)) continue;
        const std::string path = CameraHelper::GetPngFilePath("final_" + std::to_string(file->heroAssetId) + ".png");
        std::error_code ec;
        // The error_code form of exists answers false on a file system error instead of throwing,
        // so an unreadable path just leaves that look uncached.
        if (std::filesystem::exists(path, ec)) AsyncImage::Instance().CacheLocalImage("file://" + path);
    }
}

void ProcedurePreload::PreloadQueuedAssets() {
    // The full count is set before the first load starts. Counting up inside the loop would let an
    // asset that finishes at once bring it to 0 while others are still queued.
    NeedLoadAsset = static_cast<int>(PreloadAssets.size());
    // Also keeps the division below from running with a zero count.
    if (NeedLoadAsset == 0) return;
    const float share = (1.f - m_process) / static_cast<float>(NeedLoadAsset);
    // Loads may end after this object is gone; the callbacks hold a Ref and do nothing when TryGet
    // gives null.
    Ref<ProcedurePreload> self(*this);
    // Shared by success, failure and unknown ids, each of which must reach it once: a missed call
    // would leave NeedLoadAsset above 0 and hold OnUpdate short of Finish.
    auto done = [self, share] {
        if (ProcedurePreload* p = self.TryGet()) {
            --p->NeedLoadAsset;
            p->UpdateProcess(share);
        }
    };
    while (!PreloadAssets.empty()) {
        const int id = PreloadAssets.front();
        PreloadAssets.pop_front();
        if (!ResourceExtension::HasAsset(id)) {
            // An id the table does not know counts as done, like a failed load.
            done();
            continue;
        }
        LoadAssetCallbacks callbacks;
        callbacks.success = [done](const std::string&, const LoadedAsset&, float, const UserData&) { done(); };
        callbacks.failure = [done](const std::string&, LoadResourceStatus, const std::string&, const UserData&) { done(); };
        ResourceExtension::LoadAsset(id, AssetKind::Template, std::move(callbacks));
    }
}

void ProcedurePreload::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    EventComponent& events = GameFramework::Instance().Event();
    events.Unsubscribe(*this, &ProcedurePreload::OnConfigLoaded);
    events.Unsubscribe(*this, &ProcedurePreload::OnConfigFailed);
    events.Unsubscribe(*this, &ProcedurePreload::OnTableLoaded);
    events.Unsubscribe(*this, &ProcedurePreload::OnTableFailed);
    events.Unsubscribe(*this, &ProcedurePreload::OnDictionaryLoaded);
    events.Unsubscribe(*this, &ProcedurePreload::OnDictionaryFailed);
    events.Unsubscribe(*this, &ProcedurePreload::OnFormOpened);
    events.Unsubscribe(*this, &ProcedurePreload::OnFormFailed);
    ProcedureBase::OnLeave(owner, isShutdown);
    uiPage = {};
    // An exit to the resource check ends here, without starting the services below. The entry is
    // removed so that the next exit, after a completed preload, is not mistaken for another jump.
    if (owner.GetData<bool>(JumpLoad, false)) {
        owner.RemoveData(JumpLoad);
        return;
    }
    // At shutdown the handlers above are still detached, but no SDK, tutorial or notification
    // service is started.
    if (isShutdown) return;
    LumoSDK::InitSDK([](const std::string& title, const std::string& body) {
        LumoLog::Log("ProcedurePreload", fmt::format("{} {}", title, body));
    });
    LumoSDK::Ads().setInitCallback(&LumoAdManager::OnGameAdsReady);
    // A story that ended before new parts arrived goes on with them.
    LegendManager& legend = LegendManager::Instance();
    if (legend.Model().IsAllLegendEnd && !legend.IsLastPart(nullptr)) {
        // The end mark is lifted before the task data is reset, so the reset runs with the story
        // counted as going on.
        legend.SetIsAllLegendEnd(false);
        TaskManager::Instance().ResetTaskData();
    }
    TutorialManager::Instance().InitTutorial();
    Notification31Manager::Instance().Init();
}

} // namespace brindle
