// The paint and erase actions of HeroHelper: a tool the player drags over the heroine's masks
// (kind 1 paints targets, kind 3 erases every shown mask), the pointing hand until the first
// drag, and the eyes closed or the camera on the face while it runs.
#include "game/home/tutorial/TutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/makeover/rig/HeroHelper.h"

#include "game/core/AssetUtility.h"
#include "game/core/CoroutineHelper.h"
#include "game/core/TipsHelper.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/home/tutorial/HandGuide.h"
#include "game/makeover/paint/EraseHelper.h"
#include "game/makeover/paint/EraseTool.h"
#include "game/makeover/paint/PaintActionState.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRSkinPaintInfo.h"
#include "game/tables/rows/DRTaskInfo.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Sprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rig/BoneFollower.h"
#include "engine/rig/Rig.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

#include <charconv>

namespace brindle {

namespace {
constexpr const char* kToolFolder = "makeover/tools/";
constexpr const char* kPictureFolder = "Art/heroine/ChapterTools/";
constexpr int kHalfScene = 2;
// GenPaintToolSync leaves the tool where its template puts it; the actions add this offset
// afterwards, before the hand guide reads the tool's world position, so the hand sets out from the
// place where the tool really stands.
const Vec3 kToolNudge(-0.03f, -0.03f, 0.f);

// Turns a table cell into a sprite by way of the formatted name under the picture folder. An empty
// cell and a picture that does not exist both give null, so a caller that wants to keep the
// present picture has to test the cell for emptiness before it passes this result to SetSprite.
SpritePtr PaintPicture(const std::string& cell, int skinIdx) {
    if (cell.empty()) return nullptr;
    const std::string name = kPictureFolder + PaintCells::Format(cell, skinIdx);
    return Sprites::Exists(name) ? Sprites::Find(name) : nullptr;
}
// Reads one number of a position cell. from_chars does not skip white space, so leading spaces are
// dropped first: of "0.1, 0.25" the second part arrives as " 0.25" and still gives 0.25. Text that
// does not start with a number leaves the value at 0, and characters after the number are ignored.
float ParseFloat(std::string_view text) {
    // Locale-free: a decimal point whatever the device's language.
    float value = 0.f;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
void EnableWhenReady(EraseTool& tool) { tool.SetEnableTool(true); }
// Cuts at each separator and keeps empty parts: "a;;b" gives "a", "" and "b", a trailing separator
// gives a last empty part, and empty text gives one empty part. The parts are views into the
// caller's characters, so the string behind them must outlive the vector.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(by);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}
} // namespace

// Puts the skin index in place of the first "{0}": "lip_{0}" with index 3 becomes "lip_3". An
// index of 0 or less means that no skin was chosen and returns the text untouched, placeholder
// included, which is why cells that do not vary by skin can be passed with 0.
std::string PaintCells::Format(const std::string& text, int skinIdx) {
    if (skinIdx <= 0) return text;
    const auto at = text.find("{0}");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(skinIdx) + text.substr(at + 3);
}

// A location ID above 0 selects the localised string, with the row's own text handed along to the
// lookup; otherwise the row's text is used as it stands.
std::string PaintCells::DescText(const DRSkinPaintInfo& paint) {
    if (paint.PaintDescLocationID() > 0) return LocalizationUtils::GetString(paint.PaintDescLocationID(), paint.PaintDesc());
    return paint.PaintDesc();
}

// Shows or hides the tip by the heroine. A row without a description leaves the tip as it is when
// asked to show, but hiding goes through whatever the text, so the end of an action can call it
// without knowing whether a tip was shown.
void PaintCells::ShowTip(HeroHelper& hero, const DRSkinPaintInfo& paint, bool show) {
    Node* tip = hero.tipsHelper.TryGet();
    if (!tip) return;
    const std::string text = show ? DescText(paint) : std::string();
    if (show && text.empty()) return;
    if (TipsHelper* helper = tip->GetComponent<TipsHelper>(); helper && show) helper->SetTips(text);
    // The active state is set only when it changes, so repeated calls during a drag do not switch
    // the node again.
    if (tip->ActiveSelf() != show) tip->SetActive(show);
}

// Shows the description at once, hides it while the player drags and brings it back between drags.
// The first drag also cancels the pointing hand. The callbacks hold the shared state and look the
// hero up again each time, because she may be gone by then.
void PaintCells::WireToolTip(HeroHelper& hero, EraseTool& tool, std::shared_ptr<const DRSkinPaintInfo> paint,
                             std::shared_ptr<PaintActionState> state) {
    ShowTip(hero, *paint, true);
    Ref<HeroHelper> self(hero);
    tool.OnDragBegin.Add(hero, [self, paint, state] {
        state->CancelHand();
        if (HeroHelper* h = self.TryGet()) ShowTip(*h, *paint, false);
    });
    tool.OnDragEnd.Add(hero, [self, paint, state] {
        // Once the last target has reported, done equals targets and the tip stays hidden;
        // otherwise letting go of the tool after the end would bring back a tip that the action
        // has already removed.
        if (HeroHelper* h = self.TryGet(); h && state->done < state->targets) ShowTip(*h, *paint, true);
    });
}

// Picks the position for a skin out of a cell like "0.1,0.2,0;0.3,0.4,0", where entries are
// counted from 1: index 2 gives (0.3, 0.4, 0). An empty cell, an index outside the list or an
// entry with fewer than three numbers gives the zero vector, which GenPaintMask reads as "leave
// the mask where it is".
Vec3 HeroHelper::GetPaintMaskPos(const std::string& posStr, int skinIdx) {
    if (posStr.empty()) return Vec3(0.f);
    const auto entries = Split(posStr, ';');
    if (skinIdx < 1 || skinIdx > static_cast<int>(entries.size())) return Vec3(0.f);
    const auto parts = Split(entries[skinIdx - 1], ',');
    if (parts.size() < 3) return Vec3(0.f);
    return Vec3(ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]));
}

// Creates the tool under the given parent, or under heroParent when there is none, and returns
// null without calling ready when the template or the parent is missing. The ready callback may
// run before this method returns (no rig, or no selection animation) or later, from the end of
// that animation, so callers must not count on either order.
EraseTool* HeroHelper::GenPaintToolSync(const DRSkinPaintInfo& paint, int idx, Node* parent, std::function<void(EraseTool&)> ready) {
    const std::string& name = idx == 0 ? paint.PaintTool0() : paint.PaintTool1();
    std::vector<TemplateError> errors;
    // Index 0 takes the first tool column and any other index the second, so a row can name at
    // most two different tools.
    const auto asset = TemplateLibrary::Instance().Load(kToolFolder + name, errors);
    Node* under = parent ? parent : heroParent.TryGet();
    if (!asset || !under) {
        Log::Warning("paint action {}: no tool '{}'", paint.Id(), name);
        return nullptr;
    }
    Node& instance = asset->Instantiate(under);
    instance.SetLayerRecursively(heroLayerId);
    EraseTool* tool = instance.GetComponent<EraseTool>();
    if (!tool) tool = &instance.AddComponent<EraseTool>();
    tool->screenToWorld = screenToWorld;
    if (CameraHelper* camera = cameraHelper.TryGet()) tool->AttactCamera(camera->MainCamera.TryGet());
    RigRenderer* skel = tool->toolSkel.TryGet();
    // A tool without a rig has no skins to add and nothing to animate, so it is ready at once.
    if (!skel) {
        if (ready) ready(*tool);
        return tool;
    }
    // The row's colour skins go onto the tool's own skin before it shows.
    if (Rig* rig = skel->GetRig()) {
        for (const std::string& skin : {paint.PaintToolSkin0(), paint.PaintToolSkin1()})
            if (!DRExcelExtend::IsTableEmpty(skin)) rig->AddSkin(skin);
        rig->RefreshAttachments();
        rig->SetSlotsToSetupPose();
    }
    const std::string chooseAnim = paint.PaintToolChooseAnim();
    const std::string idleAnim = paint.PaintToolIdleAnim();
    // Without a selection animation there is nothing to wait for: the idle loop starts and ready
    // runs inside this call.
    if (DRExcelExtend::IsTableEmpty(chooseAnim)) {
        if (!DRExcelExtend::IsTableEmpty(idleAnim)) skel->Play(idleAnim, true);
        if (ready) ready(*tool);
        return tool;
    }
    // It paints only once its selection animation has played.
    Ref<EraseTool> toolRef(*tool);
    // The callback looks the tool up again because an action may end and destroy it while the
    // animation still plays; in that case ready is not called. Otherwise the idle loop takes over
    // first and the tool is handed to ready after that.
    tool->PlayAnim(chooseAnim, false, true, [toolRef, idleAnim, ready] {
        EraseTool* t = toolRef.TryGet();
        if (!t) return;
        if (RigRenderer* s = t->toolSkel.TryGet(); s && !DRExcelExtend::IsTableEmpty(idleAnim)) s->Play(idleAnim, true);
        if (ready) ready(*t);
    });
    return tool;
}

// Prepares one target's mask and attaches the tool to it. The target is looked up under the given
// view, or under the heroine's own skin manager when view is null. A null result means that
// nothing was attached and neither callback will come, so the caller must count that target as
// done itself or its action would wait for ever.
SpriteRenderer* HeroHelper::GenPaintMask(const DRSkinPaintInfo& paint, int i, EraseTool& tool, std::function<void(int, EraseHelper*)> complete,
                                         std::function<void(EraseHelper*)> interrupt, int skinIdx, SkinBaseManager* view) {
    SkinBaseManager* skinView = view ? view : skinManager.TryGet();
    if (!skinView) return nullptr;
    const std::string target = i == 0 ? paint.PaintTarget0() : i == 1 ? paint.PaintTarget1() : i == 2 ? paint.PaintTarget2()
                             : i == 3 ? paint.PaintTarget3() : i == 4 ? paint.PaintTarget4() : paint.PaintTarget5();
    // The table keeps its per-target columns as separate getters, numbered 0 to 5. This helper
    // picks the one for target i, so the cells below all come from the same target; an index above
    // 4 lands on the last column, as it does for the target name above.
    auto column = [&paint, i](auto getter0, auto getter1, auto getter2, auto getter3, auto getter4, auto getter5) -> std::string {
        switch (i) {
        case 0: return (paint.*getter0)();
        case 1: return (paint.*getter1)();
        case 2: return (paint.*getter2)();
        case 3: return (paint.*getter3)();
        case 4: return (paint.*getter4)();
        default: return (paint.*getter5)();
        }
    };
    using P = DRSkinPaintInfo;
    const std::string maskCell = column(&P::PaintMask0, &P::PaintMask1, &P::PaintMask2, &P::PaintMask3, &P::PaintMask4, &P::PaintMask5);
    const std::string replaceCell = column(&P::ReplaceMask0, &P::ReplaceMask1, &P::ReplaceMask2, &P::ReplaceMask3, &P::ReplaceMask4, &P::ReplaceMask5);
    const std::string areaCell = column(&P::PaintAreaMask0, &P::PaintAreaMask1, &P::PaintAreaMask2, &P::PaintAreaMask3, &P::PaintAreaMask4, &P::PaintAreaMask5);
    const std::string calcCell = column(&P::PaintAreaCalc0, &P::PaintAreaCalc1, &P::PaintAreaCalc2, &P::PaintAreaCalc3, &P::PaintAreaCalc4, &P::PaintAreaCalc5);
    const std::string posCell = column(&P::MaskPos0, &P::MaskPos1, &P::MaskPos2, &P::MaskPos3, &P::MaskPos4, &P::MaskPos5);
    Node& root = skinView->GetNode();
    Node* maskNode = root.Find(target);
    if (!maskNode) {
        Log::Warning("paint action {}: no mask '{}'", paint.Id(), target);
        return nullptr;
    }
    SpriteRenderer* area = nullptr;
    // The area renderer is remembered even when its cell is empty, so that the callbacks below
    // clear its picture in that case too. Only a filled cell changes the picture here.
    if (Node* areaNode = root.Find(target + "Area"))
        if ((area = areaNode->GetComponent<SpriteRenderer>()) && !areaCell.empty()) area->SetSprite(PaintPicture(areaCell, skinIdx));
    SpriteRenderer* calc = nullptr;
    // The calc picture is only handed to AttachTool; its renderer is disabled so that the picture
    // is not drawn over the heroine. With an empty cell calc stays null and the node is left
    // alone.
    if (Node* calcNode = root.Find(target + "Calc"); calcNode && !calcCell.empty())
        if ((calc = calcNode->GetComponent<SpriteRenderer>())) {
            calc->SetSprite(PaintPicture(calcCell, 0));
            calc->SetEnabled(false);
        }
    // The zero vector stands for "no position", so a cell of "0,0,0" moves nothing. For a real
    // position the bone follower is switched off first, so that it does not override the position
    // set here.
    const Vec3 p = GetPaintMaskPos(posCell, skinIdx);
    if (p != Vec3(0.f)) {
        if (BoneFollower* follow = maskNode->GetComponent<BoneFollower>()) follow->SetEnabled(false);
        maskNode->SetLocalPosition(p);
    }
    SpriteRenderer* mask = maskNode->GetComponent<SpriteRenderer>();
    if (!mask) mask = &maskNode->AddComponent<SpriteRenderer>();
    // An empty cell keeps the picture the mask already has, while a filled cell whose picture does
    // not exist clears it.
    if (!maskCell.empty()) mask->SetSprite(PaintPicture(maskCell, skinIdx));
    mask->SetEnabled(paint.ShowPaintMask());
    // The mask node lives longer than one action when it belongs to the heroine, so a helper left
    // by an earlier action is reused and a second one is not added.
    EraseHelper* helper = maskNode->GetComponent<EraseHelper>();
    if (!helper) helper = &maskNode->AddComponent<EraseHelper>();
    Ref<SpriteRenderer> maskRef(*mask);
    Ref<SpriteRenderer> areaRef = area ? Ref<SpriteRenderer>(*area) : Ref<SpriteRenderer>();
    Ref<EraseHelper> helperRef(*helper);
    Ref<EraseTool> toolRef(tool);
    const std::string useAnim = paint.PaintToolUseAnim();
    // Both callbacks run long after this method has returned, so they hold references and test
    // them one by one. The first handles a finished target, the second an interrupted one.
    helper->AttachTool(tool, paint, calc, dressProgress.TryGet(), nullptr,
                       [i, maskRef, areaRef, helperRef, toolRef, useAnim, replaceCell, complete] {
        // The end of a finished target, shared by the animated and the immediate path. The
        // pictures change and the tool is detached before complete is called, because the last
        // complete lets the action destroy the tool and move on.
        auto finish = [i, maskRef, areaRef, helperRef, replaceCell, complete] {
            if (SpriteRenderer* m = maskRef.TryGet()) m->SetSprite(replaceCell.empty() ? nullptr : PaintPicture(replaceCell, 0));
            if (SpriteRenderer* a = areaRef.TryGet()) a->SetSprite(nullptr);
            if (EraseHelper* h = helperRef.TryGet()) h->DetachTool();
            if (complete) complete(i, helperRef.TryGet());
        };
        EraseTool* t = toolRef.TryGet();
        // With a use animation the picture is replaced only after it has played; without a rig or
        // an animation finish runs straight away, so complete is reached on both paths.
        if (t && t->toolSkel.IsValid() && !DRExcelExtend::IsTableEmpty(useAnim)) t->PlayAnim(useAnim, false, true, finish);
        else finish();
    },
                       [maskRef, areaRef, helperRef, interrupt] {
        // An interrupted target loses its mask picture: neither the replacement picture nor the
        // use animation applies here.
        if (SpriteRenderer* m = maskRef.TryGet()) m->SetSprite(nullptr);
        if (SpriteRenderer* a = areaRef.TryGet()) a->SetSprite(nullptr);
        if (EraseHelper* h = helperRef.TryGet()) h->DetachTool();
        if (interrupt) interrupt(helperRef.TryGet());
    });
    return mask;
}

// Paints the row's targets on the heroine with one shared tool. The work waits in start until the
// camera change calls it. A target must report exactly once, as finished, interrupted or missing,
// because the action ends when done reaches targets.
void HeroHelper::DoTaskUserAction1(TaskRow task, std::shared_ptr<const DRSkinPaintInfo> paint, bool, int skinIdx, Callback complete,
                                   Callback interrupt) {
    auto state = std::make_shared<PaintActionState>();
    // True only for the task that the configuration names as the first-time guide; it turns on the
    // tutorial steps set further down.
    state->firstGuide = task->Id() == GameFramework::Instance().Config().GetInt("Change.Guide.Task", 0);
    state->targets = DRExcelExtend::GetPaintTargetCount(*paint);
    if (state->targets == 0) {
        // A row that can never report would hang a paid task: logged and finished.
        Log::Warning("paint action {} of task {} has no target; it finishes as it stands", paint->Id(), task->Id());
        if (complete) complete();
        return;
    }
    Ref<HeroHelper> self(*this);
    auto start = [self, task, paint, skinIdx, complete, interrupt, state] {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        // Eyes closed here are put right by CheckAndWinkEyes, which therefore has to run on the
        // ways out below, the one without a tool included.
        if (task->AnimState() == 1) hero->CloseEyes();
        else hero->PlayAnimationWithCallbackBlock("Idle");
        EraseTool* tool = hero->GenPaintToolSync(*paint, 0, nullptr, EnableWhenReady);
        if (!tool) {
            hero->CheckAndWinkEyes();
            if (complete) complete();
            return;
        }
        state->tool = Ref<EraseTool>(*tool);
        tool->GetNode().SetLocalPosition(tool->GetNode().LocalPosition() + kToolNudge);
        if (Node* hand = HandGuide::Instance().GetHande(hero->heroParent.TryGet(), hero->heroLayerId)) state->hand = Ref<Node>(*hand);
        PaintCells::WireToolTip(*hero, *tool, paint, state);
        // The common end of the action. The tool, the hand and the tip go first and done runs
        // last, so whatever done starts finds none of them still on the screen.
        auto finishAll = [self, paint, state](bool interrupted, Callback done) {
            if (EraseTool* t = state->tool.TryGet()) t->GetNode().Destroy();
            state->CancelHand();
            if (HeroHelper* h = self.TryGet()) PaintCells::ShowTip(*h, *paint, false);
            if (HeroHelper* h = self.TryGet()) h->CheckAndWinkEyes();
            if (state->firstGuide) {
                // The first-time guide praises a finished stroke; an interrupted one drops its tip.
                TutorialManager& guide = TutorialManager::Instance();
                if (interrupted)
                    if (TutorialForm* form = guide.tutorialForm()) form->CleanAll();
                // The guide's step variable goes to 1 when the hand shows, then to 2 after
                // finished painting or to -1 after an interruption.
                guide.SetVariableValue(BlackboardKey::Int_LipstickStep, interrupted ? -1 : 2);
            }
            if (done) done();
        };
        // With three targets of which the second has no mask, done becomes 1 in this loop and the
        // two painted masks bring it to 3. The report that fills the count also picks the
        // callback: complete when that target was finished or missing, interrupt when it was
        // broken off.
        for (int i = 0; i < state->targets; ++i) {
            SpriteRenderer* mask = hero->GenPaintMask(*paint, i, *tool,
                [self, paint, state, finishAll, complete](int index, EraseHelper* helper) {
                    if (HeroHelper* h = self.TryGet()) h->CheckPaintActionPostSkins(*paint, index, true);
                    if (helper) helper->ResetRTCamera();
                    if (++state->done == state->targets) finishAll(false, complete);
                },
                [state, finishAll, interrupt](EraseHelper* helper) {
                    state->CancelHand();
                    if (helper) helper->ResetRTCamera();
                    if (++state->done == state->targets) finishAll(true, interrupt);
                },
                skinIdx, nullptr);
            // The hand points from the tool to the first target only, and not at all when that
            // target has no mask.
            if (i == 0 && mask && state->hand.IsValid()) {
                const Vec3 from = tool->GetNode().WorldPosition();
                const Vec3 to = mask->GetNode().WorldPosition();
                // With the first-time guide the hand's showing starts the guide's tip by the heroine.
                std::function<void()> showed;
                if (state->firstGuide) showed = [] { TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_LipstickStep, 1); };
                // The routine is kept in the state so that CancelHand can reach it when a drag
                // begins or the action ends.
                state->handRoutine = hero->StartRoutine(state->firstGuide ? HandGuide::DelayShowGuideOneSec(state->hand, state->tool, from, to, showed)
                                                                          : HandGuide::DelayShowGuide(state->hand, state->tool, from, to, showed));
            }
            // A missing mask counts as done, without its post skins. Since one pass adds at most
            // one to done, this line can reach the total only on the last pass, so the shared tool
            // is not destroyed while later targets still need it.
            if (!mask && ++state->done == state->targets) finishAll(false, complete);
        }
    };
    CameraHelper* camera = cameraHelper.TryGet();
    // Only scene type 2 uses the half framing; any other value uses the make-up framing.
    const auto framing = task->SceneType() == kHalfScene ? CameraChangeType::CameraChangeHalf : CameraChangeType::CameraChangeMakeUp;
    if (camera) camera->ChangeCameraByType(framing, start);
    else start();
}

// Erases masks instead of painting them, with the same shared tool and the same counting as kind
// 1. The number of targets comes from the masks found on the rig and not from the row, since masks
// left by earlier actions are erased as well.
void HeroHelper::DoTaskUserAction3(TaskRow task, std::shared_ptr<const DRSkinPaintInfo> paint, bool, bool, Callback complete, Callback interrupt) {
    Ref<HeroHelper> self(*this);
    auto start = [self, task, paint, complete, interrupt] {
        HeroHelper* hero = self.TryGet();
        ZuvodaSkinManager* view = hero ? hero->skinManager.TryGet() : nullptr;
        if (!hero || !view) return;
        if (task->AnimState() == 1) hero->CloseEyes();
        else hero->PlayAnimationWithCallbackBlock("Idle");
        EraseTool* tool = hero->GenPaintToolSync(*paint, 0, nullptr, EnableWhenReady);
        auto state = std::make_shared<PaintActionState>();
        if (!tool) {
            hero->CheckAndWinkEyes();
            if (complete) complete();
            return;
        }
        state->tool = Ref<EraseTool>(*tool);
        tool->GetNode().SetLocalPosition(tool->GetNode().LocalPosition() + kToolNudge);
        if (Node* hand = HandGuide::Instance().GetHande(hero->heroParent.TryGet(), hero->heroLayerId)) state->hand = Ref<Node>(*hand);
        tool->OnDragBegin.Add(*hero, [state] { state->CancelHand(); });
        // Show the masks to erase, then collect every mask of the rig that has a picture.
        std::vector<Ref<SpriteRenderer>> areas;
        const int count = DRExcelExtend::GetPaintTargetCount(*paint);
        for (int i = 0; i < count; ++i) {
            const std::string target = i == 0 ? paint->PaintTarget0() : i == 1 ? paint->PaintTarget1() : paint->PaintTarget2();
            const std::string cell = i == 0 ? paint->PaintMask0() : i == 1 ? paint->PaintMask1() : paint->PaintMask2();
            const std::string areaCell = i == 0 ? paint->PaintAreaMask0() : i == 1 ? paint->PaintAreaMask1() : paint->PaintAreaMask2();
            if (Node* node = view->GetNode().Find(target)) {
                SpriteRenderer* mask = node->GetComponent<SpriteRenderer>();
                if (!mask) mask = &node->AddComponent<SpriteRenderer>();
                mask->SetSprite(PaintPicture(cell, 0));
                mask->SetEnabled(true);
                // The helper is what the search further down looks for, so a target without one
                // would not be collected.
                if (!node->GetComponent<EraseHelper>()) node->AddComponent<EraseHelper>();
            }
            // The area pictures are gathered here because they are cleared together when the whole
            // action ends, not mask by mask.
            if (Node* area = view->GetNode().Find(target + "Area"); area && !areaCell.empty())
                if (SpriteRenderer* a = area->GetComponent<SpriteRenderer>()) {
                    a->SetSprite(PaintPicture(areaCell, 0));
                    areas.emplace_back(*a);
                }
        }
        std::vector<EraseHelper*> masks;
        view->GetNode().GetComponentsInChildren<EraseHelper>(masks);
        // Helpers without a renderer or without a picture have nothing to erase and would leave
        // the count short. If the row names two masks and a third still shows its picture from
        // before, three stay in the list and targets becomes 3.
        std::erase_if(masks, [](EraseHelper* m) { return !m->sprRender.IsValid() || !m->sprRender->GetSprite(); });
        state->targets = static_cast<int>(masks.size());
        // Ends the action for all three ways out: everything erased, interrupted, or nothing
        // found. The areas are captured by copy, so the list outlives start.
        auto finishAll = [self, state, areas](Callback done) {
            for (const auto& a : areas)
                if (SpriteRenderer* r = a.TryGet()) r->SetSprite(nullptr);
            if (EraseTool* t = state->tool.TryGet()) t->GetNode().Destroy();
            state->CancelHand();
            if (HeroHelper* h = self.TryGet()) h->CheckAndWinkEyes();
            if (done) done();
        };
        if (masks.empty()) {
            // Nothing to erase can never report: logged and finished.
            Log::Warning("paint action {} of task {} finds no mask to erase; it finishes as it stands", paint->Id(), task->Id());
            finishAll(complete);
            return;
        }
        // The raw pointers serve only within this loop; what the callbacks need later goes through
        // the reference m.
        for (size_t i = 0; i < masks.size(); ++i) {
            EraseHelper* mask = masks[i];
            Ref<EraseHelper> m(*mask);
            mask->AttachTool(*tool, *paint, nullptr, hero->dressProgress.TryGet(), nullptr,
                [m, state, finishAll, complete] {
                    if (EraseHelper* h = m.TryGet()) {
                        if (SpriteRenderer* r = h->sprRender.TryGet()) r->SetSprite(nullptr);
                        h->DetachTool();
                        h->ResetRTCamera();
                    }
                    if (++state->done == state->targets) finishAll(complete);
                },
                [m, state, finishAll, interrupt] {
                    // An interrupted mask keeps its picture and is only detached, whereas a
                    // finished one has its picture removed.
                    state->CancelHand();
                    if (EraseHelper* h = m.TryGet()) h->DetachTool();
                    if (++state->done == state->targets) finishAll(interrupt);
                });
            // The hand points at the first mask the search returned, which need not be the first
            // target of the row.
            if (i == 0 && state->hand.IsValid())
                state->handRoutine = hero->StartRoutine(HandGuide::DelayShowGuide(state->hand, state->tool, tool->GetNode().WorldPosition(),
                                                                                  mask->GetNode().WorldPosition(), nullptr));
        }
    };
    if (CameraHelper* camera = cameraHelper.TryGet()) camera->ChangeCameraByType(CameraChangeType::CameraChangeMakeUp, start);
    else start();
}

} // namespace brindle
