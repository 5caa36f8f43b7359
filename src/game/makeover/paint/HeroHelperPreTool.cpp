// The paint actions of HeroHelper that work in a pre-tool scene (a tray, a palette, a close-up copy
// of the heroine) that stands in for her: kind 2 paints with the two tools the scene holds, kind 6
// paints targets that lie in the scene (or watches its task animation in automatic mode), and
// kind 7 only shows a tool's selection over the scene before the action that follows.
#include "game/makeover/rig/HeroHelper.h"

#include "game/core/AssetUtility.h"
#include "game/home/tutorial/HandGuide.h"
#include "game/makeover/paint/EraseHelper.h"
#include "game/makeover/paint/EraseTool.h"
#include "game/makeover/paint/PaintActionState.h"
#include "game/makeover/rig/SkinHelper.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRSkinPaintInfo.h"
#include "game/tables/rows/DRTaskInfo.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigState.h"
#include "engine/scene/Node.h"

#include <utility>

namespace brindle {

using PaintCells::AutoDressOn;
using PaintCells::PreToolView;

namespace {
constexpr const char* kPreToolFolder = "makeover/tools/";
// The pre-tool columns name two anchors and GenPaintToolSync knows two tool columns, so a row with
// more targets is cut to two: a count of 4 gives 2.
constexpr int kMaxToolsOfKind2 = 2;

// Ids without a table row are skipped. The skins are only added here; the caller has to call
// RefreshSkins afterwards.
void AddSkinIds(SkinBaseManager& view, const std::vector<int>& ids) {
    for (int id : ids)
        if (const auto row = SkinHelper::GetSkinInfoById(id)) view.AddSkin(DRExcelExtend::GetSkinPath(*row), LegendHeroStatus::normal);
}
} // namespace

// Finds the skin manager of a scene, or adds one to the node of its rig so that the scene can be
// dressed and searched like the heroine. Null means that the scene has neither. The manager
// belongs to the scene and goes when the scene is destroyed.
SkinBaseManager* PaintCells::PreToolView(Node& preTool) {
    if (auto* view = preTool.GetComponentInChildren<ZuvodaSkinManager>(true)) return view;
    if (auto* rig = preTool.GetComponentInChildren<RigRenderer>(true)) return &rig->GetNode().AddComponent<ZuvodaSkinManager>();
    return nullptr;
}

bool PaintCells::AutoDressOn() {
    // The proxy's presence is tested first because the model is read through it; without a user
    // proxy the switch counts as off.
    return ProxyManager::Instance().HasProxy(UserProxy::kName) && ProxyManager::userProxy()->Model().AutoDress;
}

// Hides or shows the heroine's own view. Showing her also destroys the scene that kind 7 left
// standing, while hiding her keeps it, so the action that follows kind 7 can start without the
// heroine appearing in between.
void HeroHelper::ShowSkinView(bool show) {
    // The reference is emptied by the exchange before the scene is destroyed, so a second call
    // finds nothing left to remove.
    if (show)
        if (Node* kept = std::exchange(m_keptPreTool, Ref<Node>()).TryGet()) kept->Destroy();
    if (ZuvodaSkinManager* view = skinManager.TryGet(); view && view->GetNode().ActiveSelf() != show) view->GetNode().SetActive(show);
}

// Creates the scene and passes it to complete once its selection animation has played, or at once
// when there is none. Null is passed when the row names no scene or when the template or parent is
// missing, so callers must handle null and must expect the call before this method returns.
void HeroHelper::GenPaintPreTool(std::shared_ptr<const DRSkinPaintInfo> paint, std::function<void(Node*)> complete) {
    const std::string name = paint->PaintPreTool();
    if (name.empty()) {
        if (complete) complete(nullptr);
        return;
    }
    Node* parent = heroParent.TryGet();
    std::vector<TemplateError> errors;
    // An asset id of 1 or more takes precedence over the name in the tools folder. The name still
    // has to be filled, because an empty one has already ended the method above.
    const auto asset = paint->PaintPreToolAssetId() >= 1 ? AssetUtility::LoadGameobjecSync(paint->PaintPreToolAssetId())
                                                         : TemplateLibrary::Instance().Load(kPreToolFolder + name, errors);
    if (!asset || !parent) {
        Log::Warning("paint action {}: no pre-tool '{}'", paint->Id(), name);
        if (complete) complete(nullptr);
        return;
    }
    Node& instance = asset->Instantiate(parent);
    instance.SetLayerRecursively(heroLayerId);
    RigRenderer* rig = instance.GetComponentInChildren<RigRenderer>(true);
    const std::string chooseAnim = paint->PaintPreToolChooseAnim();
    const std::string idleAnim = paint->PaintPreToolIdleAnim();
    // Without a rig, a rig state or a selection animation no completion notice could arrive, so
    // the scene is reported straight away.
    if (!rig || !rig->State() || DRExcelExtend::IsTableEmpty(chooseAnim)) {
        if (complete) complete(&instance);
        return;
    }
    const RigTrackEntryPtr entry = rig->Play(chooseAnim, false);
    Ref<Node> instanceRef(instance);
    Ref<RigRenderer> rigRef(*rig);
    // The callback sits in shared storage because copies of arrived are made for the listener.
    // From here on complete has been moved from and may be reached only through once.
    auto once = std::make_shared<std::function<void(Node*)>>(std::move(complete));
    auto arrived = [instanceRef, rigRef, idleAnim, once] {
        if (!*once) return;
        // The callback is taken out and the storage emptied before it runs, so a further notice,
        // even one raised during the call, finds nothing to run and the action is not started
        // twice.
        auto run = std::move(*once);
        *once = nullptr;
        if (RigRenderer* r = rigRef.TryGet(); r && !DRExcelExtend::IsTableEmpty(idleAnim)) r->Play(idleAnim, true);
        // A scene destroyed while it appeared reports as missing.
        run(instanceRef.TryGet());
    };
    // With no track entry there is nothing to listen to, so the scene counts as arrived.
    if (!entry) {
        arrived();
        return;
    }
    entry->listeners.Add(*rig, [arrived](const RigNotice& notice) {
        if (notice.kind == RigNoticeKind::Complete) arrived();
    });
}

// ---- Kind 2: one tool per target, held by the pre-tool ------------------------------------------------

void HeroHelper::DoTaskUserAction2(TaskRow task, std::shared_ptr<const DRSkinPaintInfo> paint, bool, bool, Callback complete,
                                   Callback interrupt) {
    const int targets = std::min(DRExcelExtend::GetPaintTargetCount(*paint), kMaxToolsOfKind2);
    if (targets == 0) {
        Log::Warning("paint action {} of task {} has no target; it finishes as it stands", paint->Id(), task->Id());
        if (complete) complete();
        return;
    }
    Ref<HeroHelper> self(*this);
    auto begin = [self, task, paint, targets, complete, interrupt] {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        if (task->AnimState() == 1) hero->CloseEyes();
        else hero->PlayAnimationWithCallbackBlock("Idle");
        hero->GenPaintPreTool(paint, [self, paint, targets, complete, interrupt](Node* preTool) {
            HeroHelper* h = self.TryGet();
            if (!h) return;
            auto state = std::make_shared<PaintActionState>();
            state->targets = targets;
            if (preTool) state->preTool = Ref<Node>(*preTool);
            if (Node* hand = HandGuide::Instance().GetHande(h->heroParent.TryGet(), h->heroLayerId)) state->hand = Ref<Node>(*hand);
            // Sized in advance so that a target's index is also its slot. A target whose tool
            // could not be made leaves an empty reference, which targetEnded passes over.
            auto tools = std::make_shared<std::vector<Ref<EraseTool>>>(static_cast<std::size_t>(targets));
            auto finish = [self, state](Callback done) {
                state->DestroyPreTool();
                state->CancelHand();
                if (HeroHelper* x = self.TryGet()) x->CheckAndWinkEyes();
                if (done) done();
            };
            // The single place where a target is counted. It removes only that target's tool, so
            // the other one can go on painting, and the scene stays until both have reported. The
            // last report decides whether complete or interrupt runs.
            auto targetEnded = [self, paint, state, tools, finish, complete, interrupt](int index, EraseHelper* mask, bool interrupted) {
                if (interrupted) state->CancelHand();
                else if (HeroHelper* x = self.TryGet()) x->CheckPaintActionPostSkins(*paint, index, true);
                if (EraseTool* t = (*tools)[static_cast<std::size_t>(index)].TryGet()) t->GetNode().Destroy();
                if (mask) mask->ResetRTCamera();
                if (++state->done == state->targets) finish(interrupted ? interrupt : complete);
            };
            for (int index = 0; index < targets; ++index) {
                Node* holder = nullptr;
                if (Node* p = state->preTool.TryGet()) {
                    const std::string anchor = index == 0 ? paint->PaintPreToolGo1() : paint->PaintPreToolGo2();
                    // An anchor that is empty or not found leaves holder null, and
                    // GenPaintToolSync then falls back to the heroine's parent.
                    holder = anchor.empty() ? nullptr : p->FindDeep(anchor);
                    if (!holder) Log::Warning("paint action {}: the pre-tool has no '{}'; its tool stands by the heroine", paint->Id(), anchor);
                }
                EraseTool* tool = h->GenPaintToolSync(*paint, index, holder, [](EraseTool& t) { t.SetEnableTool(true); });
                if (!tool) {
                    // A target without a tool is reported as finished: it gets its post skins and
                    // is counted, so that the action can still end.
                    targetEnded(index, nullptr, false);
                    continue;
                }
                (*tools)[static_cast<std::size_t>(index)] = Ref<EraseTool>(*tool);
                if (CameraHelper* camera = h->cameraHelper.TryGet()) tool->AttactCamera(camera->MainCamera.TryGet());
                tool->OnDragBegin.Add(*h, [state] { state->CancelHand(); });
                // The null view means that the masks are looked for on the heroine and not in the
                // scene. Skin index 0 leaves the cells unformatted and makes GetPaintMaskPos
                // return zero, so the masks keep their positions.
                SpriteRenderer* mask = h->GenPaintMask(
                    *paint, index, *tool, [targetEnded](int i, EraseHelper* m) { targetEnded(i, m, false); },
                    [targetEnded, index](EraseHelper* m) { targetEnded(index, m, true); }, 0, nullptr);
                // No callback will come for a missing mask, so it is reported here, which also
                // destroys the tool just made for it.
                if (!mask) {
                    targetEnded(index, nullptr, false);
                    continue;
                }
                // Only the first target gets the hand, and dragging either tool cancels it.
                if (index == 0 && state->hand.IsValid())
                    state->handRoutine = h->StartRoutine(HandGuide::DelayShowGuide(state->hand, Ref<EraseTool>(*tool), tool->GetNode().WorldPosition(),
                                                                                   mask->GetNode().WorldPosition(), nullptr));
            }
        });
    };
    if (CameraHelper* camera = cameraHelper.TryGet()) camera->ChangeCameraByType(CameraChangeType::CameraChangeMakeUp, begin);
    else begin();
}

// ---- Kind 6: paint targets that lie in the pre-tool scene ----------------------------------------------

void HeroHelper::DoTaskUserAction6(TaskRow task, std::shared_ptr<const DRSkinPaintInfo> paint, bool save, int skinIdx, Callback complete,
                                   Callback interrupt) {
    Ref<HeroHelper> self(*this);
    GenPaintPreTool(paint, [self, task, paint, save, skinIdx, complete, interrupt](Node* preTool) {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        if (!preTool) {
            // Its targets would lie in a scene that is not there: nothing can ever report.
            Log::Warning("paint action {} of task {} has no pre-tool; it finishes as it stands", paint->Id(), task->Id());
            hero->ShowSkinView(true);
            if (complete) complete();
            return;
        }
        auto state = std::make_shared<PaintActionState>();
        state->preTool = Ref<Node>(*preTool);
        // The heroine is hidden only after the scene is known to exist, so she does not vanish
        // during its selection animation.
        hero->ShowSkinView(false);
        SkinBaseManager* view = PreToolView(*preTool);
        if (view) {
            // A copy of the heroine starts from her saved look; any other scene from nothing.
            if (paint->IsHero()) {
                RestoreArgs args;
                args.heroModel = &hero->heroModel;
                args.baseSkin = paint->HeroBaseSkin();
                view->RestoreSkins(args);
            } else {
                view->ResetRootSkin();
            }
            // The tool skins are added after the look has been restored or reset, since either
            // step first would be working on a look about to change; one refresh then covers both.
            AddSkinIds(*view, paint->HeroToolSkinArr());
            view->RefreshSkins();
        }
        Ref<SkinBaseManager> viewRef = view ? Ref<SkinBaseManager>(*view) : Ref<SkinBaseManager>();
        // The end of the action, once: the tool and scene go and the heroine shows again.
        auto finish = [self, paint, state](Callback done) {
            // The animation's end and the paint reports all lead here, and a run that has already
            // ended must not tear down or report again.
            if (!state->End()) return;
            if (EraseTool* t = state->tool.TryGet()) t->GetNode().Destroy();
            state->CancelHand();
            state->DestroyPreTool();
            if (HeroHelper* h = self.TryGet()) {
                PaintCells::ShowTip(*h, *paint, false);
                // Besides bringing the heroine back, this removes a scene that a kind 7 action
                // kept from before.
                h->ShowSkinView(true);
                h->CheckAndWinkEyes();
            }
            if (done) done();
        };
        // Flipping the switch, either way, starts the action again from its scene.
        const bool offered = hero->ShowAutoDress2(*task, [self, state, viewRef, task, paint, save, skinIdx, complete, interrupt](bool) {
            if (SkinBaseManager* v = viewRef.TryGet()) v->StopAnimation();
            // Set before anything is destroyed, so that a late callback of the old run finds the
            // run marked as ended.
            state->ended = true;
            if (EraseTool* t = state->tool.TryGet()) t->GetNode().Destroy();
            state->CancelHand();
            state->DestroyPreTool();
            if (HeroHelper* h = self.TryGet()) PaintCells::ShowTip(*h, *paint, false);
            if (HeroHelper* h = self.TryGet()) h->DoTaskUserAction6(task, paint, save, skinIdx, complete, interrupt);
        });
        // Automatic mode needs the switch both offered for this task and turned on, except for
        // auto type 3, which runs automatically whatever the switch says.
        if ((offered && AutoDressOn()) || task->AutoType() == 3) {
            const std::string taskAnim = paint->HeroTaskAnimName();
            // With no view or no animation name there is nothing to watch, so the action completes
            // immediately.
            if (!view || DRExcelExtend::IsTableEmpty(taskAnim)) {
                finish(complete);
                return;
            }
            if (!paint->HeroTaskSkinPath().empty()) {
                view->AddSkinByPath(paint->HeroTaskSkinPath(), false, LegendHeroStatus::normal);
                view->RefreshSkins();
            }
            // The animation can vary by skin: "dry_{0}" with index 2 plays "dry_2". Its end
            // finishes the action, and no tool is made on this path.
            view->PlayAnimation(PaintCells::Format(taskAnim, skinIdx), [finish, complete] { finish(complete); });
            return;
        }
        state->targets = DRExcelExtend::GetPaintTargetCount(*paint);
        if (state->targets == 0) {
            Log::Warning("paint action {} of task {} has no target; it finishes as it stands", paint->Id(), task->Id());
            finish(complete);
            return;
        }
        // The tool is created under the heroine's parent and not inside the scene, which is why
        // finish and the switch callback destroy it separately from the scene.
        EraseTool* tool = hero->GenPaintToolSync(*paint, 0, nullptr, [](EraseTool& t) { t.SetEnableTool(true); });
        if (!tool) {
            finish(complete);
            return;
        }
        state->tool = Ref<EraseTool>(*tool);
        tool->GetNode().SetLocalPosition(tool->GetNode().LocalPosition() + Vec3(-0.03f, -0.03f, 0.f));
        if (Node* hand = HandGuide::Instance().GetHande(hero->heroParent.TryGet(), hero->heroLayerId)) state->hand = Ref<Node>(*hand);
        PaintCells::WireToolTip(*hero, *tool, paint, state);
        for (int i = 0; i < state->targets; ++i) {
            // Passing the scene's view makes GenPaintMask search the scene for the targets, with
            // the skin index choosing their pictures and positions.
            SpriteRenderer* mask = hero->GenPaintMask(
                *paint, i, *tool,
                [self, paint, state, finish, complete](int index, EraseHelper* helper) {
                    // The finished target's skins go on the heroine's own look.
                    if (HeroHelper* h = self.TryGet()) h->CheckPaintActionPostSkins(*paint, index, true);
                    if (helper) helper->ResetRTCamera();
                    if (++state->done == state->targets) finish(complete);
                },
                [state, finish, interrupt](EraseHelper* helper) {
                    state->CancelHand();
                    if (helper) helper->ResetRTCamera();
                    if (++state->done == state->targets) finish(interrupt);
                },
                skinIdx, view);
            // A missing mask is counted without post skins, and the loop moves on before the hand
            // would need the mask's position.
            if (!mask) {
                if (++state->done == state->targets) finish(complete);
                continue;
            }
            if (i == 0 && state->hand.IsValid())
                state->handRoutine = hero->StartRoutine(HandGuide::DelayShowGuide(state->hand, state->tool, tool->GetNode().WorldPosition(),
                                                                                  mask->GetNode().WorldPosition(), nullptr));
        }
    });
}

// ---- Kind 7: a tool's selection over the pre-tool scene ------------------------------------------------

void HeroHelper::DoTaskUserAction7(TaskRow, std::shared_ptr<const DRSkinPaintInfo> paint, bool, int, Callback complete) {
    Ref<HeroHelper> self(*this);
    GenPaintPreTool(paint, [self, paint, complete](Node* preTool) {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        // Kept on the hero because no state object outlives this action; ShowSkinView destroys it
        // when she is shown again.
        if (preTool) hero->m_keptPreTool = Ref<Node>(*preTool);
        // The scene stays and the heroine stays hidden: the hold or paint action that follows
        // works in a scene of its own and shows her again when it ends.
        hero->ShowSkinView(false);
        auto once = std::make_shared<Callback>(complete);
        // The tool's only purpose is its selection animation, so it is destroyed as soon as it is
        // ready. If the row has no such animation, this callback runs inside GenPaintToolSync.
        EraseTool* tool = hero->GenPaintToolSync(*paint, 0, nullptr, [once](EraseTool& t) {
            t.GetNode().Destroy();
            if (!*once) return;
            auto run = std::move(*once);
            *once = nullptr;
            if (run) run();
        });
        // Covers a tool that could not be made, for which ready is not called. The returned
        // pointer is only compared with null, because the callback above may already have
        // destroyed the tool's node.
        if (!tool && *once) {
            auto run = std::move(*once);
            *once = nullptr;
            if (run) run();
        }
    });
}

} // namespace brindle
