// The states of the content-update chain: version check, version-list update, resource check,
// resource update and resource verification. This build ships its whole content and has content
// updates switched off, so none of them is entered on a normal start; when a feature does switch
// into the chain, each answers "nothing to update" and the chain ends where its boot type says.
#pragma once
#include "game/core/procedures/ProcedureBase.h"

namespace brindle {

// Where a resource check that found nothing to do goes next, by boot type: the preload for a
// cold start or a recheck, the table refresh after a check asked from home, home for a new stage.
void FinishResourceCheck(ProcedureBase& from);

class ProcedureCheckVersion final : public ProcedureBase {
public:
    static constexpr std::string_view RemoteVersionListFileName = "GameFrameworkVersion.dat";
    // PENDING(core): the version request, the stored and shipped records, the forced app update
    // and the version-list update; with no record the check goes on to the resource check.
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;
};

class ProcedureUpdateVersion final : public ProcedureBase {
public:
    // PENDING(core): downloads the version list; with none to download the check goes on.
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;
};

class ProcedureCheckResources final : public ProcedureBase {
public:
    // PENDING(core): compares the version list with the resources on the device.
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override { FinishResourceCheck(*this); }
};

class ProcedureUpdateResources final : public ProcedureBase {
public:
    // PENDING(core): downloads the resources the check found outdated.
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override { FinishResourceCheck(*this); }
};

// No transition leads here; it stays for the chain's later verification step.
class ProcedureVerifyResources final : public ProcedureBase {
public:
    // PENDING(core): verifies the downloaded resources.
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override { FinishResourceCheck(*this); }
};

} // namespace brindle
