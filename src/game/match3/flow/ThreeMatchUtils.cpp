#include "game/match3/flow/ThreeMatchUtils.h"

#include "game/core/procedures/ProcedureBase.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/Constant.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include <string>

namespace brindle {

void ThreeMatchUtils::OnLevelPlay(int level) {
    if (MatchProxy* match = ProxyManager::matchProxy()) match->SetLevelPlayTimes(level, match->GetLevelPlayTimes(level) + 1);
}

void ThreeMatchUtils::EnterMergeMatch(std::function<void()> transitionAction, bool isHome,
                                      std::function<void()> onComplete) {
    (void)isHome;  // home or not, the merge board is one scene away
    constexpr float kMiddleDelay = 0.1f;
    UIManager::PerformMergeTransition(
        std::string(Constant::Config::SceneMerge), kMiddleDelay,
        [transitionAction = std::move(transitionAction)](const std::string& sceneKey) {
            if (transitionAction) transitionAction();
            if (ProcedureBase* current = ProcedureBase::Current())
                current->SwitchScene(sceneKey, true, false, Constant::Config::SceneHome, false, -1, -1, -1, false);
            UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), UIFormType::UIHomeForm);
        },
        [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

} // namespace brindle
