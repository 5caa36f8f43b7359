// The base of every game procedure. Besides the framework's hooks it offers the one way any
// feature changes scene (SwitchScene), the switches into the content-update chain, the hook every
// procedure runs when a scene has loaded (ClearRes), and whether dialogs asked for while it is
// current run their confirm action at once instead of showing (UseNativeDialog).
#pragma once
#include "framework/Procedure.h"
#include "framework/ProcedureFsm.h"
#include "game/core/EventManager.h"
#include "game/core/boot/ResUpdateManager.h"

#include <string_view>

namespace brindle {

class ProcedureBase : public Procedure {
public:
    void OnInit(ProcedureFsm& procedureOwner) override;
    void OnEnter(ProcedureFsm& procedureOwner) override;
    void OnLeave(ProcedureFsm& procedureOwner, bool isShutdown) override;

    virtual bool UseNativeDialog() const { return false; }
    // Runs at every scene load (event 200), whichever procedure is current.
    virtual void ClearRes(const EventArgs& args) {}

    // Stores the target and enters the scene change; ignored while a change is running.
    void SwitchScene(std::string_view sceneKey, bool needFade, bool isHome, std::string_view sourceSceneKey,
                     bool isLegendEnd, int replayPartId, int extraPartId, int extraLegendStatus, bool openNpcDress);
    void SwitchCheckResources(BootType bootType);
    void SwitchCheckAllResources(BootType bootType);
    void SwitchCheckVersion();

    // The framework's current procedure as a game procedure (none before the start).
    static ProcedureBase* Current();

    int CurrentSceneId = 0;
    // Set once the preload's configuration, tables and dictionary have loaded; never cleared.
    static inline bool IsAppInitialized = false;
    // The last procedure left, a scene change not counted.
    static inline ProcedureBase* LastProcedure = nullptr;

protected:
    ProcedureFsm* ownerState = nullptr;

private:
    void OnSceneLoaded(const EventArgs& args) { ClearRes(args); }
};

} // namespace brindle
