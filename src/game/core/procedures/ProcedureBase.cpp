/*
 * Holds what the game procedures share: remembering the state machine they run in, noting the last
 * one left, and switching to a scene change or the update chain. OnEnter stores the machine that
 * the switches later use. Each switch first writes what the next state will read, then changes
 * state.
 */
#include "game/core/procedures/ProcedureBase.h"

#include "game/core/procedures/ProcedureChangeScene.h"
#include "game/core/procedures/UpdateChainProcedures.h"
#include "game/tables/Constant.h"

#include "framework/GameFramework.h"

namespace brindle {

// The listener is added at initialisation, not on entry, which is why procedures that are not
// current also get ClearRes.
void ProcedureBase::OnInit(ProcedureFsm& procedureOwner) {
    Procedure::OnInit(procedureOwner);
    EventManager::Instance().AddEventListener(Constant::Event::SceneLoadedSuccess,
                                              EventDelegate::Bind(*this, &ProcedureBase::OnSceneLoaded));
}

void ProcedureBase::OnEnter(ProcedureFsm& procedureOwner) {
    Procedure::OnEnter(procedureOwner);
    ownerState = &procedureOwner;
}

void ProcedureBase::OnLeave(ProcedureFsm& procedureOwner, bool isShutdown) {
    Procedure::OnLeave(procedureOwner, isShutdown);
    // Going from the puzzle through a scene change to home leaves the puzzle here, so the next
    // procedure can tell where the player came from.
    if (!dynamic_cast<ProcedureChangeScene*>(this)) LastProcedure = this;
}

ProcedureBase* ProcedureBase::Current() {
    // The cast also gives null when there is no current procedure or it is not a game procedure.
    return dynamic_cast<ProcedureBase*>(GameFramework::Instance().Procedure().CurrentProcedure());
}

void ProcedureBase::SwitchScene(std::string_view sceneKey, bool needFade, bool isHome, std::string_view sourceSceneKey,
                                bool isLegendEnd, int replayPartId, int extraPartId, int extraLegendStatus,
                                bool openNpcDress) {
    GameFramework& framework = GameFramework::Instance();
    // A running change reads its target again when it finishes, so a second request must not
    // overwrite the stored data.
    if (framework.Procedure().IsCurrent<ProcedureChangeScene>()) return;
    // A procedure that was never entered has no owner yet and uses the framework's machine.
    ProcedureFsm& fsm = ownerState ? *ownerState : framework.Procedure();
    const ConfigComponent& config = framework.Config();
    namespace Data = Constant::ProcedureData;
    // All of this must be stored before ChangeState, because the scene change takes its target
    // from here when it is entered.
    fsm.SetData<int>(Data::NextSceneId, config.GetInt(sceneKey));
    fsm.SetData<bool>(Data::IsHomePage, isHome);
    fsm.SetData<int>(Data::LastSceneId, config.GetInt(sourceSceneKey));
    fsm.SetData<bool>(Data::IsLegendEnd, isLegendEnd);
    fsm.SetData<int>(Data::RePlayPartID, replayPartId);
    fsm.SetData<int>(Data::ExtraPartID, extraPartId);
    fsm.SetData<int>(Data::ExtraLegendStatus, extraLegendStatus);
    fsm.SetData<bool>(Data::OpenNpcDress, openNpcDress);
    fsm.ChangeState<ProcedureChangeScene>();
}

void ProcedureBase::SwitchCheckResources(BootType bootType) {
    auto& update = ResUpdateManager::Instance();
    update.Boot = bootType;
    update.CheckFilter();
    (ownerState ? *ownerState : GameFramework::Instance().Procedure()).ChangeState<ProcedureCheckResources>();
}

// Unlike SwitchCheckResources, this sets HasCheckAll and does not run CheckFilter.
void ProcedureBase::SwitchCheckAllResources(BootType bootType) {
    auto& update = ResUpdateManager::Instance();
    update.Boot = bootType;
    update.HasCheckAll = true;
    (ownerState ? *ownerState : GameFramework::Instance().Procedure()).ChangeState<ProcedureCheckResources>();
}

void ProcedureBase::SwitchCheckVersion() {
    auto& update = ResUpdateManager::Instance();
    update.Boot = BootType::LastChapter;
    // The record held so far is dropped, so the version check does not start with an old answer.
    update.Version.reset();
    (ownerState ? *ownerState : GameFramework::Instance().Procedure()).ChangeState<ProcedureCheckVersion>();
}

} // namespace brindle
