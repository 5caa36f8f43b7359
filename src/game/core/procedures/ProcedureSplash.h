// The splash: the start picture stays at least three seconds; with content updates on it also
// asks the content server for its version record and shows the checking progress meanwhile.
// It is the one procedure whose dialogs run their confirm action instead of showing.
#pragma once
#include "game/core/procedures/ProcedureBase.h"

#include "framework/FrameworkEvents.h"

#include <optional>

namespace brindle {

class ProcedureSplash final : public ProcedureBase {
public:
    static constexpr float du = 3.f;
    static constexpr float checkTiems = 8.f;
    static constexpr float kAnalyticsAfter = 1.5f;

    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;
    bool UseNativeDialog() const override { return true; }

    float Duration() const { return duration; }
    float CheckProgress() const { return checkforProcess; }
    bool VersionStepDone() const { return versionStepDone; }
    bool AnalyticsPreInitialized() const { return analyticsPreInitialized; }

    // A version answer's text. One that does not parse, has a code other than 0 or has no data
    // ends the version step like a failed request, so the splash never waits for ever.
    void OnVersionAnswer(std::string_view text);
    void OnVersionFailed() { versionStepDone = true; }

private:
    // Only the version request's own answers count.
    void OnWebSuccess(const WebRequestSuccessEventArgs& e) {
        if (ResUpdateManager::IsVersionAnswer(e.userData)) OnVersionAnswer(e.bytes);
    }
    void OnWebFailure(const WebRequestFailureEventArgs& e) {
        if (ResUpdateManager::IsVersionAnswer(e.userData)) OnVersionFailed();
    }
    void PreInitAnalytics();

    float duration = 0.f;
    float checkforProcess = 0.f;
    bool versionStepDone = false;
    bool analyticsPreInitialized = false;
    bool m_blackRemoved = false;
};

} // namespace brindle
