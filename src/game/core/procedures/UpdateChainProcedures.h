// The states of the content-update chain: version check, version-list update, resource check,
// resource update and resource verification. They bring the packs on the device up to the
// content server's version record, restricted to the chapters the player needs, behind the
// update form, and end where the boot type says (preload, table refresh, or home).
#pragma once
#include "game/core/procedures/ProcedureBase.h"

#include "engine/asset/ResourcePacks.h"
#include "engine/object/Ref.h"
#include "framework/FrameworkEvents.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class ForceUpdateForm;

// Where a resource check that found nothing to do goes next, by boot type: the preload for a
// cold start or a recheck, the table refresh after a check asked from home, home for a new stage.
void FinishResourceCheck(ProcedureBase& from);

// The network-error window of the chain (its title, message and retry texts from the
// dictionary); its button runs `retry`.
void OpenRetryDialog(std::function<void()> retry, int mode = 1);

class ProcedureCheckVersion final : public ProcedureBase {
public:
    static constexpr std::string_view RemoteVersionListFileName = "GameFrameworkVersion.dat";
    static std::string VersionPersistentPath();
    static std::string VersionStreamingPath();
    static std::string VersionListPersistentPath();

    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;

    // Installs the shipped copy of the version list unless one is installed: accepted only when
    // its compressed length and hash are the record's and it inflates to exactly the record's
    // length and hash; written whole. False on any failure.
    static bool MoveLocalVersionListToReadWrite(const VersionInfo& record);
    // Whether the player may not go on offline with the records at hand.
    bool CheckMustOnline() const;

    bool Complete() const { return m_CheckVersionComplete; }
    bool NeedUpdateVersion() const { return m_NeedUpdateVersion; }
    ForceUpdateForm* ShownForceUpdateForm() const;

private:
    void OnWebSuccess(const WebRequestSuccessEventArgs& e);
    void OnWebFailure(const WebRequestFailureEventArgs& e);
    void RequestVersion();
    void ReadLocalVersion();
    void OnVersionInfoReady(bool fromServer, bool forcedSkip);
    void OpenRetry();

    bool m_CheckVersionComplete = false;
    bool m_NeedUpdateVersion = false;
    std::optional<VersionInfo> m_VersionInfo, m_PrefsVersionInfo, m_StreamingVersionInfo;
    int requestFailCount = 0;
    Ref<ForceUpdateForm> m_ForceUpdateForm;
};

class ProcedureUpdateVersion final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;

private:
    bool m_UpdateVersionComplete = false;
    int m_serial = 0;
};

class ProcedureCheckResources final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;

private:
    void OnCheckComplete(const PackCheckResult& result);
    bool m_CheckResourcesComplete = false;
    bool m_NeedUpdateResources = false;
    int32_t m_UpdateResourceCount = 0;
    int64_t m_UpdateResourceTotalCompressedLength = 0;
};

// The bytes of one pack received so far; its name is fixed when it starts downloading.
class UpdateLengthData {
public:
    explicit UpdateLengthData(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    int64_t Length = 0;

private:
    std::string m_name;
};

class ProcedureUpdateResources final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;

    // The summed lengths over the total compressed length (0 for a total of 0), and its text with
    // the percentage cut, not rounded.
    static float Progress(const std::vector<UpdateLengthData>& lengths, int64_t total);
    static std::string ProgressText(float progress);

private:
    void StartUpdateResources();
    void RefreshProgress();
    void OnStart(const std::string& name, int64_t current);
    void OnChanged(const std::string& name, int64_t current);
    void OnSuccess(const std::string& name, int64_t compressedLength);
    void OnFailure(const std::string& name, int retry, int totalRetry, const std::string& error);
    void OnUpdateDone(bool ok);
    UpdateLengthData* Find(const std::string& name);

    bool m_UpdateResourcesComplete = false;
    int32_t m_UpdateCount = 0;
    int64_t m_UpdateTotalCompressedLength = 0;
    int32_t m_UpdateSuccessCount = 0;
    std::vector<UpdateLengthData> m_UpdateLengthData;
    std::vector<std::string> m_UpdatedResourceNames;
    int32_t m_countErrorCount = 0;
    bool NetworkError = false;
    int32_t m_UpdateChapterId = -1;
    int m_listener = 0;
    uint64_t m_run = 0;
    std::string m_lastProgressText;
};

// No transition leads here; it verifies the downloaded packs and hands over to the check.
class ProcedureVerifyResources final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;

private:
    bool m_done = false;
};

} // namespace brindle
