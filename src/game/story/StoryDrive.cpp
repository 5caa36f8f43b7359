#include "game/story/StoryDrive.h"

#include "game/core/procedures/ProcedureBase.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/makeover/HeroHomeUI.h"
#include "game/makeover/TaskManager.h"
#include "game/makeover/rig/HeroHelper.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRSkinPaintInfo.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/makeover/rig/SkinHelper.h"
#include "game/playerdata/ProgressModels.h"

#include "game/ui/GuiForm.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"
#include "framework/UIForm.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle {

namespace {
constexpr int kMaxPopUpFrames = 120;

// Task kinds as the makeover screen plays them.
constexpr int kChoice = 0, kChoiceWithActions = 1, kOneTime = 2, kActionsOneTime = 4, kActionsReplace = 5, kOneTimeReplace = 6,
              kOneTimeWithSkinFx = 7;
constexpr int kMaxPostSkins = 3;

// The saved look as a step's tasks leave it, each played the way its automatic form plays it
// (the first choice of a choice task, the replacement of the worn origin): pieces put on take
// their body type, pieces taken off are excluded, as the rig saves them.
class FinishedLook {
public:
    explicit FinishedLook(HeroModel look) : m_look(std::move(look)) {}

    void Play(const DRTaskInfo& task) {
        PutOn(task.AddSkinArr());
        TakeOff(task.RemoveSkinArr());
        const int type = task.TaskType();
        if (type == kChoiceWithActions || type == kActionsOneTime || type == kActionsReplace) {
            PutOn(task.AddSkinArr4Action());
            TakeOff(task.RemoveSkinArr4Action());
        }
        if (type == kActionsOneTime || type == kActionsReplace) PlayActions(DRExcelExtend::GetPaintAction(task));
        const auto& choices = task.SkinsArr();
        if ((type == kChoice || type == kChoiceWithActions) && !DRExcelExtend::IsEmptyArray(choices)) {
            if (const auto first = SkinHelper::GetSkinInfoById(choices.front())) {
                if (type == kChoiceWithActions) PlayActions(DRExcelExtend::GetPaintAction(*first));
                PutOn(*first);
            }
        }
        if (type == kActionsReplace || type == kOneTimeReplace)
            if (const auto replacement = Replacement(task, type == kOneTimeReplace)) PutOn(*replacement);
        if (type == kChoice || type == kOneTime || type == kActionsOneTime || type == kOneTimeWithSkinFx) {
            TakeOff(task.PostRemoveSkinArr());
            PutOn(task.PostAddSkinArr());
        }
    }

    HeroModel Take() { return std::move(m_look); }

private:
    bool Wears(int id) const {
        for (const auto& [bodyType, worn] : m_look.Models)
            if (worn == id) return true;
        return false;
    }
    void PutOn(const DRSkinInfo& skin) {
        if (!skin.IsMultiSkin()) {
            m_look.Models.Set(skin.BodyType(), skin.Id());
            return;
        }
        for (int id : skin.MultiSkins())
            if (const auto row = SkinHelper::GetSkinInfoById(id)) m_look.Models.Set(row->BodyType(), row->Id());
    }
    void PutOn(const std::vector<int>& ids) {
        if (DRExcelExtend::IsEmptyArray(ids)) return;
        for (int id : ids)
            if (const auto row = SkinHelper::GetSkinInfoById(id)) PutOn(*row);
    }
    void TakeOff(int id) {
        if (id > 0 && SkinHelper::GetSkinInfoById(id) && std::find(m_look.ExcludeSkins.begin(), m_look.ExcludeSkins.end(), id) == m_look.ExcludeSkins.end())
            m_look.ExcludeSkins.push_back(id);
    }
    void TakeOff(const std::vector<int>& ids) {
        if (DRExcelExtend::IsEmptyArray(ids)) return;
        for (int id : ids) TakeOff(id);
    }
    // A paint action's own pieces, and what each of its targets leaves when done.
    void PlayActions(const std::vector<int>& actions) {
        for (int id : actions) {
            const auto paint = DataTables::Main().GetDataRow<DRSkinPaintInfo>(id);
            if (!paint) continue;
            for (const auto& row : DRExcelExtend::GetRemoveSkinInfos(*paint)) TakeOff(row->Id());
            for (const auto& row : DRExcelExtend::GetAddSkinInfos(*paint)) PutOn(*row);
            const int targets = std::clamp(DRExcelExtend::GetPaintTargetCount(*paint), 1, kMaxPostSkins);
            const int removed[] = {paint->PostRemoveSkin0(), paint->PostRemoveSkin1(), paint->PostRemoveSkin2()};
            const int added[] = {paint->PostAddSkin0(), paint->PostAddSkin1(), paint->PostAddSkin2()};
            for (int i = 0; i < targets; ++i) {
                TakeOff(removed[i]);
                if (added[i] > 0) PutOn(std::vector<int>{added[i]});
            }
        }
    }
    std::shared_ptr<const DRSkinInfo> Replacement(const DRTaskInfo& task, bool fallBackToAny) const {
        const auto& origins = task.OriginSkinArr();
        const auto& skins = task.SkinsArr();
        if (!DRExcelExtend::IsEmptyArray(origins))
            for (size_t i = 0; i < origins.size(); ++i)
                if (Wears(origins[i])) return i < skins.size() ? SkinHelper::GetSkinInfoById(skins[i]) : nullptr;
        if (fallBackToAny && !DRExcelExtend::IsEmptyArray(skins))
            for (int id : skins)
                if (Wears(id)) return SkinHelper::GetSkinInfoById(id);
        return nullptr;
    }

    HeroModel m_look;
};

// A step's first task saves the look she stands in (the one carried on from the step before); a
// step finished without its tasks saves the look they would have left, so home, later steps and
// the story's inherited looks show what a player would have seen.
void KeepShownLook() {
    const HeroHomeUI* screen = HeroHomeUI::Current();
    const HeroHelper* hero = screen ? screen->heroHelper.TryGet() : nullptr;
    UserProxy* user = ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr;
    if (!hero || !user || hero->heroId <= 0 || hero->heroModel.Models.Size() == 0) return;
    const HeroModel* saved = user->GetHeroData(hero->heroId);
    FinishedLook look(saved ? *saved : hero->heroModel);
    const auto& file = TaskManager::Instance().curJsonModel;
    const auto& progress = user->GetTaskData();
    auto finished = [&progress](int id) {
        return progress && std::find(progress->FinishTaskIDs.begin(), progress->FinishTaskIDs.end(), id) != progress->FinishTaskIDs.end();
    };
    if (file)
        for (const auto& section : file->sections)
            for (const auto& entry : section.list)
                if (const auto task = TaskHelper::GetTaskInfo(entry.taskId); task && !finished(task->Id())) look.Play(*task);
    user->AddHeroData(hero->heroId, look.Take());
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
