/*
 * Brings the player onto the home screen in two stages. Entering takes over the flags an earlier
 * state left in the state machine's data and asks for the home form. What has to wait for that
 * form hangs on its opened event: resuming a story event, refreshing the views and, after a short
 * delay, swapping the launch page for the home music. Leaving notes the tab in
 * LastestProcedureTab, which the next entry hands back to the form.
 */
#include "game/home/tutorial/TutorialManager.h"
#include "game/core/procedures/ProcedureHome.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/RouterManger.h"

#include "game/match3/flow/ThreeMatchUtils.h"

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ScenePictures.h"
#include "game/core/boot/LaunchPage.h"
#include "game/core/boot/GameEntry.h"
#include "game/home/UIHomeForm.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRScene.h"

#include "game/ui/FormAssets.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

namespace brindle {

void ProcedureHome::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    GameFramework& framework = GameFramework::Instance();
    CurrentSceneId = framework.Config().GetInt(Constant::Config::SceneHome);
    const auto row = DataTables::Main().GetDataRow<DRScene>(CurrentSceneId);
    // Without a scene row the id is 0, and that 0 is what PlayBgm receives later.
    m_BackgroundMusicId = row ? row->BackgroundMusicId() : 0;
    // Subscribed before the form is requested below, so an opening reported from within that
    // request still reaches OnFormOpened.
    framework.Event().Subscribe(*this, &ProcedureHome::OnFormOpened);

    namespace Data = Constant::ProcedureData;
    if (owner.HasData(Data::IsLegendEnd)) {
        isLegendEnd = owner.GetData<bool>(Data::IsLegendEnd, false);
        owner.RemoveData(Data::IsLegendEnd);
    }
    // The entry is removed once read; left in place, it would send a later, ordinary return home
    // to the dress screen again.
    if (owner.HasData(Data::OpenNpcDress)) {
        openNpcDress = owner.GetData<bool>(Data::OpenNpcDress, false);
        owner.RemoveData(Data::OpenNpcDress);
    }
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue(HomeTabKey, static_cast<int>(LastestProcedureTab));
    UIComponentExtend::OpenUIForm(framework.UI(), UIFormType::UIHomeForm, GuiParams::AsUserData(std::move(bag)));
    if (UserProxy* user = ProxyManager::userProxy()) user->SetSceneStatus(SceneStatus::Home);
    GameEntry::DestroyBlackCover();
    ThreeMatchUtils::willEnterPuzzle = false;
    ResUpdateManager::Instance().OnStageResourcesDownloadFinish();
    ResUpdateManager::Instance().CloseLoadingForm();
    TutorialManager::Instance().SetFloat_LastClickTime(TutorialManager::RealNow());
    // The way onto the board opens with a transition that shows its items: decoded now, on the
    // workers, rather than in the frame the player taps.
    ScenePictures::PrepareConfigured();
}

// The event bus reports other forms here too, so the asset path is compared first; without that
// test a popup opened at home would run these steps again.
void ProcedureHome::OnFormOpened(const OpenUIFormSuccessEventArgs& e) {
    if (!e.form || e.form->AssetName() != FormAssets::PathOf(static_cast<int>(UIFormType::UIHomeForm))) return;
    isLegendEnd = false;
    if (openNpcDress) {
        // Cleared before the activity is looked at: if the event is disabled or has no info, the
        // request is dropped rather than kept for a later opening.
        openNpcDress = false;
        // Back from a story event's part: the event resumes on its dress screen.
        if (NPCGiftActivity* gift = ActivityManager::NPCGift(); gift && gift->IsEnabled() && gift->ActivityInfo) {
            gift->SetSceneStatus(NpcGiftSceneStatus::Home);
            RouterManger::Instance().Goto(RouterManger::GetNpcGiftURL(gift->ActivityInfo->Id()));
        }
    }
    EventManager::Instance().NotifyEvent(Constant::Event::UpdateHero);
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageRefreshSelectedView);
    const int music = m_BackgroundMusicId;
    // The page open now is the one to close: a page opened later (a preload visited again) stays.
    const LaunchPage* page = LaunchPage::Find();
    const int pageSerial = page ? page->SerialId() : 0;
    // The callback holds plain values, no pointer to the page or to this state, since both may
    // have changed when it runs. A serial of 0 means there was no page; the music starts either
    // way.
    GameFramework::Instance().Base().Delay(kCloseLaunchPageDelay, [music, pageSerial] {
        UIComponent& ui = GameFramework::Instance().UI();
        if (const auto form = pageSerial ? ui.GetUIForm(pageSerial) : nullptr)
            if (auto* open = form->LogicAs<LaunchPage>()) UIComponentExtend::CloseUIForm(ui, *open);
        GameManager::Instance().PlayBgm(music);
    });
}

void ProcedureHome::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    GameFramework::Instance().Event().Unsubscribe(*this, &ProcedureHome::OnFormOpened);
    // With no home form present the remembered tab stays as it was. The guide's test comes after
    // this line so that its Discover tab wins over the tab on screen.
    if (const UIHomeForm* home = UIHomeForm::Current()) LastestProcedureTab = static_cast<UIHomeTab>(home->CurrentHomeTab());
    // The discover guide's last step brings the player back to the discover hub.
    if (TutorialManager::Instance().GetIntVariable(BlackboardKey::Int_DiscoverStep) == kDiscoverGuideHomeStep)
        LastestProcedureTab = UIHomeTab::Discover;
}

} // namespace brindle
