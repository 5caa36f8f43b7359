/*
 * Runs the event's dress screen as a loop: the task list opens, a chosen task slides the buttons
 * away, the makeover plays, the buttons return and the list opens again. Opening borrows things
 * shared with other screens, namely the pooled currency bar, the cover's top bar and the music,
 * and OnClose gives each of them back. Steps that finish later hold a Ref to the form and check
 * it, because the form may have closed meanwhile.
 */
#include "game/liveops/NpcDressMainForm.h"

#include "game/core/CoroutineHelper.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/SpriteAtlasManager.h"
#include "game/home/CasualCurrencyCell.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UIHomeForm.h"
#include "game/home/UITopCoverForm.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/makeover/HeroHomeUI.h"
#include "game/makeover/TaskDialog.h"
#include "game/makeover/TaskManager.h"
#include "game/services/GLog.h"
#include "game/services/VibrateManager.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DROp9Info.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NpcDressMainForm, "NpcDressMainForm", [](FieldList<NpcDressMainForm>& f) {
    // The layout fills this field by its name, so the string has to match the one used there.
    f.Add("heroHomeUI", &NpcDressMainForm::heroHomeUI);
});

namespace {
NPCGiftActivity* Gift() { return ActivityManager::HasInstance() ? ActivityManager::NPCGift() : nullptr; }
} // namespace

NpcDressMainForm::NpcDressMainForm() {
    HandleClick("BtnTasks", [this](Node*) { ShowTaskDialog(); });
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
    HandleClick("BtnBack", [](Node*) {});
}

void NpcDressMainForm::OnInit(const UserData& userData) {
    GuiForm::OnInit(userData);
    // The resting places are taken once, before any slide has moved the buttons. Read on each
    // open, they could catch a button halfway through a slide that was cut short.
    if (Node* tasks = GetRef("BtnTasks")) m_tasksRest = tasks->AnchoredPosition();
    if (Node* close = GetRef("CloseBtn")) m_closeRest = close->AnchoredPosition();
}

void NpcDressMainForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    activityId = m_Params ? m_Params->GetIntParams("ActivityId") : 0;
    const NPCGiftActivity* gift = Gift();
    op9Info = gift ? gift->Op9Info : nullptr;
    legendInfo = gift ? gift->LegendExtraInfo : nullptr;
    // Started even without a track of its own: with 0 the music plays on, but the current track is
    // still noted for OnClose.
    StartRoutine(IPlayBgm(op9Info ? op9Info->BgmId() : 0));
    if (HeroHomeUI* screen = heroHomeUI.TryGet()) screen->InitNpcHeroWithCamera(false);

    if (PoolManager* pools = PoolManager::Instance())
        if (CasualCurrencyGroup* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyPool)) {
            // Kept before ShowTokenPlus runs, which finds the bar through this Ref. OnClose uses
            // it too, to hand the bar back to the pool.
            m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
            const int token = gift ? gift->CurrencyId() : 0;
            bar->InitialCurrency(GetRef("Panel"), std::vector<int>{token}, true);
            bar->SetDepth(4);
            bar->GetNode().SetActive(true);
            // Tokens are earned, never bought: the counter shows no plus here.
            ShowTokenPlus(false);
        }
    UpdateTaskNum();
    UpdateRedDot();
    if (Node* back = GetRef("BtnBack")) back->SetActive(false);
    // A slide cut short by the last close leaves the buttons where they rest.
    AnimSeq.Kill();
    for (auto [name, rest] : {std::pair{"BtnTasks", m_tasksRest}, std::pair{"CloseBtn", m_closeRest}})
        if (Node* button = GetRef(name)) {
            button->SetActive(true);
            button->SetAnchoredPosition(rest);
        }
    // Without an icon name, or when the atlas has no such sprite, the button keeps the picture
    // from the layout.
    if (Image* icon = GetRef<Image>("BtnTasks"); icon && op9Info && !op9Info->TaskIcon().empty())
        if (SpritePtr sprite = SpriteAtlasManager::Instance().GetSprite(SpriteAtlasId::HomeUI, op9Info->TaskIcon())) icon->SetSprite(sprite);
    ShowCoverBar(false);
    // The "dress" tag identifies these listeners, and OnClose removes them by the same event and
    // tag. Change both places together, or a closed form goes on being called.
    AddEventListener(Constant::Event::TaskRefresh, &NpcDressMainForm::OnTaskRefresh, "dress");
    AddEventListener(Constant::Event::UserCurrencyChange, &NpcDressMainForm::OnCurrencyChange, "dress");
    GLog::main_page("page_open", 0);
}

// Waits out the frame before reading the current track, so a change made while the form opens is
// the one remembered. The track is noted before the new one plays; the other way round, OnClose
// would bring back the event's own music.
Routine NpcDressMainForm::IPlayBgm(int bgmId) {
    co_await EndOfFrame();
    originBgmId = GameManager::Instance().CurrentBgmId();
    if (bgmId > 0) GameManager::Instance().PlayBgm(bgmId);
}

void NpcDressMainForm::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    AnimSeq.Kill();
    ShowCoverBar(true);
    // 0 means that no track was noted, so there is nothing to bring back.
    if (originBgmId > 0) GameManager::Instance().PlayBgm(originBgmId);
    RemoveEventListener(Constant::Event::TaskRefresh, "dress");
    RemoveEventListener(Constant::Event::UserCurrencyChange, "dress");
    // Done before the bar is despawned, so that it goes back to the pool with its plus restored.
    ShowTokenPlus(true);
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    m_CasualCurrency = Ref<CasualCurrencyGroup>();
    if (AbstractActivity* pass = ActivityManager::HasInstance() ? ActivityManager::Instance().GetActivity(ActivityType::GamePass) : nullptr;
        pass && pass->IsEnabled())
        pass->CheckActivity();
    // Sent last, when the music, bar and listeners are already restored, so whoever reacts by
    // opening something finds this screen's changes undone.
    EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
    EventManager::Instance().NotifyEvent(Constant::Event::MergeUIEntranceRefresh, {});
}

// The cover's copy of the home bar marks where rewards land on the home screen; over this full
// screen it would float icons without their counters, so it hides while the screen is open (also
// when the cover form opens after it).
void NpcDressMainForm::ShowCoverBar(bool show) {
    const UITopCoverForm* cover = UITopCoverForm::Current();
    HomeTopBar* bar = cover ? cover->TopBar() : nullptr;
    // OnUpdate calls this every frame, so the bar is switched only when its state differs.
    if (bar && bar->GetNode().ActiveSelf() != show) bar->GetNode().SetActive(show);
}

void NpcDressMainForm::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    GuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    ShowCoverBar(false);
}

void NpcDressMainForm::ShowTokenPlus(bool show) {
    if (show) {
        // The pooled bar serves other screens next: the plus hidden here comes back.
        if (Node* plus = m_hiddenPlus.TryGet()) plus->SetActive(true);
        m_hiddenPlus = Ref<Node>();
        return;
    }
    const CasualCurrencyGroup* bar = m_CasualCurrency.TryGet();
    const NPCGiftActivity* gift = Gift();
    CasualCurrencyCell* cell = bar && gift ? bar->GetCurrencyCell(gift->CurrencyId()) : nullptr;
    // Only a plus that was showing is hidden and remembered. One that was already off is left
    // alone, so closing does not switch on something this screen never hid.
    if (Node* plus = cell ? cell->GetNode().Find("Counter/Plus") : nullptr; plus && plus->ActiveSelf()) {
        plus->SetActive(false);
        m_hiddenPlus = Ref<Node>(*plus);
    }
}

void NpcDressMainForm::UpdateTaskNum() {
    const NPCGiftActivity* gift = Gift();
    // Three finished tasks out of twelve read "3/12". Without an activity the label shows "0/0".
    const int done = gift ? static_cast<int>(gift->taskModel.FinishTaskIDs.size()) : 0;
    const int total = gift && gift->curJsonModel ? gift->curJsonModel->GetTotalTask() : 0;
    if (Label* label = GetRef<Label>("TaskNum")) label->SetText(std::to_string(done) + "/" + std::to_string(total));
}

void NpcDressMainForm::UpdateRedDot() {
    const NPCGiftActivity* gift = Gift();
    if (Node* dot = GetRef("TaskReddot")) dot->SetActive(gift && gift->GetRedPointNum() > 0);
}

void NpcDressMainForm::OnTaskRefresh(const std::vector<std::any>&) { UpdateTaskNum(); }
void NpcDressMainForm::OnCurrencyChange(const std::vector<std::any>&) { UpdateRedDot(); }

void NpcDressMainForm::ShowTaskDialog() {
    // A form id below 1 in the row counts as unset, so 0 opens 10637.
    const int form = op9Info && op9Info->TaskFormId() >= 1 ? op9Info->TaskFormId() : kTaskDialogForm;
    auto data = std::make_shared<TaskDialogData>();
    data->from = "home";
    Ref<NpcDressMainForm> self(*this);
    data->OnTaskCellClick = [self](std::shared_ptr<ChangeSectionData> task) {
        if (NpcDressMainForm* screen = self.TryGet()) screen->OnTaskCellClick(std::move(task));
    };
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), form, UserData(data), true, false);
}

void NpcDressMainForm::SlideButtons(bool show, std::function<void()> done) {
    // A running slide is stopped first, or two sequences would pull at the same buttons.
    AnimSeq.Kill();
    AnimSeq = Tween::Sequence();
    if (Node* tasks = GetRef("BtnTasks")) UIHomeForm::JoinAnim(AnimSeq, *tasks, show, false, kSlideDistance, kSlideSeconds, m_tasksRest);
    // The sign is reversed, so the buttons part: the task button gets -380 and the close button
    // 380. Each slide is given the resting place, not the current position, which may be
    // mid-slide.
    if (Node* close = GetRef("CloseBtn")) UIHomeForm::JoinAnim(AnimSeq, *close, show, false, -kSlideDistance, kSlideSeconds, m_closeRest);
    AnimSeq.SetOwner(*this);
    if (done) AnimSeq.OnComplete(std::move(done));
}

void NpcDressMainForm::OnTaskCellClick(std::shared_ptr<ChangeSectionData> data) {
    if (!data || !data->task) return;
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), UIClickSound);
    VibrateManager::Instance().PlayOnce();
    GLog::makeover_task(data->task->Id(), "enter", -1);
    Ref<NpcDressMainForm> self(*this);
    // The makeover opens only once the buttons are out of the way. The form and its makeover
    // screen are looked up again then, as either may have gone during the slide.
    SlideButtons(false, [self, data] {
        NpcDressMainForm* screen = self.TryGet();
        HeroHomeUI* makeover = screen ? screen->heroHomeUI.TryGet() : nullptr;
        if (!makeover) return;
        makeover->ShowTaskUI(
            data,
            [self] {
                if (NpcDressMainForm* s = self.TryGet()) s->AfterChange(true);
            },
            [self] {
                if (NpcDressMainForm* s = self.TryGet()) s->AfterChange(false);
            },
            nullptr, ChangeTaskState::Chapter);
    });
}

// Both makeover callbacks end here and the flag is ignored, so the screen comes back the same way
// whichever of them fired.
void NpcDressMainForm::AfterChange(bool) {
    Ref<NpcDressMainForm> self(*this);
    SlideButtons(true, [self] {
        // The list does not reopen while the section id is 1 or lower. At 2 it opens again half a
        // second after the buttons are back.
        if (TaskManager::Instance().CurrentSectionId() <= 1) return;
        CoroutineHelper::Instance().DoActionDelay(kReopenDelay, [self] {
            NpcDressMainForm* screen = self.TryGet();
            // The form may be closed during the delay yet still exist, so a valid Ref is not
            // enough: it must also be showing.
            if (screen && screen->GetNode().ActiveInHierarchy()) screen->ShowTaskDialog();
        });
    });
}

void NpcDressMainForm::OnClick_CloseBtn() {
    Ref<NpcDressMainForm> self(*this);
    UIManager::PerformActivityTransition4UI(0.1f, [self] {
        if (NpcDressMainForm* form = self.TryGet()) form->Close(true);
    });
}

} // namespace brindle
