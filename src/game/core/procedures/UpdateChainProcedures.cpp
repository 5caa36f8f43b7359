/*
 * Carries a content update through a chain of states: version record, version list, resource
 * check, pack download, and then an exit chosen by boot type. A state leaves figures for the next
 * one as keyed data on the FSM, while the version record, the boot type and the progress bar are
 * shared through ResUpdateManager. Answers from downloads and checks mostly just set members, and
 * OnUpdate turns these into state changes. Failures lead back along the chain: a failed list
 * returns to the version check, failed packs to the resource check, with a retry dialog where the
 * player must decide.
 */
#include "game/core/procedures/UpdateChainProcedures.h"

#include "game/core/TimeUtils.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/boot/NetworkErrorUI.h"
#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/core/boot/ResourceExtension.h"
#include "game/core/boot/UpdateResourceForm.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/procedures/ProcedureRefreshExcel.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIo.h"
#include "engine/net/Http.h"
#include "engine/pack/PackHash.h"
#include "engine/scene/Node.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

#include <cmath>

namespace brindle {

namespace {

// Keys of the data passed between these procedures on the FSM. Writer and reader must name the
// same type for a key: bool for the failure flag, int64_t for the total length, int32_t for the
// others.
constexpr std::string_view kUpdateVersionFail = "UpdateVersionFail";
constexpr std::string_view kListLength = "VersionListLength";
constexpr std::string_view kListHash = "VersionListHashCode";
constexpr std::string_view kListCompressedLength = "VersionListCompressedLength";
constexpr std::string_view kListCompressedHash = "VersionListCompressedHashCode";
constexpr std::string_view kUpdateCount = "UpdateResourceCount";
constexpr std::string_view kUpdateTotal = "UpdateResourceTotalCompressedLength";
constexpr std::string_view kUpdateChapter = "UpdateChapterId";

// Gives 0 as long as no version record is known.
int ResourceVersion() {
    const auto& version = ResUpdateManager::Instance().Version;
    return version ? version->InternalResourceVersion : 0;
}

// The pack's plain name as the preload unloads it: every ".dat" dropped.
std::string PlainName(std::string name) {
    // Searches again from the front after each cut, so "map.dat.dat" becomes "map". A ".dat" in
    // the middle goes too: "a.dat.b" becomes "a.b".
    for (size_t at = name.find(".dat"); at != std::string::npos; at = name.find(".dat")) name.erase(at, 4);
    return name;
}

// A freshly installed pack replaces what the asset cache still holds of the old one.
void ForgetCachedAssets(const std::string& packFileName) {
    // The update reports file names while packs are looked up by plain name. A pack that is not
    // registered has no asset list to go through.
    const packs::PackRecord* record = ResourcePacks::Instance().Registered(PlainName(packFileName));
    if (!record) return;
    for (const std::string& asset : record->assets) Assets::Instance().Forget(asset);
}

} // namespace

// LastChapter reloads the tables in a running game, NextStage goes home with the tables as they
// are, and the other boot types continue into the preload. The calling state may already have been
// left when this returns, so a caller must copy the members it still needs beforehand.
void FinishResourceCheck(ProcedureBase& from) {
    ProcedureFsm& fsm = GameFramework::Instance().Procedure();
    switch (ResUpdateManager::Instance().Boot) {
    case BootType::LastChapter: fsm.ChangeState<ProcedureRefreshExcel>(); break;
    case BootType::NextStage:
        from.SwitchScene(Constant::Config::SceneHome, false, false, Constant::Config::SceneHome, false, -1, -1, -1, false);
        break;
    default: fsm.ChangeState<ProcedurePreload>(); break;
    }
}

// The retry runs at some later time, when the player confirms, so whatever it captures must still
// exist then. An empty function is accepted and does nothing.
void OpenRetryDialog(std::function<void()> retry, int mode) {
    DialogParams params;
    params.Mode = mode;
    // The English texts stand in where the dictionary has no entry, since on a first start this
    // chain runs before the preload has loaded it.
    params.Title = LocalizationUtils::GetString("NetworkError.Title", "Connection problem");
    params.Message = LocalizationUtils::GetString("NetworkError.Message", "Something went wrong. Please try again.");
    params.ConfirmText = LocalizationUtils::GetString("NetworkError.Retry", "Retry");
    params.OnClickConfirm = [retry = std::move(retry)](const std::any&) {
        if (retry) retry();
    };
    NetworkErrorUI::OpenDialog(std::move(params));
}

// ---- Version check ------------------------------------------------------------------------------

std::string ProcedureCheckVersion::VersionPersistentPath() { return DataFolder::File("Version.json"); }
// The record shipped with the app, in the read-only folder. It is the fallback when neither the
// server nor the saved record helps.
std::string ProcedureCheckVersion::VersionStreamingPath() { return ResourcePacks::Instance().ReadOnlyPath() + "/Version.json"; }
// CheckMustOnline takes the absence of this file as a sign that no version list has been put in
// the writable folder yet.
std::string ProcedureCheckVersion::VersionListPersistentPath() {
    return ResourcePacks::Instance().ReadWritePath() + "/" + std::string(RemoteVersionListFileName);
}

ForceUpdateForm* ProcedureCheckVersion::ShownForceUpdateForm() const { return m_ForceUpdateForm.TryGet(); }

// There are three ways in. After a failed list download the player is asked to retry; with no
// record in memory the server is asked; with a record already brought by an earlier step, that
// record is judged without a second request. OnUpdate stays idle until one of them sets
// m_CheckVersionComplete.
void ProcedureCheckVersion::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    m_VersionInfo.reset();
    m_CheckVersionComplete = false;
    m_NeedUpdateVersion = false;
    requestFailCount = 0;
    EventComponent& events = GameFramework::Instance().Event();
    events.Subscribe(*this, &ProcedureCheckVersion::OnWebSuccess);
    events.Subscribe(*this, &ProcedureCheckVersion::OnWebFailure);
    ResUpdateManager& update = ResUpdateManager::Instance();
    update.CheckOpenLoadingForm();

    if (owner.GetData<bool>(kUpdateVersionFail, false)) {
        // The version list did not come: the player retries its download.
        owner.RemoveData(kUpdateVersionFail);
        m_VersionInfo = update.Version;
        // Neither flag is set until the player confirms, so the list download is not repeated
        // unasked.
        OpenRetryDialog([this] {
            m_CheckVersionComplete = true;
            m_NeedUpdateVersion = true;
        });
        return;
    }
    // Kept only as the fallback for ReadLocalVersion. An empty or unparsable file is passed over.
    if (auto text = FileIo::Read(VersionPersistentPath()); text && !text->empty())
        if (auto saved = VersionInfo::Parse(*text)) {
            Log::Info("==> saved version record: resource version {}", saved->InternalResourceVersion);
            m_PrefsVersionInfo = std::move(saved);
        }

    if (!update.Version) {
        // In pack mode the known resource states are forgotten before the new record arrives, so
        // the coming check starts afresh.
        if (update.Boot == BootType::LastChapter && ResourceExtension::PackMode()) ResourceExtension::ResetResourcesStatus();
        RequestVersion();
        return;
    }
    m_VersionInfo = update.Version;
    // A record asking for a new app stops the chain here even when the splash already brought
    // its version list up to date.
    if (!update.VersionListLoaded || update.Version->ForceUpdateGame) {
        // Not from the server during this visit, and with no forced skip, so an outdated list is
        // still sent for download.
        OnVersionInfoReady(false, false);
    } else {
        // The splash brought the list up to date already.
        m_CheckVersionComplete = true;
        m_NeedUpdateVersion = false;
    }
}

void ProcedureCheckVersion::RequestVersion() {
    requestFailCount = 0;
    ResUpdateManager::Instance().RequestVersion();
}

void ProcedureCheckVersion::OnWebSuccess(const WebRequestSuccessEventArgs& e) {
    // Answers to other web requests arrive through the same event, and a version answer that comes
    // after the decision must not replace the record in use.
    if (!ResUpdateManager::IsVersionAnswer(e.userData) || m_CheckVersionComplete) return;
    auto record = VersionInfo::ParseEnvelope(e.bytes);
    if (!record) {
        Log::Warning("==> the version answer is not usable; going on with the local record");
        // An answer that cannot be used is handled like no answer.
        ReadLocalVersion();
        return;
    }
    ResUpdateManager::Instance().Version = record;
    m_VersionInfo = record;
    // Saved so that a later start without the server can go on from this record.
    FileIo::WriteAtomic(VersionPersistentPath(), record->ToJson());
    OnVersionInfoReady(true, false);
}

void ProcedureCheckVersion::OnWebFailure(const WebRequestFailureEventArgs& e) {
    if (!ResUpdateManager::IsVersionAnswer(e.userData) || m_CheckVersionComplete) return;
    ++requestFailCount;
    if (Http::IsReachable() && requestFailCount < 1) {
        ResUpdateManager::Instance().RequestVersion();
        return;
    }
    // With no answer from the server, the records on disk decide whether the start can go on.
    ReadLocalVersion();
}

// Tells whether the local records are too weak to start without the server. ReadLocalVersion must
// have read the shipped record first, because both tests need it.
bool ProcedureCheckVersion::CheckMustOnline() const {
    // A saved record of version 120 beside a shipped one of 130 is older than the app itself, so
    // the server is needed. With equal versions the start may go on.
    if (m_PrefsVersionInfo && m_StreamingVersionInfo)
        return m_PrefsVersionInfo->InternalResourceVersion < m_StreamingVersionInfo->InternalResourceVersion;
    // With only the shipped record, a player in chapter 2 or later who has no writable version
    // list must go online. In chapter 1 the shipped content is accepted.
    if (!m_PrefsVersionInfo && m_StreamingVersionInfo)
        return ResUpdateManager::Instance().ChapterId() >= 2 && !FileIo::Exists(VersionListPersistentPath());
    return false;
}

void ProcedureCheckVersion::OpenRetry() {
    OpenRetryDialog([this] { RequestVersion(); });
}

// Prefers the saved record to the shipped one and makes sure a version list lies in the writable
// folder before going on. Each way of failing ends in the retry dialog, whose confirm asks the
// server again.
void ProcedureCheckVersion::ReadLocalVersion() {
    std::optional<VersionInfo> chosen = m_PrefsVersionInfo;
    // Read even when a saved record exists, because CheckMustOnline compares the two.
    if (auto text = FileIo::Read(VersionStreamingPath()))
        if (auto shipped = VersionInfo::Parse(*text)) m_StreamingVersionInfo = std::move(shipped);
    bool forcedSkip = false;
    if (!chosen) {
        chosen = m_StreamingVersionInfo;
        // Makes OnVersionInfoReady skip the list download, since the shipped record goes with the
        // shipped list.
        forcedSkip = true;
    }
    if (!chosen || CheckMustOnline()) {
        Log::Info("==> no usable version record offline; asking again");
        OpenRetry();
        return;
    }
    ResUpdateManager::Instance().Version = chosen;
    m_VersionInfo = chosen;
    if (!MoveLocalVersionListToReadWrite(*chosen)) {
        OpenRetry();
        return;
    }
    OnVersionInfoReady(false, forcedSkip);
}

// Installs the list shipped with the app when the writable folder has none. True means a list is
// in place, whether it was there before or has just been installed.
bool ProcedureCheckVersion::MoveLocalVersionListToReadWrite(const VersionInfo& record) {
    ResourcePacks& packs = ResourcePacks::Instance();
    if (packs.HasReadWriteVersionList()) return true;
    // The file name carries the hash from the record, so a record that does not belong to the
    // shipped list finds no file here and the method returns false.
    const std::string file = packs.ReadOnlyPath() + "/" +
                             packs::HashedFileName("GameFrameworkVersion", "dat", static_cast<uint32_t>(record.VersionListHashCode));
    auto bytes = FileIo::Read(file);
    if (!bytes) {
        Log::Warning("==> the shipped version list {} is missing", file);
        return false;
    }
    if (!packs.InstallVersionList(*bytes, record.VersionListLength, static_cast<uint32_t>(record.VersionListHashCode),
                                  record.VersionListCompressedLength, static_cast<uint32_t>(record.VersionListCompressedHashCode),
                                  nullptr, file))
        return false;
    Log::Info("==> the shipped version list is installed");
    return true;
}

// Judges the record now held by ResUpdateManager. A forced app update returns with
// m_CheckVersionComplete still false, which is what keeps OnUpdate from moving on.
void ProcedureCheckVersion::OnVersionInfoReady(bool fromServer, bool forcedSkip) {
    ResUpdateManager& update = ResUpdateManager::Instance();
    if (!update.Version) return;
    const VersionInfo& record = *update.Version;
    if (update.Boot != BootType::LastChapter) update.CheckFilter();
    ResourcePacks::Instance().SetUpdatePrefixUri(record.UpdatePrefixUri);
    if (record.ForceUpdateGame) {
        // The installed app must be replaced: the chain goes no further.
        Log::Info("==> the app must be updated from the store");
        // A second call while the form is open starts the same form again instead of stacking
        // another.
        if (!m_ForceUpdateForm.IsValid()) m_ForceUpdateForm = ForceUpdateForm::Create();
        if (ForceUpdateForm* form = m_ForceUpdateForm.TryGet()) form->OnStart(fromServer, true);
        return;
    }
    m_CheckVersionComplete = true;
    // A list already current for, say, version 130 needs no download when the record says 130, and
    // a forced skip rules the download out whatever the list holds.
    m_NeedUpdateVersion = !forcedSkip && !ResourcePacks::Instance().VersionListIsCurrent(record.InternalResourceVersion);
}

void ProcedureCheckVersion::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (!m_CheckVersionComplete) return;
    const auto& version = ResUpdateManager::Instance().Version;
    if (m_NeedUpdateVersion && version) {
        // Written before ChangeState, because ProcedureUpdateVersion reads these values in its
        // OnEnter.
        owner.SetData<int32_t>(kListLength, version->VersionListLength);
        owner.SetData<int32_t>(kListHash, version->VersionListHashCode);
        owner.SetData<int32_t>(kListCompressedLength, version->VersionListCompressedLength);
        owner.SetData<int32_t>(kListCompressedHash, version->VersionListCompressedHashCode);
        owner.ChangeState<ProcedureUpdateVersion>();
        return;
    }
    GLog::remote_res_update("request", ResourceVersion(), 0, 0);
    owner.ChangeState<ProcedureCheckResources>();
}

void ProcedureCheckVersion::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    // The form has a node of its own, which would otherwise stay on screen after this state.
    if (ForceUpdateForm* form = m_ForceUpdateForm.TryGet()) form->GetNode().Destroy();
    m_ForceUpdateForm = nullptr;
    EventComponent& events = GameFramework::Instance().Event();
    events.Unsubscribe(*this, &ProcedureCheckVersion::OnWebSuccess);
    events.Unsubscribe(*this, &ProcedureCheckVersion::OnWebFailure);
    ProcedureBase::OnLeave(owner, isShutdown);
}

// ---- Version-list update ------------------------------------------------------------------------

void ProcedureUpdateVersion::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    m_UpdateVersionComplete = false;
    const int32_t length = owner.GetData<int32_t>(kListLength, 0);
    const int32_t hash = owner.GetData<int32_t>(kListHash, 0);
    const int32_t compressedLength = owner.GetData<int32_t>(kListCompressedLength, 0);
    const int32_t compressedHash = owner.GetData<int32_t>(kListCompressedHash, 0);
    // Removed once read, so a later visit cannot pick up old figures. A missing key was read as 0
    // above.
    for (std::string_view key : {kListLength, kListHash, kListCompressedLength, kListCompressedHash}) owner.RemoveData(key);
    // Marks the download with the visit that started it. If visit 1 is left and the state is
    // entered again, m_serial is 2, and the late answer still carrying 1 is dropped.
    const int serial = ++m_serial;
    ResourcePacks::Instance().UpdateVersionList(length, static_cast<uint32_t>(hash), compressedLength, static_cast<uint32_t>(compressedHash),
                                                [this, serial](bool ok, const std::string& error) {
                                                    if (serial != m_serial) return;
                                                    ProcedureFsm& fsm = GameFramework::Instance().Procedure();
                                                    // The serial still matches when the state was left
                                                    // and not entered again, so being the current
                                                    // procedure is tested as well.
                                                    if (fsm.CurrentProcedure() != this) return;
                                                    if (ok) {
                                                        m_UpdateVersionComplete = true;
                                                        return;
                                                    }
                                                    Log::Warning("==> the version list update failed: {}", error);
                                                    // Set before the state change, since
                                                    // ProcedureCheckVersion looks for it on entering and
                                                    // then offers the retry instead of a new version
                                                    // request.
                                                    fsm.SetData<bool>(kUpdateVersionFail, true);
                                                    fsm.ChangeState<ProcedureCheckVersion>();
                                                });
}

void ProcedureUpdateVersion::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (m_UpdateVersionComplete) owner.ChangeState<ProcedureCheckResources>();
}

// ---- Resource check -----------------------------------------------------------------------------

void ProcedureCheckResources::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    ResUpdateManager& update = ResUpdateManager::Instance();
    update.CheckOpenLoadingForm();
    m_CheckResourcesComplete = false;
    m_NeedUpdateResources = false;
    m_UpdateResourceCount = 0;
    m_UpdateResourceTotalCompressedLength = 0;
    // A start time already set is kept, so when a failed update leads back here the reported
    // seconds cover the earlier tries too.
    if (!(update.BeginDownloadTime > 0)) update.BeginDownloadTime = static_cast<double>(TimeUtils::NowTimeStamp());
    if (!ResourceExtension::PackMode()) {
        // The compiled content folder has nothing to update.
        m_CheckResourcesComplete = true;
        return;
    }
    // The filter is lifted for a check of everything.
    if (update.HasCheckAll) ResourcePacks::Instance().SetFilter({});
    auto done = [this](const PackCheckResult& result) { OnCheckComplete(result); };
    // Cold and LastChapter boots use the check of ResourcePacks, the other boot types the hot-boot
    // check. Both answer through OnCheckComplete.
    if (update.Boot == BootType::Cold || update.Boot == BootType::LastChapter) ResourcePacks::Instance().CheckResources(done);
    else ResourceExtension::CheckResourcesHotBoot(done);
}

// Only records the outcome. OnUpdate makes the state change, so the check may answer even while
// OnEnter is still running.
void ProcedureCheckResources::OnCheckComplete(const PackCheckResult& result) {
    m_CheckResourcesComplete = true;
    m_UpdateResourceCount = result.updateCount;
    m_UpdateResourceTotalCompressedLength = result.totalCompressedLength;
    m_NeedUpdateResources = result.updateCount > 0;
    Log::Info("==> resource check: {} to update, {} bytes", result.updateCount, result.totalCompressedLength);
}

void ProcedureCheckResources::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (!m_CheckResourcesComplete) return;
    ResUpdateManager& update = ResUpdateManager::Instance();
    if (m_NeedUpdateResources) {
        owner.SetData<int32_t>(kUpdateCount, m_UpdateResourceCount);
        owner.SetData<int64_t>(kUpdateTotal, m_UpdateResourceTotalCompressedLength);
        // -1 stands for a check of everything. ProcedureUpdateResources marks a chapter as
        // downloaded only from 1 upwards, so it then marks none.
        owner.SetData<int32_t>(kUpdateChapter, update.HasCheckAll ? -1 : ResAutoDownloadManager::GetUpdateChapter());
        owner.ChangeState<ProcedureUpdateResources>();
        GLog::remote_res_update("response_yes", ResourceVersion(), 0, 0);
        return;
    }
    GLog::remote_res_update("response_ingore", ResourceVersion(), 0, 0);
    // Nothing to update means the chapter's packs are already here, so the chapter is marked as
    // downloaded without passing through the update state.
    if (!update.HasCheckAll && ResourceExtension::PackMode())
        ResAutoDownloadManager::UpdateDownloadedChapter(ResAutoDownloadManager::GetUpdateChapter());
    FinishResourceCheck(*this);
}

// ---- Resource update ----------------------------------------------------------------------------

float ProcedureUpdateResources::Progress(const std::vector<UpdateLengthData>& lengths, int64_t total) {
    // Guards the division below. With a total of 1000 bytes and packs at 300 and 200, the result
    // is 0.5.
    if (total <= 0) return 0.f;
    int64_t sum = 0;
    for (const UpdateLengthData& entry : lengths) sum += entry.Length;
    return static_cast<float>(static_cast<double>(sum) / static_cast<double>(total));
}

std::string ProcedureUpdateResources::ProgressText(float progress) {
    const std::string pattern = LocalizationUtils::GetString("Downloading...  ({0}%)", "Downloading...  ({0}%)");
    // Rounded down, so 0.999 shows 99 and the text reaches 100 only when all the bytes are
    // counted.
    const int percent = static_cast<int>(std::floor(static_cast<double>(progress) * 100.0));
    std::string text = pattern;
    // Only the first placeholder is filled, and a translation without one is shown with no number.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(percent));
    return text;
}

// The pointer leads into the vector, so it holds only until an entry is added or erased. Callers
// use it at once and do not keep it.
UpdateLengthData* ProcedureUpdateResources::Find(const std::string& name) {
    for (UpdateLengthData& entry : m_UpdateLengthData)
        if (entry.Name() == name) return &entry;
    return nullptr;
}

void ProcedureUpdateResources::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    m_UpdateResourcesComplete = false;
    m_UpdateCount = owner.GetData<int32_t>(kUpdateCount, 0);
    m_UpdateTotalCompressedLength = owner.GetData<int64_t>(kUpdateTotal, 0);
    m_UpdateChapterId = owner.GetData<int32_t>(kUpdateChapter, -1);
    for (std::string_view key : {kUpdateCount, kUpdateTotal, kUpdateChapter}) owner.RemoveData(key);
    m_UpdateSuccessCount = 0;
    m_UpdateLengthData.clear();
    m_countErrorCount = 0;
    m_UpdatedResourceNames.clear();
    NetworkError = false;
    ResourcePacks& packs = ResourcePacks::Instance();
    // Registered before the download starts, so the first reports are not missed. The callbacks
    // capture this, which is why OnLeave must remove the listener.
    m_listener = packs.AddListener({[this](const std::string& n, int64_t c) { OnStart(n, c); },
                                    [this](const std::string& n, int64_t c) { OnChanged(n, c); },
                                    [this](const std::string& n, int64_t c) { OnSuccess(n, c); },
                                    [this](const std::string& n, int r, int t, const std::string& e) { OnFailure(n, r, t, e); }});
    if (Http::IsReachable()) StartUpdateResources();
    else OpenRetryDialog([this] { StartUpdateResources(); });
}

void ProcedureUpdateResources::StartUpdateResources() {
    // Numbers each run. A later start or OnLeave raises m_run, so the end of an older run no
    // longer matches and is ignored.
    const uint64_t run = ++m_run;
    ResourcePacks::Instance().UpdateResources([this, run](bool ok, const std::string&) {
        if (run == m_run && GameFramework::Instance().Procedure().CurrentProcedure() == this) OnUpdateDone(ok);
    });
}

void ProcedureUpdateResources::RefreshProgress() {
    const float progress = Progress(m_UpdateLengthData, m_UpdateTotalCompressedLength);
    const std::string text = ProgressText(progress);
    // Progress reports come far more often than the whole percentage changes, so only a changed
    // text is logged.
    if (text != m_lastProgressText) Log::Info("==> {}", text);
    m_lastProgressText = text;
    ResUpdateManager::Instance().SetProgress(progress, text);
}

void ProcedureUpdateResources::OnStart(const std::string& name, int64_t) {
    if (UpdateLengthData* entry = Find(name)) {
        // A known pack starting again counts from zero, so the bar may step back.
        entry->Length = 0;
        RefreshProgress();
        return;
    }
    m_UpdateLengthData.emplace_back(name);
}

void ProcedureUpdateResources::OnChanged(const std::string& name, int64_t current) {
    UpdateLengthData* entry = Find(name);
    if (!entry) return;
    // The report is the amount so far, not an increase, so it replaces the old value. A pack
    // without an entry is ignored.
    entry->Length = current;
    RefreshProgress();
}

// An arriving pack shows that the connection works, so the error window, the error flag and the
// error count are all cleared before the pack is booked.
void ProcedureUpdateResources::OnSuccess(const std::string& name, int64_t compressedLength) {
    NetworkErrorUI::CloseDialog();
    NetworkError = false;
    m_countErrorCount = 0;
    ForgetCachedAssets(name);
    if (UpdateLengthData* entry = Find(name)) {
        // The final length replaces the last partial report, so finished packs add up to their
        // full share of the total.
        entry->Length = compressedLength;
        ++m_UpdateSuccessCount;
        RefreshProgress();
        const std::string plain = PlainName(name);
        // A pack reported more than once is listed once. The list goes to ResUpdateManager when
        // the update completes.
        if (std::find(m_UpdatedResourceNames.begin(), m_UpdatedResourceNames.end(), plain) == m_UpdatedResourceNames.end())
            m_UpdatedResourceNames.push_back(plain);
    }
}

void ProcedureUpdateResources::OnFailure(const std::string& name, int retry, int totalRetry, const std::string& error) {
    Log::Info("==> pack {} failed ({}/{}): {}", name, retry, totalRetry, error);
    // With 3 tries, failures 1 and 2 take the pack's bytes out of the progress until it starts
    // again. Failure 3 raises the error count, which opens the retry dialog.
    if (retry >= totalRetry) {
        ++m_countErrorCount;
        return;
    }
    std::erase_if(m_UpdateLengthData, [&](const UpdateLengthData& e) { return e.Name() == name; });
    RefreshProgress();
}

// Ends a run. Success is left for OnUpdate to act on, while an unsuccessful end goes back to the
// resource check, either directly or after the player confirms.
void ProcedureUpdateResources::OnUpdateDone(bool ok) {
    ResUpdateManager& update = ResUpdateManager::Instance();
    if (ok) {
        m_UpdateResourcesComplete = true;
        update.LastInnernalVersion = ResourceVersion();
        const double seconds = static_cast<double>(TimeUtils::NowTimeStamp()) - update.BeginDownloadTime;
        GLog::remote_res_update("download_finish", update.LastInnernalVersion, static_cast<int>(m_UpdateTotalCompressedLength / 1024),
                                static_cast<int>(seconds));
        return;
    }
    // The update ended unsuccessfully: forget what the manager knew and check again. When a pack
    // failed after all its tries, the network window asks first, so a server that keeps failing is
    // not asked again in a loop.
    GLog::remote_res_update("download_retry", ResourceVersion(), static_cast<int>(m_UpdateTotalCompressedLength / 1024), 0);
    auto retry = [this] {
        ResourceExtension::ResetResourcesStatus();
        ResUpdateManager::Instance().CheckFilter();
        NetworkError = false;
        m_countErrorCount = 0;
        GameFramework::Instance().Procedure().ChangeState<ProcedureCheckResources>();
    };
    if (m_countErrorCount >= 1) {
        // Stops OnUpdate, which would otherwise open a second dialog for the same failure.
        NetworkError = true;
        OpenRetryDialog(retry);
        return;
    }
    NetworkErrorUI::CloseDialog();
    retry();
}

void ProcedureUpdateResources::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (NetworkError) return;
    if (m_UpdateResourcesComplete) {
        ResUpdateManager::Instance().UpdatedResourceNames = m_UpdatedResourceNames;
        // Copied first, because FinishResourceCheck may leave this state and a new visit would
        // overwrite the member.
        const int chapter = m_UpdateChapterId;
        FinishResourceCheck(*this);
        if (chapter >= 1) ResAutoDownloadManager::UpdateDownloadedChapter(chapter);
        return;
    }
    // A pack can use up its tries while others are still loading, so the player is asked here
    // without waiting for the run to end. NetworkError then keeps the dialog from being opened
    // again on each frame.
    if (m_countErrorCount >= 1) {
        NetworkError = true;
        OpenRetryDialog([this] {
            ResourceExtension::ResetResourcesStatus();
            ResUpdateManager::Instance().CheckFilter();
            NetworkError = false;
            m_countErrorCount = 0;
            GameFramework::Instance().Procedure().ChangeState<ProcedureCheckResources>();
        });
    }
}

void ProcedureUpdateResources::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    m_countErrorCount = 0;
    // Disowns a run still in progress, so its end cannot act on a later visit.
    ++m_run;
    ResourcePacks::Instance().RemoveListener(m_listener);
    m_listener = 0;
    ProcedureBase::OnLeave(owner, isShutdown);
}

// ---- Verification -------------------------------------------------------------------------------

void ProcedureVerifyResources::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    m_done = false;
    if (!ResourceExtension::PackMode()) {
        m_done = true;
        return;
    }
    // The result itself is not used, only the fact that the check has ended;
    // ProcedureCheckResources follows and makes its own count.
    ResourceExtension::CheckResourcesHotBoot([this](const PackCheckResult&) { m_done = true; });
}

void ProcedureVerifyResources::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (m_done) owner.ChangeState<ProcedureCheckResources>();
}

} // namespace brindle
