/*
 * Walks a story part scene by scene. Play stores the part and its end callback, prepares the
 * speech and rig data, and ShowNextScene then hands one scene at a time to the stage, behind a
 * fade where the scene asks for one. The stage answers through a callback that either jumps to a
 * named scene or moves index on by one, and ShowNextScene runs again until EndPart is reached.
 * index is the cursor of that loop, and m_playCount tells answers of the current run from late
 * ones of an earlier run.
 */
#include "game/story/stage/LegendPartUI.h"

#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/stage/LegendPlotManager.h"
#include "game/story/stage/LegendSceneUI.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendPartUI, "LegendPartUI", [](FieldList<LegendPartUI>& f) {
    f.Add("sceneUI", &LegendPartUI::sceneUI).Add("transitionMask", &LegendPartUI::transitionMask).Add("inherit", &LegendPartUI::inherit);
});

// Hides the view until Play shows it. The stage has to be added as a child, because
// HandleClickEvent walks the children list and not the node tree; without it no tap would reach
// the scene or its speeches.
void LegendPartUI::OnCreate() {
    GetNode().SetActive(false);
    if (LegendSceneUI* scene = sceneUI.TryGet()) AddChild(*scene);
    if (Image* mask = transitionMask.TryGet()) mask->GetNode().SetActive(false);
}

void LegendPartUI::Update() {
    // A press on a button (a choice, a skip) is the button's, not the story's.
    if (Input::Instance().PointerDown() && !EventSystem::Instance().IsPointerOverHitTarget()) HandleClickEvent();
}

void LegendPartUI::Play(std::shared_ptr<LegendPart> part, std::function<void()> endAction) {
    GetNode().SetActive(true);
    legendPart = std::move(part);
    m_endAction = std::move(endAction);
    // Raised before the first scene starts, so that the callbacks made from here on carry the new
    // number and those of an earlier run no longer match.
    ++m_playCount;
    InitPart();
    ShowNextScene(nullptr);
}

// A scene flagged as a preview counts as absent. Since ShowNextScene ends the part on an absent
// scene, the first preview scene is where the story stops, even if normal scenes follow it.
std::shared_ptr<LegendScene> LegendPartUI::GetValidateScene(const std::shared_ptr<LegendScene>& scene) {
    return scene && !scene->isPreviewForNewPlot ? scene : nullptr;
}

void LegendPartUI::InitPart() {
    index = 0;
    LegendNote::order = 0;
    LegendConfig::InteractionMode = LegendInteractionType::Manual;
    if (legendPart) InitSpeechData(*legendPart);
    InitInheritData();
}

// The stage is given the rigs even when they are null, which clears any it held. This must come
// before the first scene plays, because the stage reads the rig texture while it sets up its
// background.
void LegendPartUI::InitInheritData() {
    LegendInherit* rigs = inherit.TryGet();
    if (rigs && legendPart) {
        rigs->Init(legendPart->inheritHeroList);
        rigs->InitInheritBackground(legendPart->scenes);
    }
    if (LegendSceneUI* stage = sceneUI.TryGet()) stage->SetLegendInherit(rigs);
}

// Flattens all scenes into one ordered list, so a skip area may begin in one scene and end in
// another. A null scene is passed over, but a null speech throws.
void LegendPartUI::InitSpeechData(LegendPart& part) {
    std::vector<LegendSceneAndSpeech> pairs;
    for (const auto& scene : part.scenes) {
        if (!scene) continue;
        for (const auto& speech : scene->speechs) {
            if (!speech) throw std::runtime_error("a speech slot of the scene '" + scene->id + "' is empty");
            speech->TheScene = scene;
            pairs.push_back({scene, speech});
        }
    }
    for (const LegendSkipArea& area : part.skipAreaList) {
        bool marking = false;
        for (const LegendSceneAndSpeech& pair : pairs) {
            if (!marking && pair == area.start) marking = true;
            // The end speech is the landing point and is not marked itself. With speeches A, B, C,
            // D and an area from B to D, B and C get the button and both jump to D. An area that
            // starts and ends on the same speech marks nothing.
            if (marking && pair == area.end) break;
            if (!marking) continue;
            auto speech = pair.speech.lock();
            speech->HasSkipButton = true;
            speech->SkipTargetSceneAndSpeech = area.end;
        }
    }
}

void LegendPartUI::SetHasStart() {
    if (LegendPlotManager* manager = LegendPlotManager::Instance()) manager->hasStart = true;
}

void LegendPartUI::EndPart() {
    // Also raised when the part ends without a finished transition, as an empty part does, so that
    // whoever waits on hasStart is released.
    SetHasStart();
    // One end a part: whatever comes after the first end is late.
    auto endAction = std::move(m_endAction);
    // Cleared before the call, not after: the callback may start another part through Play, and a
    // later clearing would wipe the callback that Play had just stored.
    m_endAction = nullptr;
    if (endAction) endAction();
}

void LegendPartUI::ShowNextScene(std::shared_ptr<LegendSpeech> firstSpeechForThatScene) {
    if (!legendPart || index >= static_cast<int>(legendPart->scenes.size())) {
        EndPart();
        return;
    }
    LegendNote::scene = index + 1;
    auto current = GetValidateScene(legendPart->scenes[static_cast<size_t>(index)]);
    if (!current) {
        EndPart();
        return;
    }
    LegendConfig::InteractionMode = current->autoPlay ? LegendInteractionType::Auto : LegendInteractionType::Manual;
    // last and next are neighbours by position in the list. At index 0 last is null, and next is
    // null at the end of the list or before a preview scene.
    std::shared_ptr<LegendScene> last = index > 0 ? legendPart->scenes[static_cast<size_t>(index - 1)] : nullptr;
    std::shared_ptr<LegendScene> next =
        index + 1 < static_cast<int>(legendPart->scenes.size()) ? GetValidateScene(legendPart->scenes[static_cast<size_t>(index + 1)]) : nullptr;

    const int play = m_playCount;
    Ref<LegendPartUI> self(*this);
    auto sceneEnd = [self, play](const LegendSceneAndSpeech& destination) {
        LegendPartUI* view = self.TryGet();
        // An answer that arrives after the view is gone, or after another Play, must not move the
        // cursor of the run now on screen.
        if (!view || view->m_playCount != play) return;
        // A destination whose scene belongs to this part moves the cursor there and passes on its
        // speech as the first to show. An empty, expired or foreign scene falls through to the
        // next one in order.
        if (auto scene = destination.scene.lock()) {
            const auto& scenes = view->legendPart->scenes;
            const auto found = std::find(scenes.begin(), scenes.end(), scene);
            if (found != scenes.end()) {
                view->index = static_cast<int>(found - scenes.begin());
                view->ShowNextScene(destination.speech.lock());
                return;
            }
        }
        ++view->index;
        view->ShowNextScene(nullptr);
    };
    WithTransition(
        current->transition,
        [self, current, last, next, firstSpeechForThatScene, sceneEnd] {
            if (LegendPartUI* view = self.TryGet())
                if (LegendSceneUI* stage = view->sceneUI.TryGet()) stage->Play(current, last, next, firstSpeechForThatScene, sceneEnd);
        },
        [self] {
            if (LegendPartUI* view = self.TryGet()) view->SetHasStart();
        });
}

// Makes the mask a twin of the stage's current background, with the same sprite and placement, and
// returns true if it did. Without a picture to copy, the mask loses its sprite and is stretched
// over its parent. It has to run before the stage plays the new scene, while the old picture is
// still set.
bool LegendPartUI::UpdateTransitionMask() {
    Image* mask = transitionMask.TryGet();
    LegendSceneUI* stage = sceneUI.TryGet();
    Image* background = stage ? stage->background.TryGet() : nullptr;
    if (mask && background && background->GetSprite()) {
        mask->SetSprite(background->GetSprite());
        Node& from = background->GetNode();
        Node& to = mask->GetNode();
        to.SetAnchors(from.AnchorMin(), from.AnchorMax());
        to.SetSizeDelta(from.SizeDelta());
        to.SetAnchoredPosition(from.AnchoredPosition());
        to.SetLocalScale(from.LocalScale());
        return true;
    }
    if (mask) {
        mask->SetSprite(nullptr);
        Node& to = mask->GetNode();
        to.SetAnchors({0.f, 0.f}, {1.f, 1.f});
        to.SetSizeDelta({0.f, 0.f});
        to.SetAnchoredPosition({0.f, 0.f});
        to.SetLocalScale(Vec3(1.f));
    }
    return false;
}

void LegendPartUI::WithTransition(LegendTransitionType transition, std::function<void()> play, std::function<void()> complete) {
    if (transition == LegendTransitionType::None) {
        play();
        complete();
        return;
    }
    if (transition != LegendTransitionType::BlackFade && transition != LegendTransitionType::WhiteFade) return;
    const bool copied = UpdateTransitionMask();
    Image* mask = transitionMask.TryGet();
    if (!mask) {
        play();
        complete();
        return;
    }
    // The condition groups as (WhiteFade or copied), so a copied picture gets white even for
    // BlackFade. Black is left for a BlackFade with no picture to copy.
    const Color colour = transition == LegendTransitionType::WhiteFade || copied ? Color::White() : Color::Black();
    mask->SetColor(colour.WithAlpha(0.f));
    mask->GetNode().SetActive(true);
    Ref<Image> maskRef(*mask);
    // The stage changes scene when the mask reaches full alpha, hiding the swap, and the second
    // fade then uncovers it. complete therefore comes two fades after the start, about 0.6
    // seconds.
    Tween::Fade(Ref<Graphic>(*mask), 1.f, kFadeSeconds).SetOwner(*this).OnComplete([maskRef, play, complete, this] {
        play();
        if (!maskRef.TryGet()) return;
        Tween::Fade(Ref<Graphic>(*maskRef.TryGet()), 0.f, kFadeSeconds).SetOwner(*this).OnComplete([maskRef, complete] {
            if (Image* m = maskRef.TryGet()) m->GetNode().SetActive(false);
            complete();
        });
    });
}

} // namespace brindle
