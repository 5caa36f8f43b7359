/*
 * Draws one task row from a copy of its data and passes a tap on to the owner. RefreshTask stores
 * the data and the callback, then draws the row from the task's table row; it can be called again
 * on the same cell with another task. OnClick reads the stored copy, so a tap acts on the task
 * last given. The cell marks and pays nothing itself: that is left to the callback, and the new
 * state shows at the next RefreshTask.
 */
#include "game/liveops/DailyTaskCell.h"

#include "game/liveops/TaskActivity.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/StoreUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRGameTask.h"
#include "game/tables/rows/DRItem.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(DailyTaskCell, "DailyTaskCell", [](FieldList<DailyTaskCell>&) {});

namespace {

// A task row with this LocalId has no localized text, so its Desc is shown as it is.
constexpr int kNoText = -1;
constexpr float kDescX = -80.f;
constexpr float kDescYInProgress = 22.f;
constexpr float kDescYDone = 0.f;

void SetText(Node& root, std::string_view path, const std::string& text) {
    if (Node* node = root.Find(path))
        if (auto* label = node->GetComponent<Label>()) label->SetText(text);
}
void Show(Node& root, std::string_view path, bool on) {
    if (Node* node = root.Find(path)) node->SetActive(on);
}
// An item's picture: the item atlas frame named by its row.
void SetItemIcon(Node& root, std::string_view path, int itemId) {
    Node* node = root.Find(path);
    const auto row = DataTables::Main().GetDataRow<DRItem>(itemId);
    if (!node || !row) return;
    if (auto* image = node->GetComponent<Image>()) image->SetSprite(Sprites::Find("General/" + row->Icon()));
}

} // namespace

void DailyTaskCell::OnCreate() {
    // Added once here and not in RefreshTask, which runs again at each redraw and would stack up
    // handlers.
    if (auto* button = GetNode().GetComponent<Button>()) button->onClick.Add(*this, [this] { OnClick(); });
}

Node* DailyTaskCell::RewardIcon() const { return GetNode().Find("Rewards/Reward1/Icon"); }
Node* DailyTaskCell::PointsIcon() const { return GetNode().Find("Rewards/Reward2/Icon"); }

void DailyTaskCell::RefreshTask(const TaskData& taskData, OnClaim onClaim) {
    m_taskData = taskData;
    m_OnClaim = std::move(onClaim);
    Node& root = GetNode();
    // Named by its task, so that scripts and logs can point at one row.
    root.SetName(fmt::format("Task{}", taskData.TaskId));
    const auto row = taskData.Task();
    if (!row) return;
    const std::string desc = row->LocalId() == kNoText ? row->Desc() : LocalizationUtils::GetString(row->LocalId(), row->Desc());
    SetText(root, "Desc", desc);
    // Progress past the target is cut in the text: 7 of 5 reads "5/5".
    SetText(root, "Progress/Count", fmt::format("{}/{}", std::min(taskData.Progress, row->Target()), row->Target()));
    if (Node* fill = root.Find("Progress/Fill")) {
        const Node* track = root.Find("Progress");
        // The full width is the track less 6: a track of 206 at half progress gives a fill of 100.
        // At zero progress the fill is hidden.
        const float full = track ? track->SizeDelta().x - 6.f : 0.f;
        fill->SetSizeDelta({std::max(full * taskData.fillAmount(), 0.f), fill->SizeDelta().y});
        fill->SetActive(taskData.fillAmount() > 0.f);
    }
    // The picture of the task's kind: the template keeps one per kind under "Icons".
    if (Node* icon = root.Find("Well/Icon"))
        if (const Node* source = root.Find(fmt::format("Icons/{}", row->TaskType())))
            if (auto* from = source->GetComponent<Image>(); from && icon->GetComponent<Image>())
                icon->GetComponent<Image>()->SetSprite(from->GetSprite());

    const auto rewards = StoreUtils::GetItems(row->Reward());
    Show(root, "Rewards/Reward1", !rewards.empty());
    if (!rewards.empty()) {
        SetItemIcon(root, "Rewards/Reward1/Icon", rewards.front().id);
        SetText(root, "Rewards/Reward1/Count", fmt::format("x{}", rewards.front().num));
    }
    SetText(root, "Rewards/Reward2/Count", fmt::format("x{}", row->Points()));

    // Three states follow. In progress shows the bar and the rewards; finished but unclaimed shows
    // Claim, Glow and the rewards; claimed shows Complete and hides the rewards. The claimed mark
    // counts only together with finished.
    const bool finished = taskData.Finish();
    const bool claimed = finished && taskData.Claimed;
    Show(root, "Complete", claimed);
    Show(root, "Claim", finished && !claimed);
    Show(root, "Progress", !finished);
    Show(root, "Rewards", !claimed);
    Show(root, "Glow", finished && !claimed);
    // The bar is hidden once the task is finished, so the text's y goes from 22 to 0.
    if (Node* descNode = root.Find("Desc")) descNode->SetAnchoredPosition({kDescX, finished ? kDescYDone : kDescYInProgress});
    if (auto* image = root.GetComponent<Image>()) image->SetAlpha(claimed ? 0.7f : 1.f);
}

void DailyTaskCell::OnClick() {
    // The drawing doesn't disable the button in the other states, so the tap is checked here.
    if (!m_taskData.Finish() || m_taskData.Claimed) return;
    if (m_OnClaim) m_OnClaim(*this, m_taskData);
}

} // namespace brindle
