/*
 * Carries a speech from Show to FinishSpeech. Show resets the shared state, stops the routines of
 * the speech before and starts ShowForegroundDelay, which picks the entry for the foreground type.
 * When the text is complete, AfterDialogContentShowCompleted opens the choices or lets taps
 * through. Taps, timers and replays then meet in Hide, which picks the exit, and the exit calls
 * FinishSpeech to stop what is left and run the end action. That action may call Show again, so
 * the state of the old speech has to be cleared before it runs.
 */
#include "game/story/speech/LegendSpeechUI.h"

#include "game/core/AssetUtility.h"
#include "game/story/components/LegendComponentUI.h"
#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/speech/LegendMediaPlayers.h"
#include "game/story/speech/LegendDialogUI.h"
#include "game/story/speech/LegendStageViews.h"
#include "game/story/stage/LegendPlotManager.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace brindle {

// Ties names to the parts of the scene object. legendInherit is not among them, because it is
// given at run time through SetLegendInherit.
BRINDLE_REGISTER_COMPONENT(LegendSpeechUI, "LegendSpeechUI", [](FieldList<LegendSpeechUI>& f) {
    f.Add("background", &LegendSpeechUI::background)
        .Add("dialogRoot", &LegendSpeechUI::dialogRoot)
        .Add("dialogBg", &LegendSpeechUI::dialogBg)
        .Add("heroUI", &LegendSpeechUI::heroUI)
        .Add("closeUpRoot", &LegendSpeechUI::closeUpRoot)
        .Add("closeUpUIPrefab", &LegendSpeechUI::closeUpUIPrefab)
        .Add("selectionPrefab", &LegendSpeechUI::selectionPrefab)
        .Add("buttonUI", &LegendSpeechUI::buttonUI)
        .Add("skipToEndBtn", &LegendSpeechUI::skipToEndBtn)
        .Add("regionalLookUI", &LegendSpeechUI::regionalLookUI)
        .Add("componentRoot", &LegendSpeechUI::componentRoot)
        .Add("videoPlayer", &LegendSpeechUI::videoPlayer)
        .Add("gifPlayer", &LegendSpeechUI::gifPlayer);
});

namespace {

// BoxTemplate picks rows by fixed index, so a new row belongs at the end or the indexes must
// change with it.
constexpr const char* kBoxTemplates[] = {
    "story/UIArt/Prefabs/ChildUI/LegendUI/LegendDialogUI",            // Speaking and any other value
    "story/UIArt/Prefabs/ChildUI/LegendUI/LegendDialogUI4Think",      // Thinking
    "story/UIArt/Prefabs/ChildUI/LegendUI/LegendDialogUI4Narration",  // Narration
    "story/UIArt/Prefabs/ChildUI/LegendUI/LegendDialogUI4PhoneCall",  // PhoneCall
};

// LegendDialogType::None would also get the default box here; MakeDialogUI turns it away before
// asking.
const char* BoxTemplate(LegendDialogType type) {
    switch (type) {
    case LegendDialogType::Thinking: return kBoxTemplates[1];
    case LegendDialogType::Narration: return kBoxTemplates[2];
    case LegendDialogType::PhoneCall: return kBoxTemplates[3];
    default: return kBoxTemplates[0];
    }
}

} // namespace

// MoveBackground looks this reference up on each call, so a new image takes effect from the next
// move.
void LegendSpeechUI::AttachBackground(Image& image) { background = Ref<Image>(image); }

// Null clears the reference, after which UpdateInherit and the exits leave the rigs alone.
void LegendSpeechUI::SetLegendInherit(LegendInherit* inherit) { legendInherit = inherit ? Ref<LegendInherit>(*inherit) : Ref<LegendInherit>(); }
LegendInherit* LegendSpeechUI::GetLegendInherit() const { return legendInherit.TryGet(); }

// Does nothing unless the foreground asks for it, a hero is found, and both the composer and the
// rigs exist. The entries call it before they show their view, so she appears already dressed.
void LegendSpeechUI::UpdateInherit(const LegendSpeech& speech) {
    const LegendForeground* fg = speech.foreground.get();
    const LegendHero* hero = GetForegroundHero(speech);
    if (!fg || !hero || !fg->needInherit) return;
    LegendPlotManager* manager = LegendPlotManager::Instance();
    LegendChangeBase* composer = manager ? manager->ChangeHelper.get() : nullptr;
    LegendInherit* rigs = legendInherit.TryGet();
    if (!composer || !rigs) return;
    const LegendInheritPlan plan = LegendChangeHelper::PlanFor(*composer, *hero, *fg);
    // A plan that does not dress leaves the rigs exactly as they are.
    if (!plan.dress) return;
    rigs->ShowByHeroId(hero->heroID);
    // Both calls take the same look and request; the hero's record decides which of the two
    // applies them.
    if (hero->preferStatusConfig) composer->UpdateLegendSkins2(*rigs, hero->heroID, plan.look, plan.request);
    else composer->UpdateLegendSkins(*rigs, hero->heroID, plan.look, plan.request);
}

// The player starts inactive and stays so until the first Show switches its node on.
void LegendSpeechUI::OnCreate() {
    GetNode().SetActive(false);
    if (LegendHeroUI* hero = heroUI.TryGet()) AddChild(*hero);
    if (LegendBtnUI* button = buttonUI.TryGet()) AddChild(*button);
    if (Image* bg = dialogBg.TryGet()) bg->GetNode().SetActive(false);
}

void LegendSpeechUI::MakeDialogUI(const LegendSpeech& speech) {
    // A box left behind by the speech before goes when the next one opens.
    RemoveDialogUI();
    // With no box made, dialogUI stays empty, and ShowContentNow takes that as nothing to show.
    if (!speech.dialog || speech.dialog->type == LegendDialogType::None) return;
    const auto prototype = TemplateLibrary::Instance().Load(BoxTemplate(speech.dialog->type));
    Node* root = dialogRoot.TryGet();
    if (!prototype || !root) return;
    Node& box = prototype->Instantiate(root);
    if (auto* view = box.GetComponent<LegendDialogUIBase>()) {
        dialogUI = Ref<LegendDialogUIBase>(*view);
        AddChild(*view);
    }
}

// The immediate way out, with no closing animation. It can be called when there is no box.
void LegendSpeechUI::RemoveDialogUI() {
    if (LegendDialogUIBase* box = dialogUI.TryGet()) {
        RemoveChild(*box);
        box->GetNode().Destroy();
    }
    dialogUI = {};
}

void LegendSpeechUI::HideDialogUI(bool destroyAfterClose) {
    LegendDialogUIBase* box = dialogUI.TryGet();
    // Cleared before the animation starts, so a box made while this one is closing is not mistaken
    // for it, and RemoveDialogUI cannot cut the animation short.
    dialogUI = {};
    if (!box) return;
    RemoveChild(*box);
    Ref<Node> node(box->GetNode());
    box->HideContent([node, destroyAfterClose] {
        if (Node* n = node.TryGet(); n && destroyAfterClose) n->Destroy();
    });
}

// For routines that must end with the speech. Anything that has work left after FinishSpeech must
// use StartRoutine instead.
RoutineHandle LegendSpeechUI::StartSpeechRoutine(Routine routine) {
    RoutineHandle handle = StartRoutine(std::move(routine));
    m_speechRoutines.push_back(handle);
    return handle;
}

void LegendSpeechUI::StopSpeechRoutines() {
    for (const RoutineHandle& handle : m_speechRoutines) handle.Stop();
    m_speechRoutines.clear();
}

// The order matters: state is reset first, old routines are stopped next, and new ones start last,
// or they would be stopped as well.
void LegendSpeechUI::Show(std::shared_ptr<LegendSpeech> speech, std::shared_ptr<LegendSpeech> lastSpeech, std::shared_ptr<LegendSpeech> next,
                          std::shared_ptr<LegendScene> scene, EndAction endAction) {
    MakeDialogUI(*speech);
    if (Image* bg = dialogBg.TryGet()) {
        bg->GetNode().SetActive(speech->hasSelection);
        if (speech->hasSelection) {
            // The shade behind the choices starts fully clear and reaches full alpha in 0.3 s.
            bg->SetColor(Color::White().WithAlpha(0.f));
            Tween::Fade(Ref<Graphic>(*bg), 1.f, kFadeSeconds).SetOwner(*this);
        }
    }
    if (LegendPlotManager* manager = LegendPlotManager::Instance()) manager->CurrentSpeech = speech;
    enableHandleClick = false;
    hasClickSelection = false;
    m_leaving = false;
    // Numbers this run. The pan callback below compares it, so a pan left over from an earlier
    // speech cannot bring in that speech's foreground.
    ++m_speechCount;
    currentSpeech = speech;
    // The speech's own link wins. The caller's next is used only when that link is unset or has
    // expired.
    nextSpeech = speech->nextSpeech.lock();
    if (!nextSpeech) nextSpeech = next;
    nextScene = std::move(scene);
    m_endAction = std::move(endAction);
    AutoPlayInterval = speech->autoPlayInterval;
    selectionUIs.clear();
    if (LegendBtnUI* button = buttonUI.TryGet()) button->HideNow();

    GetNode().SetActive(true);
    StopAllRoutines();
    // The routines behind these handles were stopped on the line above, so the handles are just
    // dropped.
    m_speechRoutines.clear();

    // ShowForegroundDelay reads the foreground without a check, so a speech without one only moves
    // its background.
    if (!speech->foreground) {
        MoveBackground(*speech, speech->backgroundPosition, 0.f, nullptr);
    } else if (speech->surroundBeforeSpeech) {
        Ref<LegendSpeechUI> self(*this);
        const int count = m_speechCount;
        // The foreground waits for the whole pan: three legs of 1 s, plus the speech's move delay
        // before each leg.
        SurroundBackground([self, count, speech, lastSpeech] {
            if (LegendSpeechUI* player = self.TryGet(); player && player->m_speechCount == count)
                player->StartRoutine(player->ShowForegroundDelay(speech, lastSpeech));
        });
    } else {
        StartRoutine(ShowForegroundDelay(speech, lastSpeech));
    }
    // The time runs from here, not from the moment the foreground appears, so a pan or a
    // foreground delay uses part of it.
    if (speech->isAutoEnd) StartSpeechRoutine(DelayLeave(speech->autoEndTime));
    if (LegendRegionalLookUI* look = regionalLookUI.TryGet()) look->Show(*speech, next.get(), nextScene.get());
    // Reaches the components that are already on stage. Those created below hear of the speech
    // from DelayShowComponent.
    NotifyAllComponentUI(true);
    // Creations still waiting when the next speech starts are stopped with the player's routines.
    for (const auto& component : speech->componentList) StartRoutine(DelayShowComponent(component));
    ++LegendNote::order;
    if (speech->button.show) StartSpeechRoutine(ShowButtonDelay(speech));
    ShowSkipButton(speech);
}

Routine LegendSpeechUI::ShowForegroundDelay(std::shared_ptr<LegendSpeech> speech, std::shared_ptr<LegendSpeech> lastSpeech) {
    // The background sets off before the foreground's delay, so the two overlap. A duration of 0
    // leaves the choice of time to MoveBackground.
    MoveBackground(*speech, speech->backgroundPosition, 0.f, nullptr);
    const float delay = speech->foreground->delay;
    if (delay > 0.0001f) co_await Wait(delay);
    switch (speech->foreground->type) {
    case LegendForegroundType::Hero: ShowByHero(speech, lastSpeech); break;
    case LegendForegroundType::Prefab: ShowByPrefab(speech, lastSpeech); break;
    case LegendForegroundType::CloseUp: ShowByCloseUp(speech, lastSpeech); break;
    case LegendForegroundType::Video: ShowByVideo(speech); break;
    case LegendForegroundType::GIF: ShowByGif(speech); break;
    }
}

// Both speeches are read after the wait, so a next speech set in the meantime is the one used. If
// the speech is already leaving, Hide ignores the call.
Routine LegendSpeechUI::DelayLeave(float seconds) {
    co_await Wait(seconds);
    enableHandleClick = false;
    Hide(currentSpeech, nextSpeech);
}

void LegendSpeechUI::AfterDialogContentShowCompleted(const std::shared_ptr<LegendSpeech>& speech) {
    // A box can report late, after a leave has begun or another speech has started, and must not
    // open taps or choices then.
    if (speech != currentSpeech || m_leaving) return;
    // A speech marked as having choices but with an empty list is treated as a plain line, so it
    // can still be left by a tap.
    if (speech->hasSelection && !speech->selections.empty()) {
        // A VIP replay that took the VIP branch tells the components nothing.
        if (ShowSelections(speech)) return;
    } else {
        enableHandleClick = true;
        if (LegendConfig::InteractionMode == LegendInteractionType::Auto) StartSpeechRoutine(DelayLeave(AutoPlayInterval));
    }
    // A snapshot: a component may remove itself while it is told.
    const auto components = componentUIs;
    for (const Ref<LegendComponentUI>& ref : components)
        if (LegendComponentUI* component = ref.TryGet()) component->AfterDialogContentShowCompleted();
}

// True means the tap was used to leave the speech. Otherwise the components are told and false is
// returned, which is also the case for every tap in automatic mode.
bool LegendSpeechUI::OnHandleClickEvent() {
    // An empty m_endAction means the speech has finished, so there is nothing left for a tap to
    // end.
    if (enableHandleClick && m_endAction && currentSpeech && LegendConfig::InteractionMode != LegendInteractionType::Auto) {
        enableHandleClick = false;
        Hide(currentSpeech, nextSpeech);
        return true;
    }
    const auto components = componentUIs;
    for (const Ref<LegendComponentUI>& ref : components)
        if (LegendComponentUI* component = ref.TryGet()) component->OnHandleClickEvent();
    return false;
}

Routine LegendSpeechUI::DelayShowComponent(std::shared_ptr<const LegendComponent> component) {
    if (component->delay > 0.f) co_await Wait(component->delay);
    if (component->obj.empty()) {
        Log::Error("story: a speech component of kind {} has no template", component->Kind());
        co_return;
    }
    auto prototype = TemplateLibrary::Instance().Load(component->obj);
    if (!prototype) co_return;
    Node* parent = componentRoot.TryGet() ? componentRoot.TryGet() : &GetNode();
    Node& node = prototype->Instantiate(parent);
    if (node.IsRect()) node.SetAnchoredPosition(component->pos);
    auto* view = node.GetComponent<LegendComponentUI>();
    if (!view) {
        Log::Error("story: the template {} carries no component view", component->obj);
        node.Destroy();
        co_return;
    }
    // Listed before OnInit, so a component that removes itself during its setup is found in the
    // list.
    componentUIs.emplace_back(*view);
    view->OnInit(component, *this);
    // This component did not exist when Show told the others, so it is told here.
    if (currentSpeech) view->OnEnterSpeech(*currentSpeech);
}

void LegendSpeechUI::NotifyAllComponentUI(bool enter) {
    if (!currentSpeech) return;
    const auto components = componentUIs;
    for (const Ref<LegendComponentUI>& ref : components) {
        LegendComponentUI* component = ref.TryGet();
        // A dead reference is logged and skipped but stays in the list; RemoveComponentUI clears
        // such entries.
        if (!component) {
            Log::Error("story: a component went missing at {}, part={}, scene={}, speech={}", enter ? "OnEnterSpeech" : "OnLeaveSpeech",
                       LegendNote::partId, LegendNote::scene, LegendNote::speech);
            continue;
        }
        if (enter) component->OnEnterSpeech(*currentSpeech);
        else component->OnLeaveSpeech(*currentSpeech);
    }
}

void LegendSpeechUI::RemoveComponentUI(const LegendComponentUI& componentUI) {
    // Takes out the given component together with any reference whose component is already gone.
    std::erase_if(componentUIs, [&](const Ref<LegendComponentUI>& ref) { return ref.TryGet() == &componentUI || !ref.TryGet(); });
}

// The components get no OnLeaveSpeech call on this path.
void LegendSpeechUI::DestroyAllComponentUIs() {
    for (const Ref<LegendComponentUI>& ref : componentUIs)
        if (LegendComponentUI* component = ref.TryGet()) component->GetNode().Destroy();
    componentUIs.clear();
}

void LegendSpeechUI::OnReplaySpeech(const std::shared_ptr<LegendSpeech>& speech) {
    nextSpeech = speech;
    enableHandleClick = false;
    // Replay forces the entry animation when the speech is shown again; the entry then clears it.
    if (speech) speech->Replay = true;
    // Open choices have to go first, so HideAllSelections takes over in place of a direct leave.
    if (!selectionUIs.empty()) HideAllSelections();
    else Hide(currentSpeech, nextSpeech);
}

LegendSceneAndSpeech LegendSpeechUI::GetSceneAndSpeech(const std::shared_ptr<LegendSpeech>& speech, const LegendSpeech* current) {
    LegendSceneAndSpeech pair;
    pair.speech = speech;
    // Without a next speech the scene is that of the current one, so the end action still learns
    // which scene has ended. With neither, the scene is empty.
    pair.scene = speech ? speech->TheScene : (current ? current->TheScene : std::weak_ptr<LegendScene>());
    return pair;
}

// Gives 0.3 s when the scene ends in a black or white fade, and 0 when another speech follows or
// the transition is of another kind.
float LegendSpeechUI::GetNextSpeechDelay(const LegendScene* scene, const LegendSpeech* speech) {
    if (!speech && scene && (scene->transition == LegendTransitionType::BlackFade || scene->transition == LegendTransitionType::WhiteFade))
        return kFadeSeconds;
    return 0.f;
}

void LegendSpeechUI::Hide(const std::shared_ptr<LegendSpeech>& speech, const std::shared_ptr<LegendSpeech>& next) {
    // The first leave of a speech wins: a wait, a tap, a skip or a second press come too late.
    if (m_leaving || !speech || speech != currentSpeech) return;
    // Set before any exit starts, because an exit may take several frames. Only Show clears it.
    m_leaving = true;
    enableHandleClick = false;
    if (LegendBtnUI* button = buttonUI.TryGet()) button->HideNow();
    if (!speech->foreground) {
        RemoveDialogUI();
        FinishSpeech(GetSceneAndSpeech(next, speech.get()));
        return;
    }
    switch (speech->foreground->type) {
    case LegendForegroundType::Hero: HideByHero(speech, next); break;
    case LegendForegroundType::Prefab: HideByPrefab(speech, next); break;
    case LegendForegroundType::CloseUp: HideByCloseUp(speech, next); break;
    case LegendForegroundType::Video: {
        RemoveDialogUI();
        // The video stays under a fading scene change for as long as the fade covers it.
        const float delay = GetNextSpeechDelay(nextScene.get(), next.get());
        StartRoutine(VideoExit(GetSceneAndSpeech(next, speech.get()), delay));
        break;
    }
    case LegendForegroundType::GIF:
        RemoveDialogUI();
        if (LegendGifPlayer* gif = gifPlayer.TryGet()) gif->Stop();
        FinishSpeech(GetSceneAndSpeech(next, speech.get()));
        break;
    }
}

// The common end of the exits. The end action comes last, after routines and choices are gone.
void LegendSpeechUI::FinishSpeech(const LegendSceneAndSpeech& target) {
    if (LegendRegionalLookUI* look = regionalLookUI.TryGet()) look->OnEndAction();
    // A pending end action means the speech has not been finished yet, so a second call does not
    // tell the components again.
    if (m_endAction) NotifyAllComponentUI(false);
    StopSpeechRoutines();
    // Choices of a speech left another way go with it.
    for (const Ref<LegendSelectionUI>& selection : selectionUIs)
        if (LegendSelectionUI* view = selection.TryGet()) view->GetNode().Destroy();
    selectionUIs.clear();
    // Moved out before the call, since the action may run Show, which stores a new one. The
    // explicit null is needed because a moved-from std::function is not guaranteed to be empty.
    auto endAction = std::move(m_endAction);
    m_endAction = nullptr;
    if (endAction) endAction(target);
}

// Slides and scales the background together. The complete callback runs only after a move: with no
// image, or with a position other than those handled below, nothing moves and it is not called.
void LegendSpeechUI::MoveBackground(const LegendSpeech& speech, LegendSpeechBackgroundPosition target, float duration,
                                    std::function<void()> complete) {
    Image* image = background.TryGet();
    if (!image) return;
    Node& node = image->GetNode();
    // A positive argument wins, then the speech's own duration, then 0.2 s.
    const float seconds = duration > 0.f ? duration : (speech.hasCustomBackgroundMoveDuration ? speech.backgroundMoveDuration : 0.2f);
    const Vec2 size = node.SizeDelta();
    // The scale is a divisor and must not be zero. A value of 2 shrinks the node to half size.
    const float s = 1.f / speech.backgroundScale;
    Node* root = &GetNode();
    while (root->Parent()) root = root->Parent();
    // Half of what sticks out beyond the topmost node: an image 1600 wide over a root of 1280
    // leaves 160 on each side.
    const float overhang = (size.x - root->Size().x) * 0.5f;
    // Makes up for scaling about a pivot off the centre. With s = 0.5, pivot 0.25 and width 1600
    // it is 0.5 * 0.25 * 1600 = 200; with a scale of 1 it is 0.
    float x = (1.f - s) * (0.5f - speech.backgroundPivot.x) * size.x;
    const float y = (1.f - s) * (0.5f - speech.backgroundPivot.y) * size.y;
    LegendSpeechBackgroundPosition where = target;
    // Follow takes the side of the speaker, and any position other than Left counts as Right.
    if (where == LegendSpeechBackgroundPosition::Follow)
        where = speech.position == LegendSpeechPosition::Left ? LegendSpeechBackgroundPosition::Left : LegendSpeechBackgroundPosition::Right;
    switch (where) {
    // With an overhang of 160 and a ratio of 0.5, Left adds 80 to x and Right takes 80 away, so a
    // ratio up to 1 keeps the image edge from coming into view at scale 1.
    case LegendSpeechBackgroundPosition::Left: x += overhang * speech.backgroundOffsetRatio; break;
    case LegendSpeechBackgroundPosition::Right: x -= overhang * speech.backgroundOffsetRatio; break;
    case LegendSpeechBackgroundPosition::Middle: break;
    default: return;
    }
    auto sequence = Tween::Sequence();
    sequence.AppendInterval(speech.backgroundMoveDelay);
    sequence.Append(Tween::MoveAnchored(Ref<Node>(node), Vec2(x, y), seconds).SetEase(Ease::Linear));
    // Join runs the scaling alongside the move, after the shared delay.
    sequence.Join(Tween::Scale(Ref<Node>(node), Vec3(s, s, 1.f), seconds).SetEase(Ease::Linear));
    sequence.SetOwner(*this);
    if (complete) sequence.OnComplete(std::move(complete));
}

// Pans left, right and back to the middle, each leg started by the end of the one before. The
// speech is captured at the start, so all legs use its settings even if currentSpeech changes;
// complete goes to the last leg only.
void LegendSpeechUI::SurroundBackground(std::function<void()> complete) {
    Ref<LegendSpeechUI> self(*this);
    auto speech = currentSpeech;
    MoveBackground(*speech, LegendSpeechBackgroundPosition::Left, kPanLegSeconds, [self, speech, complete] {
        if (LegendSpeechUI* a = self.TryGet())
            a->MoveBackground(*speech, LegendSpeechBackgroundPosition::Right, kPanLegSeconds, [self, speech, complete] {
                if (LegendSpeechUI* b = self.TryGet())
                    b->MoveBackground(*speech, LegendSpeechBackgroundPosition::Middle, kPanLegSeconds, complete);
            });
    });
}

} // namespace brindle
