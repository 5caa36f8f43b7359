#include "game/merge/screen/MergeUI.h"

#include "game/core/EventManager.h"
#include "game/core/TestConfig.h"
#include "game/debug/DebugDialog.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/makeover/TaskManager.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/screen/MergeOrderCell.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/widgets/LayoutGroupNew.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace brindle {

void MergeUI::Describe(FieldList<MergeUI>& f) {
    f.Add("btnBag", &MergeUI::btnBag)
        .Add("btnBackHome", &MergeUI::btnBackHome)
        .Add("btnBooster", &MergeUI::btnBooster)
        .Add("taskBtn", &MergeUI::taskBtn)
        .Add("taskBtnHome", &MergeUI::taskBtnHome)
        .Add("testBtn", &MergeUI::testBtn)
        .Add("homeRedPoint", &MergeUI::homeRedPoint)
        .Add("MergeOrderBtm", &MergeUI::MergeOrderBtm)
        .Add("mainOrderContent", &MergeUI::mainOrderContent)
        .Add("mergeOrderGroup", &MergeUI::mergeOrderGroup)
        .Add("infoBar", &MergeUI::infoBar)
        .Add("infoIcon", &MergeUI::infoIcon)
        .Add("infoTitle", &MergeUI::infoTitle)
        .Add("infoDesc", &MergeUI::infoDesc);
}
BRINDLE_REGISTER_COMPONENT(MergeUI, "MergeUI");

namespace {
constexpr int kClickSound = 2001;
constexpr std::string_view kTapToProduce = "12801";
constexpr std::string_view kMergeToLevelUp = "12802";
constexpr std::string_view kMaxLevel = "12803";
constexpr std::string_view kPickPrompt = "12800";
constexpr std::string_view kLevelFormat = "12804";
constexpr std::string_view kWaitTag = "WaitToShowNewOrders";
constexpr float kScrollSeconds = 0.5f;
constexpr float kPopSeconds = 0.3f;

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }
void Click() { SoundExtension::PlaySound(GameFramework::Instance().Sound(), kClickSound); }
MergeProxy* Merge() { return ProxyManager::Merge(); }

int CardAsset(const MergeOrderData& order) {
    if (order.orderType == static_cast<int>(MergeOrderType::Activity)) return MergeUI::ActivityMergeOrderCellAssetId;
    if (order.orderType == static_cast<int>(MergeOrderType::Empty)) return MergeUI::EmptyMergeOrderCellAssetId;
    return MergeUI::MergeOrderCellAssetId;
}
} // namespace

void MergeUI::OnStart() {
    if (Button* test = testBtn.TryGet()) {
        test->GetNode().SetActive(TestConfig::ShowTestButton());
        test->onClick.Add(*this, [] { DebugDialog::OpenFromTestButton(); });
    }
    if (Button* home = btnBackHome.TryGet()) home->onClick.Add(*this, [this] { OnClickBackHome(); });
    if (Button* bag = btnBag.TryGet()) bag->onClick.Add(*this, [this] { OnClickBag(); });
    for (Button* task : {taskBtn.TryGet(), taskBtnHome.TryGet()})
        if (task) task->onClick.Add(*this, [] {
            Click();
            BackToTasks();
        });
    if (MergeGame* game = MergeGame::Instance()) game->mergeUI = Ref<MergeUI>(*this);
    // The strip lays out the card row, then the task button.
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) {
        strip->Clear();
        if (LayoutGroupNew* cards = mergeOrderGroup.TryGet()) strip->AddRectTransform(cards->GetNode());
        if (Button* task = taskBtn.TryGet()) strip->AddRectTransform(task->GetNode());
        strip->SetIgnoreInactiveObjects(true);
    }
    InitOrder();
    if (Node* dot = homeRedPoint.TryGet()) dot->SetActive(TaskManager::Instance().CanDoTask(1));
    EventManager::Instance().AddEventListener(Constant::Event::UserDataStarChanged, EventDelegate::Bind(*this, &MergeUI::OnCoinsChanged));
}

void MergeUI::OnDestroy() {
    EventManager::Instance().RemoveEventListener(Constant::Event::UserDataStarChanged, EventDelegate::Bind(*this, &MergeUI::OnCoinsChanged));
}

Vec3 MergeUI::OrderBottomPosition() const {
    const Node* bottom = MergeOrderBtm.TryGet();
    return bottom ? bottom->WorldPosition() : Vec3(0, 0, 0);
}

Vec3 MergeUI::BagButtonPosition() const {
    const Button* bag = btnBag.TryGet();
    return bag ? bag->GetNode().WorldPosition() : Vec3(0, 0, 0);
}

// ---- The info bar ------------------------------------------------------------------------------

void MergeUI::ShowTileInfo(TileMovable* tile, int delId) {
    (void)delId;
    const auto row = tile ? tile->Row() : nullptr;
    if (Label* title = infoTitle.TryGet()) {
        if (!row) title->SetText(Text(kPickPrompt));
        else title->SetText(Text(row->Name()) + "  " + Format(Text(kLevelFormat), row->Level()));
    }
    if (Label* desc = infoDesc.TryGet()) {
        std::string line;
        if (row) {
            if (tile->IsMaxLv()) line = Text(kMaxLevel);
            else if (tile->CanBuild()) line = Text(kTapToProduce);
            else line = Text(kMergeToLevelUp);
        }
        desc->SetText(line);
    }
    if (Image* icon = infoIcon.TryGet()) {
        icon->GetNode().SetActive(row != nullptr);
        if (row) icon->SetSprite(Sprites::Find("MergeElement/" + row->Icon()));
    }
}

// ---- The order strip ------------------------------------------------------------------------------

MergeOrderCell* MergeUI::SpawnCard(const std::shared_ptr<MergeOrderData>& order, int index) {
    PoolManager* pools = PoolManager::Check();
    LayoutGroupNew* group = mergeOrderGroup.TryGet();
    if (!pools || !group || !order) return nullptr;
    auto* card = dynamic_cast<MergeOrderCell*>(pools->Spawn(CardAsset(*order)));
    if (!card) return nullptr;
    card->GetNode().SetParent(&group->GetNode(), false);
    card->GetNode().SetLocalScale({1, 1, 1});
    card->Init(order);
    const bool activity = order->orderType == static_cast<int>(MergeOrderType::Activity) && !order->activityBit;
    card->GetNode().SetName(activity ? std::string("ActivityMergeOrder") : Format("mergeOrder_{0}", index));
    return card;
}

void MergeUI::InitOrder() {
    MergeProxy* merge = Merge();
    if (!merge) return;
    merge->CheckFinishEmptyOrder();
    PoolManager* pools = PoolManager::Instance();
    for (auto& ref : mergeOrderCells)
        if (MergeOrderCell* card = ref.TryGet(); card && pools) pools->Despawn(card);
    mergeOrderCells.clear();
    if (LayoutGroupNew* group = mergeOrderGroup.TryGet()) group->Clear();
    const auto orders = merge->Model().orders;
    for (size_t i = 0; i < orders.size(); ++i) {
        MergeOrderCell* card = SpawnCard(orders[i], static_cast<int>(i));
        if (!card) continue;
        if (LayoutGroupNew* group = mergeOrderGroup.TryGet()) group->AddRectTransform(card->GetNode());
        mergeOrderCells.emplace_back(*card);
    }
    SortCells(false);
    RefreshTaskButton(false);
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) strip->Refresh();
}

void MergeUI::SortCells(bool anim) {
    LayoutGroupNew* group = mergeOrderGroup.TryGet();
    if (!group) return;
    // The order by precomputed position among the cards; a stable sort keeps ties as spawned.
    std::vector<int> order(mergeOrderCells.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    auto data = [this](int i) -> const MergeOrderData* {
        const MergeOrderCell* card = mergeOrderCells[static_cast<size_t>(i)].TryGet();
        return card && card->mergeOrderData() ? card->mergeOrderData().get() : nullptr;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const MergeOrderData* da = data(a);
        const MergeOrderData* db = data(b);
        if (!da || !db) return da != nullptr && db == nullptr;
        return MergeProxy::CompareOrders(*da, *db) < 0;
    });
    group->Refresh(anim, {}, &order);
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) strip->Refresh();
}

void MergeUI::ShowNewOrders() {
    MergeProxy* merge = Merge();
    LayoutGroupNew* group = mergeOrderGroup.TryGet();
    if (!merge || !group) return;
    const int firstNew = static_cast<int>(mergeOrderCells.size());
    const auto orders = merge->Model().orders;
    for (size_t i = 0; i < orders.size(); ++i) {
        if (GetMergeOrderCell(orders[i])) continue;
        MergeOrderCell* card = SpawnCard(orders[i], static_cast<int>(i));
        if (!card) continue;
        card->ShowAnim();
        group->AddRectTransform(card->GetNode());
        mergeOrderCells.emplace_back(*card);
    }
    group->RefreshFrom(firstNew, false);
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) strip->Refresh();
    if (MergeGame* game = MergeGame::Instance()) game->RefreshAllTile();
    SortCells(true);
}

bool MergeUI::RefreshOrder(bool sort) {
    bool complete = false, changed = false;
    for (auto& ref : std::vector<Ref<MergeOrderCell>>(mergeOrderCells)) {
        MergeOrderCell* card = ref.TryGet();
        if (!card) continue;
        bool cardChanged = false;
        complete |= card->Refresh(cardChanged, false);
        changed |= cardChanged;
    }
    if (sort && changed) SortCells(true);
    if (complete) ScrollViewGoBack();
    return complete;
}

MergeOrderCell* MergeUI::GetMergeOrderCell(const std::shared_ptr<MergeOrderData>& order) const {
    for (const auto& ref : mergeOrderCells)
        if (MergeOrderCell* card = ref.TryGet(); card && card->mergeOrderData() == order) return card;
    return nullptr;
}

void MergeUI::DeleteOrder(const std::shared_ptr<MergeOrderData>& order) {
    for (size_t i = 0; i < mergeOrderCells.size(); ++i) {
        MergeOrderCell* card = mergeOrderCells[i].TryGet();
        if (!card || card->mergeOrderData() != order) continue;
        if (LayoutGroupNew* group = mergeOrderGroup.TryGet()) group->RemoveRectTransform(card->GetNode());
        mergeOrderCells.erase(mergeOrderCells.begin() + static_cast<long>(i));
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(card);
        break;
    }
    SortCells(true);
    ReplaceRoutine(std::string(kWaitTag), WaitToShowNewOrders(Ref<MergeUI>(*this)));
}

Routine MergeUI::WaitToShowNewOrders(Ref<MergeUI> self) {
    // New orders come in only once the others have slid into place.
    co_await Until([self] {
        const MergeUI* ui = self.TryGet();
        const LayoutGroupNew* group = ui ? ui->mergeOrderGroup.TryGet() : nullptr;
        return !group || !group->IsAnimating();
    });
    if (MergeUI* ui = self.TryGet()) ui->ShowNewOrders();
}

void MergeUI::ScrollViewGoBack() {
    LayoutGroupNew* strip = mainOrderContent.TryGet();
    LayoutGroupNew* group = mergeOrderGroup.TryGet();
    if (!strip || !group) return;
    Node& content = strip->GetNode();
    const Node* viewport = content.Parent();
    const float W = viewport ? viewport->GetRect().width : 750.f;
    const float C = content.SizeDelta().x;
    if (C < W) return;
    const float g = group->GetNode().AnchoredPosition().x;
    const int count = strip->Count();
    float w = 0.f;
    if (count > 1)
        if (Node* secondLast = strip->rectTransforms[static_cast<size_t>(count - 2)].TryGet())
            w = secondLast->SizeDelta().x + 1.5f * strip->space;
    const float x = std::clamp(w - g, W - C, 0.f);
    Tween::MoveAnchored(Ref<Node>(content), {x, content.AnchoredPosition().y}, kScrollSeconds).SetEase(Ease::InOutSine).SetOwner(*this);
}

void MergeUI::RefreshTaskButton(bool anim) {
    Button* task = taskBtn.TryGet();
    if (!task) return;
    const bool can = TaskManager::Instance().CanDoTask(1);
    Node& node = task->GetNode();
    if (!anim) {
        node.SetActive(can);
        node.SetLocalScale({1, 1, 1});
        return;
    }
    if (!can || node.ActiveSelf()) return;
    node.SetActive(true);
    node.SetLocalScale({0, 0, 1});
    Tween::Scale(Ref<Node>(node), 1.f, kPopSeconds).SetEase(Ease::OutBack).SetOwner(*this);
    if (LayoutGroupNew* strip = mainOrderContent.TryGet()) strip->Refresh(true, {});
    if (Node* dot = homeRedPoint.TryGet()) dot->SetActive(true);
    if (Button* home = taskBtnHome.TryGet()) {
        home->GetNode().SetActive(true);
        home->GetNode().SetLocalScale({0, 0, 1});
        Tween::Scale(Ref<Node>(home->GetNode()), 1.f, kPopSeconds).SetEase(Ease::OutBack).SetOwner(*this);
    }
}

void MergeUI::OnCoinsChanged(const std::vector<std::any>&) { RefreshTaskButton(true); }

// ---- Buttons -------------------------------------------------------------------------------------

void MergeUI::OnClickBackHome() {
    Click();
    BackToMain();
}

void MergeUI::OnClickBag() { Click(); }

void MergeUI::BackToMain() {
    UIManager::PerformMergeTransition(std::string(Constant::Config::SceneHome), 0.f, [](const std::string& sceneKey) {
        if (ProcedureBase* current = ProcedureBase::Current())
            current->SwitchScene(sceneKey, true, false, Constant::Config::SceneMerge, false, -1, -1, -1, false);
        if (MergeGame* game = MergeGame::Instance()) game->ReleaseScene();
    });
}

void MergeUI::BackToTasks() {
    UIManager::PerformMergeTransition(
        std::string(Constant::Config::SceneHome), 0.f,
        [](const std::string& sceneKey) {
            if (ProcedureBase* current = ProcedureBase::Current())
                current->SwitchScene(sceneKey, true, false, Constant::Config::SceneMerge, false, -1, -1, -1, false);
            if (MergeGame* game = MergeGame::Instance()) game->ReleaseScene();
        },
        [] {
            // Home opens the task list over its boutique page.
            EventManager::Instance().NotifyEvent(Constant::Event::HomePageScrollTo,
                                                 {static_cast<int>(UIHomeTab::Home), std::string("ShowTaskDialog")});
        });
}

} // namespace brindle
