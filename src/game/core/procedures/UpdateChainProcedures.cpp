#include "game/core/procedures/UpdateChainProcedures.h"

#include "game/core/procedures/ProcedurePreload.h"
#include "game/core/procedures/ProcedureRefreshExcel.h"
#include "game/tables/Constant.h"

#include "framework/GameFramework.h"

namespace brindle {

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

void ProcedureCheckVersion::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    owner.ChangeState<ProcedureCheckResources>();
}

void ProcedureUpdateVersion::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    owner.ChangeState<ProcedureCheckResources>();
}

} // namespace brindle
