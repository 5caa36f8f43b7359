#include "game/core/procedures/ScenePlayProcedures.h"

#include "game/core/boot/LaunchPage.h"
#include "game/ui/UIComponentExtend.h"
#include "game/tables/Constant.h"

#include "engine/core/Log.h"
#include "framework/GameFramework.h"

namespace brindle {

namespace {
int SceneId(std::string_view key) { return GameFramework::Instance().Config().GetInt(key, 0); }
} // namespace

void ProcedurePuzzle::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    CurrentSceneId = SceneId(Constant::Config::ScenePuzzle);
}

void ProcedureEndless::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    CurrentSceneId = SceneId(Constant::Config::SceneEndless);
}

void ProcedureMerge::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    CurrentSceneId = SceneId(Constant::Config::SceneMerge);
}

} // namespace brindle
