/*
 * Shows the daily or weekly task list with its points and milestones, and turns taps into claims.
 * SwitchUI redraws from TaskActivity and serves tab changes, opening, claims and the ends of
 * flights alike. A claim goes through DailyTaskClaims first, which marks and owes it; then a
 * flight or the reward dialog starts and the screen is redrawn without waiting for it. When a
 * flight ends, its callback settles the grant and calls RefreshOpen, which looks the dialog up
 * again. isGettingRewards lets one milestone claim run at a time.
 */
#include "game/liveops/DailyTasksDialog.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/DailyTaskClaims.h"
#include "game/liveops/TaskActivity.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UITopCoverForm.h"
#include "game/liveops/rewards/RewardBar.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/store/StoreUtils.h"
#include "game/ui/EffectManager.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItem.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(DailyTasksDialog, "DailyTasksDialog", [](FieldList<DailyTasksDialog>&) {});

namespace {

constexpr int kChosenTabFont = 32;
constexpr int kOtherTabFont = 28;
constexpr float kRaisedY = 12.f;
constexpr float kClaimedAlpha = 0.6f;
constexpr int kFullPoints = TaskActivity::kPointsPerMilestone * TaskActivity::kMilestones;

void SetLabel(Node* node, const std::string& text) {
    if (node)
        if (auto* label = node->GetComponent<Label>()) label->SetText(text);
}

} // namespace

DailyTasksDialog::DailyTasksDialog() {
    HandleClick("Close", [this](Node*) {
        // The button is ignored while a milestone claim runs; RefreshOpen(true) lifts this.
        if (!isGettingRewards) Close();
    });
    // Each tab draws its list whatever the toggle's new state.
    HandleToggle("ToggleDaily", [this](bool) { SwitchUI(true); });
    HandleToggle("ToggleWeekly", [this](bool) { SwitchUI(false); });
    for (int index = 1; index <= TaskActivity::kMilestones; ++index)
        HandleClick(fmt::format("RewardCell{}", index), [this, index](Node* cell) { ClaimReward(index, cell); });
}

void DailyTasksDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    m_SlotTaskList.Init(GetRef<DailyTaskCell>("TaskCell"), GetRef("Content"));
}

void DailyTasksDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // A milestone flight that ends while the dialog is closed finds no form to reset, so the flag
    // is cleared at each opening.
    isGettingRewards = false;
    // Set without notifying, or the toggle handlers would call SwitchUI too; the one draw comes
    // below.
    if (auto* toggle = GetRef<Toggle>("ToggleDaily")) toggle->SetIsOnWithoutNotify(true);
    if (auto* toggle = GetRef<Toggle>("ToggleWeekly")) toggle->SetIsOnWithoutNotify(false);
    SwitchUI(true);
}

void DailyTasksDialog::SwitchUI(bool daily) {
    m_IsDaily = daily;
    const TaskActivity* tasks = ActivityManager::Task();
    const auto list = tasks ? tasks->List(daily) : nullptr;
    const int points = tasks ? tasks->GetTotalPoints(daily) : 0;

    for (const auto& [tag, chosen] : {std::pair{"TxtDaily", daily}, std::pair{"TxtWeekly", !daily}})
        if (auto* label = GetRef<Label>(tag)) label->SetFontSize(static_cast<float>(chosen ? kChosenTabFont : kOtherTabFont));
    for (const auto& [tag, chosen] : {std::pair{"TabDailyOn", daily}, std::pair{"TabWeeklyOn", !daily}})
        if (Node* on = GetRef(tag)) on->SetActive(chosen);

    const std::vector<TaskData> shown = list ? TaskActivity::Sorted(*list) : std::vector<TaskData>{};
    m_SlotTaskList.SetCount(static_cast<int>(shown.size()));
    // The list is sorted anew at each redraw, so a cell may get another task. The callback
    // therefore takes the task from the cell and not from i.
    for (int i = 0; i < static_cast<int>(shown.size()); ++i)
        if (DailyTaskCell* cell = m_SlotTaskList[i])
            cell->RefreshTask(shown[i], [this](DailyTaskCell& c, const TaskData& t) { ClaimTask(c, t); });

    for (int index = 1; index <= TaskActivity::kMilestones; ++index)
        if (Node* cell = GetRef(fmt::format("RewardCell{}", index))) {
            // The first four show the first item they pay; the last keeps its gift.
            const std::vector<ItemData> rewards =
                tasks && index < TaskActivity::kMilestones ? StoreUtils::GetItems(tasks->ProgressRewards(daily)[index - 1])
                                                           : std::vector<ItemData>{};
            if (auto* item = cell->GetComponent<RewardItemOne>(); item && !rewards.empty()) item->SetData(rewards.front());
            DrawMilestone(*cell, index, points, list && list->IsMilestoneClaimed(index));
        }

    SetLabel(GetRef("PointsText"), std::to_string(points));
    if (Node* fill = GetRef("Process")) {
        const Node* track = fill->Parent();
        // The full width is the track less 8: on a track of 408, half of kFullPoints gives a fill
        // of 200. Points above the last threshold still show in the text, but the bar stays at
        // 400.
        const float full = track ? track->SizeDelta().x - 8.f : 0.f;
        const float amount = std::clamp(static_cast<float>(points) / static_cast<float>(kFullPoints), 0.f, 1.f);
        fill->SetSizeDelta({full * amount, fill->SizeDelta().y});
        fill->SetActive(amount > 0.f);
    }
    // Both dots are set whichever tab is shown, so a claim waiting on the other tab can be seen.
    if (Node* dot = GetRef("DailyRed")) dot->SetActive(tasks && tasks->HasClaim(true));
    if (Node* dot = GetRef("WeeklyRed")) dot->SetActive(tasks && tasks->HasClaim(false));
}

// The claimed mark counts only with the points reached. For index 2 the threshold is twice
// kPointsPerMilestone: below it the cell is plain, from it on Light shows and the picture sits at
// 12, and after the claim Complete shows and the picture fades to 0.6.
void DailyTasksDialog::DrawMilestone(Node& cell, int index, int points, bool claimed) {
    const int threshold = TaskActivity::kPointsPerMilestone * index;
    const bool reached = points >= threshold;
    const bool claimable = reached && !claimed;
    SetLabel(cell.Find("pp"), std::to_string(threshold));
    if (Node* light = cell.Find("Light")) light->SetActive(claimable);
    if (Node* complete = cell.Find("Complete")) complete->SetActive(reached && claimed);
    // A claimed milestone, and the last one always, shows no count.
    if (reached && claimed || index == TaskActivity::kMilestones) SetLabel(cell.Find("Image/Num"), {});
    if (Node* image = cell.Find("Image")) {
        image->SetAnchoredPosition({image->AnchoredPosition().x, claimable ? kRaisedY : 0.f});
        if (auto* picture = image->GetComponent<Image>()) picture->SetAlpha(reached && claimed ? kClaimedAlpha : 1.f);
    }
}

void DailyTasksDialog::ClaimTask(DailyTaskCell& cell, const TaskData& task) {
    const bool daily = m_IsDaily;
    const DailyTaskClaims::TaskClaim claim = DailyTaskClaims::ClaimTask(task.TaskId, daily);
    if (!claim.claimed) return;
    // A reward id other than kNone means the rewards are not empty, so front() is valid. The
    // flight's start is read before SwitchUI, which may give this cell another task.
    if (claim.reward != Grants::kNone) {
        const Node* from = cell.RewardIcon();
        // To the cover form's landing point over the home button, where the player will find it.
        const UITopCoverForm* cover = UITopCoverForm::Instance();
        EffectManager::Instance().FlySingleElement(
            claim.rewards.front().id, from ? from->WorldPosition() : Vec3(0.f), cover ? cover->BtnNormal() : nullptr, 0,
            [grant = claim.reward] {
                Grants::Settle(grant);
                RefreshOpen(false);
            },
            1);
    }
    // The points fly and settle apart from the reward, so either flight may end first.
    if (claim.points != Grants::kNone) {
        const Node* from = cell.PointsIcon();
        EffectManager::Instance().FlySingleElement(
            TaskActivity::kPointsItem, from ? from->WorldPosition() : Vec3(0.f), GetRef("FlowerTarget"), 0,
            [grant = claim.points] {
                Grants::Settle(grant);
                RefreshOpen(false);
            },
            kFlowerIcons);
    }
    // The task is already marked, so the row shows as claimed while the flights are still under
    // way; RefreshOpen draws again when they land.
    SwitchUI(m_IsDaily);
}

void DailyTasksDialog::ClaimReward(int index, Node* obj) {
    if (isGettingRewards) return;
    // The list shown at the tap is the one marked, whatever tab is shown when the flight ends.
    const DailyTaskClaims::MilestoneClaim claim = DailyTaskClaims::ClaimMilestone(m_IsDaily, index);
    if (!claim.claimed) return;
    // Set only after a successful claim, or a tap on a milestone not yet reached would block the
    // close button and later claims.
    isGettingRewards = true;
    if (index == DailyTaskClaims::kLastMilestone) {
        // The grant id travels in the route and isn't settled here; the callback only frees the
        // dialog and redraws it.
        const std::string route = RouterManger::GetDlgClaimRewardsURL(StoreUtils::GetItems4RewardStr(claim.rewards),
                                                                      ClaimRewardType::Reward, false, SceneType::OTHER, false, 0,
                                                                      DailyTaskClaims::kMilestoneSource, index) +
                                  fmt::format("&Grant={}", claim.grant);
        RouterManger::Instance().Goto(route, [] { RefreshOpen(true); });
        SwitchUI(m_IsDaily);
        return;
    }
    std::vector<FlyObject> flights;
    flights.push_back({claim.rewards.empty() ? 0 : claim.rewards.front().id, obj ? Ref<Node>(*obj) : Ref<Node>(), 1});
    // Into the dialog's own bar; the flight holds the bar by reference, as it may outlive the dialog.
    auto bar = std::make_shared<RewardBar>(GetRef<HomeTopBar>("TopBar"));
    EffectManager::Instance().ShowRewardEffects(std::move(flights), [grant = claim.grant, bar] {
        Grants::Settle(grant);
        RefreshOpen(true);
    }, bar.get(), true);
    SwitchUI(m_IsDaily);
}

// Looks the form up by id instead of capturing the dialog, so a flight that outlives it redraws
// nothing. A task flight passes false and leaves the lock of a running milestone claim alone. The
// tab drawn is the one shown now, not the one of the tap.
void DailyTasksDialog::RefreshOpen(bool milestoneDone) {
    GuiForm* form = UIComponentExtend::GetUIForm(GameFramework::Instance().UI(), FormId);
    auto* dialog = dynamic_cast<DailyTasksDialog*>(form);
    if (!dialog) return;
    if (milestoneDone) dialog->isGettingRewards = false;
    dialog->SwitchUI(dialog->m_IsDaily);
}

} // namespace brindle
