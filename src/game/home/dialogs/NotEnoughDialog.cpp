/*
 * Offers a player who is short of coins the way to the merge board. OnOpen takes the opener's
 * optional "PlayCB" out of the bag and wraps it in playCB. OnPlay enters the merge match and, in
 * its callback, closes the dialog and runs that action.
 */
#include "game/home/dialogs/NotEnoughDialog.h"

#include "game/core/boot/GameEntry.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/services/GLog.h"
#include "game/tables/io/DataTables.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/ConfigComponent.h"
#include "framework/LocalizationComponent.h"
#include "framework/SettingComponent.h"

#include "engine/object/Fields.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NotEnoughDialog, "NotEnoughDialog", [](FieldList<NotEnoughDialog>&) {});

NotEnoughDialog::NotEnoughDialog() {
    HandleClick("CloseBtn", [this](Node*) { UIComponentExtend::CloseUIForm(GameEntry::UI(), *this); });
    HandleClick("PlayBtn", [this](Node*) { OnPlay(); });
    HandleClick("DiscoverBtn", [this](Node*) { OnDiscover(); });
}

std::shared_ptr<const DRActivityInfo> NotEnoughDialog::selectedInfo() {
    // Falls back to mode 5 when no choice is saved. The row may be null, and OnDiscover allows for
    // that.
    const int id = GameEntry::Setting().GetInt(SelectedModeKey, DefaultSelectedMode);
    return DataTables::Main().GetDataRow<DRActivityInfo>(id);
}

void NotEnoughDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Cleared first, so an opening without "PlayCB" cannot run the action of an earlier one.
    playCB = nullptr;
    if (m_Params && m_Params->HasKey("PlayCB"))
        if (auto action = m_Params->GetDelegage("PlayCB")) playCB = [action] { action({}); };
    // Hidden on each opening, though its click handler stays wired.
    if (Node* discover = GetRef("DiscoverBtn")) discover->SetActive(false);
    CurrentInfo = selectedInfo();
    if (auto* normal = GetRef<Label>("NormalTxt")) normal->SetText(GameEntry::Localization().GetString("1015"));
    GLog::popup_show("feature_show", "match3_stars");
}

void NotEnoughDialog::OnPlay() {
    const ProcedureBase* current = ProcedureBase::Current();
    const int mergeScene = GameEntry::Config().GetInt("Scene.Merge", 0);
    // On the merge board already, the player is where coins are earned: nothing to do.
    if (current && current->CurrentSceneId == mergeScene) return;
    // The callback may run after the dialog is gone, so it holds a Ref and gives up when TryGet
    // answers null; a captured this could dangle.
    Ref<NotEnoughDialog> self(*this);
    ThreeMatchUtils::EnterMergeMatch({}, true, [self] {
        NotEnoughDialog* dialog = self.TryGet();
        if (!dialog) return;
        // The action is taken out first: closing clears the bag that holds it.
        std::function<void()> play = std::move(dialog->playCB);
        dialog->playCB = nullptr;
        dialog->Close(true);
        // Runs last from the local copy, with the dialog already told to close.
        if (play) play();
    });
}

void NotEnoughDialog::OnDiscover() {
    // The link is copied before Close; without a row it is an empty string.
    const std::string deeplink = CurrentInfo ? CurrentInfo->Deeplink() : std::string();
    Close();
    RouterManger::Instance().Goto(RouterManger::GetActPuzzle(deeplink, MatchSource::Home));
}

} // namespace brindle
