#include "game/story/StoryDrive.h"

#include "game/core/procedures/ProcedureBase.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/makeover/HeroHomeUI.h"
#include "game/makeover/TaskManager.h"
#include "game/makeover/rig/HeroHelper.h"
#include "game/tables/rows/DRTaskInfo.h"

#include "game/ui/GuiForm.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"
#include "framework/UIForm.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

#include <fmt/format.h>

namespace brindle {

namespace {
constexpr int kMaxPopUpFrames = 120;

// A step's first task saves the look she stands in (the one carried on from the step before);
// a step finished without its tasks keeps that look too, less what its tasks would have taken
// off (the soot washed away), so later steps and the story's inherited looks see what a player
// would have seen.
void KeepShownLook() {
    const HeroHomeUI* screen = HeroHomeUI::Current();
    const HeroHelper* hero = screen ? screen->heroHelper.TryGet() : nullptr;
    UserProxy* user = ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr;
    if (!hero || !user || hero->heroId <= 0 || user->HasHeroData(hero->heroId) || hero->heroModel.Models.Size() == 0) return;
    HeroModel look = hero->heroModel;
    if (const auto& file = TaskManager::Instance().curJsonModel)
        for (const auto& section : file->sections)
            for (const auto& entry : section.list)
                if (const auto task = TaskHelper::GetTaskInfo(entry.taskId))
                    for (const auto* removed : {&task->RemoveSkinArr(), &task->RemoveSkinArr4Action(), &task->PostRemoveSkinArr()})
                        for (int id : *removed) {
                            std::vector<std::string> bodyTypes;
                            for (const auto& [bodyType, worn] : look.Models)
                                if (worn == id) bodyTypes.push_back(bodyType);
                            for (const auto& bodyType : bodyTypes) look.Models.Erase(bodyType);
                        }
    user->AddHeroData(hero->heroId, std::move(look));
}
} // namespace

void RegisterStoryDrive(DriveRegistry& registry) {
    registry.AddCommand("story", [](DriveArgs& args) -> DriveTask {
        const std::string word = args.Word("tasks-done, event or place");
        if (word == "event") {
            // An event's story part, as its event plays it: its first step, then home.
            const int part = args.Integer("an event part id");
            args.End();
            return [part](DriveContext&) {
                ProcedureBase* procedure = ProcedureBase::Current();
                if (!procedure) return DriveStep::Fail("no procedure runs yet");
                if (!LegendManager::_GetLegendExtraPart(part)) return DriveStep::Fail(fmt::format("no event part {}", part));
                procedure->SwitchScene(Constant::Config::SceneLegendScene, false, false, Constant::Config::SceneHome, false, -1, part, 1, false);
                return DriveStep::Done();
            };
        }
        if (word == "place") {
            // A save stopped in the story scene at that part and step, as a restart finds it: a
            // step beyond the part's own (a content update that shortened it) names no piece.
            const int part = args.Integer("a part id");
            const int step = args.Integer("a step");
            args.End();
            return [part, step](DriveContext&) {
                UserProxy* user = ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr;
                if (!user) return DriveStep::Fail("the user save is not loaded yet");
                if (!LegendManager::_GetLegendPart(part)) return DriveStep::Fail(fmt::format("no part {}", part));
                LegendManager& story = LegendManager::Instance();
                story.UpdateLegendLine(part);
                story.SetLegendStatus(step);
                user->SetSceneStatus(SceneStatus::Legend);
                return DriveStep::Done();
            };
        }
        args.End();
        if (word != "tasks-done") args.Fail("story knows only tasks-done, event and place");
        return [waited = 0](DriveContext&) mutable {
            ProcedureBase* procedure = ProcedureBase::Current();
            if (!procedure) return DriveStep::Fail("no procedure runs yet");
            // A player finishes a step's tasks at home with no pop-up in the way: once what the
            // return home opens has opened (an event's welcome, an offer), it is put away.
            UIComponent& ui = GameFramework::Instance().UI();
            if ((ui.LoadingCount() > 0 || !GuiForm::willOpenForms.empty()) && ++waited < kMaxPopUpFrames) return DriveStep::Running();
            ui.CacheUIInfo.clear();
            // Closed as their own close buttons would, so none stays counted as shown: a pop-up
            // left counted holds every later queued one (a task's feedback bubbles) back.
            for (const auto& form : ui.GetAllLoadedUIForms()) {
                if (!form || form->GroupName() != "Dialog-0") continue;
                if (GuiForm* gui = form->LogicAs<GuiForm>()) UIComponentExtend::CloseUIForm(ui, *gui);
                else ui.CloseUIForm(form->SerialId());
            }
            KeepShownLook();
            LegendManager::Instance().CheckAndSwitchLegendStatus();
            procedure->SwitchScene(Constant::Config::SceneLegendScene, false, false, Constant::Config::SceneHome, false, -1, -1, -1, false);
            return DriveStep::Done();
        };
    });
    registry.AddCondition("story-all-played", [](DriveArgs& args) -> DriveCondition {
        const bool wanted = args.Word("yes or no") == "yes";
        args.End();
        return [wanted](DriveContext&) -> DriveCheck {
            const bool played = LegendManager::Instance().Model().IsAllLegendEnd;
            return {played == wanted, played ? "the whole story line counts as played" : "the story line is not all played"};
        };
    });
    registry.AddCondition("story", [](DriveArgs& args) -> DriveCondition {
        const int part = args.Integer("a part id");
        const int step = args.Integer("a step");
        args.End();
        return [part, step](DriveContext&) -> DriveCheck {
            const LegendModel& model = LegendManager::Instance().Model();
            return {model.PartID == part && model.LegendStatus == step,
                    fmt::format("the player is on part {} step {}", model.PartID, model.LegendStatus)};
        };
    });
}

} // namespace brindle
