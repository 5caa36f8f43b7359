/*
 * Entering empties the table stores and starts asynchronous loads, whose success and failure
 * events feed m_loads while OnUpdate polls it. The asset table comes through its own callbacks
 * instead of the events, yet it is counted in the same m_loads, so a single AllLoaded test covers
 * both routes. When that test passes, the dependants are rebuilt one after another in one frame
 * and the scene change is asked for. Failed loads hold the procedure here, because nothing but
 * AllLoaded lets it go on.
 */
#include "game/core/procedures/ProcedureRefreshExcel.h"

#include "game/playerdata/ProxyManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/hud/FxPoolManager.h"
#include "game/match3/hud/TilePoolManager.h"

#include "game/core/AssetTable.h"
#include "game/core/AssetUtility.h"
#include "game/ui/UIComponentExtend.h"
#include "game/core/boot/BuiltinDataComponent.h"
#include "game/core/boot/GameEntry.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/config/LocalizationExtension.h"
#include "game/tables/io/DataTables.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

namespace {
// Expect and MarkLoaded both take the key from here, so the name waited for and the name reported
// cannot drift apart.
std::string AssetTableKey() { return fmt::format("AssetTable.{}", "AssetTable"); }
} // namespace

void ProcedureRefreshExcel::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), UIFormType::UIHomeForm);
    // Both members outlive a visit. A left-over true in m_done would make OnUpdate return early
    // for the whole of the next refresh.
    m_loads.Clear();
    m_done = false;

    GameFramework& framework = GameFramework::Instance();
    ActivityManager::Instance().ClearListeners();
    framework.DataTable().DestroyAllDataTables();
    // Emptying the dictionary reads the built-in one again and puts the line parser back, so the
    // error window never shows a bare key while the new dictionary loads.
    LocalizationExtension::EmptyDictionary(framework.Localization(), BuiltinDataComponent::DefaultDictionaryText());
    framework.Config().RemoveAllConfigs();
    // The reference is to the shared slot itself, so reset() empties the instance others see.
    // Unregistering comes first, while the pointer still names the provider.
    if (auto& provider = AssetTableXMLProvider::Instance()) {
        AssetTable::UnregisterProvider(provider);
        provider.reset();
    }

    EventComponent& events = framework.Event();
    // Subscribed before m_loads.Start, so an answer that comes at once is not missed.
    events.Subscribe(*this, &ProcedureRefreshExcel::OnConfigLoaded);
    events.Subscribe(*this, &ProcedureRefreshExcel::OnConfigFailed);
    events.Subscribe(*this, &ProcedureRefreshExcel::OnTableLoaded);
    events.Subscribe(*this, &ProcedureRefreshExcel::OnTableFailed);
    events.Subscribe(*this, &ProcedureRefreshExcel::OnDictionaryLoaded);
    events.Subscribe(*this, &ProcedureRefreshExcel::OnDictionaryFailed);

    m_loads.Start(*this, false);
    // Adds its own expectation to m_loads within this call, before OnUpdate can ask whether
    // everything has loaded.
    LoadAssetTable();
}

// Loads the table as raw bytes and parses it in the success callback. A failed load, empty bytes
// and a parse exception all end in the same fail step, which gives the error window a callback
// that runs this method again. The key stays unmarked until a parse succeeds, so OnUpdate keeps
// waiting.
void ProcedureRefreshExcel::LoadAssetTable() {
    m_loads.Expect(AssetTableKey());
    const std::string path = AssetUtility::GetAssetTable("AssetTable");
    // The copy from before the update is let go first, so the load below can bring in the new
    // bytes.
    GameFramework::Instance().Resource().UnloadAsset(path);
    Assets::Instance().UnloadUnused();
    // The callbacks may run after this object is gone, so they hold a Ref and ask it each time
    // instead of capturing this.
    Ref<ProcedureRefreshExcel> self(*this);
    auto fail = [self, path](const std::string& why) {
        Log::Warning("==> the asset table '{}' {}", path, why);
        if (!self.TryGet()) return;
        DesignDataLoads::ShowErrorWindow([self] {
            // The window can outlast this state; a confirm that comes after leaving must not start
            // another load.
            if (ProcedureRefreshExcel* p = self.TryGet(); p && GameFramework::Instance().Procedure().IsCurrent<ProcedureRefreshExcel>())
                p->LoadAssetTable();
        });
    };
    LoadAssetCallbacks callbacks;
    callbacks.success = [self, fail](const std::string&, const LoadedAsset& asset, float, const UserData&) {
        ProcedureRefreshExcel* p = self.TryGet();
        if (!p) return;
        if (!asset.bytes || asset.bytes->empty()) return fail("is empty");
        try {
            AssetTableXMLProvider::Init(*asset.bytes);
        } catch (const std::exception& e) {
            return fail(std::string("does not parse: ") + e.what());
        }
        // Reached only when Init returned without throwing.
        p->m_loads.MarkLoaded(AssetTableKey());
    };
    callbacks.failure = [fail](const std::string&, LoadResourceStatus, const std::string& error, const UserData&) {
        fail("did not load: " + error);
    };
    GameFramework::Instance().Resource().LoadAsset(path, AssetKind::Bytes, std::move(callbacks), this);
}

// The six event handlers only forward to m_loads. A failure also passes its Kind, since the three
// sorts of load share one OnFailure.
void ProcedureRefreshExcel::OnConfigLoaded(const LoadConfigSuccessEventArgs& e) { m_loads.OnSuccess(e.assetName, e.userData, *this); }
void ProcedureRefreshExcel::OnTableLoaded(const LoadDataTableSuccessEventArgs& e) { m_loads.OnSuccess(e.assetName, e.userData, *this); }
void ProcedureRefreshExcel::OnDictionaryLoaded(const LoadDictionarySuccessEventArgs& e) {
    m_loads.OnSuccess(e.assetName, e.userData, *this);
}
void ProcedureRefreshExcel::OnConfigFailed(const LoadConfigFailureEventArgs& e) {
    m_loads.OnFailure(DesignDataLoads::Kind::Config, e.name, e.assetName, e.errorMessage, e.userData, *this);
}
void ProcedureRefreshExcel::OnTableFailed(const LoadDataTableFailureEventArgs& e) {
    m_loads.OnFailure(DesignDataLoads::Kind::Table, e.name, e.assetName, e.errorMessage, e.userData, *this);
}
void ProcedureRefreshExcel::OnDictionaryFailed(const LoadDictionaryFailureEventArgs& e) {
    m_loads.OnFailure(DesignDataLoads::Kind::Dictionary, e.name, e.assetName, e.errorMessage, e.userData, *this);
}

void ProcedureRefreshExcel::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (m_done || !m_loads.AllLoaded()) return;
    // Set before the rebuild, so updates that still arrive before the scene change takes effect do
    // not rebuild or ask for the scene again.
    m_done = true;
    ProxyManager::Instance().OnReloadTable();
    PuzzleMatchData::OnReloadTable();
    // The board's pools answer from the new rows.
    FxPoolManager::Check().OnReloadTable();
    TilePoolManager::Check().OnReloadTable();
    // Without a CYCLE_FLOOR entry in the new configuration, GetInt gives kCycleFloorBeforeInit.
    StaticDataManager::Instance().Init(DataTables::Main(),
                                       GameFramework::Instance().Config().GetInt("CYCLE_FLOOR", StaticDataManager::kCycleFloorBeforeInit),
                                       GameEntry::AppIdentifier);
    // The counterpart of ClearListeners in OnEnter, run once the new rows and static data are in
    // place.
    ActivityManager::Instance().Initial();
    SwitchScene(Constant::Config::SceneHome, false, false, Constant::Config::SceneHome, false, -1, -1, -1, false);
}

void ProcedureRefreshExcel::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    EventComponent& events = GameFramework::Instance().Event();
    // Pairs with the subscriptions in OnEnter; one left behind would go on feeding m_loads after
    // the state has ended.
    events.Unsubscribe(*this, &ProcedureRefreshExcel::OnConfigLoaded);
    events.Unsubscribe(*this, &ProcedureRefreshExcel::OnConfigFailed);
    events.Unsubscribe(*this, &ProcedureRefreshExcel::OnTableLoaded);
    events.Unsubscribe(*this, &ProcedureRefreshExcel::OnTableFailed);
    events.Unsubscribe(*this, &ProcedureRefreshExcel::OnDictionaryLoaded);
    events.Unsubscribe(*this, &ProcedureRefreshExcel::OnDictionaryFailed);
    // The update chain opened this form and, for a LastChapter boot, hands over to this procedure
    // with it still showing.
    ResUpdateManager::Instance().CloseLoadingForm();
}

} // namespace brindle
