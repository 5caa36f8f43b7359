/*
 * Connects the endless game's screen to its EndlessManager and keeps the score, stage, preview and
 * booster widgets in step with it. The constructor binds the clicks, while OnOpen links form and
 * board both ways and then fills in the widgets. Everything that needs the board reads it through
 * the `endless` ref and copes with its absence. Booster stock lives in UserProxy, so buttons are
 * refreshed after a purchase, a spend or the booster event. Score counting runs on a single tween
 * handle, which is killed before a new count and on close.
 */
#include "game/debug/DebugDialog.h"
#include "game/minigames/endless/EndlessMatchForm.h"

#include "game/home/CasualCurrencyGroup.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/minigames/common/FlipBooster.h"
#include "game/minigames/common/MiniGameEntry.h"
#include "game/minigames/endless/BubbleTiles.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/minigames/endless/InEndlessBoosterPanel.h"
#include "game/core/TestConfig.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/ItemUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DREndlessConfig.h"
#include "game/tables/rows/DRItem.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIExtension.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace brindle {

// The empty callback registers no fields; the child widgets are reached by name through GetRef
// instead.
BRINDLE_REGISTER_COMPONENT(EndlessMatchForm, "EndlessMatchForm", [](FieldList<EndlessMatchForm>&) {});

namespace {
constexpr int kConfirmDialog = 10060;
constexpr int kQuitTitle = 511, kQuitDesc = 512, kQuitLeave = 513, kQuitStay = 85;
constexpr int kBoosterShop = 10104;

// Serves both as the click name in the constructor and as the ref key in GetBooster, so an item
// type of value 5 would need a widget called "Booster5". Changing the format here means renaming
// the widgets too.
std::string BoosterTag(ItemType type) { return "Booster" + std::to_string(static_cast<int>(type)); }
std::string Text(int key, std::string_view fallback) { return LocalizationUtils::GetString(key, fallback); }
} // namespace

EndlessMatchForm::EndlessMatchForm() {
    HandleClick("BackBack", [this](Node*) { OnClickBack(); });
    // The board is looked up at click time because this handler is bound in the constructor,
    // before OnOpen has set `endless`.
    HandleClick("BtnRotate", [](Node*) {
        if (EndlessManager* board = EndlessManager::Instance()) board->RotateShape();
    });
    HandleClick("TestButton", [](Node*) {
        DebugDialog::OpenFromTestButton();
    });
    HandleClick("BoosterConfirm", [this](Node*) {
        if (InEndlessBoosterPanel* panel = BoosterPanel()) panel->OnClickRefresh();
    });
    for (ItemType type : kBoosters)
        HandleClick(BoosterTag(type), [this, type](Node*) {
            // `type` is captured by value, since the loop variable is gone by the time of a click.
            if (FlipBooster* button = GetBooster(type)) button->OnClicked();
        });
    HandleClick("BoosterBg", [this](Node*) {
        if (InEndlessBoosterPanel* panel = BoosterPanel()) panel->OnClickBg();
    });
}

void EndlessMatchForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    if (EndlessManager* board = EndlessManager::Instance()) {
        // Both directions are linked before the widgets are filled, because OnInitBooster below
        // reads `endless` to decide on the tutorial lock.
        endless = Ref<EndlessManager>(*board);
        board->UIForm = Ref<EndlessMatchForm>(*this);
    }
    // While the NPC gift event runs the bar counts its token where energy stands otherwise.
    const int token = NPCGiftActivity::RunningCurrency();
    // The bar's order is token or energy, then diamond, then coin. A token of 0 or less selects
    // energy. The ref is kept so that OnClose can hand the same bar back.
    m_CasualCurrency = MiniGameEntry::SpawnBar(
        GetRef("TopLayout"), {token > 0 ? token : static_cast<int>(ItemType::energy), static_cast<int>(ItemType::diamond), static_cast<int>(ItemType::coin)}, true);
    if (Node* test = GetRef("TestButton")) test->SetActive(TestConfig::ShowTestButton());
    AddEventListener(Constant::Event::OnEndlessGameBoosterChange, &EndlessMatchForm::OnFlipGameBoosterChange, "boosters");
    for (ItemType type : kBoosters)
        if (FlipBooster* button = GetBooster(type)) button->SetClick([this](ItemType t) { OnClickBooster(t); });
    OnInitBooster();
    if (InEndlessBoosterPanel* panel = BoosterPanel()) panel->FadeOutInGameBoosterOverlay();
    GLog::activity_endless_open("endless_main_page");
}

void EndlessMatchForm::OnClose(bool isShutdown, const UserData& userData) {
    // The count writes to this form's labels, so it is stopped before the bar is returned and the
    // base class closes.
    m_count.Kill();
    MiniGameEntry::ReturnBar(m_CasualCurrency);
    GuiForm::OnClose(isShutdown, userData);
}

CasualCurrencyGroup* EndlessMatchForm::CurrencyBar() const { return m_CasualCurrency.TryGet(); }

InEndlessBoosterPanel* EndlessMatchForm::BoosterPanel() const { return GetRef<InEndlessBoosterPanel>("BoosterPanel"); }

// ---- Score and stage ----------------------------------------------------------------------------

void EndlessMatchForm::ShowScore(int number, int beginScore, int scoreStage, float markerSpan) {
    if (Label* score = GetRef<Label>("Score")) score->SetText(std::to_string(number));
    // A finished stage fills only 0.8 of the bar. With a stage of 1000 starting at 2000, a score
    // of 2500 gives 500 / 1000 * 0.8 = 0.4. The clamp covers scores below the start, and a stage
    // of 0 gives an empty bar instead of a division by zero.
    const float fill = scoreStage > 0 ? std::clamp(static_cast<float>(number - beginScore) / static_cast<float>(scoreStage) * 0.8f, 0.f, 1.f) : 0.f;
    if (Image* bar = GetRef<Image>("Process")) bar->SetFillAmount(fill);
    if (Node* marker = GetRef("Effect")) {
        // The marker's origin is the middle of the bar, hence the half span taken off: a fill of
        // 0.4 on a span of 480 lands at 192 - 240 = -48. It is hidden at both ends of the fill.
        marker->SetAnchoredPosition({fill * markerSpan - markerSpan / 2.f, 0.f});
        marker->SetActive(fill > 0.f && fill < 1.f);
    }
}

void EndlessMatchForm::OnScoreChange(int lastScore, int rewardedTime, bool anim, std::function<void()> callback) {
    const EndlessManager* board = endless.TryGet();
    const int stage = board ? board->SCORE_STAGE : 1;
    // The stage's first score follows from the number of stages already rewarded: 2 rewarded
    // stages of 500 points start the bar at 1000.
    const int begin = rewardedTime * stage;
    const MatchProxy* match = ProxyManager::matchProxy();
    // The stored best may lag behind the running game, so the larger of the two is shown and the
    // best never reads lower than the score.
    const int best = std::max(lastScore, match ? match->Model().EndlessHightest : 0);
    if (Label* high = GetRef<Label>("HightestScore")) high->SetText(std::to_string(best));
    // Stops a count still in progress, which would otherwise keep writing its older numbers over
    // the new ones.
    m_count.Kill();
    if (!anim) {
        currentScore = lastScore;
        ShowScore(lastScore, begin, stage, kMarkerSpanStill);
        return;
    }
    // The tween's callbacks run later, so they hold a ref and check it instead of capturing
    // `this`.
    Ref<EndlessMatchForm> self(*this);
    // Counting starts from `currentScore`, the last value settled on. `begin` and `stage` are
    // copied, so the whole count is measured against one stage.
    m_count = Tween::Count(currentScore, lastScore, kCountSeconds, [self, begin, stage](int number) {
                  if (EndlessMatchForm* form = self.TryGet()) form->ShowScore(number, begin, stage, kMarkerSpan);
              })
                  .SetOwner(*this)
                  .OnComplete([self, lastScore, callback = std::move(callback)] {
                      // `currentScore` is settled before the callback runs, so a callback that
                      // reads it sees the new score. The callback itself does not depend on the
                      // form still being there.
                      if (EndlessMatchForm* form = self.TryGet()) form->currentScore = lastScore;
                      if (callback) callback();
                  });
}

void EndlessMatchForm::OnStageFinish(int rewardedNum, int rndIndex) {
    EndlessManager* board = endless.TryGet();
    const int stage = board ? board->SCORE_STAGE : 0;
    // The labels show the bounds of the stage: with 2 stages rewarded and 500 points each they
    // read 1000 and 1500.
    if (Label* start = GetRef<Label>("StageStart")) start->SetText(std::to_string(rewardedNum * stage));
    if (Label* end = GetRef<Label>("StageEnd")) end->SetText(std::to_string((rewardedNum + 1) * stage));
    const endless::ConfigRow row = board ? board->GetCurrentRewardConfig(rewardedNum) : nullptr;
    // The index is clamped to the three reward choices, so -1 reads choice 0 and 5 reads choice 2.
    // A missing row gives an empty list, which hides the reward below.
    const std::vector<ItemData> list = row ? StoreUtils::GetItems(row->GetRewardAt(std::clamp(rndIndex, 0, 2))) : std::vector<ItemData>{};
    int index = 0;
    // The upper bound is exclusive, so the result can index the list directly. A list of one item
    // takes no draw and leaves the random stream where it was.
    if (list.size() > 1) index = Random::Stream("endless.pieces").Range(0, static_cast<int>(list.size()));
    // The board is told which item was picked, so that it can refer to the same one as the icon
    // shown here. An empty list stores 0.
    if (board) board->multRewardRndIndex = index;
    Node* reward = GetRef("Reward");
    if (reward) reward->SetActive(!list.empty());
    // Must stay ahead of the indexing below, which needs at least one item.
    if (list.empty()) return;
    const ItemData& item = list[static_cast<size_t>(index)];
    if (Image* icon = GetRef<Image>("Reward")) UIExtension::SetItemSprite(*icon, item.id);
    if (Label* num = GetRef<Label>("RewardNum")) {
        const UserProxy* user = ProxyManager::userProxy();
        const auto row2 = user ? user->GetDRItem(item.id) : nullptr;
        // The item's table row decides how the amount is written; without a row, an amount of 5
        // reads "x5".
        num->SetText(row2 ? ItemUtils::GetMultNumByStyle(*row2, item.num) : "x" + std::to_string(item.num));
    }
}

void EndlessMatchForm::ChangePreviewColor(const std::vector<PuzzleColor>& colors) {
    Node* two = GetRef("Preview2");
    Node* three = GetRef("Preview3");
    // The two layouts exclude each other, and a piece of any other size hides both.
    if (two) two->SetActive(colors.size() == 2);
    if (three) three->SetActive(colors.size() == 3);
    Node* shown = colors.size() == 3 ? three : two;
    if (!shown) return;
    // Bounded by the colours as well as by the layout's children, so a mismatch leaves the surplus
    // untouched.
    for (size_t i = 0; i < colors.size() && i < shown->ChildCount(); ++i)
        if (Image* image = shown->Child(i).GetComponent<Image>()) image->SetSprite(Sprites::Find(BubbleElement::SpriteName(colors[i])));
}

// ---- Boosters -----------------------------------------------------------------------------------

FlipBooster* EndlessMatchForm::GetBooster(ItemType type) const { return GetRef<FlipBooster>(BoosterTag(type)); }

void EndlessMatchForm::OnInitBooster() {
    const EndlessManager* board = endless.TryGet();
    // In the tutorial every booster starts locked, and UnlockBooster lifts that later. Without a
    // board nothing is locked.
    const bool guided = board && board->IsTutorial;
    for (ItemType type : kBoosters)
        if (FlipBooster* button = GetBooster(type)) {
            button->SetData(type, true);
            button->GetNode().SetName("Boooster_" + std::to_string(static_cast<int>(type)));
            button->SetLock(guided);
        }
}

void EndlessMatchForm::UnlockBooster() {
    for (ItemType type : kBoosters)
        if (FlipBooster* button = GetBooster(type)) button->SetLock(false);
}

void EndlessMatchForm::SetUndoEnabled(bool enabled) {
    if (FlipBooster* undo = GetBooster(ItemType::endless_undo)) {
        undo->Refresh();
        undo->SetEnabled(enabled);
    }
}

void EndlessMatchForm::CostItem(ItemType type) {
    // The item is spent before the refresh, so that the button shows the reduced stock.
    if (UserProxy* user = ProxyManager::userProxy()) user->CostItem(static_cast<int>(type), 1);
    if (FlipBooster* button = GetBooster(type)) {
        button->Refresh();
        button->SetEnabled(true);
    }
}

// With stock in hand the board runs the booster; otherwise the shop opens for this item. Nothing
// is spent here, that is CostItem's work. A missing user counts as no stock.
void EndlessMatchForm::OnClickBooster(ItemType type) {
    const UserProxy* user = ProxyManager::userProxy();
    FlipBooster* button = GetBooster(type);
    EndlessManager* board = endless.TryGet();
    if (user && user->ItemCount(type) > 0) {
        if (board && button) board->ExecuteBooster(*button);
        // Returns even if the board or the button is absent, so a player who owns the booster is
        // not sent to the shop.
        return;
    }
    Ref<EndlessMatchForm> self(*this);
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("ItemId", static_cast<int>(type));
    // After a purchase the same path as the booster event runs, which refreshes all the buttons
    // and works out the undo's state again.
    bag->AddDelegage("BuyCB", [self](const std::vector<std::any>&) {
        if (EndlessMatchForm* form = self.TryGet()) form->OnFlipGameBoosterChange({});
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kBoosterShop, GuiParams::AsUserData(bag));
}

void EndlessMatchForm::OnFlipGameBoosterChange(const EventArgs&) {
    const EndlessManager* board = endless.TryGet();
    for (ItemType type : kBoosters)
        if (FlipBooster* button = GetBooster(type)) {
            button->Refresh();
            // The undo is left out because its state depends on the board and is set once after
            // the loop.
            if (type != ItemType::endless_undo) button->SetEnabled(true);
        }
    // The undo stays live only with something to undo, or with none in stock (to buy some).
    const UserProxy* user = ProxyManager::userProxy();
    SetUndoEnabled((board && board->endlessInfo) || !user || user->ItemCount(ItemType::endless_undo) <= 0);
}

// ---- Leaving ------------------------------------------------------------------------------------

void EndlessMatchForm::OnClickBack() {
    Ref<EndlessMatchForm> self(*this);
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Title", Text(kQuitTitle, "Leave the game?"));
    bag->AddValue("Desc", Text(kQuitDesc, "Your score so far stays on the board only until you leave."));
    bag->AddValue("LeftText", Text(kQuitLeave, "Leave"));
    bag->AddValue("RightText", Text(kQuitStay, "Keep playing"));
    bag->AddDelegage("LeftBtnCB", [self](const std::vector<std::any>&) {
        const EndlessMatchForm* form = self.TryGet();
        // The form may be gone when the player confirms, in which case the score is logged as 0.
        GLog::activity_endless_end("quit_game", form ? form->currentScore : 0);
        ThreeMatchUtils::EndlessBackToMain(false, {}, [] {
            // Fetched anew instead of captured, so no pointer to the board is held until this
            // callback runs.
            if (EndlessManager* board = EndlessManager::Instance()) board->ReleaseScene();
        });
    });
    bag->AddDelegage("RightBtnCB", [](const std::vector<std::any>&) {});
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kConfirmDialog, GuiParams::AsUserData(bag));
}

} // namespace brindle
