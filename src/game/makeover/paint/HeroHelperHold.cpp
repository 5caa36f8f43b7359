// The hold-to-play actions of HeroHelper: a pre-tool scene (often a close-up copy of the heroine
// wearing the task's skins) stands in for her and its animation only runs while the player holds
// the hold area. Kind 4 plays one animation; kind 5 lets the first long press pick one of two
// animation pairs by the half of the screen it lands on. In automatic mode both play by themselves.
#include "game/makeover/rig/HeroHelper.h"

#include "game/home/tutorial/HandGuide.h"
#include "game/makeover/paint/PaintActionState.h"
#include "game/makeover/rig/SkinHelper.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRSkinPaintInfo.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/ui/LongPressEventTrigger.h"
#include "game/ui/SoundExtension.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigState.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <optional>

namespace brindle {

using PaintCells::AutoDressOn;
using PaintCells::DescText;
using PaintCells::PreToolView;

namespace {
// The side value that picks the left pair in kind 5; any other value plays the other pair.
constexpr int kLeftSide = 1;
constexpr const char* kDescLabel = "Desc";
constexpr const char* kDescText = "Desc/Text";

// An id without a skin row adds nothing. The callers run RefreshSkins once after their last skin.
void AddSkinById(SkinBaseManager& view, int id) {
    if (const auto row = SkinHelper::GetSkinInfoById(id)) view.AddSkin(DRExcelExtend::GetSkinPath(*row), LegendHeroStatus::normal);
}
// skinIdx counts from 1. With ids {11, 12}, index 2 gives 12, while 0 and 3 both give 0, meaning
// no skin.
int At(const std::vector<int>& ids, int skinIdx) {
    return skinIdx >= 1 && skinIdx <= static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(skinIdx - 1)] : 0;
}

// The hold area under the scene: its trigger, and its description label shown while not held.
struct HoldArea {
    Ref<Node> node;
    // Looked up on each use, so a hold area that has gone or carries no trigger gives null and the
    // callers skip it.
    LongPressEventTrigger* Trigger() const {
        Node* n = node.TryGet();
        return n ? n->GetComponent<LongPressEventTrigger>() : nullptr;
    }
    void Show(bool show) const {
        if (Node* n = node.TryGet(); n && n->ActiveSelf() != show) n->SetActive(show);
    }
    void ShowDesc(bool show) const {
        if (Node* n = node.TryGet())
            if (Node* label = n->FindChild(kDescLabel)) label->SetActive(show);
    }
    void SetDesc(const std::string& text) const {
        if (LongPressEventTrigger* t = Trigger()) t->SetDesc(text);
        if (Node* n = node.TryGet())
            if (Node* label = n->Find(kDescText))
                if (Label* l = label->GetComponent<Label>()) l->SetText(text);
    }
    // The hold area belongs to the heroine and outlives the action, so its callbacks are removed
    // here; left in place, they would keep this action's state alive and react to the next press.
    void Release() const {
        Show(false);
        if (LongPressEventTrigger* t = Trigger()) {
            t->onLongPressStart = nullptr;
            t->onLongPressEnd = nullptr;
        }
    }
};

// A running hold action: the scene, the rig whose time it holds, its sound and its end.
struct HoldState {
    Ref<Node> preTool;
    Ref<RigRenderer> rig;
    HoldArea area;
    std::optional<int> sound;
    // Set by kind 5 once a pair has been chosen; later presses then only resume it.
    bool played = false;
    // Set at the start of the ending, which can be reached from more than one place, so that it
    // runs once.
    bool ended = false;
    // Scale 0 freezes the rig on its current frame and 1 lets it run on from there, which is how a
    // release pauses the animation without restarting it.
    void SetTimeScale(float scale) const {
        if (RigRenderer* r = rig.TryGet()) r->timeScale = scale;
    }
    // Ids of 0 or below mean the row has no sound. The handle is kept so that StopSound can end
    // this very playback.
    void PlaySound(int soundId) {
        if (soundId > 0) sound = SoundExtension::PlaySound(GameFramework::Instance().Sound(), soundId);
    }
    void StopSound(int soundId) {
        if (soundId > 0 && sound) SoundExtension::StopSound(GameFramework::Instance().Sound(), sound);
        sound.reset();
    }
};

// Plays `name` once on track 0 of the scene's rig; `done` runs when it completes.
void PlayOnce(RigRenderer& rig, const std::string& name, std::function<void()> done) {
    // While the rig's time scale is 0 the animation does not advance, so its completion comes only
    // after enough time held or in automatic play.
    const RigTrackEntryPtr entry = rig.Play(name, false);
    auto once = std::make_shared<std::function<void()>>(std::move(done));
    entry->listeners.Add(rig, [once](const RigNotice& notice) {
        if (notice.kind != RigNoticeKind::Complete || !*once) return;
        // The callback is taken out of the shared slot first: it may destroy the scene that holds
        // this rig and its listener, and a repeated notice must find the slot empty.
        auto run = std::move(*once);
        *once = nullptr;
        run();
    });
}

// The scene's rig; without one the action cannot start: logged, ended, the heroine shown again.
RigRenderer* HoldRig(HeroHelper& hero, Node* preTool, SkinBaseManager*& view, const DRTaskInfo& task, const DRSkinPaintInfo& paint,
                     const HeroHelper::Callback& complete) {
    view = preTool ? PreToolView(*preTool) : nullptr;
    if (RigRenderer* rig = view ? view->skeletonAnimation() : nullptr) {
        // The heroine is hidden only once a rig is known to stand in for her.
        hero.ShowSkinView(false);
        return rig;
    }
    Log::Warning("paint action {} of task {} has no pre-tool with a rig; it finishes as it stands", paint.Id(), task.Id());
    if (preTool) preTool->Destroy();
    hero.ShowSkinView(true);
    // The completion has already run when null is returned, so the callers must simply leave.
    if (complete) complete();
    return nullptr;
}

// A copy of the heroine starts from her saved look with the row's base skin.
void RestoreCopy(HeroHelper& hero, SkinBaseManager& view, const DRSkinPaintInfo& paint) {
    // Must come before the task's skins are added, so that they go on top of the restored look.
    RestoreArgs args;
    args.heroModel = &hero.heroModel;
    args.baseSkin = paint.HeroBaseSkin();
    view.RestoreSkins(args);
}

// The scene frozen, the hold area shown with the row's text.
std::shared_ptr<HoldState> BeginHold(HeroHelper& hero, Node& preTool, RigRenderer& rig, const DRSkinPaintInfo& paint) {
    // The state is shared because the trigger, automatic mode and animation callbacks all outlive
    // this call and must see the same flags.
    auto state = std::make_shared<HoldState>();
    state->preTool = Ref<Node>(preTool);
    state->rig = Ref<RigRenderer>(rig);
    state->area.node = hero.longPressTrigger;
    // Frozen before any animation is started, so nothing moves until the first hold.
    state->SetTimeScale(0.f);
    state->area.Show(true);
    state->area.ShowDesc(true);
    state->area.SetDesc(DescText(paint));
    return state;
}
} // namespace

// ---- Kind 4: hold to play one animation --------------------------------------------------------------

void HeroHelper::DoTaskUserAction4(TaskRow task, std::shared_ptr<const DRSkinPaintInfo> paint, bool, int skinIdx, Callback complete) {
    // The scene arrives through a callback, by which time the heroine may be gone; hence the
    // checked reference.
    Ref<HeroHelper> self(*this);
    GenPaintPreTool(paint, [self, task, paint, skinIdx, complete](Node* preTool) {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        SkinBaseManager* view = nullptr;
        RigRenderer* rig = HoldRig(*hero, preTool, view, *task, *paint, complete);
        if (!rig) return;
        if (paint->IsHero()) {
            RestoreCopy(*hero, *view, *paint);
            // On a copy of the heroine the task's skin and the tool's skin are picked by the same
            // index: 2 adds the second of each list. Index 0 leaves her in the restored look.
            if (skinIdx >= 1) {
                AddSkinById(*view, At(task->SkinsArr(), skinIdx));
                AddSkinById(*view, At(paint->HeroToolSkinArr(), skinIdx));
            }
            view->RefreshSkins();
        } else if (const int id = At(paint->HeroToolSkinArr(), skinIdx)) {
            AddSkinById(*view, id);
            view->RefreshSkins();
        } else if (skinIdx == 0 && paint->HeroToolSkinArr().size() == 2) {
            for (int toolSkin : paint->HeroToolSkinArr()) AddSkinById(*view, toolSkin);
            view->RefreshSkins();
        }
        auto state = BeginHold(*hero, *preTool, *rig, *paint);
        // Switching automatic mode on runs the animation and hides the hold area; switching it off
        // freezes the rig where it is and brings the area back.
        const bool offered = hero->ShowAutoDress2(*task, [state](bool on) {
            state->SetTimeScale(on ? 1.f : 0.f);
            state->area.Show(!on);
        });
        const int soundId = paint->SoundID();
        // A task with AutoType 3 plays without any hold, whether or not automatic mode is offered.
        const bool forced = task->AutoType() == 3;
        if ((offered && AutoDressOn()) || forced) {
            state->SetTimeScale(1.f);
            state->area.Show(false);
        }
        // The common ending. The flag goes up first so a second arrival does nothing, the row's
        // closing skins are applied before the heroine is shown again, and the completion comes
        // last, when the hold area is already free for a following action.
        auto done = [self, state, paint, soundId, complete] {
            if (state->ended) return;
            state->ended = true;
            HeroHelper* h = self.TryGet();
            if (h) h->HideAutoDress();
            state->StopSound(soundId);
            if (h) h->CheckPaintActionPostSkins(*paint, 0, true);
            state->area.Release();
            if (Node* p = state->preTool.TryGet()) p->Destroy();
            if (h) h->ShowSkinView(true);
            if (complete) complete();
        };
        const std::string anim = PaintCells::Format(paint->HeroAnim0(), skinIdx);
        // A row without an animation has nothing to hold for, so the action ends at once.
        if (DRExcelExtend::IsTableEmpty(anim)) {
            done();
            return;
        }
        PlayOnce(*rig, anim, [state, soundId, forced, done] {
            if (forced) state->StopSound(soundId);
            done();
        });
        if (forced) state->PlaySound(soundId);
        // If the ending has already run, the hold area was released; setting callbacks now would
        // undo that.
        if (state->ended) return;
        if (LongPressEventTrigger* trigger = state->area.Trigger()) {
            trigger->ResetPos();
            trigger->onLongPressStart = [state, soundId] {
                state->area.ShowDesc(false);
                state->SetTimeScale(1.f);
                state->PlaySound(soundId);
            };
            // Releasing pauses the picture and the sound. The next press continues the animation
            // from the same frame but starts the sound anew.
            trigger->onLongPressEnd = [state, soundId] {
                state->area.ShowDesc(true);
                state->SetTimeScale(0.f);
                state->StopSound(soundId);
            };
        }
    });
}

// ---- Kind 5: the first press picks a side, holding plays its pair ---------------------------------------

void HeroHelper::DoTaskUserAction5(TaskRow task, std::shared_ptr<const DRSkinPaintInfo> paint, bool, int skinIdx, Callback complete) {
    Ref<HeroHelper> self(*this);
    GenPaintPreTool(paint, [self, task, paint, skinIdx, complete](Node* preTool) {
        HeroHelper* hero = self.TryGet();
        if (!hero) return;
        SkinBaseManager* view = nullptr;
        RigRenderer* rig = HoldRig(*hero, preTool, view, *task, *paint, complete);
        if (!rig) return;
        // An empty name or a node the scene lacks leaves null, and then no guiding hand is shown.
        Node* start = paint->GuideStartGo().empty() ? nullptr : preTool->Find(paint->GuideStartGo());
        Node* end = paint->GuideEndGo().empty() ? nullptr : preTool->Find(paint->GuideEndGo());
        auto hand = std::make_shared<PaintActionState>();
        if (Node* h = HandGuide::Instance().GetHande(hero->heroParent.TryGet(), hero->heroLayerId)) hand->hand = Ref<Node>(*h);
        if (paint->IsHero()) {
            RestoreCopy(*hero, *view, *paint);
            AddSkinById(*view, At(task->SkinsArr(), skinIdx));
        } else {
            AddSkinById(*view, At(paint->HeroToolSkinArr(), skinIdx));
        }
        view->RefreshSkins();

        auto state = BeginHold(*hero, *preTool, *rig, *paint);

        // The ending of kind 5: it removes the guiding hand and gives back the hold area before
        // the scene is destroyed and the heroine returns. There is no sound to stop, since this
        // kind starts none.
        auto done = [self, state, hand, complete] {
            if (state->ended) return;
            state->ended = true;
            hand->CancelHand();
            HeroHelper* h = self.TryGet();
            if (h) h->HideAutoDress();
            state->area.Release();
            if (Node* p = state->preTool.TryGet()) p->Destroy();
            if (h) h->ShowSkinView(true);
            if (complete) complete();
        };
        // Runs once: the side of the first long press picks the pair.
        auto play = std::make_shared<std::function<void(int)>>();
        *play = [state, paint, skinIdx, done](int side) {
            if (state->played) return;
            state->played = true;
            const bool left = side == kLeftSide;
            // Side 1 plays HeroAnim2 and then HeroAnim3; the other side plays HeroAnim0 and then
            // HeroAnim1.
            const std::string first = PaintCells::Format(left ? paint->HeroAnim2() : paint->HeroAnim0(), skinIdx);
            const std::string second = PaintCells::Format(left ? paint->HeroAnim3() : paint->HeroAnim1(), skinIdx);
            Log::Info("hold: the {} pair plays, {} then {}", left ? "left" : "right", first, second);
            RigRenderer* r = state->rig.TryGet();
            if (!r || DRExcelExtend::IsTableEmpty(first)) {
                done();
                return;
            }
            PlayOnce(*r, first, [state, second, done] {
                // The rig is looked up again because time has passed since the first animation
                // began. Without it, or without a second name, the action ends after the first.
                RigRenderer* r2 = state->rig.TryGet();
                if (!r2 || DRExcelExtend::IsTableEmpty(second)) {
                    done();
                    return;
                }
                PlayOnce(*r2, second, done);
            });
        };
        // Automatic mode takes the left pair, unless a press has already chosen one, in which case
        // that pair just runs on. Switching it off freezes the pair midway and does not undo the
        // choice.
        const bool offered = hero->ShowAutoDress(*task, [state, hand, play](bool on) {
            if (on) {
                hand->CancelHand();
                state->SetTimeScale(1.f);
                state->area.Show(false);
                (*play)(kLeftSide);
            } else {
                state->SetTimeScale(0.f);
                state->area.Show(true);
            }
        });
        const std::string opening = PaintCells::Format(paint->HeroAnim0(), skinIdx);
        // Started on the frozen rig to give the scene its opening pose before a side is picked; no
        // ending is tied to it.
        if (!DRExcelExtend::IsTableEmpty(opening)) rig->Play(opening, false);
        const bool forced = task->AutoType() == 3;
        if ((offered && AutoDressOn()) || forced) {
            state->SetTimeScale(1.f);
            state->area.Show(false);
            (*play)(kLeftSide);
            return;
        }
        if (LongPressEventTrigger* trigger = state->area.Trigger()) {
            trigger->ResetPos();
            Ref<LongPressEventTrigger> triggerRef(*trigger);
            trigger->onLongPressStart = [state, hand, play, triggerRef] {
                hand->CancelHand();
                // Each press reports its side, but only the first one counts, as play ignores
                // later calls. The time scale is raised afterwards so that the chosen pair starts
                // moving right away.
                if (LongPressEventTrigger* t = triggerRef.TryGet()) (*play)(t->screenPos);
                state->area.ShowDesc(false);
                state->SetTimeScale(1.f);
            };
            trigger->onLongPressEnd = [state] {
                state->area.ShowDesc(true);
                state->SetTimeScale(0.f);
            };
        }
        // The hand needs both ends of its path, and it stays away when automatic mode is offered.
        if (hand->hand.IsValid() && start && end && !offered)
            hand->handRoutine = hero->StartRoutine(HandGuide::DelayShowGuide(hand->hand, start->WorldPosition(), end->WorldPosition(), nullptr));
        else
            hand->CancelHand();
    });
}

} // namespace brindle
