// Drives one dressable hero rig: the heroine of the current story step on the makeover screen,
// the before, after and capture copies of the reveal, the heroes of the album and story screens.
// It loads the hero's rig template under `heroParent`, builds the look from the step's default
// and extra skins and the player's saved look, edits and saves that look as tasks are played,
// queues the skin animations of a change, answers the rig's events with effects, and plays
// makeover tasks on the rig (HeroHelperTasks.cpp).
#pragma once

#include "game/makeover/rig/CameraHelper.h"
#include "game/makeover/rig/SkinBaseManager.h"
#include "game/makeover/rig/SkinEffectHelper.h"
#include "game/playerdata/ProgressModels.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <any>
#include <optional>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRSkinInfo;
class DRTaskInfo;
class DRSkinPaintInfo;
class HeroAutoDress;
class HeroDressProgress;
class EraseHelper;
class EraseTool;
class SpriteRenderer;
class Template;
struct RigNotice;
struct EventArgsHolder;

class HeroHelper : public Component {
public:
    std::string_view TypeName() const override { return "HeroHelper"; }

    static constexpr int kAlbumFallbackHeroId = 6001;
    static constexpr int kTaskCompleteSound = 2002;
    static constexpr int kFeedbackForm = 10600;
    static constexpr float kFeedbackDelay = 1.2f;
    static constexpr float kNoFeedbackDelay = 1.f;
    static constexpr float kNextActionDelay = 0.6f;
    static constexpr float kNextActionDelayAfterTool = 0.3f;

    using Callback = std::function<void()>;
    using SkinRow = std::shared_ptr<const DRSkinInfo>;
    using TaskRow = std::shared_ptr<const DRTaskInfo>;

    // ---- State (fields in the order of the saved layout of the rig) ------------------------
    std::string curPlayingAnim;
    std::string curPlayingAnimSkinPath;
    Callback curCompleteAction;
    std::deque<MultiAcion> MultiSkinActionQueue;
    bool isEyesClosed4User = false;
    bool blockCompletionCallbackOnce = false;
    // The entry whose completion is ignored: one replaced before it completes blocks nothing more.
    // Held weakly: a plain address could be reused by the animation that replaced it.
    std::weak_ptr<RigTrackEntry> blockedEntry;
    Ref<Node> washHairFx, eyebrowTrimmingFx, washBallFx, perfumeFx;
    int heroId = -1;
    HeroModel heroModel;
    Ref<Node> goStartFx;
    Ref<ZuvodaSkinManager> skinManager;
    SkinHelper skinHelper;
    int poseId = 1;
    std::vector<int> defaultSkins;
    std::vector<int> extraSkins;
    Ref<SpriteRenderer> heroBg;
    Ref<Node> heroParent;
    SkinEffectHelper skinEffectHelper;
    Ref<CameraHelper> cameraHelper;
    int heroLayerId = 6;
    Ref<Node> longPressTrigger;
    Ref<Node> tipsHelper;
    Ref<HeroDressProgress> dressProgress;
    Ref<HeroAutoDress> autoDress;
    // Turns a screen point into this stage's world (through the picture the stage draws into).
    std::function<std::optional<Vec3>(Vec2)> screenToWorld;

    // ---- Building ------------------------------------------------------------------------------
    void Init(int heroId, int poseId, int heroInheritId, std::vector<int> defaultSkins, std::vector<int> extraSkins,
              std::vector<ChangeReplaceSkin> replaceSkins, Callback complete, bool restore, bool forceInit, bool playAnim,
              bool clearChildren);
    void InitSkins(int poseId, const std::vector<int>& defaultSkins, const std::vector<int>& extraSkins, bool restore);
    void InitHeroModel(int heroId, int heroInheritId, const std::vector<ChangeReplaceSkin>& replaceSkins);
    void InitAnimation(bool playAnim);
    void InitAnimationFx();
    void InitBackground(int bgId);
    void DestroyHero();
    void SetGrayEnable(bool enable);
    bool IsDecoration() const { return heroId >= 8001 && heroId <= 9000; }
    static bool IsDecoration(int id) { return id > 8000; }
    static bool IsNpcHero(int id) { return id > 9000; }
    // The rig built and ready.
    bool HasHero() const { return skinManager.IsValid(); }

    // ---- Saved look ----------------------------------------------------------------------------
    void _SaveHeroModel();
    void _UpdateHeroModel(const DRSkinInfo& skinInfo);
    void UpdateHeroModel(const DRSkinInfo& skinInfo);
    void _UpdateHeroModelIfNoExist(const DRSkinInfo& skinInfo);
    void AddExcludeSkin(const DRSkinInfo& skinInfo);
    int GetCurrentSkinId(const std::string& bodyType) const;
    bool HasCurrentSkin(int skinId) const;

    // ---- Skins -----------------------------------------------------------------------------------
    void AddSkinByPath(const std::string& skinPath, bool isGray);
    void AddSkin(const DRSkinInfo& skinInfo, bool isGray);
    void RemoveSkinByPath(const std::string& skinPath);
    void RemoveSkin(const std::vector<std::string>& skinPaths, bool refresh);
    void RemoveSkin(const std::string& bodyType, bool refresh);
    void CheckAndRemoveSkin(const std::string& bodyType, const std::string& newSkinPath, bool refresh);
    void RefreshSkins();
    void RestoreSkins(bool removeExclude);
    void ResetSkins();
    void RestoreInheritSkins(int heroInheritId, const std::vector<ChangeReplaceSkin>& replaceSkins);
    void UpdateSkin(SkinRow skinInfo, bool save, bool anim, bool justTry, Callback complete, bool noFx);
    void UpdateSkin(int skinId, bool save, bool anim, bool justTry, Callback complete);
    void UpdateSkin(const std::string& skinPath, bool save, bool anim, Callback complete);

    // ---- Animations and effects -----------------------------------------------------------------
    bool AddAnimation(const DRSkinInfo& skinInfo);
    bool AddAnimation(const DRTaskInfo& taskInfo);
    bool AddPostAnimation(const DRTaskInfo& taskInfo);
    void PlayAnimation(const std::string& animationName, Callback complete);
    void PlayAnimationWithCallbackBlock(const std::string& animationName);
    void CheckAndPlayAnimation(Callback completeAcion);
    void NextMultiSkinAction();
    void CloseEyes();
    void WinkEyes();
    void CheckAndWinkEyes();
    void CheckToWinkEyes();
    void PlayTaskCompleteEffect();
    static void PlayParticles(Node* goFx);
    virtual void RigEventHandler(const std::string& eventName);
    virtual void RigInterruptHandler();

    // ---- Automatic dressing ---------------------------------------------------------------------
    bool ShowAutoDress(const DRTaskInfo& taskInfo, std::function<void(bool)> onChange);
    bool ShowAutoDress2(const DRTaskInfo& taskInfo, std::function<void(bool)> onChange);
    void HideAutoDress();

    // ---- Task actions (HeroHelperTasks.cpp) ------------------------------------------------------
    void PreTask(const DRTaskInfo& taskInfo);
    void TryTask(TaskRow taskInfo, int skinId, bool save, Callback complete);
    void DoTask(TaskRow taskInfo, int skinId, bool save, bool anim, bool feedback, Callback complete, Callback preComplete);
    void DoTaskOneTime(TaskRow taskInfo, bool save, bool feedback, Callback complete, Callback preComplete, bool useSkinFx);
    void DoTaskUserAction(TaskRow taskInfo, SkinRow skinInfo, bool save, bool feedback, Callback complete);
    void DoTaskUserActionOneTime(TaskRow taskInfo, std::vector<int> painActionList, bool save, bool feedback, Callback complete);
    void DoTaskUserActionReplace(TaskRow taskInfo, bool save, bool feedback, Callback complete);
    void DoTaskOneTimeReplace(TaskRow taskInfo, bool save, bool feedback, Callback complete);
    Routine IChangeCameraBack(TaskRow taskInfo, bool feedback, Callback complete);
    void ShowFeedBack(const DRTaskInfo& task, Callback afterFeedBack);
    void ResetCameraView(Callback complete);
    int GetLastSkinIdx(const DRTaskInfo& taskInfo) const;

    void CheckTaskActionSkins4PreTask(const DRTaskInfo& task, bool preShow);
    void CheckTaskActionSkins(const DRTaskInfo& task, bool save);
    void CheckTaskActionSkins4Action(const DRTaskInfo& task, bool save);
    std::string CheckTaskActionPostSkins(const DRTaskInfo& task, bool save);
    void CheckPaintActionSkins(const DRSkinPaintInfo& paint, bool save);
    void CheckPaintActionTmpSkins(const DRSkinPaintInfo& paint);
    void CheckPaintActionPostSkins(const DRSkinPaintInfo& paint, int idx, bool save);

    // The paint and erase actions (HeroHelperPaint.cpp).
    void DoTaskUserAction1(TaskRow taskInfo, std::shared_ptr<const DRSkinPaintInfo> paintInfo, bool save, int skinIdx,
                           Callback complete, Callback interrupt);
    void DoTaskUserAction3(TaskRow taskInfo, std::shared_ptr<const DRSkinPaintInfo> paintInfo, bool save, bool feedback,
                           Callback complete, Callback interrupt);
    void DoTaskUserAction2(TaskRow taskInfo, std::shared_ptr<const DRSkinPaintInfo> paintInfo, bool save, bool feedback,
                           Callback complete, Callback interrupt);
    // The hold-to-play kinds (HeroHelperHold.cpp): hold a press to play the pre-tool's animation.
    void DoTaskUserAction4(TaskRow taskInfo, std::shared_ptr<const DRSkinPaintInfo> paintInfo, bool save, int skinIdx, Callback complete);
    void DoTaskUserAction5(TaskRow taskInfo, std::shared_ptr<const DRSkinPaintInfo> paintInfo, bool save, int skinIdx, Callback complete);
    void DoTaskUserAction6(TaskRow taskInfo, std::shared_ptr<const DRSkinPaintInfo> paintInfo, bool save, int skinIdx,
                           Callback complete, Callback interrupt);
    void DoTaskUserAction7(TaskRow taskInfo, std::shared_ptr<const DRSkinPaintInfo> paintInfo, bool save, int skinIdx, Callback complete);
    // The row's pre-tool scene under `heroParent`, after its appearance animation; null when the row
    // names none or it cannot be loaded (logged).
    void GenPaintPreTool(std::shared_ptr<const DRSkinPaintInfo> paintInfo, std::function<void(Node*)> complete);
    // The tool under `parent` (the rig's `heroParent` when null); `ready` runs once its selection
    // animation has played (at once without one).
    EraseTool* GenPaintToolSync(const DRSkinPaintInfo& paintInfo, int idx, Node* parent, std::function<void(EraseTool&)> ready);
    // The heroine's own skin view shown or hidden while a pre-tool scene stands in for her.
    void ShowSkinView(bool show);
    SpriteRenderer* GenPaintMask(const DRSkinPaintInfo& paintInfo, int i, EraseTool& tool, std::function<void(int, EraseHelper*)> complete,
                                 std::function<void(EraseHelper*)> interrupt, int skinIdx, SkinBaseManager* view);
    static Vec3 GetPaintMaskPos(const std::string& posStr, int skinIdx);
    // One paint action of a list; `complete` and `interrupt` are called when it ends.
    void DoPaintAction(TaskRow taskInfo, std::shared_ptr<const DRSkinPaintInfo> paint, bool save, bool feedback, int skinIdx,
                       Callback complete, Callback interrupt);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build(const Template& asset, int heroInheritId, const std::vector<ChangeReplaceSkin>& replaceSkins, Callback complete,
               bool restore, bool playAnim, bool clearChildren);
    void OnRigNotice(const RigNotice& notice);
    void RigAnimationCompletion(const std::string& animationName);
    void _UpdateSkin(SkinRow skinInfo, bool save, bool anim, Callback complete);
    void _UpdateMultiSkin(SkinRow skinInfo, bool save, bool anim, Callback complete);
    void PutOn(const std::vector<SkinRow>& rows, bool save);
    void TakeOff(const std::vector<SkinRow>& rows, bool save);
    void FinishTask(TaskRow task, bool postSkins, const std::string& particles, bool refresh, bool feedback, Callback complete,
                    Callback preComplete);
    Routine _DoTaskUserAction(TaskRow task, std::vector<int> painActionList, bool save, bool feedback, int skinIdx,
                              Callback complete, Callback interrupt);
    struct UserActionRun {
        Callback wrapped;       // hides the switch, then completes
        Callback pre;           // ends the run's switchability
        std::shared_ptr<bool> interruptible;
    };
    UserActionRun UserActionHooks(Callback complete);
    SkinRow ReplacementOf(const DRTaskInfo& task, int& skinIdx, bool fallBackToAny) const;
    void OnDoTaskForDebug(const std::vector<std::any>& args);
    // One run of a user-action task may still be switched to its automatic form.
    std::shared_ptr<bool> m_interruptible;
    int m_rigListener = 0;
    // The scene a tool's selection was shown over: it stays until the heroine shows again.
    Ref<Node> m_keptPreTool;
};

} // namespace brindle
