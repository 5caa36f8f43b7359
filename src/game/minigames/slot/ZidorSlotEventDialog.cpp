// The ladder's event dialog (its start, end or coming) and its rules.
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

// Shows one of three event messages and carries out what follows from it, next to a plain
// explanation dialog. OnOpen reads the event code from the parameters, turns on the matching group
// and keeps the code. Both buttons end in Leave, which closes the dialog first and then uses the
// kept code to pick the next step, at most once per opening. The explanation only sets its title
// and closes.
BRINDLE_REGISTER_COMPONENT(ZidorSlotEventDialog, "ZidorSlotEventDialog", [](FieldList<ZidorSlotEventDialog>&) {});
BRINDLE_REGISTER_COMPONENT(ZidorSlotExplain, "ZidorSlotExplain", [](FieldList<ZidorSlotExplain>&) {});

// ---- The event dialog and the explanation -----------------------------------------------------------------

ZidorSlotEventDialog::ZidorSlotEventDialog() {
    HandleClick("CloseBtn", [this](Node*) { Leave(); });
    HandleClick("ConfirmBtn", [this](Node*) { Leave(); });
}

void ZidorSlotEventDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Cleared on each opening, or a dialog opened a second time could not be left.
    m_left = false;
    // Without parameters the code is 0.
    dialogEvent = m_Params ? m_Params->GetIntParams("Event") : 0;
    MatchActivity* event = Match();
    // The event's own status is reset as soon as the dialog opens; from here on only the code kept
    // in dialogEvent counts.
    if (event) event->MatchStatus = MatchDialogEvent::None;
    // All groups go off first, so that the switch below shows just one, whatever an earlier
    // opening left on.
    for (const char* group : {"Start", "Coming", "End"})
        if (Node* node = GetRef(group)) node->SetActive(false);
    // The start message can be left only through its confirm button; the others offer both.
    if (Node* close = GetRef("CloseBtn")) close->SetActive(dialogEvent != static_cast<int>(MatchDialogEvent::Start));
    const auto model = event ? event->MatchData() : nullptr;
    // Finished rounds count from zero, so the pictures below use rounds + 1: a value of 1 shows
    // the second round.
    const int rounds = model ? model->Rounds : 0;
    Image* title = GetRef<Image>("Title");
    switch (static_cast<MatchDialogEvent>(dialogEvent)) {
        case MatchDialogEvent::Comming:
            SetSprite(title, RoundPicture(1));
            // The coming message goes without a title picture. The node itself is turned off, so
            // the null check is needed here.
            if (title) title->GetNode().SetActive(false);
            if (Node* node = GetRef("Coming")) node->SetActive(true);
            // The time counts down to the start, not to the end, and never shows below zero. It is
            // written once per opening.
            if (Label* left = GetRef<Label>("SubTitle"))
                left->SetText(TimeUtils::TimeFormat(std::max(0, event ? event->GetForeshowRemainTime() : 0), TimeFormatType::DD_HH,
                                                    kTimePattern, false, false));
            break;
        case MatchDialogEvent::Close:
            SetSprite(title, RoundPicture(rounds + 1), true);
            if (Node* node = GetRef("End")) node->SetActive(true);
            break;
        case MatchDialogEvent::Start:
            SetSprite(title, RoundPicture(rounds + 1), true);
            if (Node* node = GetRef("Start")) node->SetActive(true);
            // The very first round has its own text; later rounds share the other one.
            if (Label* text = GetRef<Label>("StartText"))
                text->SetText(rounds == 0 ? LocalizationUtils::GetString(1005, "") : LocalizationUtils::GetString(1006, ""));
            break;
        default: break;
    }
}

void ZidorSlotEventDialog::Leave() {
    // Both buttons lead here, and a second tap can arrive while the dialog is closing. Without
    // this check the follow-up, such as LostIt, would run twice.
    if (m_left) return;
    m_left = true;
    // The code is copied before Close, so the switch does not depend on what closing does to the
    // members.
    const int shown = dialogEvent;
    Close();
    switch (static_cast<MatchDialogEvent>(shown)) {
        case MatchDialogEvent::Comming: EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {}); break;
        case MatchDialogEvent::Close:
            // The event is given up first, and only then are the activities checked for a match
            // preview.
            if (MatchActivity* event = Match()) event->LostIt();
            ActivityManager::Instance().CheckPreviewFunction(ActivityType::Match);
            break;
        case MatchDialogEvent::Start:
            // If the level map is already open it is told to carry on through an event, rather
            // than being routed to a second time.
            if (!UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), static_cast<int>(UIFormType::LevelMapDialog)))
                RouterManger::Instance().Goto(RouterManger::GetMatchLevelMapURL(LevelMapSource::Home, LevelStatus::OpenFunc));
            else
                EventManager::Instance().NotifyEvent(Constant::Event::OnNextZidorSlot, {});
            break;
        default: break;
    }
}

void ZidorSlotEventDialog::OnClose(bool isShutdown, const UserData& userData) { BaseDialog::OnClose(isShutdown, userData); }

// Besides this button, a tap on the mask closes the dialog too.
ZidorSlotExplain::ZidorSlotExplain() { HandleClick("CloseBtn", [this](Node*) { Close(); }); }

void ZidorSlotExplain::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // The title follows the running activity's name, so it is set on each opening instead of being
    // fixed in the layout.
    if (Label* title = GetRef<Label>("Title")) title->SetText(ActivityName());
}

} // namespace brindle
