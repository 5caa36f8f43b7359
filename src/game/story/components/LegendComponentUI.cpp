/*
 * Runs the overlays that accompany story speeches: rigs, effects, pictures, guides, tap prompts
 * and subtitles. The speech player hands each overlay its component data in OnInit and then
 * reports speeches as they begin and end. Overlays reach back to the player through a Ref, to
 * block its tap handling, read its choices or remove themselves. An overlay that is finished
 * leaves one frame later, by taking itself off the player and then destroying its node.
 */
#include "game/story/components/LegendComponentUI.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/makeover/rig/SkinBaseManager.h"
#include "game/story/LegendManager.h"
#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/speech/LegendSpeechUI.h"
#include "game/story/speech/LegendStageViews.h"

#include "framework/GameFramework.h"
#include "framework/LocalizationComponent.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Fields.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendSkeletonMaskUI, "LegendSkeletonMaskUI",
                           [](FieldList<LegendSkeletonMaskUI>& f) { f.Add("skel", &LegendSkeletonMaskUI::skel); });
BRINDLE_REGISTER_COMPONENT(LegendFxMaskUI, "LegendFxMaskUI", [](FieldList<LegendFxMaskUI>& f) { f.Add("loader", &LegendFxMaskUI::loader); });
BRINDLE_REGISTER_COMPONENT(LegendImageMaskUI, "LegendImageMaskUI", [](FieldList<LegendImageMaskUI>& f) { f.Add("img", &LegendImageMaskUI::img); });
BRINDLE_REGISTER_COMPONENT(LegendGuideMaskUI, "LegendGuideMaskUI", [](FieldList<LegendGuideMaskUI>& f) {
    f.Add("bg", &LegendGuideMaskUI::bg).Add("fg", &LegendGuideMaskUI::fg).Add("content", &LegendGuideMaskUI::content);
});
BRINDLE_REGISTER_COMPONENT(LegendTipsMaskUI, "LegendTipsMaskUI", [](FieldList<LegendTipsMaskUI>& f) {
    f.Add("tipsGo", &LegendTipsMaskUI::tipsGo).Add("tipsTxt", &LegendTipsMaskUI::tipsTxt).Add("fgMask", &LegendTipsMaskUI::fgMask);
});
BRINDLE_REGISTER_COMPONENT(LegendSubtitleUI, "LegendSubtitleUI", [](FieldList<LegendSubtitleUI>& f) { f.Add("text", &LegendSubtitleUI::text); });

// ---- Base ------------------------------------------------------------------------------------

void LegendComponentUI::OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) {
    m_ComponentData = std::move(component);
    m_SpeechUI = Ref<LegendSpeechUI>(speechUI);
}

void LegendComponentUI::DestroySelf() {
    // The player drops its entry first, while this object is still whole; the node is destroyed
    // after that.
    if (LegendSpeechUI* player = m_SpeechUI.TryGet()) player->RemoveComponentUI(*this);
    GetNode().Destroy();
}

void LegendComponentUI::DelayDestroySelf() {
    // Decided once: a second leave in the same frame changes nothing.
    if (m_destroying) return;
    m_destroying = true;
    StartRoutine(DelayDestroySelfIEnumerator());
}

Routine LegendComponentUI::DelayDestroySelfIEnumerator() {
    // The frame's wait lets the enter or leave call that asked for removal return before
    // RemoveComponentUI runs.
    co_await NextFrame();
    DestroySelf();
}

// ---- Rig overlay -----------------------------------------------------------------------------

void LegendSkeletonMaskUI::Play(const std::string& anim, const std::string& animIdle) {
    // Plays anim once and then loops animIdle. With animIdle alone the loop starts at once, and
    // with both empty the current animation goes on.
    RigRenderer* rig = skel.TryGet();
    if (!rig || !rig->Data()) return;
    if (!anim.empty()) {
        rig->Play(anim, false);
        if (!animIdle.empty()) rig->Queue(animIdle, true);
    } else if (!animIdle.empty()) {
        rig->Play(animIdle, true);
    }
}

void LegendSkeletonMaskUI::OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) {
    LegendComponentUI::OnInit(std::move(component), speechUI);
    const auto* data = Data<LegendSkeletonMask>();
    RigRenderer* rig = skel.TryGet();
    if (!data || data->skelData.empty() || !rig) {
        // A rig with no data to show is hidden, so nothing from the template stays on screen.
        if (rig) rig->GetNode().SetActive(false);
        return;
    }
    // The data has to be set before Play, which returns early on a rig without any.
    rig->SetData(RigLibrary::Get(data->skelData));
    Play(data->anim, data->animIdle);
}

void LegendSkeletonMaskUI::OnEnterSpeech(const LegendSpeech&) {
    // Counts the speeches this overlay has lived through; the animation table and the leave check
    // both rely on it.
    ++currentSpeechIndex;
    const auto* data = Data<LegendSkeletonMask>();
    if (!data) return;
    // The first entry for this speech wins and later duplicates are ignored. Without an entry the
    // running animation continues.
    for (const LegendSpeechAnim& entry : data->speechAnim)
        if (entry.speechIdx == currentSpeechIndex) {
            Play(entry.anim, entry.animIdle);
            return;
        }
}

void LegendSkeletonMaskUI::OnLeaveSpeech(const LegendSpeech&) {
    const auto* data = Data<LegendSkeletonMask>();
    // With speechNum 3 the overlay stays when speeches 1 and 2 end and goes when the third does.
    // Missing data counts as 0.
    if (currentSpeechIndex < (data ? data->speechNum : 0)) return;
    // The tracks are cleared now because the node itself stays for another frame.
    if (RigRenderer* rig = skel.TryGet(); rig && rig->State()) rig->State()->ClearTracks();
    DelayDestroySelf();
}

// ---- Effect overlay --------------------------------------------------------------------------

void LegendFxMaskUI::OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) {
    LegendComponentUI::OnInit(std::move(component), speechUI);
    const auto* data = Data<LegendFxMask>();
    Node* parent = loader.TryGet();
    if (!data || data->fx.empty() || !parent) return;
    // The old children go before the load, so a prototype that can't be loaded leaves the holder
    // empty.
    parent->DestroyChildren(true);
    auto prototype = TemplateLibrary::Instance().Load(data->fx);
    if (!prototype) return;
    // The effect only decorates: a picture in it must not take the tap that moves the story on.
    // Particles take no hits of their own, so this covers the effect's other graphics.
    Node& fx = prototype->Instantiate(parent);
    std::vector<Graphic*> graphics;
    fx.GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
}

void LegendFxMaskUI::OnLeaveSpeech(const LegendSpeech&) {
    const auto* data = Data<LegendFxMask>();
    // The same count as for the rig overlay: a speechNum of 2 keeps the effect through the end of
    // the second speech.
    if (currentSpeechIndex >= (data ? data->speechNum : 0)) DelayDestroySelf();
}

// ---- Still picture ---------------------------------------------------------------------------

void LegendImageMaskUI::OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) {
    LegendComponentUI::OnInit(std::move(component), speechUI);
    const auto* data = Data<LegendImageMask>();
    // An empty name keeps the sprite the image already has.
    if (Image* image = img.TryGet(); image && data && !data->imgMask.empty()) image->SetSprite(Sprites::Find(data->imgMask));
}

// ---- VIP guide -------------------------------------------------------------------------------

namespace {
bool PlayerIsVip() {
    // The proxy is looked up only if it is registered; a player without one counts as not VIP.
    const UserProxy* user = ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr;
    return user && user->Model().isVip;
}
} // namespace

void LegendGuideMaskUI::OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) {
    LegendComponentUI::OnInit(std::move(component), speechUI);
    // The backdrop and content stay hidden until choices appear, while fg is active from the start
    // and goes off in the callback given to ShowVipGuide.
    if (Image* image = bg.TryGet()) image->GetNode().SetActive(false);
    if (CanvasGroup* group = content.TryGet()) group->GetNode().SetActive(false);
    if (Image* image = fg.TryGet()) image->GetNode().SetActive(true);
    StartRoutine(IShowGuide());
}

Routine LegendGuideMaskUI::IShowGuide() {
    // Polls until the player has choices on show. If the player is gone the condition stays false,
    // so the steps below do not run.
    co_await Until([this] {
        const LegendSpeechUI* player = m_SpeechUI.TryGet();
        return player && !player->selectionUIs.empty();
    });
    co_await Wait(kWaitAfterChoices);
    if (Image* image = bg.TryGet()) {
        // Made fully transparent before the node is activated, so the backdrop fades in from
        // nothing instead of flashing at its old colour.
        image->SetColor(Color(0.f, 0.f, 0.f, 0.f));
        image->GetNode().SetActive(true);
        Tween::Fade(Ref<Graphic>(*image), kBackdropAlpha, kFadeSeconds).SetOwner(*this);
    }
    if (CanvasGroup* group = content.TryGet()) {
        group->alpha = 0.f;
        group->GetNode().SetActive(true);
        Tween::Fade(Ref<CanvasGroup>(*group), 1.f, kFadeSeconds).SetOwner(*this);
    }
    co_await Wait(kHold);
    // Looked up after the waits, so it reflects the choices present at that moment.
    if (LegendSelectionUI* vip = GetVipSelectionUI()) {
        Ref<LegendGuideMaskUI> self(*this);
        vip->ShowVipGuide([self] {
            if (LegendGuideMaskUI* guide = self.TryGet())
                if (Image* image = guide->fg.TryGet()) image->GetNode().SetActive(false);
        });
    }
}

void LegendGuideMaskUI::OnEnterSpeech(const LegendSpeech&) {
    // A VIP replaying the story gets no guide. Both conditions must hold, so a VIP on a first run
    // still sees it.
    if (LegendManager::Instance().isReplaying && PlayerIsVip()) DelayDestroySelf();
}

LegendSelectionUI* LegendGuideMaskUI::GetVipSelectionUI() const {
    const LegendSpeechUI* player = m_SpeechUI.TryGet();
    if (!player) return nullptr;
    // Returns the first live option marked forVip. Refs to options already destroyed are skipped.
    for (const Ref<LegendSelectionUI>& option : player->selectionUIs)
        if (LegendSelectionUI* view = option.TryGet(); view && view->Selection() && view->Selection()->forVip) return view;
    return nullptr;
}

// ---- Tap-the-character prompt ----------------------------------------------------------------

void LegendTipsMaskUI::OnInit(std::shared_ptr<const LegendComponent> component, LegendSpeechUI& speechUI) {
    LegendComponentUI::OnInit(std::move(component), speechUI);
    // The player's own tap handling is off from here until Finish turns it on again, so the tap
    // goes to the prompt and does not move the story on.
    speechUI.SetEnableHandleClick(false);
    const auto* data = Data<LegendTipsMask>();
    if (Button* mask = fgMask.TryGet()) mask->GetNode().SetActive(true);
    // The tips can be hidden by the data while the mask still waits for its tap.
    if (Node* tips = tipsGo.TryGet()) tips->SetActive(data && data->showTips);
    if (Label* label = tipsTxt.TryGet(); label && data) label->SetText(data->LocalizationText());
}

void LegendTipsMaskUI::OnEnterSpeech(const LegendSpeech&) {
    hasPlaying = false;
    m_finished = false;
    if (LegendSpeechUI* player = m_SpeechUI.TryGet()) player->SetEnableHandleClick(false);
    if (Button* mask = fgMask.TryGet()) {
        // Cleared first, because this runs for each speech and handlers would otherwise pile up.
        mask->onClick.Clear();
        mask->onClick.Add(*this, [this] { Play(); });
    }
}

void LegendTipsMaskUI::Play() {
    // Further taps while the animation runs are ignored; Finish clears the flag.
    if (hasPlaying) return;
    hasPlaying = true;
    LegendSpeechUI* player = m_SpeechUI.TryGet();
    if (player) player->SetEnableHandleClick(false);
    // The prompt plays the character's animation on her inherited-look rig; a character drawn
    // from her pictures has none, and the prompt finishes at once.
    const LegendSpeech* speech = player ? player->currentSpeech.get() : nullptr;
    const LegendHero* hero = speech ? player->GetForegroundHero(*speech) : nullptr;
    LegendInherit* rigs = player ? player->GetLegendInherit() : nullptr;
    SkinBaseManager* composer = rigs && hero ? rigs->ComposerOf(hero->heroID) : nullptr;
    const auto* data = Data<LegendTipsMask>();
    // Any missing link on the way to the rig ends up here as a null composer. Finishing at once
    // gives the player its tap handling back; without that the story would stop.
    if (!composer || !data) {
        Finish();
        return;
    }
    // All skins are added first and then applied by a single refresh, before the animation starts.
    for (const std::string& skin : data->heroSkins) composer->AddSkinByPath(skin, false, LegendHeroStatus::normal);
    composer->RefreshSkins();
    Ref<LegendTipsMaskUI> self(*this);
    // The animation may outlast the prompt, so its end is reported through a Ref.
    composer->PlayAnimation(data->heroAnim, [self] {
        if (LegendTipsMaskUI* prompt = self.TryGet()) prompt->Finish();
    });
}

void LegendTipsMaskUI::Finish() {
    // The one exit for a played and a skipped prompt. m_finished is set so that a text completing
    // later does not turn tap handling off again.
    if (Node* tips = tipsGo.TryGet()) tips->SetActive(false);
    if (Button* mask = fgMask.TryGet()) mask->GetNode().SetActive(false);
    m_finished = true;
    if (LegendSpeechUI* player = m_SpeechUI.TryGet()) player->SetEnableHandleClick(true);
    hasPlaying = false;
}

void LegendTipsMaskUI::AfterDialogContentShowCompleted() {
    // The text showed before the prompt was played: the ending tap waits for the prompt.
    if (!m_finished)
        if (LegendSpeechUI* player = m_SpeechUI.TryGet()) player->SetEnableHandleClick(false);
}

bool LegendTipsMaskUI::OnHandleClickEvent() {
    const Button* mask = fgMask.TryGet();
    // True while the mask is active, which ends with Finish; a prompt without a mask answers
    // false.
    return mask && mask->GetNode().ActiveSelf();
}

// ---- Subtitles -------------------------------------------------------------------------------

bool LegendSubtitleUI::ShownInLanguage() {
    return GameFramework::Instance().Localization().GetLanguage() != Language::English;
}

void LegendSubtitleUI::OnEnterSpeech(const LegendSpeech&) {
    const auto* data = Data<LegendSubtitle>();
    if (!data || data->SubtitleList.empty() || !ShownInLanguage()) return;
    // Each line gets its own routine, so delays count from the start of the speech and not from
    // the previous line. Delays of 0 and 2 with durations of 1.5 show the first line until 1.5 and
    // the second from 2 to 3.5.
    for (const Subtitle& line : data->SubtitleList) StartRoutine(IShowText(line.LocalizationText(), line.delayTime, line.duration));
}

// The text is taken by value because the routine outlives the call that started it; a reference to
// the caller's temporary would dangle after the first wait.
Routine LegendSubtitleUI::IShowText(std::string line, float delayTime, float duration) {
    co_await Wait(delayTime);
    if (Label* label = text.TryGet()) {
        label->SetText(line);
        label->GetNode().SetActive(true);
    }
    // A duration of zero or less leaves the line standing, with no timed clearing.
    if (duration <= 0.f) co_return;
    co_await Wait(duration);
    if (Label* label = text.TryGet()) label->SetText("");
}

} // namespace brindle
