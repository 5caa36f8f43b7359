// The wheel's guides: Zidor talks the player through the first ladder (with its demonstration
// of a coin and of the final wheel), a later ladder, and a lost or completed one.
#include "game/minigames/slot/ZidorSlotDialog.h"
#include "game/minigames/slot/ZidorSlotShared.h"

#include "game/competitions/MatchActivity.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/minigames/common/MiniGameEntry.h"
#include "game/minigames/slot/ZidorSlotRules.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRZidorSlot.h"
#include "game/tables/rows/DRZidorSlotGuide.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormType.h"
#include "game/ui/widgets/Typewriter.h"
#include "framework/GameFramework.h"
#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/routine/Timer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include <algorithm>
#include <any>

namespace brindle {

using namespace slotui;

// ---- Guides -------------------------------------------------------------------------------------------

void ZidorSlotDialog::StartGuide(ZidorSlotGuideType type) {
    // Every guide begins from the same state: first row, no rows loaded, bar, close button and
    // hands hidden, and isGuiding set to shut the wheel's buttons. The branches below only choose
    // the rows and bring back what their case needs.
    guideStep = 0;
    guideTotal = 0;
    guideType = type;
    isGuideFirstTime = false;
    Show("GuidePanel", true);
    Show("Process", false);
    Show("CloseBtn", false);
    Show("HandGuide", false);
    Show("HandGuideClose", false);
    isGuiding = true;
    MatchActivity* event = Match();
    if (type == ZidorSlotGuideType::FailGuide) {
        guideList = GuideRows(kGuideRowsFail);
    } else if (type == ZidorSlotGuideType::SuccessGuide) {
        guideList = GuideRows(kGuideRowsSuccess);
    } else if (event && event->HasShowOpenGuide()) {
        // The opening guide has been seen, so there are no rows to play. With a target to claim,
        // the empty list sends PlayRow straight to EndGuide, where the type None starts the bar
        // and the coins.
        guideList.clear();
        if (!event->IsUnlockSlot(CurrentLevel())) {
            // Nothing to claim here: the bar moves to where the ladder stands, and that is all.
            Show("GuidePanel", false);
            Show("Process", true);
            Show("CloseBtn", true);
            isGuiding = false;
            StartRoutine(ProgressRoutine(false), "progress");
            return;
        }
    } else {
        // The caller usually passes None here; the type is set so that EndGuide finishes this as
        // an opening guide and marks it as seen.
        guideType = ZidorSlotGuideType::OpenGuide;
        // This also holds when there is no event. Only the first ladder gets the demonstration and
        // a visible bar.
        const bool firstLadder = !event || event->GetPlayTimes() < 2;
        Show("Process", firstLadder);
        isGuideFirstTime = firstLadder;
        guideList = GuideRows(firstLadder ? kGuideRowsFirst : kGuideRowsLater);
    }
    guideTotal = static_cast<int>(guideList.size());
    PlayRow();
}

void ZidorSlotDialog::PlayRow() {
    // Reached after the last row, and at once when the list is empty.
    if (guideStep >= guideTotal) {
        EndGuide();
        return;
    }
    // The demonstration loops until it is stopped, so both routines of the previous row end before
    // the next one starts.
    StopRoutines("guide");
    StopRoutines("guide-demo");
    StartRoutine(RowRoutine(guideStep), "guide");
}

Routine ZidorSlotDialog::RowRoutine(int step) {
    Show("TapToContinue", false);
    // Taps are ignored until the row has been told; the flag is cleared where the tap hint
    // appears.
    isGuidPlaying = true;
    if (isGuideFirstTime) {
        // The demonstration sets the dialog up for the row it goes with.
        switch (step) {
            case 0:
                Show("Zidor", false);
                Show("ZidorTalk", false);
                Show("Process", true);
                break;
            case 1:
            case 3: Show("Process", true); break;
            // Row 2 follows the coin demonstration of row 1: markers and buttons go back to the
            // player's real state.
            case 2:
                UpdateSlotLevel();
                UpdateSlotBtns(false);
                Show("Process", false);
                break;
            case 4:
                // Row 4 follows the final wheel's demonstration in row 3, so the bar, the prizes
                // and the look are all put back to normal.
                if (Slider* bar = GetRef<Slider>("Process")) bar->SetValueWithoutNotify(0.f);
                UpdateSlotList(true);
                UpdateSlotUI(true);
                UpdateSlotLevel();
                UpdateSlotBtns(false);
                break;
            default: break;
        }
        if (step == 0) co_await Wait(kFirstRowDelay);
    }
    // A step past the end gives null and the routine stops without a talk.
    const auto row = step < static_cast<int>(guideList.size()) ? guideList[static_cast<size_t>(step)] : nullptr;
    if (!row) co_return;
    // Flags the callbacks set live on the heap: a callback may come after this routine stopped.
    auto typed = std::make_shared<bool>(false);
    ShowTalk(*row, [typed] { *typed = true; });
    co_await Until([typed] { return *typed; });
    // On these two rows the demonstration takes over. It shows the tap hint and clears
    // isGuidPlaying itself after its first pass, so this routine must not do so early.
    if (isGuideFirstTime && (step == 1 || step == 3)) {
        StartRoutine(DemoRoutine(step), "guide-demo");
        co_return;
    }
    co_await Wait(kContinueDelay);
    Show("TapToContinue", true);
    isGuidPlaying = false;
}

// Sets up one row's talk and calls done when the text is out. RowRoutine waits on that call, so
// each path through here has to lead to it.
void ZidorSlotDialog::ShowTalk(const DRZidorSlotGuide& row, std::function<void()> done) {
    Show("GuidePanel", true);
    // Only the height comes from the table; the horizontal position stays as the layout has it.
    if (Node* content = GetRef("GuideContent")) content->SetAnchoredPosition({content->AnchoredPosition().x, row.GuidePosY()});
    if (Node* tap = GetRef("TapToContinue")) tap->SetAnchoredPosition({tap->AnchoredPosition().x, row.ContinuePosY()});
    // A silent row hides the host and reports done straight away, which leaves just the delay
    // before the tap hint.
    if (row.Style() == kStyleSilent) {
        Show("Zidor", false);
        Show("ZidorTalk", false);
        done();
        return;
    }
    Show("Zidor", true);
    Show("ZidorTalk", true);
    if (RigRenderer* host = GetRef<RigRenderer>("Zidor"); host && host->Data() && !row.SkinPath().empty()) host->SetSkin(row.SkinPath());
    // The row's own text is handed over along with the id, as the default for the lookup.
    const std::string text = LocalizationUtils::GetString(row.TalkLocalizationId(), row.Talk());
    // One label gets the whole text at once, while the other types it out.
    if (Label* plain = GetRef<Label>("Talk1")) plain->SetText(text);
    if (Typewriter* typing = GetRef<Typewriter>("Talk2")) {
        typing->index = 0;
        typing->ShowText(text, std::move(done), true);
    } else {
        // Without a typewriter nobody else would call done, and the guide would hang on this row.
        done();
    }
}

// The first ladder's demonstration: pictures of a coin landing and of the final wheel, while the
// step stays on the row that tells of them. Nothing is granted.
Routine ZidorSlotDialog::DemoRoutine(int step) {
    // Only rows 1 and 3 start this routine: row 1 shows an ordinary target, row 3 the final one.
    const bool final = step == 3;
    bool first = true;
    // The scene repeats until the player taps on. The step is checked again after the longer
    // pauses, so that a pass does not go on into the next row.
    while (guideStep == step) {
        if (!first) {
            co_await Wait(kDemoRepeat);
            if (guideStep != step) co_return;
            // The previous pass ended on the final wheel, so the normal one has to return before
            // the change can be shown again.
            if (final) {
                UpdateSlotUI(true);
                UpdateSlotList(true);
            }
            UpdateSlotLevel();
        }
        UpdateSlotBtns(false);
        Slider* bar = GetRef<Slider>("Process");
        // The first pass for the final wheel starts at offset 1, where the coin demonstration of
        // row 1 left the bar; every repeat starts from the bottom.
        if (bar) bar->SetValueWithoutNotify(first && final ? GetProcess(1) : 0.f);
        co_await Wait(kContinueDelay);
        if (guideStep != step) co_return;
        if (first) {
            // The host has finished talking and makes room for the scene; later passes find him
            // hidden already.
            Show("Zidor", false);
            Show("ZidorTalk", false);
        }
        const float to = GetProcess(final ? MatchActivity::MaxLevel : 1);
        const Ref<ZidorSlotDialog> self(*this);
        if (bar)
            Tween::Count(bar->Value(), to, kBarSeconds, [self](float v) {
                if (ZidorSlotDialog* d = self.TryGet())
                    if (Slider* s = d->GetRef<Slider>("Process")) s->SetValueWithoutNotify(v);
            }).SetOwner(*this);
        co_await Wait(kBarSeconds);
        // The marker at the end of the ladder stands for the final target, the first one for an
        // ordinary target. With no markers collected, the coins still fly but have no starting
        // node.
        ZidorSlotLevel* marker = m_levels.empty() ? nullptr : (final ? m_levels.back() : m_levels.front()).TryGet();
        // No callback is given: the demonstration keeps its own time and does not wait for the
        // glow, unlike CoinRoutine.
        if (marker) marker->HighLight({});
        // Mirrors the real grant, three coins for the final target and one otherwise, but these
        // are only pictures and the stock does not change.
        const int coins = final ? 3 : 1;
        Node* to2 = GetRef(final ? "DoubleBtn" : "GoBtn");
        for (int i = 0; i < coins; ++i) {
            EffectManager::Instance().ShowItemConsumeB(final ? kSlotCoinFinal : kSlotCoin, kCoinBurst, kCoinBurstScale,
                                                       marker && marker->imgB.TryGet() ? marker->imgB.TryGet() : nullptr, to2, {});
            co_await Wait(kCoinGap);
        }
        if (Label* twice = GetRef<Label>("DoubleTxt")) twice->SetText("x" + std::to_string(coins));
        if (final) {
            UpdateSlotList(false);
            UpdateSlotUI(false);
        }
        // Go is shown as ready whatever the player really owns; UpdateSlotBtns at the top of the
        // next pass sets it by the true coin count again.
        if (RigRenderer* go = GetRef<RigRenderer>("Skel_Go"); go && go->Data()) go->SetSkin("Go");
        PlaySound(kSoundCoins);
        // The hint appears once, after the first full pass, so the player sees the whole scene
        // before a tap can move on.
        if (first) {
            co_await Wait(kContinueDelay);
            Show("TapToContinue", true);
            isGuidPlaying = false;
        }
        first = false;
    }
}

void ZidorSlotDialog::OnClickGuide() {
    // Taps count only during a guide and after the current row has finished.
    if (!isGuiding || isGuidPlaying) return;
    ++guideStep;
    PlayRow();
}

void ZidorSlotDialog::EndGuide() {
    // The panel goes away first, which also ends the taps that move the guide along.
    Show("GuidePanel", false);
    Show("Process", true);
    MatchActivity* event = Match();
    const Ref<ZidorSlotDialog> self(*this);
    switch (guideType) {
        case ZidorSlotGuideType::OpenGuide:
            // isGuiding stays set during this delay, so the wheel's buttons remain shut until the
            // dialog closes. Marking the guide as seen makes the next opening take the branch
            // without rows.
            StartRoutine(GuiForm::DelayAction(kContinueDelay, [self] {
                ZidorSlotDialog* dialog = self.TryGet();
                if (!dialog) return;
                dialog->isGuiding = false;
                if (MatchActivity* e = Match()) e->SetOpenGuideShow(true);
                dialog->Close();
                Analytics(kOpenGuideAnalytics);
            }), "guide");
            break;
        case ZidorSlotGuideType::FailGuide:
        case ZidorSlotGuideType::SuccessGuide: {
            isGuiding = false;
            const bool fail = guideType == ZidorSlotGuideType::FailGuide;
            // The ladder ends here: the event's next round begins, or the event is over.
            Analytics(fail ? "stage_fail" : "stage_complete");
            // Asked before closing, because the answer decides which message follows: Start if
            // another round begins, Close if not or if there is no event.
            const bool next = event && event->GoNextRound(true);
            // Closed at once, so the event dialog's Start can open the wheel again straight away.
            Close(true);
            GuiParamsRef bag = GuiParams::Create();
            // The event dialog reads this value back under the same key and chooses its group and
            // its follow-up by it.
            bag->AddValue("Event", static_cast<int>(next ? MatchDialogEvent::Start : MatchDialogEvent::Close));
            UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), ZidorSlotEventDialog::FormId, GuiParams::AsUserData(bag));
            break;
        }
        // isGuiding is left set here on purpose of order: the bar moves, the coins land, and
        // CoinRoutine clears it at the end, or at once if no target is waiting.
        case ZidorSlotGuideType::None: StartRoutine(ProgressRoutine(true), "progress"); break;
    }
}

} // namespace brindle
