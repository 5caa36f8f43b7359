// The activity entrances of the merge screen's order strip: the rows of the home bars that are
// marked for the merge screen and pass their unlocks, inserted before the strip's last child,
// refreshed every minute and rebuilt when the home bars change.
#include "game/merge/screen/MergeUI.h"

#include "game/core/DateTimeHelper.h"
#include "game/core/EventManager.h"
#include "game/home/BaseEntrance.h"
#include "game/home/HomeLinks.h"
#include "game/home/RedDotType.h"
#include "game/merge/board/MergeGame.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/widgets/LayoutGroupNew.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr int kLeftBarKey = 1;
constexpr int kRightBarKey = 2;
constexpr int kUserLayerActivity = 4;
constexpr int kWinnerShareRow = 71;
constexpr float kScrollSeconds = 0.5f;

// Whether a home-bar row stands in the merge strip now.
bool ShowsInMerge(const DRActivityInfo& row) {
    // The gates below are cumulative: a row has to pass the merge-screen mark and then each unlock
    // it sets, and the first failed gate hides it.
    if (!row.IsInMergeUI()) return false;
    const HomeLinks& links = HomeLinks::Instance();
    const UserProxy* user = ProxyManager::userProxy();
    const int grade = user ? user->Model().Grade : 0;
    // An unlock of 0 or less is no gate, and without user data the grade counts as 0. The section
    // is a second way in: with Unlock 10 and Unlock2ByChange 3, a player of grade 7 passes once
    // the current section is 3 or later.
    if (row.Unlock() > 0 && grade < row.Unlock()) {
        const bool byChange = row.Unlock2ByChange() > 0 && links.CurrentSectionId() >= row.Unlock2ByChange();
        if (!byChange) return false;
    }
    // Being enabled is not enough: the activity has to be running this very row. If it is on row
    // 12, a row 11 of the same activity type stays hidden.
    if (row.UnlockByActivate()) {
        const auto activity = links.Activity(row.ActivityType());
        if (!activity || !activity->enabled || activity->currentRowId != row.Id()) return false;
        // This row also stays hidden while its activity waits for a round, although it is enabled
        // and current.
        if (row.Id() == kWinnerShareRow && activity->waitingRound) return false;
    }
    // Added to the activity gate above, not an alternative to it: a row with both flags has to
    // pass both.
    if (row.UnlockByLayer0()) {
        const auto layer = links.Activity(kUserLayerActivity);
        if (!layer || !layer->enabled || layer->currentRowId != row.Id()) return false;
    }
    return true;
}
} // namespace

// Releasing first makes this repeatable: a second run replaces the entrances instead of doubling
// them. Left-bar rows are generated before right-bar ones, and this order carries over to the
// strip and to baseEntrys.
void MergeUI::InitLeftAndRightBar() {
    ReleaseHomeEntrys();
    const auto& lists = StaticDataManager::Instance().HomeActList;
    for (const auto& [key, isLeft] : {std::pair{kLeftBarKey, true}, std::pair{kRightBarKey, false}})
        if (auto found = lists.find(key); found != lists.end())
            for (const auto& row : found->second) GenEntrance(row, isLeft);
    // One layout pass serves the whole batch, and the refresh after it brings new entrances up to
    // date without waiting for the next minute.
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) strip->Refresh();
    RefreshEntrances();
}

void MergeUI::GenEntrance(const std::shared_ptr<const DRActivityInfo>& row, bool isLeft) {
    PoolManager* pools = PoolManager::Check();
    LayoutGroupNew* strip = mainOrderContent.TryGet();
    // Everything that can rule the row out is tested before the spawn, so a rejected row leaves
    // nothing to hand back to the pool.
    if (!row || !pools || !strip || row->MergeEntrancePrefab() <= 0 || !ShowsInMerge(*row)) return;
    auto* entrance = pools->Spawn<BaseEntrance>(row->MergeEntrancePrefab());
    if (!entrance) return;
    Node& node = entrance->GetNode();
    node.SetParent(&strip->GetNode(), false);
    // A pooled node can still carry the transform of its last use, so position and scale are reset
    // once it is under the strip.
    node.SetLocalPosition(Vec3(0.f));
    node.SetLocalScale(Vec3(1.f));
    entrance->SetData(row, isLeft, false, RedDotType::MergeHomeEntrance);
    node.SetName(row->LogName());
    node.SetLayerRecursively(Constant::Layer::UILayerId());
    baseEntrys.emplace_back(*entrance);
    // Entrances stand between the task button and the strip's last child.
    strip->InsertRectTransform(std::max(0, strip->Count() - 1), node);
}

// Each entrance leaves the strip before it goes back to the pool, so the layout keeps no node that
// the pool may hand out again. References whose entrance is already gone are skipped and dropped
// with the rest.
void MergeUI::ReleaseHomeEntrys() {
    LayoutGroupNew* strip = mainOrderContent.TryGet();
    PoolManager* pools = PoolManager::Instance();
    for (auto& ref : baseEntrys) {
        BaseEntrance* entrance = ref.TryGet();
        if (!entrance) continue;
        if (strip) strip->RemoveRectTransform(entrance->GetNode());
        if (pools) pools->Despawn(entrance);
    }
    baseEntrys.clear();
}

void MergeUI::RefreshEntrances() {
    // The loop runs over a copy because an entrance's update could lead to InitLeftAndRightBar,
    // which clears and refills baseEntrys and would invalidate the iteration. TryGet then skips
    // entrances that went away meanwhile.
    for (auto& ref : std::vector<Ref<BaseEntrance>>(baseEntrys))
        if (BaseEntrance* entrance = ref.TryGet()) entrance->OnOneMinuteEvent(nullptr);
}

void MergeUI::OnEntrancesChanged(const std::vector<std::any>&) { InitLeftAndRightBar(); }
void MergeUI::OnEntranceRefresh(const std::vector<std::any>&) { RefreshEntrances(); }

BaseEntrance* MergeUI::GetHomeEntrance(int activityId) const {
    for (const auto& ref : baseEntrys)
        if (BaseEntrance* entrance = ref.TryGet(); entrance && entrance->actId() == activityId) return entrance;
    return nullptr;
}

bool MergeUI::ScrollToMergeEntrance(int activityId) {
    MergeGame* game = MergeGame::Instance();
    MergeUI* ui = game ? game->mergeUI.TryGet() : nullptr;
    return ui && ui->ScrollToEntrance(activityId);
}

bool MergeUI::ScrollToEntrance(int activityId, float* endX) {
    LayoutGroupNew* strip = mainOrderContent.TryGet();
    BaseEntrance* entrance = GetHomeEntrance(activityId);
    if (!strip || !entrance) return false;
    Node& content = strip->GetNode();
    const Node* viewport = content.Parent();
    const float W = viewport ? viewport->GetRect().width : 750.f;
    const float C = content.SizeDelta().x;
    // Content narrower than the viewport has nothing to scroll. The test also keeps the clamp
    // below valid, since its lower bound W - C must not exceed 0.
    if (C < W) return false;
    const float e = entrance->GetNode().AnchoredPosition().x;
    // With W 750 and C 1200, x may run from -450 to 0. An entrance at 500 gives 375 - 500 = -125
    // and is centred; one at 900 gives -525, which is held at -450 so that the strip's end stays
    // at the viewport's edge.
    const float x = std::clamp(W * 0.5f - e, W - C, 0.f);
    // Written before the tween starts, so the caller knows the target at once; on a false return
    // it is left untouched.
    if (endX) *endX = x;
    Tween::MoveAnchored(Ref<Node>(content), {x, content.AnchoredPosition().y}, kScrollSeconds).SetEase(Ease::InOutSine).SetOwner(*this);
    return true;
}

} // namespace brindle
