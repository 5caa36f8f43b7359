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

void ProcedureLegend::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    CurrentSceneId = SceneId(Constant::Config::SceneLegendScene);
    m_wentHome = false;
    if (LaunchPage* page = LaunchPage::Find()) UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), *page);
}

void ProcedureLegend::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (m_wentHome) return;
    m_wentHome = true;
    Log::Warning("==> no story part to play yet; going home");
    SwitchScene(Constant::Config::SceneHome, false, false, Constant::Config::SceneLegendScene, false, -1, -1, -1, false);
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
