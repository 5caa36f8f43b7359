/*
 * Draws a collect event's progress bar and runs the two dialogs around it. The bar reads the
 * running event from ActivityManager and the carried count from the match proxy. The presentation
 * dialog fills the bar once on opening and hands the player's choice to a callback from its
 * parameters. The animation form flies the collected pile into the bar, owes the rewards of the
 * finished tasks, then replays the counting task by task; the grant it holds is settled when it
 * closes.
 */
#include "game/liveops/CollectViews.h"

#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/CollectActivity.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRCollectionTask.h"
#include "game/tables/rows/DRItem.h"
#include "game/ui/ItemIcons.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(CollectProcess, "CollectProcess", [](FieldList<CollectProcess>&) {});
BRINDLE_REGISTER_COMPONENT(CollectActivityDialog, "CollectActivityDialog", [](FieldList<CollectActivityDialog>&) {});
BRINDLE_REGISTER_COMPONENT(CollectAnimationDialog, "CollectAnimationDialog", [](FieldList<CollectAnimationDialog>&) {});

namespace {

constexpr int kInfiniteItemType = 2;
constexpr float kPopOut = 0.01f, kPopWait = 0.3f, kPopIn = 0.1f;

void SetText(Node* node, const std::string& text) {
    if (node)
        if (Label* label = node->GetComponent<Label>()) label->SetText(text);
}

} // namespace

// ---- The bar ---------------------------------------------------------------------------------

Node* CollectProcess::TargetPicture() const { return GetNode().Find("CollectItem"); }

// Draws the bar at rest, so it goes before any MoveProgress. The 0 passed to UpdateProcess adds
// nothing from the current level: the bar starts at the count already carried.
void CollectProcess::InitProcess() {
    const CollectActivity* collect = ActivityManager::CollectActivity();
    if (!collect) return;
    if (Node* item = TargetPicture())
        if (Image* image = item->GetComponent<Image>())
            if (SpritePtr sprite = Sprites::Find(collect->GetCollectSprite())) image->SetSprite(std::move(sprite));
    UpdateRewards(collect->CurrentTask().get());
    RefreshTime();
    UpdateProcess(0);
}

void CollectProcess::ShowItem(bool isActive) {
    if (Node* item = TargetPicture()) item->SetActive(isActive);
}

// Only the first reward is drawn, even if the task pays several. MoveProgress calls this for the
// task it counts, so the icon changes together with the bar.
void CollectProcess::UpdateRewards(const DRCollectionTask* task) {
    if (!task) return;
    const auto items = StoreUtils::GetItems(task->Rewards(), false);
    if (items.empty()) return;   // a task without rewards leaves the icon as it was
    if (Node* icon = GetNode().Find("Reward/Icon"))
        if (Image* image = icon->GetComponent<Image>()) ItemIcons::Show(*image, items.front().id);
    SetText(GetNode().Find("Reward/Num"), items.front().BannerStyleNum());
    const auto row = DataTables::Main().GetDataRow<DRItem>(items.front().id);
    // Switched both ways, because the same node is reused as tasks change; an item without a row
    // hides it.
    if (Node* infinite = GetNode().Find("Reward/Infinite")) infinite->SetActive(row && row->Type() == kInfiniteItemType);
}

void CollectProcess::RefreshTime() {
    const CollectActivity* collect = ActivityManager::CollectActivity();
    const int seconds = collect ? std::max(0, collect->RemainTime()) : 0;
    SetText(GetNode().Find("Time/RemainTime"), TimeUtils::TimeFormat(seconds, TimeFormatType::DD_HH, "{0}d {1}h", false, true));
}

// Without a current task the bar is left as drawn. Otherwise the carried count is added to the
// argument: 4 passed in and 7 carried show as 11 over the target.
void CollectProcess::UpdateProcess(int collectedInGame) {
    const CollectActivity* collect = ActivityManager::CollectActivity();
    const auto task = collect ? collect->CurrentTask() : nullptr;
    const MatchProxy* match = ProxyManager::Instance().HasProxy(MatchProxy::kName) ? ProxyManager::matchProxy() : nullptr;
    const int carried = match && match->Model().Collection ? match->Model().Collection->CollectedNum : 0;
    if (task) SetProgress(collectedInGame + carried, task->TargetNum());
}

// The text shows the raw numbers while the fill is held to 0..1: 5 of 20 fills a quarter, 25 of 20
// reads "25/20" on a full bar. A target of 0 gives an empty bar instead of a division by zero.
void CollectProcess::SetProgress(int currentNum, int totalNum) {
    SetText(GetNode().Find("Bar/ProcessTxt"), fmt::format("{}/{}", currentNum, totalNum));
    if (Node* fill = GetNode().Find("Bar/Process"))
        if (Image* image = fill->GetComponent<Image>())
            image->SetFillAmount(totalNum > 0 ? std::clamp(static_cast<float>(currentNum) / static_cast<float>(totalNum), 0.f, 1.f) : 0.f);
}

// The duration is the share of the target covered: 15 to 20 of 20 takes 0.25 s, 0 to 20 takes 1 s.
// It returns without waiting, so the caller must wait the answered seconds before the next task,
// as a new call kills the running count.
float CollectProcess::MoveProgress(int startNum, int dstNum, std::shared_ptr<const DRCollectionTask> task) {
    if (!task) return 0.f;
    UpdateRewards(task.get());
    const float seconds = task->TargetNum() > 0 ? static_cast<float>(dstNum - startNum) / static_cast<float>(task->TargetNum()) : 0.f;
    const int total = task->TargetNum();
    // The tween callbacks go through a Ref, so a bar destroyed in mid-count is skipped instead of
    // touched.
    Ref<CollectProcess> self(*this);
    m_count.Kill();
    m_count = Tween::Count(startNum, dstNum, seconds * TotalTimeNormalSpeed, [self, total](int value) {
                  if (CollectProcess* me = self.TryGet()) me->SetProgress(value, total);
              }).OnComplete([self, dstNum, total] {
        CollectProcess* me = self.TryGet();
        if (!me) return;
        me->SetProgress(dstNum, total);
        if (dstNum != total) return;
        // A task done: its reward pops.
        if (Node* icon = me->GetNode().Find("Reward")) {
            Ref<Node> ref(*icon);
            me->m_pop.Kill();
            // The reward is at scale 0 from 0.01 s to 0.31 s after the count ends. The animation
            // form starts the next task about 0.23 s after it, so the new icon is swapped in while
            // it can't be seen.
            me->m_pop = Tween::Sequence();
            me->m_pop.Append(Tween::Scale(ref, 0.f, kPopOut)).AppendInterval(kPopWait).Append(Tween::Scale(ref, 1.f, kPopIn));
            me->m_pop.SetOwner(*me);
        }
    });
    m_count.SetOwner(*this);
    return seconds;
}

// ---- The presentation before a level ------------------------------------------------------

CollectActivityDialog::CollectActivityDialog() {
    // The callback is taken out before Close, so running it afterwards doesn't depend on the
    // dialog's parameters.
    HandleClick("PlayBtn", [this](Node*) {
        auto play = m_Params ? m_Params->GetDelegage("OnPlay") : GuiParamsDelegate{};
        Close();
        if (play) play({});
    });
    HandleClick("CloseBtn", [this](Node*) {
        auto cancel = m_Params ? m_Params->GetDelegage("OnCancel") : GuiParamsDelegate{};
        Close();
        if (cancel) cancel({});
    });
}

void CollectActivityDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    if (CollectProcess* process = GetRef<CollectProcess>("CollectProcess")) process->InitProcess();
    GLog::popup_show("feature_show", "match3_gathering");
}

// ---- The animation form --------------------------------------------------------------------------

void CollectAnimationDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const int count = m_Params ? m_Params->GetIntParams("CollectNum") : 0;
    StartRoutine(Play(count));
}

Routine CollectAnimationDialog::Play(int count) {
    CollectProcess* process = GetRef<CollectProcess>("CollectProcess");
    Node* collected = GetRef("Collected");
    Node* number = GetRef("CollectNum");
    CollectActivity* collect = ActivityManager::CollectActivity();
    if (!process || !collected || !collect) co_return;
    process->InitProcess();
    // The bar's own picture stays hidden until the flying copy lands on its place, or two would be
    // seen.
    process->ShowItem(false);
    if (Image* from = process->TargetPicture() ? process->TargetPicture()->GetComponent<Image>() : nullptr)
        if (Image* to = collected->GetComponent<Image>()) to->SetSprite(from->GetSprite());
    const auto data = PuzzleMatchData::MatchData();
    SetText(number, std::to_string(data ? data->CollectItemNum : count));
    Ref<Node> item(*collected);
    collected->SetAnchoredPosition({0.f, 0.f});
    collected->SetLocalScale(Vec3(0.01f));
    if (number) number->SetActive(true);
    Tween::Scale(item, 1.f, kGrowSeconds).SetOwner(*this);
    co_await Wait(kGrowSeconds + kHoldSeconds);
    if (number) number->SetActive(false);
    const Vec3 target = process->TargetPicture() ? process->TargetPicture()->WorldPosition() : collected->WorldPosition();
    Tween::Scale(item, 0.5f, kShrinkSeconds).SetOwner(*this);
    Tween::Jump(item, target, kJumpHeight, 1, kJumpSeconds).SetEase(Ease::Linear).SetOwner(*this);
    // A glow the pile stood in goes with it.
    if (Node* glow = GetRef("Glow")) Tween::Scale(Ref<Node>(*glow), 0.f, kShrinkSeconds).SetOwner(*this);
    // The 0.8 s jump outlasts the 0.6 s shrink started with it, so this one wait covers both.
    co_await Wait(kJumpSeconds);
    collected->SetActive(false);
    process->ShowItem(true);

    // The progress sequence of a won level. Its tasks are owed in the commit that moves the run
    // on and paid when the form closes.
    const MatchProxy* match = ProxyManager::matchProxy();
    // Read before OweRewardTasks, which moves the run on; the same field read after it gives the
    // remainder. With 15 carried and owed tasks of 20 and 30, the bar runs 15 to 20, 0 to 30, then
    // 0 to the remainder in the current task.
    int start = match && match->Model().Collection ? match->Model().Collection->CollectedNum : 0;
    const int before = start;
    const auto owed = collect->OweRewardTasks(count);
    m_grant = owed.grant;
    const int remainder = match && match->Model().Collection ? match->Model().Collection->CollectedNum : 0;
    for (const auto& task : owed.tasks) {
        co_await Wait(process->MoveProgress(start, task->TargetNum(), task) + kAfterEachTask);
        start = 0;
    }
    // With no task finished the bar goes on from the count before the level; after a finished one
    // it starts from 0.
    if (const auto current = collect->CurrentTask())
        co_await Wait(process->MoveProgress(owed.tasks.empty() ? before : 0, remainder, current) + kAfterEachTask);
    if (collect->CheckEndActivity()) collect->Close();
    co_await Wait(kAfterAll);
    Close();
}

void CollectAnimationDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialog::OnClose(isShutdown, userData);
    // The id is cleared before settling, so a second close can't settle it again. Closing the form
    // early, once the tasks are owed, pays them too.
    if (m_grant != Grants::kNone) Grants::Settle(std::exchange(m_grant, Grants::kNone));
}

} // namespace brindle
