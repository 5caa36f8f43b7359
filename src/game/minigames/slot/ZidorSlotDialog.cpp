// The prize wheel itself: opening, the machine's look, the ladder bar, the coin grant and the spin.
#include "game/minigames/slot/ZidorSlotDialog.h"
#include "game/minigames/slot/ZidorSlotShared.h"

#include "game/competitions/MatchActivity.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/minigames/common/MiniGameEntry.h"
#include "game/minigames/slot/ZidorSlotRules.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRZidorSlot.h"
#include "game/tables/rows/DRZidorSlotGuide.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormType.h"
#include "game/ui/widgets/Typewriter.h"
#include "framework/GameFramework.h"
#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/routine/Timer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include <algorithm>
#include <any>

namespace brindle {

using namespace slotui;

// Runs the prize wheel from opening to the claim dialog. OnOpen resets the state, draws the wheel
// and hands over to StartGuide; when there is a target to spin for and no talk to play,
// ProgressRoutine moves the ladder bar and CoinRoutine tops up the coins. OnClickGo decides the
// result, spends and owes in one go, and SpinRoutine then only plays that result out. The flags
// isGuiding and isSloting keep the buttons shut while either part is running, so each path that
// sets one has to clear it again. Routines run under string tags, which is how a later step stops
// an earlier one.
BRINDLE_REGISTER_COMPONENT(ZidorSlotDialog, "ZidorSlotDialog", [](FieldList<ZidorSlotDialog>&) {});

// ---- The dialog -----------------------------------------------------------------------------------

float ZidorSlotDialog::GetProcess(int level) { return slot::GetProcess(level); }

// The result is both the price and the number of spins: the final target costs three coins and
// lands on three cells, while the others cost one coin for one cell.
int ZidorSlotDialog::CoinsFor(int level) { return level == MatchActivity::MaxLevel ? 3 : 1; }

std::vector<int> ZidorSlotDialog::PickTargets(int times, int cells) {
    // Without a match event the pick still works; it just never counts as a first ladder.
    const MatchActivity* event = Match();
    const auto slotModel = event ? event->SlotModel() : nullptr;
    // The player's first ladder pays its first prize from the row everyone meets first.
    const bool firstLadder = slotModel && event->GetPlayTimes() <= 1 && slotModel->RwStage.empty();
    const auto rows = SlotRows();
    RandomStream& random = Random::Stream("slot.spin");
    std::vector<int> won;
    for (int i = 0; i < times; ++i) {
        // The index counts rows of the whole slot table, which is why it is folded into the
        // wheel's cell range before it is stored.
        int index = slot::PickTarget(rows, firstLadder, random);
        // Spins of one target never land twice on the same cell of the wheel.
        if (times > 1) index = slot::StepToFreeCell(index, won, cells, random);
        // The double modulo keeps the stored index within the wheel even for a negative value:
        // with 12 cells, 13 becomes 1 and -1 becomes 11. A wheel without cells stores 0 instead of
        // dividing by zero.
        won.push_back(cells > 0 ? ((index % cells) + cells) % cells : 0);
    }
    return won;
}

ZidorSlotDialog::ZidorSlotDialog() {
    HandleClick("GoBtn", [this](Node*) { OnClickGo(); });
    // This button only plays its press animation; spins start from GoBtn alone, also on the final
    // target.
    HandleClick("DoubleBtn", [this](Node*) {
        if (isSloting || isGuiding) return;
        if (RigRenderer* rig = GetRef<RigRenderer>("Skel_Double"); rig && rig->Data()) {
            rig->Play("Press", false);
            rig->Queue("Idle", true);
        }
    });
    HandleClick("CloseBtn", [this](Node*) {
        if (isSloting || isGuiding) return;
        // A pending hand is stopped before it is hidden, otherwise its delayed action could show
        // it again during the close.
        StopRoutines("hand");
        Show("HandGuideClose", false);
        Close();
    });
    HandleClick("QuestionBtn", [this](Node*) {
        if (isSloting || isGuiding) return;
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), ZidorSlotExplain::FormId, GuiParams::AsUserData(GuiParams::Create()));
    });
    // No gate here, because the guide panel is meant to be tapped while isGuiding is set;
    // OnClickGuide makes its own checks.
    HandleClick("GuidePanel", [this](Node*) { OnClickGuide(); });
}

void ZidorSlotDialog::Show(const char* tag, bool shown) {
    if (Node* node = GetRef(tag)) node->SetActive(shown);
}

// The order of these lists matters: marker i shows entry i of TargetLevelList, and a spin target
// is an index into m_cells.
void ZidorSlotDialog::Collect() {
    m_cells.clear();
    m_lights.clear();
    m_levels.clear();
    CollectComponents(GetRef("SlotContent"), m_cells);
    CollectComponents(GetRef("Lights"), m_lights);
    CollectComponents(GetRef("Level"), m_levels);
}

void ZidorSlotDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    MiniGameEntry::HideCoverBar(true);
    if (MatchActivity* event = Match()) event->CheckActivity();
    // Has to come before UpdateUI and StartGuide, which both walk the collected lists.
    Collect();
    curIdx = 0;
    isSloting = false;
    isGuidPlaying = false;
    enableLightAnim = false;
    UpdateUI();
    // Without parameters the type is 0, which is None; StartGuide then decides by itself whether
    // an opening guide is due.
    StartGuide(static_cast<ZidorSlotGuideType>(m_Params ? m_Params->GetIntParams("GuideType") : 0));
    for (const Ref<ZidorSlotLight>& lamp : m_lights)
        if (ZidorSlotLight* l = lamp.TryGet()) l->SetOn(false);
    // Opening starts on the normal wheel. If the waiting target is the final one, CoinRoutine
    // swaps the wheel later, once the coins have landed.
    UpdateSlotList(true);
    UpdateTime();
    // The timer is owned by this dialog, which lets OnClose cancel it by owner.
    Timer::Repeat(*this, 1.f, [this] { UpdateTime(); });
}

// Undoes what OnOpen set up: the cover bar comes back, and the timer and the routines stop before
// the base class closes the form.
void ZidorSlotDialog::OnClose(bool isShutdown, const UserData& userData) {
    MiniGameEntry::HideCoverBar(false);
    Timer::CancelOwnedBy(*this);
    StopAllRoutines();
    BaseDialog::OnClose(isShutdown, userData);
}

void ZidorSlotDialog::UpdateTime() {
    const MatchActivity* event = Match();
    // The remaining time is clamped, so an event that is over, or missing, reads as zero and not
    // as a negative time.
    if (Label* left = GetRef<Label>("SubTitle"))
        left->SetText(TimeUtils::TimeFormat(std::max(0, event ? event->RemainTime() : 0), TimeFormatType::DD_HH, kTimePattern, false, false));
}

void ZidorSlotDialog::UpdateUI() {
    UpdateSlotLevel();
    UpdateSlotUI(true);
    UpdateSlotBtns(true);
}

void ZidorSlotDialog::UpdateSlotLevel() {
    const std::vector<int>& targets = MatchActivity::TargetLevelList;
    // Markers beyond the end of the target list are given level 0.
    for (size_t i = 0; i < m_levels.size(); ++i)
        if (ZidorSlotLevel* level = m_levels[i].TryGet()) level->SetData(i < targets.size() ? targets[i] : 0);
}

// Returns the first flagged marker in ladder order, or null when no target is waiting for its
// spin. Callers look it up afresh after a wait instead of keeping the pointer.
ZidorSlotLevel* ZidorSlotDialog::GetTargetLevel() const {
    for (const Ref<ZidorSlotLevel>& ref : m_levels)
        if (ZidorSlotLevel* level = ref.TryGet(); level && level->isTargetLevel) return level;
    return nullptr;
}

// Besides the pictures this settles what a spin pays, since OnClickGo reads the prizes from the
// cells. The wheel therefore has to match the waiting target before Go is opened to the player.
void ZidorSlotDialog::UpdateSlotList(bool normal) {
    m_normalWheel = normal;
    std::vector<std::shared_ptr<const DRZidorSlot>> wheel;
    for (const auto& row : SlotRows())
        if (row && row->Type() == (normal ? kNormalWheel : kFinalWheel)) wheel.push_back(row);
    // Rows keep their table order. Spare cells repeat the first row: with 8 cells and 6 rows, the
    // last two show row 0. If no row has the wanted type, the cells get null.
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (ZidorSlotCell* cell = m_cells[i].TryGet()) cell->SetData(i < wheel.size() ? wheel[i] : (wheel.empty() ? nullptr : wheel.front()));
}

void ZidorSlotDialog::UpdateSlotUI(bool normal) {
    // The two looks share their sprite names, and the final wheel's set only adds this suffix.
    const std::string y = normal ? "" : "_y";
    SetSprite(GetRef<Image>("SlotBottom"), kAtlas + ("bottom_slot" + y));
    SetSprite(GetRef<Image>("SlotBg"), kAtlas + ("bg_slot" + y));
    SetSprite(GetRef<Image>("SlotTitle"), kAtlas + ("title_slot" + y));
    SetSprite(GetRef<Image>("SlotContentBg"), kAtlas + ("bg_slot_inner" + y));
    SetSprite(GetRef<Image>("SlotLogo"), kAtlas + ("logo_inner" + y));
    for (const Ref<ZidorSlotLight>& lamp : m_lights)
        if (ZidorSlotLight* l = lamp.TryGet()) SetSprite(l->imgL1.TryGet(), kAtlas + ("LargeLight" + y));
    for (const Ref<ZidorSlotCell>& ref : m_cells)
        if (ZidorSlotCell* cell = ref.TryGet()) SetSprite(cell->bg.TryGet(), kAtlas + ("bg_cell" + y));
    const MatchActivity* event = Match();
    const auto model = event ? event->MatchData() : nullptr;
    // Rounds counts from zero while the pictures count from one, so Rounds 2 shows picture 3.
    // Without match data the first round's picture is used.
    SetSprite(GetRef<Image>("Title"), RoundPicture(model ? model->Rounds + 1 : 1), true);
}

// Holding coins is not enough: one coin covers an ordinary target but not the final one, and
// without a waiting target there is nothing to spend it on.
bool ZidorSlotDialog::CanSpin() const {
    const ZidorSlotLevel* target = GetTargetLevel();
    return target && Coins() >= CoinsFor(target->mLevel);
}

void ZidorSlotDialog::UpdateSlotBtns(bool checkClose) {
    // The rig is touched only once its data is there; Go turns grey when the player has no coin at
    // all.
    if (RigRenderer* go = GetRef<RigRenderer>("Skel_Go"); go && go->Data()) go->SetSkin(Coins() > 0 ? "Go" : "Go_Grey");
    // Close stays out of reach while a spin can be made, and shows whenever none can: a coin left
    // from an earlier target never locks the player in.
    if (checkClose) Show("CloseBtn", !CanSpin());
}

// ---- The ladder bar and the coins ---------------------------------------------------------------------

Routine ZidorSlotDialog::ProgressRoutine(bool thenCoins) {
    MatchActivity* event = Match();
    const auto slotModel = event ? event->SlotModel() : nullptr;
    // LastStage is an absolute level and the bar wants an offset from the ladder's start:
    // StartStage 20 and LastStage 23 give 3. A LastStage of 0 means nothing has been recorded yet,
    // so the bar starts at the bottom.
    const int from = slotModel && slotModel->LastStage != 0 ? slotModel->LastStage - slotModel->StartStage : 0;
    const int to = Offset();
    Slider* bar = GetRef<Slider>("Process");
    if (bar) bar->SetValueWithoutNotify(GetProcess(from));
    if (from == to) {
        // With nothing to animate, a pause still comes before the coins.
        co_await Wait(kBarSame);
    } else {
        co_await Wait(kBarWait);
        // The tween's callback holds a weak reference and looks the slider up again on each step,
        // so it does nothing once the dialog or the bar is gone.
        const Ref<ZidorSlotDialog> self(*this);
        if ((bar = GetRef<Slider>("Process")))
            Tween::Count(bar->Value(), GetProcess(to), kBarSeconds, [self](float v) {
                if (ZidorSlotDialog* d = self.TryGet())
                    if (Slider* s = d->GetRef<Slider>("Process")) s->SetValueWithoutNotify(v);
            }).SetOwner(*this);
        co_await Wait(kBarSeconds);
        // The level is recorded only after the bar has arrived. If the dialog closes halfway, the
        // next opening plays the movement again from the old position.
        if ((event = Match())) event->SetLastStage(CurrentLevel());
    }
    // StartGuide passes false when there is nothing to claim, and the routine then ends with the
    // bar.
    if (thenCoins) StartRoutine(CoinRoutine(), "coins");
}

Routine ZidorSlotDialog::CoinRoutine() {
    ZidorSlotLevel* target = GetTargetLevel();
    if (!target) {
        // StartGuide left isGuiding set on this path, so leaving without clearing it would keep Go
        // and Close dead.
        isGuiding = false;
        UpdateSlotBtns(true);
        co_return;
    }
    const int level = target->mLevel;
    const bool final = level == MatchActivity::MaxLevel;
    // With one coin left over on the final target, n is 3 and the top-up below adds two; with
    // three or more in stock it adds none.
    const int n = CoinsFor(level);
    // The stock is topped up to what this target spins: a coin left from a target that was never
    // spun does not leave the final target one short.
    if (UserProxy* user = User(); user && user->ItemCount(kSlotCoin) < n)
        user->AddItem(kSlotCoin, n - user->ItemCount(kSlotCoin), true, "slot_target");
    // The flag lives on the heap, since the marker's callback may run after this routine has been
    // stopped and its frame is gone.
    auto lit = std::make_shared<bool>(false);
    target->HighLight([lit] { *lit = true; });
    co_await Until([lit] { return *lit; });
    // Coins for the final target fly to the double button, a single coin to Go.
    Node* to = GetRef(n > 1 ? "DoubleBtn" : "GoBtn");
    auto landed = std::make_shared<int>(0);
    for (int i = 0; i < n; ++i) {
        Node* from = nullptr;
        // The marker is looked up for each coin, because there is a wait between one launch and
        // the next.
        if (ZidorSlotLevel* marker = GetTargetLevel()) from = marker->imgB.TryGet();
        EffectManager::Instance().ShowItemConsumeB(final ? kSlotCoinFinal : kSlotCoin, kCoinBurst, kCoinBurstScale, from, to,
                                                   [landed] { ++*landed; });
        co_await Wait(kCoinGap);
    }
    // The gap above only spaces out the launches; this waits until the last of the n coins has
    // reported its landing.
    co_await Until([landed, n] { return *landed >= n; });
    if (Label* twice = GetRef<Label>("DoubleTxt")) twice->SetText("x" + std::to_string(n));
    UpdateSlotBtns(true);
    // The final wheel is in place before isGuiding is cleared below, so a tap on Go cannot read
    // prizes from the normal cells.
    if (final) {
        UpdateSlotList(false);
        UpdateSlotUI(false);
    }
    isGuiding = false;
    PointAt("HandGuide", kGoHandDelay);
    PlaySound(kSoundCoins);
}

void ZidorSlotDialog::PointAt(const char* hand, float delay) {
    // One tag serves both hands, so asking for a new one drops the one still pending.
    StopRoutines("hand");
    const Ref<ZidorSlotDialog> self(*this);
    // The tag is copied into a string, so the delayed action does not depend on the caller's
    // pointer.
    const std::string name = hand;
    StartRoutine(GuiForm::DelayAction(delay, [self, name] {
        if (ZidorSlotDialog* dialog = self.TryGet()) dialog->Show(name.c_str(), true);
    }), "hand");
}

// ---- The spin ------------------------------------------------------------------------------------------

void ZidorSlotDialog::OnClickGo() {
    if (isSloting || isGuiding) return;
    StopRoutines("hand");
    Show("HandGuide", false);
    if (Coins() <= 0) {
        LumoSDK::ShowToastText(LocalizationUtils::GetString(kNoCoinText, "No coins! Beat match stages to win more!"));
        return;
    }
    ZidorSlotLevel* target = GetTargetLevel();
    if (!target) return;
    const int level = target->mLevel;
    const int n = CoinsFor(level);
    UserProxy* user = User();
    MatchActivity* event = Match();
    // The last check before anything changes. Two coins on the final target stop here with nothing
    // spent.
    if (!user || !event || user->ItemCount(kSlotCoin) < n) return;
    // Where the spins land is decided now, and the prizes are owed in the commit that spends the
    // coins and marks the target rewarded, before the wheel turns: a kill mid-spin pays once.
    const std::vector<int> targets = PickTargets(n, static_cast<int>(m_cells.size()));
    // A cell without an item id adds no prize, so this list can be shorter than the list of
    // targets.
    std::vector<ItemData> prizes;
    for (int index : targets)
        if (index >= 0 && static_cast<size_t>(index) < m_cells.size())
            if (const ZidorSlotCell* cell = m_cells[static_cast<size_t>(index)].TryGet(); cell && cell->m_ItemData.id > 0)
                prizes.push_back(cell->m_ItemData);
    user->CostItem(kSlotCoin, n, false, "slot_spin");
    event->AddRewarded(level);
    // The grant id is carried through the spin to the claim dialog, which ties the prizes shown
    // there to this debt.
    const GrantId grant = Grants::Owe(prizes, "slot_spin", false, kOweTag);
    isSloting = true;
    if (RigRenderer* go = GetRef<RigRenderer>("Skel_Go"); go && go->Data()) {
        go->Play("Press", false);
        go->Queue("Idle", true);
    }
    StartRoutine(LightShow(), "lights");
    StartRoutine(SpinRoutine(targets, grant, prizes), "spin");
}

// The arguments are taken by value because the routine outlives OnClickGo, whose locals are gone
// after the first wait.
Routine ZidorSlotDialog::SpinRoutine(std::vector<int> targets, GrantId grant, std::vector<ItemData> prizes) {
    std::vector<int> won;
    for (int target : targets) {
        // Spins run one after another. Each gets the cells won so far, so that those stay lit
        // while the next spin passes over them.
        RoutineHandle spin = StartRoutine(SpinTo(target, won), "spin-one");
        co_await spin.Finished();
        won.push_back(target);
    }
    // LightShow watches this flag and puts its lamps out the next time it wakes.
    enableLightAnim = false;
    UpdateSlotBtns(true);
    isSloting = false;
    const Ref<ZidorSlotDialog> self(*this);
    // The refresh of the ladder waits until the claim dialog reports back, and is skipped if the
    // wheel has been closed by then.
    GuiParamsRef bag = GuiParams::Create([self] {
        if (ZidorSlotDialog* dialog = self.TryGet()) dialog->OnClaimClosed();
    });
    bag->AddValue("Type", std::any(static_cast<int>(ClaimRewardType::Reward)));
    bag->AddValue("NoPiggyBank", true);
    bag->AddValue("Rewards", prizes);
    bag->AddValue("Grant", std::to_string(grant));
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), static_cast<int>(UIFormType::ClaimRewardsDialog), GuiParams::AsUserData(bag));
}

Routine ZidorSlotDialog::SpinTo(int target, std::vector<int> won) {
    const int cells = static_cast<int>(m_cells.size());
    // Without cells the modulo below would divide by zero.
    if (cells == 0) co_return;
    // The reference is to the routine's own copy of the list, which stays valid across the waits.
    auto isWon = [&won](int i) { return std::find(won.begin(), won.end(), i) != won.end(); };
    auto cellAt = [this](int i) { return m_cells[static_cast<size_t>(i)].TryGet(); };
    for (int i = 0; i < cells; ++i)
        if (ZidorSlotCell* cell = cellAt(i)) {
            if (isWon(i)) cell->Light();
            else cell->Reset();
        }
    curIdx = ((curIdx % cells) + cells) % cells;
    co_await NextFrame();
    // Three quick laps from the pointer back to it.
    for (int k = 0; k < kFastLaps * cells; ++k) {
        // With 12 cells and the pointer at 10, k = 3 gives cell 1. The laps end on the cell just
        // before the pointer, so the slow phase can pick up from curIdx.
        const int at = (curIdx + k) % cells;
        if (ZidorSlotCell* cell = cellAt(at)) cell->Light();
        co_await Wait(kFastStep);
        if (ZidorSlotCell* cell = cellAt(at); cell && !isWon(at)) cell->UnLight();
    }
    // Then slower and slower onto the target.
    const std::vector<slot::SpinStep> steps = slot::SlowPhase(curIdx, target, cells);
    // The last step is the target itself and is left out, because it has to stay lit and play its
    // own effect below. Writing k + 1 also keeps an empty list from wrapping around.
    for (size_t k = 0; k + 1 < steps.size(); ++k) {
        const int at = steps[k].cell;
        if (ZidorSlotCell* cell = cellAt(at)) cell->Light();
        co_await Wait(steps[k].seconds);
        if (ZidorSlotCell* cell = cellAt(at); cell && !isWon(at)) cell->UnLight();
    }
    // The next spin starts from here, so a triple spin runs on from cell to cell.
    curIdx = ((target % cells) + cells) % cells;
    if (ZidorSlotCell* cell = cellAt(curIdx)) {
        cell->Light();
        cell->Target();
    }
    co_await Wait(kTargetHold);
}

// Even lamps start lit and odd ones dark. Flipping them all once a second then makes the two
// halves take turns.
Routine ZidorSlotDialog::LightShow() {
    for (size_t i = 0; i < m_lights.size(); ++i)
        if (ZidorSlotLight* lamp = m_lights[i].TryGet()) lamp->SetOn(i % 2 == 0);
    co_await Wait(1.f);
    enableLightAnim = true;
    while (enableLightAnim) {
        co_await Wait(1.f);
        // The flag may have been cleared during the wait, and the lamps should not flip once more
        // after that.
        if (!enableLightAnim) break;
        for (const Ref<ZidorSlotLight>& ref : m_lights)
            if (ZidorSlotLight* lamp = ref.TryGet()) lamp->SetOn(!lamp->isOn);
    }
    for (const Ref<ZidorSlotLight>& ref : m_lights)
        if (ZidorSlotLight* lamp = ref.TryGet()) lamp->SetOn(false);
}

void ZidorSlotDialog::OnClaimClosed() {
    const MatchActivity* event = Match();
    // The markers are refreshed first, since the spin just paid for has changed which targets are
    // rewarded, and the button update below asks them for the waiting one.
    UpdateSlotLevel();
    if (event && event->HasAllDone()) {
        // The completion guide takes over the buttons here, and EndGuide moves the event on when
        // it ends.
        StartGuide(ZidorSlotGuideType::SuccessGuide);
        return;
    }
    UpdateSlotBtns(true);
    PointAt("HandGuideClose", kCloseHandDelay);
}

} // namespace brindle
