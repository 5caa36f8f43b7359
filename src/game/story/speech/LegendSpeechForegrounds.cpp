// The entry and exit of each foreground type of a speech.
#include "game/story/speech/LegendSpeechUI.h"

#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/speech/LegendDialogUI.h"
#include "game/story/speech/LegendMediaPlayers.h"
#include "game/story/speech/LegendStageViews.h"
#include "game/story/stage/LegendPlotManager.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"

#include <stdexcept>

namespace brindle {

// The pointer is borrowed from the speech's foreground and is null when there is no foreground or
// no hero on it. The second record, heroV2, is used only when the manager's LegendLineVersion is 2
// and the foreground has one; otherwise hero is the fallback. Going through this method keeps both
// sides of a heroID comparison on the same rule.
const LegendHero* LegendSpeechUI::GetForegroundHero(const LegendSpeech& speech) const {
    if (!speech.foreground) return nullptr;
    const LegendPlotManager* manager = LegendPlotManager::Instance();
    if (manager && manager->LegendLineVersion == 2 && speech.foreground->heroV2) return speech.foreground->heroV2.get();
    return speech.foreground->hero.get();
}

// Called on entry with the speech before and on exit with the speech after, so both ends of a
// change are judged by one set of rules. True means the stage must be cleared or built with
// animation; false means the hero can stay and only the text changes.
bool LegendSpeechUI::NeedAnimBetweenSpeech(const LegendSpeech& cur, const LegendSpeech* other, const LegendSpeechUI* player) {
    if (!other || cur.Replay || other->Replay || other->TheScene.lock() != cur.TheScene.lock()) return true;
    if (!other->foreground || other->foreground->type != LegendForegroundType::Hero) return true;
    const bool otherCall = other->dialog && other->dialog->type == LegendDialogType::PhoneCall;
    const bool curCall = cur.dialog && cur.dialog->type == LegendDialogType::PhoneCall;
    // The test runs one way only: a call as the other speech and an ordinary line as this one. The
    // opposite pair falls through to the hero comparison.
    if (otherCall && !curCall) return true;
    const LegendHero* a = player ? player->GetForegroundHero(cur) : (cur.foreground ? cur.foreground->hero.get() : nullptr);
    const LegendHero* b = player ? player->GetForegroundHero(*other) : other->foreground->hero.get();
    // Two lines without a hero have nothing to animate, while a hero on just one side is a change.
    if (!a && !b) return false;
    if (!a || !b) return true;
    if (a->heroID != b->heroID) return true;
    // Both heroes exist here, so both foregrounds do too. The same hero at offset 0 and then at
    // offset 80 still animates, because she has to move.
    return cur.foreground->positionHorizontalOffset != other->foreground->positionHorizontalOffset;
}

// Without a box nothing is shown and the completion callback does not run. With one, the callback
// leads to AfterDialogContentShowCompleted, which opens the choices or lets taps through.
void LegendSpeechUI::ShowContentNow(const std::shared_ptr<LegendSpeech>& speech, bool withAnimation) {
    LegendDialogUIBase* box = dialogUI.TryGet();
    if (!box) return;
    const LegendHero* hero = GetForegroundHero(*speech);
    // The callback may fire after the player is gone, so it holds a Ref and checks it instead of
    // keeping this. The other callbacks here do the same.
    Ref<LegendSpeechUI> self(*this);
    box->ShowContent(*speech, hero ? hero->LocalizationHeroName() : std::string(), speech->position, withAnimation, speech->hasSelection,
                     [self, speech] {
                         if (LegendSpeechUI* player = self.TryGet()) player->AfterDialogContentShowCompleted(speech);
                     });
}

// The speech is taken by value because the routine goes on after its caller has returned.
Routine LegendSpeechUI::ShowDialogContentDelay(std::shared_ptr<LegendSpeech> speech, float delay) {
    if (speech->dialog && delay > 0.f) co_await Wait(delay);
    ShowContentNow(speech, true);
}

void LegendSpeechUI::ShowByHero(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& lastSpeech) {
    // This must be worked out before Replay is cleared on the next line, since a set Replay is one
    // of the reasons to animate.
    const bool animation = NeedAnimBetweenSpeech(*speech, lastSpeech.get(), this);
    speech->Replay = false;
    UpdateInherit(*speech);
    // A line of a phone call shows at once; the hero view is left as it stands.
    if (dynamic_cast<LegendDialogUI4PhoneCall*>(dialogUI.TryGet())) {
        ShowContentNow(speech, false);
        return;
    }
    // The text follows the hero by a short gap: a dialog delay of 0.5 s becomes 0.5 + 0.1 = 0.6 s
    // when she animates in, and stays 0.5 s when there is no hero to wait for.
    LegendHeroUI* hero = heroUI.TryGet();
    const float dialogDelay = speech->dialog ? speech->dialog->delay : 0.f;
    if (animation) {
        if (hero && GetForegroundHero(*speech)) {
            hero->Show(*speech->foreground, speech->position, nullptr, true);
            StartSpeechRoutine(ShowDialogContentDelay(speech, dialogDelay + kTextDelayAfterHero));
        } else {
            if (hero) hero->GetNode().SetActive(false);
            StartSpeechRoutine(ShowDialogContentDelay(speech, dialogDelay));
        }
        return;
    }
    // The hero is already on stage from the speech before, so she is only updated in place and the
    // text needs no delay.
    if (hero) hero->Show(*speech->foreground, speech->position, nullptr, false);
    ShowContentNow(speech, false);
}

// Leaves in sequence: the box closes, 0.2 s pass, the hero goes, and only her callback finishes
// the speech. The player's nextSpeech is read at that last moment, so a SetNextSpeech made during
// the exit still counts.
Routine LegendSpeechUI::HeroExit(std::shared_ptr<LegendSpeech> speech) {
    if (dialogUI.TryGet()) HideDialogUI(true);
    co_await Wait(kBoxCloseWait);
    LegendHeroUI* hero = heroUI.TryGet();
    if (hero && GetForegroundHero(*speech)) {
        Ref<LegendSpeechUI> self(*this);
        // Noted now for the callback. The rigs are put away only after the hero has left, since
        // until then she may still be wearing the look.
        const bool wornLook = speech->foreground && speech->foreground->useInherit();
        hero->Hide(speech->position, [self, wornLook] {
            LegendSpeechUI* player = self.TryGet();
            if (!player) return;
            if (wornLook)
                if (LegendInherit* rigs = player->legendInherit.TryGet()) rigs->HideAll(false);
            player->FinishSpeech(GetSceneAndSpeech(player->nextSpeech, player->currentSpeech.get()));
        });
    } else {
        // FinishSpeech stops the speech's routines, this one among them, so no step may be added
        // after it.
        FinishSpeech(GetSceneAndSpeech(nextSpeech, currentSpeech.get()));
    }
}

void LegendSpeechUI::HideByHero(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& realNext) {
    if (NeedAnimBetweenSpeech(*speech, realNext.get(), this)) {
        StartSpeechRoutine(HeroExit(speech));
        return;
    }
    // The next line continues with the same hero, so only the box goes and her view stays for
    // ShowByHero to update.
    RemoveDialogUI();
    FinishSpeech(GetSceneAndSpeech(realNext, speech.get()));
}

// Several close-ups can stand together, one for each heroID in closeUpDict. Whether the picture
// animates and whether the text animates are decided apart: a hero may already be on stage
// although somebody else spoke last.
void LegendSpeechUI::ShowByCloseUp(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& lastSpeech) {
    UpdateInherit(*speech);
    const LegendHero* hero = GetForegroundHero(*speech);
    // A speech without a hero gets -999. No view is stored under that key here, because a view is
    // made only for a hero.
    const int key = hero ? hero->heroID : kNoHeroKey;
    bool closeUpAnimation = true;
    bool dialogAnimation = true;
    // A replay keeps both animations on, even if the hero's view is still in the dictionary.
    if (speech->Replay) {
        speech->Replay = false;
    } else {
        if (hero && closeUpDict.contains(key)) closeUpAnimation = false;
        if (lastSpeech && lastSpeech->foreground && lastSpeech->foreground->type == LegendForegroundType::CloseUp) {
            const LegendHero* lastHero = GetForegroundHero(*lastSpeech);
            // Hero 7 after hero 7 gives plain text, and 9 after 7 animates. No hero after no hero
            // gives plain text, and a hero after none keeps the default, which is to animate.
            if (!hero) dialogAnimation = lastHero != nullptr;
            else if (lastHero) dialogAnimation = lastHero->heroID != hero->heroID;
        }
    }
    if (closeUpAnimation) {
        // A close-up view is made only when it will show: her rig wearing the look, or a picture.
        if (hero && (speech->foreground->useInherit() || !speech->foreground->closeUp.empty())) {
            if (auto prototype = TemplateLibrary::Instance().Load(closeUpUIPrefab)) {
                Node* parent = closeUpRoot.TryGet() ? closeUpRoot.TryGet() : &GetNode();
                Node& node = prototype->Instantiate(parent);
                if (auto* view = node.GetComponent<LegendCloseUpUI>()) {
                    AddChild(*view);
                    view->Show(*speech->foreground, true);
                    if (speech->foreground->closeUpOrder > 0) view->SetOrder(speech->foreground->closeUpOrder);
                    // A replay can come here while the hero still has a view, so the old node is
                    // destroyed before its entry is overwritten.
                    if (auto old = closeUpDict.find(key); old != closeUpDict.end())
                        if (LegendCloseUpUI* previous = old->second.ui.TryGet()) previous->GetNode().Destroy();
                    // The entry holds a raw pointer into the speech's foreground and does not own
                    // it. The live time is counted down in HideByCloseUp.
                    closeUpDict[key] = {speech->foreground.get(), Ref<LegendCloseUpUI>(*view), speech->foreground->closeUpLiveTime,
                                        speech->foreground->closeUpOrder};
                }
            }
        }
    } else if (auto it = closeUpDict.find(key); it != closeUpDict.end()) {
        if (LegendCloseUpUI* view = it->second.ui.TryGet()) view->Show(*speech->foreground, false);
        // Only the data pointer moves to the new line, so the exit flag is read from the latest
        // one. Live time and order stay as they were when the view was made.
        it->second.data = speech->foreground.get();
    }
    // With heroes 7 and 9 on stage and 7 speaking, 7 gets order 10 and 9 gets order 1. Views given
    // their own order are left alone.
    for (auto& [id, data] : closeUpDict)
        if (data.order == 0)
            if (LegendCloseUpUI* view = data.ui.TryGet()) view->SetOrder(id == key ? 10 : 1);
    if (!dialogAnimation) {
        ShowContentNow(speech, false);
    } else if (speech->dialog && speech->dialog->type != LegendDialogType::None) {
        // The extra 0.1 s is added only when a close-up is animating in. A speech without a box
        // starts nothing here.
        StartSpeechRoutine(ShowDialogContentDelay(speech, speech->dialog->delay + (closeUpAnimation ? kTextDelayAfterHero : 0.f)));
    }
}

// Splits the views in clean into two groups. Those whose foreground asks for an exit animation
// leave before the speech finishes; the others are kept until afterwards, so they still fill the
// stage while the change begins.
Routine LegendSpeechUI::CloseUpExit(std::vector<int> clean, bool hideBox) {
    if (hideBox && dialogUI.TryGet()) {
        HideDialogUI(true);
        co_await Wait(kBoxCloseWait);
    }
    std::vector<Ref<LegendCloseUpUI>> kept;
    if (clean.empty()) {
        co_await Wait(kBoxCloseWait);
    } else {
        bool hidNow = false;
        for (int id : clean) {
            // The box wait above gives time for the dictionary to change, so an id that is no
            // longer there is skipped.
            auto it = closeUpDict.find(id);
            if (it == closeUpDict.end()) continue;
            LegendCloseUpUI* view = it->second.ui.TryGet();
            if (view && it->second.data && it->second.data->closeUpExitAnim) {
                Ref<Node> node(view->GetNode());
                RemoveChild(*view);
                view->Hide([node] {
                    if (Node* n = node.TryGet()) n->Destroy();
                });
                hidNow = true;
            } else if (view) {
                kept.push_back(it->second.ui);
            }
            // Once the entry is gone, a later line of this hero counts as a new entrance and makes
            // a fresh view.
            closeUpDict.erase(it);
        }
        if (hidNow) co_await Wait(LegendHero::CLOSEUP_HIDE_TIME);
        // Views that remain may still be showing a rig, so the rigs are hidden only when the last
        // entry has gone.
        if (closeUpDict.empty())
            if (LegendInherit* rigs = legendInherit.TryGet()) rigs->HideAll(false);
    }
    // Copied first, because the end action run by FinishSpeech may start another speech and
    // overwrite both members.
    const std::shared_ptr<LegendScene> scene = nextScene;
    const std::shared_ptr<LegendSpeech> next = nextSpeech;
    FinishSpeech(GetSceneAndSpeech(next, currentSpeech.get()));
    const float delay = GetNextSpeechDelay(scene.get(), next.get());
    if (delay > 0.f) co_await Wait(delay);
    for (const Ref<LegendCloseUpUI>& view : kept)
        if (LegendCloseUpUI* v = view.TryGet()) {
            RemoveChild(*v);
            Ref<Node> node(v->GetNode());
            v->Hide([node] {
                if (Node* n = node.TryGet()) n->Destroy();
            });
        }
}

void LegendSpeechUI::HideByCloseUp(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& realNext) {
    // Close-ups carry over only into another close-up of the same scene that is not a replay. Any
    // other successor clears them all.
    const bool cleanAll = !(realNext && !realNext->Replay && realNext->TheScene.lock() == speech->TheScene.lock() && realNext->foreground &&
                            realNext->foreground->type == LegendForegroundType::CloseUp);
    std::vector<int> clean;
    bool hideBox = true;
    if (cleanAll) {
        for (const auto& [id, data] : closeUpDict) clean.push_back(id);
    } else {
        // A live time of 2 drops to 1 at the first exit, so the view stays, and to 0 at the
        // second, so it goes.
        for (auto& [id, data] : closeUpDict)
            if (--data.remainLiveTime <= 0) clean.push_back(id);
        const LegendHero* a = GetForegroundHero(*speech);
        const LegendHero* b = GetForegroundHero(*realNext);
        // The same hero speaks on, so the box stays open until MakeDialogUI replaces it.
        if (a && b && a->heroID == b->heroID) hideBox = false;
    }
    // The exit outlives the speech's own routines, so it is not one of them.
    StartRoutine(CloseUpExit(std::move(clean), hideBox));
}

void LegendSpeechUI::ShowByPrefab(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& lastSpeech) {
    const std::string& path = speech->foreground->prefab;
    if (path.empty()) return;
    auto prototype = TemplateLibrary::Instance().Load(path);
    if (!prototype) return;
    Node& node = prototype->Instantiate(&GetNode());
    // Kept even if the node has no view, so that HideByPrefab can find and destroy it.
    obj = Ref<Node>(node);
    auto* view = node.GetComponent<LegendPrefabUI>();
    if (!view) return;
    AddChild(*view);
    view->SetSpeechUI(*this);
    Ref<LegendSpeechUI> self(*this);
    // The prefab decides when it is done and then leaves through Hide, which ignores the call if
    // this speech is no longer the current one. nextSpeech is read at that time, not now.
    view->StartPrefab(*speech, lastSpeech.get(), [self, speech] {
        if (LegendSpeechUI* player = self.TryGet()) player->Hide(speech, player->nextSpeech);
    });
}

void LegendSpeechUI::HideByPrefab(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& realNext) {
    RemoveDialogUI();
    Node* node = obj.TryGet();
    LegendPrefabUI* view = node ? node->GetComponent<LegendPrefabUI>() : nullptr;
    if (!view) {
        if (node) node->Destroy();
        obj = {};
        FinishSpeech(GetSceneAndSpeech(realNext, speech.get()));
        return;
    }
    RemoveChild(*view);
    Ref<LegendSpeechUI> self(*this);
    // Fixed before the ending plays, unlike in HeroExit, so a later change of nextSpeech does not
    // alter where this leave goes.
    const LegendSceneAndSpeech target = GetSceneAndSpeech(realNext, speech.get());
    view->EndPrefab(*speech, realNext.get(), [self, target] {
        LegendSpeechUI* player = self.TryGet();
        if (!player) return;
        // The node is destroyed and obj cleared before FinishSpeech, as the end action may start a
        // speech that puts its own node in obj.
        if (Node* n = player->obj.TryGet()) n->Destroy();
        player->obj = {};
        player->FinishSpeech(target);
    });
}

void LegendSpeechUI::ShowByVideo(const std::shared_ptr<LegendSpeech>& speech) {
    // The path is checked first, so an empty one throws even when no video player is set.
    if (speech->foreground->videoClipPath.empty())
        throw std::runtime_error("==> the video path is empty, path:" + speech->foreground->videoClipPath);
    if (LegendVideoPlayer* video = videoPlayer.TryGet()) video->Play(speech->foreground->videoClipPath, LegendConfig::HasMusic);
}

// Must be started with plain StartRoutine: FinishSpeech stops the registered speech routines, and
// the video would then not be hidden after the wait.
Routine LegendSpeechUI::VideoExit(LegendSceneAndSpeech target, float delay) {
    FinishSpeech(target);
    if (delay > 0.f) co_await Wait(delay);
    if (LegendVideoPlayer* video = videoPlayer.TryGet()) video->Hide();
}

// Touches the video alone. The speech is not finished and its end action does not run.
void LegendSpeechUI::HideByVideoDirectly() {
    if (LegendVideoPlayer* video = videoPlayer.TryGet()) video->Hide();
}

// Has no exit routine of its own; Hide stops the player directly.
void LegendSpeechUI::ShowByGif(const std::shared_ptr<LegendSpeech>& speech) {
    if (speech->foreground->gifPath.empty()) throw std::runtime_error("==> the GIF path is empty, path:" + speech->foreground->gifPath);
    if (LegendGifPlayer* gif = gifPlayer.TryGet()) gif->Play(speech->foreground->gifPath);
}

} // namespace brindle
