// The makeover task operations of HeroHelper: framing, the skin changes a task row prescribes,
// its animations or paint actions, the saved look, the completion sound, the feedback bubbles
// and the camera's way back.
#include "game/makeover/rig/HeroHelper.h"

#include "game/core/CoroutineHelper.h"
#include "game/makeover/TaskFeedbackData.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRSkinPaintInfo.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"

namespace brindle {

namespace {
// Scene numbers as a task row's SceneType gives them; PreTask refuses values outside 0 to 2, while
// PlayFraming treats the rest as the whole outfit.
constexpr int kSceneDressUp = 0;
constexpr int kSceneMakeUp = 1;
constexpr int kSceneHalf = 2;
constexpr int kNoLocalId = -1;
constexpr int kToolActionType = 7;

UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
bool AutoDressOn() {
    const UserProxy* user = User();
    return user && user->Model().AutoDress;
}
Vec3 ToVec(const RowVector3& v) { return Vec3(v.x, v.y, v.z); }

// The framing a played task moves to: make-up, half body, or the whole outfit for every other value.
CameraChangeType PlayFraming(int sceneType) {
    if (sceneType == kSceneMakeUp) return CameraChangeType::CameraChangeMakeUp;
    if (sceneType == kSceneHalf) return CameraChangeType::CameraChangeHalf;
    return CameraChangeType::CameraChangeDressUp;
}
} // namespace

// ---- The skin-set family ---------------------------------------------------------------------------

void HeroHelper::PutOn(const std::vector<SkinRow>& rows, bool save) {
    // Rows must not be null. Nothing is refreshed here: callers group several skin changes and
    // call RefreshSkins after them. With save, each row also goes to UpdateHeroModel, so the model
    // follows the figure.
    for (const auto& row : rows) {
        for (const auto& path : DRExcelExtend::GetSkinPath(*row)) AddSkinByPath(path, false);
        if (save) UpdateHeroModel(*row);
    }
}

// The counterpart of PutOn. A missing manager skips just the change on the rig; with save the row
// still goes to AddExcludeSkin, so the record doesn't depend on the rig being there.
void HeroHelper::TakeOff(const std::vector<SkinRow>& rows, bool save) {
    ZuvodaSkinManager* manager = skinManager.TryGet();
    for (const auto& row : rows) {
        if (manager) manager->RemoveSkin(DRExcelExtend::GetSkinPath(*row), false);
        if (save) AddExcludeSkin(*row);
    }
}

// One list of rows used in both directions: TryTask takes them off for the preview (preShow true),
// and DoTask puts them back before the task plays. Neither direction is saved.
void HeroHelper::CheckTaskActionSkins4PreTask(const DRTaskInfo& task, bool preShow) {
    const auto rows = DRExcelExtend::GetRemoveSkinInfos4PreTask(task);
    if (preShow) TakeOff(rows, false);
    else PutOn(rows, false);
}

// Puts on first and takes off second, so a skin that stands in both lists ends up off.
// CheckTaskActionPostSkins works the other way round.
void HeroHelper::CheckTaskActionSkins(const DRTaskInfo& task, bool save) {
    PutOn(DRExcelExtend::GetAddSkinInfos(task), save);
    TakeOff(DRExcelExtend::GetRemoveSkinInfos(task), save);
}

void HeroHelper::CheckTaskActionSkins4Action(const DRTaskInfo& task, bool save) {
    PutOn(DRExcelExtend::GetAddSkinInfos4Action(task), save);
    TakeOff(DRExcelExtend::GetRemoveSkinInfos4Action(task), save);
}

// Takes off first, so a skin in both lists stays on. The body type returned is that of the last
// row added, else of the last one removed, else an empty string; DoTaskOneTime can use it as the
// name of the particles to play.
std::string HeroHelper::CheckTaskActionPostSkins(const DRTaskInfo& task, bool save) {
    const auto removed = DRExcelExtend::GetPostRemoveSkinInfos(task);
    const auto added = DRExcelExtend::GetPostAddSkinInfos(task);
    TakeOff(removed, save);
    PutOn(added, save);
    if (!added.empty()) return added.back()->BodyType();
    if (!removed.empty()) return removed.back()->BodyType();
    return {};
}

void HeroHelper::CheckPaintActionSkins(const DRSkinPaintInfo& paint, bool save) {
    TakeOff(DRExcelExtend::GetRemoveSkinInfos(paint), save);
    PutOn(DRExcelExtend::GetAddSkinInfos(paint), save);
}

void HeroHelper::CheckPaintActionTmpSkins(const DRSkinPaintInfo& paint) { PutOn(DRExcelExtend::GetAddTmpSkinInfos(paint), false); }

void HeroHelper::CheckPaintActionPostSkins(const DRSkinPaintInfo& paint, int idx, bool save) {
    // idx picks one of the row's three remove/add pairs: 1 reads PostRemoveSkin1 and PostAddSkin1.
    // An index outside 0 to 2 changes nothing, and neither does an id of 0 or less.
    if (idx < 0 || idx >= 3) return;
    const int removeId = idx == 0 ? paint.PostRemoveSkin0() : idx == 1 ? paint.PostRemoveSkin1() : paint.PostRemoveSkin2();
    const int addId = idx == 0 ? paint.PostAddSkin0() : idx == 1 ? paint.PostAddSkin1() : paint.PostAddSkin2();
    if (removeId > 0)
        if (const auto row = SkinHelper::GetSkinInfoById(removeId)) {
            RemoveSkin(DRExcelExtend::GetSkinPath(*row), true);
            RefreshSkins();
            if (save) AddExcludeSkin(*row);
        }
    if (addId > 0)
        if (const auto row = SkinHelper::GetSkinInfoById(addId)) {
            AddSkin(*row, false);
            RefreshSkins();
            if (save) UpdateHeroModel(*row);
        }
}

// Gives the 1-based place of the first origin skin she wears, with 0 kept for none. With origins
// 101, 205, 309 and 205 worn, i is 1 and the result is 2. When several are worn, the earliest in
// the row wins.
int HeroHelper::GetLastSkinIdx(const DRTaskInfo& taskInfo) const {
    const auto& origins = taskInfo.OriginSkinArr();
    if (DRExcelExtend::IsEmptyArray(origins)) return 0;
    for (size_t i = 0; i < origins.size(); ++i)
        if (HasCurrentSkin(origins[i])) return static_cast<int>(i) + 1;
    return 0;
}

// ---- Framing and preview ---------------------------------------------------------------------------

void HeroHelper::PreTask(const DRTaskInfo& taskInfo) {
    CameraHelper* camera = cameraHelper.TryGet();
    const int scene = taskInfo.SceneType();
    // The scene number is cast straight to CameraChangeType below, so the range check has to come
    // first, and the enum's values have to keep in step with the scene constants.
    if (!camera || scene < kSceneDressUp || scene > kSceneHalf) return;
    camera->ChangeCameraByType(static_cast<CameraChangeType>(scene), nullptr, ToVec(taskInfo.TaskCameraPos()),
                               taskInfo.TaskCamOrthoSize());
}

// Shows a skin choice without finishing the task: no post skins, no feedback, no FinishTask. The
// change is wrapped in apply so that it can wait for the camera; make-up and half-body scenes move
// it first, other scenes change at once.
void HeroHelper::TryTask(TaskRow task, int skinId, bool save, Callback complete) {
    Ref<HeroHelper> self(*this);
    auto apply = [self, task, skinId, save, complete] {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        const auto skin = SkinHelper::GetSkinInfoById(skinId);
        // The reset has to come before the task's own changes, or it would undo them.
        if (skin && skin->NeedReset()) hero->ResetSkins();
        hero->CheckTaskActionSkins4PreTask(*task, true);
        hero->CheckTaskActionSkins(*task, save);
        hero->UpdateSkin(skin, save, false, true, [self, complete] {
            if (complete) complete();
            if (HeroHelper* h = self.TryGet()) h->CheckToWinkEyes();
        }, false);
    };
    const int scene = task->SceneType();
    CameraHelper* camera = cameraHelper.TryGet();
    if (camera && (scene == kSceneMakeUp || scene == kSceneHalf)) camera->ChangeCameraByType(static_cast<CameraChangeType>(scene), apply);
    else apply();
}

// ---- Finishing ---------------------------------------------------------------------------------------

void HeroHelper::FinishTask(TaskRow task, bool postSkins, const std::string& particles, bool refresh, bool feedback,
                            Callback complete, Callback preComplete) {
    // preComplete comes first, so a user-action run is no longer interruptible when the post skins
    // go on. complete is not called here: it travels into IChangeCameraBack and runs after the
    // wait.
    if (preComplete) preComplete();
    if (postSkins) CheckTaskActionPostSkins(*task, true);
    if (!particles.empty())
        if (ZuvodaSkinManager* manager = skinManager.TryGet()) skinEffectHelper.PlayParticles(*manager, particles, false);
    if (refresh) RefreshSkins();
    StartRoutine(IChangeCameraBack(task, feedback, std::move(complete)));
    CheckToWinkEyes();
    PlayTaskCompleteEffect();
}

// With feedback, waits, shows the bubbles, returns the camera to the whole outfit and then calls
// complete; without it, only a pause passes and the camera stays put. The row and the callback are
// taken by value, so they live in the coroutine's frame across the waits.
Routine HeroHelper::IChangeCameraBack(TaskRow task, bool feedback, Callback complete) {
    if (!feedback) {
        co_await Wait(kNoFeedbackDelay);
        if (complete) complete();
        co_return;
    }
    co_await Wait(kFeedbackDelay);
    Ref<HeroHelper> self(*this);
    ShowFeedBack(*task, [self, complete] {
        HeroHelper* hero = self.TryGet();
        // If the hero or her camera is gone once the bubbles close, complete still runs, so
        // whoever waits for the task isn't left hanging.
        CameraHelper* camera = hero ? hero->cameraHelper.TryGet() : nullptr;
        if (camera) camera->ChangeCameraByType(CameraChangeType::CameraChangeDressUp, complete);
        else if (complete) complete();
    });
}

// afterFeedBack goes with the last bubble, or runs at once when no line has text. Texts "A", empty
// and "B" give two lines, and only B's closeBlock holds the callback.
void HeroHelper::ShowFeedBack(const DRTaskInfo& task, Callback afterFeedBack) {
    std::vector<std::shared_ptr<TaskFeedbackData>> lines;
    for (int i = 0; i < task.TaskFeedBackCount(); ++i) {
        const std::string& text = task.GetTaskFeedBackAt(i);
        if (DRExcelExtend::IsTableEmpty(text)) continue;
        const int key = task.GetTaskFeedBackLocalIDAt(i);
        auto line = std::make_shared<TaskFeedbackData>();
        line->text = key == kNoLocalId ? text : LocalizationUtils::GetString(key, text);
        lines.push_back(std::move(line));
    }
    if (lines.empty()) {
        if (afterFeedBack) afterFeedBack();
        return;
    }
    lines.back()->closeBlock = std::move(afterFeedBack);
    // Form 10600 is a mutex pop-up: the bubbles wait in the queue and show one after another.
    for (auto& line : lines) UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kFeedbackForm, UserData(line), true, false);
}

void HeroHelper::ResetCameraView(Callback complete) {
    if (CameraHelper* camera = cameraHelper.TryGet()) camera->ChangeCameraByType(CameraChangeType::CameraChangeDressUp, std::move(complete));
    else if (complete) complete();
}

// ---- Skin-choice and one-time tasks ---------------------------------------------------------------------

void HeroHelper::DoTask(TaskRow task, int skinId, bool save, bool anim, bool feedback, Callback complete, Callback preComplete) {
    // Puts back what TryTask's preview took off, before the camera moves. Without anim the rest
    // follows at once, with no camera move, and with no feedback even if feedback is true.
    CheckTaskActionSkins4PreTask(*task, false);
    Ref<HeroHelper> self(*this);
    auto play = [self, task, skinId, save, anim, feedback, complete, preComplete] {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        hero->CheckTaskActionSkins(*task, save);
        // Finishing hangs on UpdateSkin's callback, so preComplete and the post skins wait until
        // it reports.
        hero->UpdateSkin(SkinHelper::GetSkinInfoById(skinId), save, anim, false, [self, task, anim, feedback, complete, preComplete] {
            if (HeroHelper* h = self.TryGet()) h->FinishTask(task, true, {}, true, anim && feedback, complete, preComplete);
        }, false);
    };
    CameraHelper* camera = cameraHelper.TryGet();
    if (anim && camera) camera->ChangeCameraByType(PlayFraming(task->SceneType()), play);
    else play();
}

void HeroHelper::DoTaskOneTime(TaskRow task, bool save, bool feedback, Callback complete, Callback preComplete, bool useSkinFx) {
    Ref<HeroHelper> self(*this);
    auto play = [self, task, save, feedback, complete, preComplete, useSkinFx] {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        hero->CheckTaskActionSkins(*task, save);
        hero->RefreshSkins();
        hero->AddAnimation(*task);
        // Assigned before NextMultiSkinAction is called, so the finish is in place however soon
        // the animations end.
        hero->curCompleteAction = [self, task, save, feedback, complete, preComplete, useSkinFx] {
            HeroHelper* h = self.TryGet();
            if (!h) return;
            if (preComplete) preComplete();
            // The post skins are applied here for the sake of the body type they return, so
            // FinishTask below gets false for postSkins, and null for preComplete, which has
            // already run. Otherwise both would happen twice.
            const std::string body = h->CheckTaskActionPostSkins(*task, save);
            const std::string particles = useSkinFx && !body.empty() ? body : "MakeUp";
            h->FinishTask(task, false, particles, true, feedback, complete, nullptr);
        };
        hero->NextMultiSkinAction();
    };
    if (CameraHelper* camera = cameraHelper.TryGet()) camera->ChangeCameraByType(PlayFraming(task->SceneType()), play);
    else play();
}

// ---- User-action tasks ----------------------------------------------------------------------------------

HeroHelper::UserActionRun HeroHelper::UserActionHooks(Callback complete) {
    // Builds the callbacks one run shares. pre locks the run, wrapped hides the switch and then
    // reports to the caller, and the flag is what the switch's handler tests before it restarts
    // anything. The flag is one shared bool, so pre locks it for every holder at once.
    Ref<HeroHelper> self(*this);
    // One run of the task: switchable to its automatic form until that form's change is applied.
    auto interruptible = std::make_shared<bool>(true);
    m_interruptible = interruptible;
    Callback wrapped = [self, complete] {
        if (HeroHelper* hero = self.TryGet()) hero->HideAutoDress();
        if (complete) complete();
    };
    Callback pre = [self, interruptible] {
        *interruptible = false;
        if (HeroHelper* hero = self.TryGet()) hero->HideAutoDress();
    };
    return {std::move(wrapped), std::move(pre), std::move(interruptible)};
}

void HeroHelper::DoTaskUserAction(TaskRow task, SkinRow skin, bool save, bool feedback, Callback complete) {
    if (!skin) {
        Log::Warning("task {}: no skin chosen; it finishes as it stands", task->Id());
        if (complete) complete();
        return;
    }
    Ref<HeroHelper> self(*this);
    auto [wrapped, pre, interruptible] = UserActionHooks(complete);
    // The handler moves the task between its two forms: on plays DoTask, off starts the manual
    // form from its first action. pre clears the flag when the result is about to be applied, and
    // from then on a toggle is just logged.
    const bool shown = ShowAutoDress(*task, [self, task, skin, save, feedback, complete, wrapped, pre, interruptible](bool on) {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        if (!*interruptible) {
            Log::Info("auto dress cannot interrupt");
            return;
        }
        if (on) {
            // Gets wrapped and pre of this same run, so its flag stays open until DoTask reaches
            // FinishTask, and the user can still switch back.
            hero->DoTask(task, skin->Id(), save, true, feedback, wrapped, pre);
        } else {
            // The running form is interrupted before a new one starts. The new run gets the
            // caller's plain complete, not wrapped, because UserActionHooks wraps it again.
            hero->RigInterruptHandler();
            hero->DoTaskUserAction(task, skin, save, feedback, complete);
        }
    });
    if (shown && AutoDressOn()) {
        DoTask(task, skin->Id(), save, true, feedback, wrapped, pre);
        return;
    }
    CheckTaskActionSkins4Action(*task, save);
    const int skinIdx = GetLastSkinIdx(*task);
    const auto actions = DRExcelExtend::GetPaintAction(*skin);
    StartRoutine(_DoTaskUserAction(task, actions, save, feedback, skinIdx, [self, task, skin, save, feedback, wrapped, pre] {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        // Locks the run before the final skin goes on; a toggle during the finish would otherwise
        // start the task again.
        pre();
        hero->UpdateSkin(skin, save, false, false, nullptr, false);
        hero->FinishTask(task, false, {}, false, feedback, wrapped, nullptr);
    }, nullptr));
}

// Same switch as DoTaskUserAction, for a given list of paint actions and no chosen skin. Its
// automatic form is DoTaskOneTime, and its manual form plays the row's post animations before
// FinishTask.
void HeroHelper::DoTaskUserActionOneTime(TaskRow task, std::vector<int> painActionList, bool save, bool feedback, Callback complete) {
    Ref<HeroHelper> self(*this);
    auto [wrapped, pre, interruptible] = UserActionHooks(complete);
    const bool shown = ShowAutoDress(*task, [self, task, painActionList, save, feedback, complete, wrapped, pre, interruptible](bool on) {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        if (!*interruptible) {
            Log::Info("auto dress cannot interrupt");
            return;
        }
        if (on) {
            hero->DoTaskOneTime(task, save, feedback, wrapped, pre, false);
        } else {
            hero->RigInterruptHandler();
            hero->DoTaskUserActionOneTime(task, painActionList, save, feedback, complete);
        }
    });
    // A task that always plays by itself (`AutoType` 3) still runs its actions, which play unheld.
    if (shown && AutoDressOn()) {
        DoTaskOneTime(task, save, feedback, wrapped, pre, false);
        return;
    }
    CheckTaskActionSkins4Action(*task, save);
    RefreshSkins();
    const int skinIdx = GetLastSkinIdx(*task);
    StartRoutine(_DoTaskUserAction(task, painActionList, save, feedback, skinIdx, [self, task, feedback, wrapped, pre] {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        pre();
        // The post animations have to be added before CheckAndPlayAnimation runs. FinishTask waits
        // in its callback and applies the post skins, as nothing before it did.
        hero->AddPostAnimation(*task);
        hero->CheckAndPlayAnimation([self, task, feedback, wrapped] {
            if (HeroHelper* h = self.TryGet()) h->FinishTask(task, true, "MakeUp", true, feedback, wrapped, nullptr);
        });
    }, nullptr));
}

HeroHelper::SkinRow HeroHelper::ReplacementOf(const DRTaskInfo& task, int& skinIdx, bool fallBackToAny) const {
    // Finds the skin that takes the place of a worn or owned origin; origins and skins are
    // parallel lists. With origins 11, 12 and skins 21, 22, a worn 12 gives skinIdx 2 and the row
    // of 22. Without a match skinIdx stays 0, even when the fallback finds a row.
    skinIdx = 0;
    const UserProxy* user = User();
    auto worn = [this, user](int id) { return HasCurrentSkin(id) || (user && user->HasHeroSkin(id, false, true)); };
    const auto& origins = task.OriginSkinArr();
    const auto& skins = task.SkinsArr();
    if (!DRExcelExtend::IsEmptyArray(origins))
        for (size_t i = 0; i < origins.size(); ++i)
            if (worn(origins[i])) {
                skinIdx = static_cast<int>(i) + 1;
                // The first match decides: if skins is too short for this place the answer is
                // null, and the fallback below isn't tried.
                return i < skins.size() ? SkinHelper::GetSkinInfoById(skins[i]) : nullptr;
            }
    if (fallBackToAny && !DRExcelExtend::IsEmptyArray(skins))
        for (int id : skins)
            if (worn(id)) return SkinHelper::GetSkinInfoById(id);
    return nullptr;
}

void HeroHelper::DoTaskUserActionReplace(TaskRow task, bool save, bool feedback, Callback complete) {
    int skinIdx = 0;
    // Settled before CheckTaskActionSkins, since the task's own changes can alter which origin
    // counts as worn.
    const SkinRow replacement = ReplacementOf(*task, skinIdx, false);
    CheckTaskActionSkins(*task, save);
    RefreshSkins();
    if (!isEyesClosed4User && !IsDecoration()) WinkEyes();
    Ref<HeroHelper> self(*this);
    StartRoutine(_DoTaskUserAction(task, DRExcelExtend::GetPaintAction(*task), save, feedback, skinIdx,
                                   [self, task, replacement, save, feedback, complete] {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        // A switch its actions offered has nothing left to steer once the task is over.
        hero->HideAutoDress();
        // Without a worn or owned origin there is nothing to replace: logged, nothing put on.
        if (replacement) hero->UpdateSkin(replacement, save, false, false, nullptr, false);
        else Log::Warning("task {}: no worn origin skin to replace", task->Id());
        hero->FinishTask(task, false, {}, false, feedback, complete, nullptr);
    }, nullptr));
}

void HeroHelper::DoTaskOneTimeReplace(TaskRow task, bool save, bool feedback, Callback complete) {
    int skinIdx = 0;
    const SkinRow replacement = ReplacementOf(*task, skinIdx, true);
    Ref<HeroHelper> self(*this);
    auto play = [self, task, replacement, save, feedback, complete] {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        hero->CheckTaskActionSkins(*task, save);
        // Shown without saving while the animations play; the update that passes save on follows
        // in curCompleteAction, so a run broken off before then leaves no saved replacement.
        if (replacement) hero->UpdateSkin(replacement, false, false, false, nullptr, true);
        hero->RefreshSkins();
        hero->AddAnimation(*task);
        if (replacement) hero->AddAnimation(*replacement);
        hero->curCompleteAction = [self, task, replacement, save, feedback, complete] {
            HeroHelper* h = self.TryGet();
            if (!h) return;
            if (replacement) h->UpdateSkin(replacement, save, false, false, nullptr, false);
            else Log::Warning("task {}: no worn origin skin to replace", task->Id());
            h->FinishTask(task, false, {}, false, feedback, complete, nullptr);
        };
        hero->NextMultiSkinAction();
    };
    if (CameraHelper* camera = cameraHelper.TryGet()) camera->ChangeCameraByType(PlayFraming(task->SceneType()), play);
    else play();
}

// ---- The paint-action routine ------------------------------------------------------------------------

Routine HeroHelper::_DoTaskUserAction(TaskRow task, std::vector<int> painActionList, bool save, bool feedback, int skinIdx,
                                      Callback complete, Callback interrupt) {
    if (painActionList.empty()) {
        // A list that can never report would leave a paid task hanging: logged and finished.
        Log::Warning("task {}: no paint actions; it finishes as it stands", task->Id());
        if (complete) complete();
        co_return;
    }
    // Plays the actions one at a time and calls complete when the last one has reported. With
    // three actions of which the second has no row, the count goes 1, 2, 3 and complete runs on
    // the third.
    const int total = static_cast<int>(painActionList.size());
    auto completed = std::make_shared<int>(0);
    auto goOn = std::make_shared<bool>(false);
    for (int actionId : painActionList) {
        const auto paint = DataTables::Main().GetDataRow<DRSkinPaintInfo>(actionId);
        *goOn = false;
        if (!paint) {
            Log::Warning("task {}: paint action {} has no row", task->Id(), actionId);
            *goOn = true;
            if (++*completed == total && complete) complete();
            continue;
        }
        CheckPaintActionSkins(*paint, true);
        CheckPaintActionTmpSkins(*paint);
        RefreshSkins();
        const float pause = paint->ActionType() == kToolActionType ? kNextActionDelayAfterTool : kNextActionDelay;
        // complete runs as soon as the last action reports, before the pause; the pause only holds
        // back the next action. Each action must call this once: no call leaves the routine
        // waiting at Until, a second one counts too far and can end the task early.
        auto finished = [completed, total, complete, goOn, pause] {
            if (++*completed == total && complete) complete();
            CoroutineHelper::Instance().DoActionDelay(pause, [goOn] { *goOn = true; });
        };
        DoPaintAction(task, paint, save, feedback, skinIdx, finished, [interrupt] {
            if (interrupt) interrupt();
        });
        co_await Until([goOn] { return *goOn; });
    }
}

void HeroHelper::DoPaintAction(TaskRow task, std::shared_ptr<const DRSkinPaintInfo> paint, bool save, bool feedback, int skinIdx,
                               Callback complete, Callback interrupt) {
    // Kinds 2 and 3 are given feedback, the others skinIdx; 4, 5 and 7 take no interrupt, so
    // theirs is dropped. Each branch hands complete on, and a new kind has to do the same.
    switch (paint->ActionType()) {
    case 1: DoTaskUserAction1(task, paint, save, skinIdx, std::move(complete), std::move(interrupt)); return;
    case 2: DoTaskUserAction2(task, paint, save, feedback, std::move(complete), std::move(interrupt)); return;
    case 3: DoTaskUserAction3(task, paint, save, feedback, std::move(complete), std::move(interrupt)); return;
    case 4: DoTaskUserAction4(task, paint, save, skinIdx, std::move(complete)); return;
    case 5: DoTaskUserAction5(task, paint, save, skinIdx, std::move(complete)); return;
    case 6: DoTaskUserAction6(task, paint, save, skinIdx, std::move(complete), std::move(interrupt)); return;
    case 7: DoTaskUserAction7(task, paint, save, skinIdx, std::move(complete)); return;
    default: break;
    }
    // An unknown kind can never report, which would leave a paid task hanging: logged and finished.
    Log::Warning("task {}: paint action {} has the unknown kind {}; it finishes as it stands", task->Id(), paint->Id(),
                 paint->ActionType());
    if (complete) complete();
}

// ---- Developer hook ---------------------------------------------------------------------------------

void HeroHelper::OnDoTaskForDebug(const std::vector<std::any>& args) {
    if (args.empty()) return;
    // any_cast on a pointer gives null for another type instead of throwing, so wrong arguments
    // are ignored just like an empty list or a section without task or skins.
    const auto* open = std::any_cast<std::shared_ptr<ChangeSectionData>>(&args.front());
    if (!open || !*open || (*open)->skins.empty() || !(*open)->task) return;
    // Dresses the first skin without a camera move, as anim is false; save is true, so the look is
    // saved as in play.
    DoTask((*open)->task, (*open)->skins.front()->Id(), true, false, false, [] {}, nullptr);
}

} // namespace brindle
