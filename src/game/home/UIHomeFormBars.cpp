// The home form's entrance bars: which activity rows stand on the left and right bar, the pooled
// entrances built for them, and the bubbles they play one after another.
#include "game/home/UIHomeForm.h"

#include "game/home/HomeLinks.h"
#include "game/home/HomeEntrance.h"
#include "game/home/UITopCoverForm.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/scene/Node.h"
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
constexpr int kLeftBarKey = 1;
constexpr int kRightBarKey = 2;
constexpr int kUserLayer = 4;
constexpr int kBundlePack = 5;
constexpr int kGamePass = 8;
constexpr int kOperatingGift = 10;
constexpr float kBarSpacing = 34.f;        // the bars' gap between entrances when they have room
constexpr float kBarTightSpacing = 24.f;   // still clear of the caption under each entrance
} // namespace

void UIHomeForm::FitEntranceBar(Node* bar) {
    auto* grid = bar ? bar->GetComponent<GridLayout>() : nullptr;
    if (!grid) return;
    // A late player's many events would run the bar down over the task and play buttons. The
    // entrances keep their size, so every title stays readable: the gaps close up first, then
    // the bar takes a second column inwards, as many rows in each as the screen's height holds.
    int count = 0;
    for (size_t i = 0; i < bar->ChildCount(); ++i)
        if (bar->Child(i).ActiveSelf()) ++count;
    const float room = bar->Size().y - grid->paddingTop - grid->paddingBottom;
    auto rowsAt = [&](float gap) { return std::max(1, static_cast<int>(std::floor((room + gap) / (grid->cellSize.y + gap)))); };
    grid->spacing.y = kBarSpacing;
    int rows = rowsAt(kBarSpacing);
    if (count > rows) {
        grid->spacing.y = kBarTightSpacing;
        rows = rowsAt(kBarTightSpacing);
    }
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = rows;
}

void UIHomeForm::ClearEntrances() {
    PoolManager* pools = PoolManager::Instance();
    for (const auto& ref : m_homeEntrys)
        if (HomeEntrance* entrance = ref.TryGet(); entrance && pools) pools->Despawn(entrance);
    m_homeEntrys.clear();
}

void UIHomeForm::InitLeftAndRightBar() {
    ClearEntrances();
    const auto& lists = StaticDataManager::Instance().HomeActList;
    if (auto left = lists.find(kLeftBarKey); left != lists.end()) GenEntrance(left->second, GetRef("LeftBar"), true);
    if (auto right = lists.find(kRightBarKey); right != lists.end()) GenEntrance(right->second, GetRef("RightBar"), false);
    FitEntranceBar(GetRef("LeftBar"));
    FitEntranceBar(GetRef("RightBar"));
    if (UITopCoverForm* cover = UITopCoverForm::Current()) cover->CopyHomeEntrance(m_homeEntrys);
}

bool UIHomeForm::PassesUnlock(const DRActivityInfo& row) const {
    const HomeLinks& links = HomeLinks::Instance();
    const UserProxy* user = ProxyManager::userProxy();
    const int grade = user ? user->Model().Grade : 0;
    const bool byChange = row.Unlock2ByChange() > 0 && links.CurrentSectionId() >= row.Unlock2ByChange();
    if (!(row.Unlock() < 1 || grade >= row.Unlock() || byChange)) return false;
    if (row.UnlockByActivate()) {
        const auto activity = links.Activity(row.ActivityType());
        if (!activity) return false;
        const bool current = activity->enabled && activity->currentRowId == row.Id();
        const bool preview = activity->previewEnabled && activity->previewRowId == row.Id();
        if (!current && !preview) return false;
    }
    if (row.UnlockByLayer0()) {
        const auto layer = links.Activity(kUserLayer);
        if (!layer || !layer->enabled || layer->currentRowId != row.Id()) return false;
    }
    if (row.UnlockByBackend()) {
        const auto activity = links.Activity(row.ActivityType());
        if (!activity) return false;
        if (row.ActivityType() == kBundlePack && (!activity->enabled || activity->currentRowId != row.Id())) return false;
        if (row.ActivityType() == kOperatingGift && (!activity->enabled || !links.OperatingGiftPack(row.Id()))) return false;
    }
    return true;
}

void UIHomeForm::GenEntrance(const std::vector<std::shared_ptr<const DRActivityInfo>>& rows, Node* parent, bool isLeft) {
    PoolManager* pools = PoolManager::Check();
    for (const auto& row : rows) {
        if (!row || !PassesUnlock(*row)) continue;
        // An entrance stands only while its activity runs or announces its next run; the
        // activities whose features are not in the game yet answer neither.
        // A row of no activity (a plain way into a screen) stands on its unlock alone.
        const auto activity = HomeLinks::Instance().Activity(row->ActivityType());
        if (row->ActivityType() != 0 && (!activity || !(activity->enabled || activity->previewEnabled))) continue;
        auto* entrance = pools->Spawn<HomeEntrance>(row->EntrancePrefab());
        if (!entrance) continue;
        Node& node = entrance->GetNode();
        if (parent) node.SetParent(parent, false);
        node.SetLocalPosition(Vec3(0.f));
        node.SetLocalScale(Vec3(1.f));
        entrance->SetData(row, isLeft, false, RedDotType::HomeEntrance);
        node.SetName(row->LogName());
        m_homeEntrys.emplace_back(*entrance);
    }
    for (const auto& ref : m_homeEntrys)
        if (HomeEntrance* entrance = ref.TryGet()) entrance->OnOneMinuteEvent(nullptr);
}

Routine UIHomeForm::BubbleLoop() {
    co_await Wait(kBubbleFirstWait);
    while (true) {
        // A snapshot: a bar rebuilt during a wait returns its entrances, which then read as gone.
        const std::vector<Ref<HomeEntrance>> entrances = m_homeEntrys;
        for (const auto& ref : entrances) {
            HomeEntrance* entrance = ref.TryGet();
            if (!entrance || !entrance->IsSpawned() || !entrance->activityInfo()) continue;
            const int type = entrance->activityInfo()->ActivityType();
            const auto activity = HomeLinks::Instance().Activity(type);
            if (!activity || !activity->needBubble || activity->redPointNum <= 0) continue;
            if (type == kGamePass && activity->enabled && activity->ready && activity->currentLevel == 0) continue;
            entrance->PlayBubbleAni();
            co_await Wait(kBubbleWait);
        }
        co_await Wait(kBubblePassWait);
    }
}

} // namespace brindle
