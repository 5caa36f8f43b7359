/*
 * A single clock, duration, times the analytics start, the shortest stay and the progress bar.
 * With updates off, the clock alone decides when the preload follows. With updates on, OnEnter
 * sends the version request, and leaving also waits for versionStepDone, which is set by an
 * unusable answer, a failed request, a list that is already current or the end of the list
 * download. The state change itself happens in OnUpdate, so an early answer never cuts the picture
 * short.
 */
#include "game/core/procedures/ProcedureSplash.h"

#include "game/core/boot/GameEntry.h"
#include "game/core/boot/ResourceExtension.h"
#include "game/core/procedures/CommonAnalyticsProps.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/core/procedures/UpdateChainProcedures.h"

#include "engine/asset/ResourcePacks.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "framework/GameFramework.h"

#include <nlohmann/json.hpp>

namespace brindle {

void ProcedureSplash::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    checkforProcess = 0.f;
    EventComponent& events = GameFramework::Instance().Event();
    events.Subscribe(*this, &ProcedureSplash::OnWebSuccess);
    events.Subscribe(*this, &ProcedureSplash::OnWebFailure);
    ResUpdateManager& update = ResUpdateManager::Instance();
    if (update.Enable()) {
        try {
            // A version that cannot be read must not stop the start; when the call throws,
            // LastInnernalVersion keeps the value it had.
            update.LastInnernalVersion = ResourceExtension::GetLastVersionInfo();
        } catch (const std::exception&) {
        }
        update.RequestVersion();
    } else {
        // ProcedureCheckResources takes this flag as a check of everything, with no filter and no
        // chapter number.
        update.HasCheckAll = true;
    }
}

void ProcedureSplash::PreInitAnalytics() {
    // OnUpdate calls this on each frame past the delay, so the flag lets only the first call
    // through.
    if (analyticsPreInitialized) return;
    analyticsPreInitialized = true;
    LumoSDK::PreInitAnalytics(CommonAnalyticsProps::GetCommonPropAction());
}

void ProcedureSplash::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    duration += elapsed;
    if (duration > kAnalyticsAfter) PreInitAnalytics();
    if (!(duration > du)) return;
    ResUpdateManager& update = ResUpdateManager::Instance();
    if (!update.Enable()) {
        PreInitAnalytics();
        // Copied before ChangeState, so the logged time does not depend on a state already left.
        const float shown = duration;
        owner.ChangeState<ProcedurePreload>();
        GLog::opening_time("logo_page", shown);
        return;
    }
    // The loading form is opened and given its progress before the cover goes, so no bare screen
    // shows between them.
    if (!m_blackRemoved && GameEntry::HasBlackCover()) {
        m_blackRemoved = true;
        update.CheckOpenLoadingForm();
        update.SetProgress(checkforProcess, "Checking for updates...");
        GameEntry::DestroyBlackCover();
    }
    // With checkTiems at 8 s, the bar stands at 0.5 after 4 s and holds at 0.99 from 8 s on. Only
    // a finished version step fills it.
    checkforProcess = duration / checkTiems < 1.f ? duration / checkTiems : 0.99f;
    update.SetProgress(checkforProcess, "Checking for updates...");
    if (versionStepDone) {
        checkforProcess = 1.f;
        const float shown = duration;
        owner.ChangeState<ProcedureCheckVersion>();
        GLog::opening_time("logo_page", shown);
        update.SetProgress(1.f, "Checking for updates...");
    }
}

void ProcedureSplash::OnVersionAnswer(std::string_view text) {
    if (versionStepDone) return;
    auto record = VersionInfo::ParseEnvelope(text);
    if (!record) {
        Log::Warning("==> the version answer is not usable; going on with the local record");
        versionStepDone = true;
        return;
    }
    ResUpdateManager& update = ResUpdateManager::Instance();
    update.Version = record;
    // ProcedureCheckVersion reads this file back as its saved record when the server gives no
    // usable answer.
    FileIo::WriteAtomic(ProcedureCheckVersion::VersionPersistentPath(), record->ToJson());
    ResourcePacks::Instance().SetUpdatePrefixUri(record->UpdatePrefixUri);
    if (update.Boot != BootType::LastChapter) update.CheckFilter();
    if (ResourcePacks::Instance().VersionListIsCurrent(record->InternalResourceVersion)) {
        update.VersionListLoaded = true;
        versionStepDone = true;
        return;
    }
    Ref<ProcedureSplash> self(*this);
    // The record keeps its hashes signed and the packs take them unsigned; the cast keeps the
    // bits, so -1 becomes 4294967295.
    ResourcePacks::Instance().UpdateVersionList(record->VersionListLength, static_cast<uint32_t>(record->VersionListHashCode),
                                                record->VersionListCompressedLength,
                                                static_cast<uint32_t>(record->VersionListCompressedHashCode),
                                                [self](bool ok, const std::string&) {
                                                    // Recorded even when the splash is gone. A failed
                                                    // download also ends the step, and
                                                    // ProcedureCheckVersion then sees false here and
                                                    // judges the list itself.
                                                    ResUpdateManager::Instance().VersionListLoaded = ok;
                                                    if (ProcedureSplash* splash = self.TryGet()) splash->versionStepDone = true;
                                                });
}

void ProcedureSplash::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    EventComponent& events = GameFramework::Instance().Event();
    events.Unsubscribe(*this, &ProcedureSplash::OnWebSuccess);
    events.Unsubscribe(*this, &ProcedureSplash::OnWebFailure);
    ProcedureBase::OnLeave(owner, isShutdown);
}

} // namespace brindle
