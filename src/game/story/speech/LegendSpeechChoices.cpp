// Choices, the story button and the skip buttons of the speech player.
#include "game/story/speech/LegendSpeechUI.h"

#include "game/core/procedures/ScenePlayProcedures.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/VibrateManager.h"
#include "game/story/LegendManager.h"
#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/speech/LegendDialogUI.h"
#include "game/story/speech/LegendStageViews.h"
#include "game/story/stage/LegendPlotManager.h"
#include "game/ui/RouterManger.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"

namespace brindle {

namespace {
constexpr const char* kVipFrom = "vip_plot";
constexpr float kChoiceGap = 2.f;

bool PlayerIsVip() {
    // The proxy's presence is tested before it is fetched; with no user data the player counts as
    // not VIP.
    const UserProxy* user = ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr;
    return user && user->Model().isVip;
}
} // namespace

// Returns true only when a VIP's replay takes the first VIP option by itself, with no buttons
// built and taps enabled. False covers both options now on screen and a missing prototype or
// parent. A replay that has no VIP option falls through to the buttons.
bool LegendSpeechUI::ShowSelections(const std::shared_ptr<LegendSpeech>& speech) {
    if (LegendManager::Instance().isReplaying && PlayerIsVip()) {
        for (const LegendSelection& selection : speech->selections) {
            if (!selection.forVip) continue;
            if (auto next = selection.nextSpeech.lock()) nextSpeech = next;
            enableHandleClick = true;
            return true;
        }
    }
    float y = speech->selectionsOffsetY;
    selectionUIs.clear();
    LegendDialogUIBase* box = dialogUI.TryGet();
    Node* parent = box ? &box->GetNode() : dialogRoot.TryGet();
    auto prototype = TemplateLibrary::Instance().Load(selectionPrefab);
    if (!prototype || !parent) return false;
    Ref<LegendSpeechUI> self(*this);
    for (const LegendSelection& selection : speech->selections) {
        Node& node = prototype->Instantiate(parent);
        auto* view = node.GetComponent<LegendSelectionUI>();
        if (!view) continue;
        // Each option hangs by its top centre from the parent's bottom centre, so lower y values
        // go further down. With an offset of -20 and options 80 high, the first sits at -20 and
        // the second at -20 - (80 + 2) = -102.
        node.SetPivot({0.5f, 1.f});
        node.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        node.SetAnchoredPosition({0.f, y});
        Ref<LegendSelectionUI> pressed(*view);
        view->SetSelection(selection, [self, pressed](const LegendSelection& taken) {
            SoundPlay();
            LegendSpeechUI* player = self.TryGet();
            if (!player) return;
            // Only the VIP guide frees an option, and only the one it scribbled on.
            const LegendSelectionUI* option = pressed.TryGet();
            // The detour to the VIP page returns before OnSelectionTaken, so no choice is recorded
            // and the options can still be pressed afterwards.
            if (taken.forVip && !PlayerIsVip() && !(option && option->free)) {
                RouterManger::Instance().Goto(RouterManger::GetVipURL(kVipFrom));
                return;
            }
            player->OnSelectionTaken(taken);
        });
        selectionUIs.emplace_back(*view);
        y -= node.SizeDelta().y + kChoiceGap;
    }
    return false;
}

void LegendSpeechUI::SoundPlay() { VibrateManager::Instance().PlayOnce(); }

void LegendSpeechUI::OnSelectionTaken(const LegendSelection& selection) {
    // The first accepted choice wins: the options stay on screen while they fade, and a second
    // press in that time must not change nextSpeech or start another fade.
    if (hasClickSelection || m_leaving) return;
    hasClickSelection = true;
    if (selection.skipToEnd) {
        if (ProcedureLegend* procedure = ProcedureLegend::Running()) procedure->LegendEnd();
        return;
    }
    // An option whose target no longer exists leaves nextSpeech as it was.
    if (auto next = selection.nextSpeech.lock()) nextSpeech = next;
    HideAllSelections();
}

void LegendSpeechUI::HideAllSelections() { StartRoutine(HideSelectionsThenLeave()); }

Routine LegendSpeechUI::HideSelectionsThenLeave() {
    for (const Ref<LegendSelectionUI>& option : selectionUIs)
        if (LegendSelectionUI* view = option.TryGet()) view->Hide();
    co_await Wait(kChoiceFadeSeconds);
    // The references are tested again because an option may have been destroyed during the wait.
    for (const Ref<LegendSelectionUI>& option : selectionUIs)
        if (LegendSelectionUI* view = option.TryGet()) view->GetNode().Destroy();
    selectionUIs.clear();
    // Checked after the fade, since the speech may have ended meanwhile; without an end callback
    // there is nothing left to leave.
    if (m_endAction && currentSpeech) Hide(currentSpeech, nextSpeech);
}

// The speech is taken by value so that the routine shares ownership of it across the wait.
Routine LegendSpeechUI::ShowButtonDelay(std::shared_ptr<LegendSpeech> speech) {
    if (speech->button.showDelay > 0.f) co_await Wait(speech->button.showDelay);
    LegendBtnUI* button = buttonUI.TryGet();
    if (!button) co_return;
    Ref<LegendSpeechUI> self(*this);
    button->Show(speech->button, [self, speech] {
        SoundPlay();
        // nextSpeech is read when the button is pressed, so a change made after the button
        // appeared still counts.
        if (LegendSpeechUI* player = self.TryGet()) player->Hide(speech, player->nextSpeech);
    });
}

Routine LegendSpeechUI::ShowSkipToEndDelay(float seconds) {
    co_await Wait(seconds);
    if (LegendSkipBtn2* skip = skipToEndBtn.TryGet()) skip->GetNode().SetActive(true);
}

void LegendSpeechUI::ShowSkipButton(const std::shared_ptr<LegendSpeech>& speech) {
    if (LegendSkipBtn2* skip = skipToEndBtn.TryGet()) {
        Ref<LegendSpeechUI> self(*this);
        skip->SetOnClickListener([self] {
            if (LegendSpeechUI* player = self.TryGet()) player->OnSkipToEnd();
        });
        // Starts hidden for each speech, so a button left on by the one before does not linger; in
        // a replay it stays hidden.
        skip->GetNode().SetActive(false);
        if (!LegendManager::Instance().isReplaying) {
            if (speech->skipToEndButtonDelayToShow > 0.f) StartRoutine(ShowSkipToEndDelay(speech->skipToEndButtonDelayToShow));
            else if (!(speech->foreground && speech->foreground->hideSkipBtn)) skip->GetNode().SetActive(true);
        }
    }
    if (LegendPlotManager* manager = LegendPlotManager::Instance())
        if (LegendSkipBtn* area = manager->SkipBtn.TryGet()) area->Show(speech->HasSkipButton);
}

// Leads either to the speech named as the skip target, through the usual Hide, or, when there is
// none, to the end of the whole legend.
void LegendSpeechUI::OnSkipToEnd() {
    if (!currentSpeech || m_leaving) return;
    if (auto target = currentSpeech->skipToSpeech.lock()) {
        enableHandleClick = false;
        nextSpeech = target;
        Hide(currentSpeech, nextSpeech);
        return;
    }
    ProcedureLegend* procedure = ProcedureLegend::Running();
    // Tested before anything is torn down: with no running procedure to end, the speech stays
    // intact.
    if (!procedure) return;
    if (currentSpeech->foreground && currentSpeech->foreground->type == LegendForegroundType::Video) HideByVideoDirectly();
    if (LegendInherit* rigs = legendInherit.TryGet()) rigs->HideAll(true);
    RemoveDialogUI();
    DestroyAllComponentUIs();
    // Set before the procedure is told to end, so further skips and choices are turned away from
    // here on.
    m_leaving = true;
    StopSpeechRoutines();
    procedure->LegendEnd();
}

void LegendSpeechUI::OnSkipButtonClick() {
    if (!currentSpeech || m_leaving) return;
    const LegendSceneAndSpeech& target = currentSpeech->SkipTargetSceneAndSpeech;
    if (!target.Names()) return;
    enableHandleClick = false;
    nextSpeech = target.speech.lock();
    // With options on screen the fade routine calls Hide itself when it finishes, so Hide is
    // called directly only when there are none; doing both would leave the speech twice.
    if (selectionUIs.empty()) Hide(currentSpeech, nextSpeech);
    else HideAllSelections();
}

} // namespace brindle
