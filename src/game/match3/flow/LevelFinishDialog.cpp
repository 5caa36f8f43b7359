/*
 * Runs the win dialog as a queue of steps. OnOpen reads the result from the dialog's parameters,
 * builds m_LevelFlow and starts the cheer. RunNextStep takes one step off the front, and that step
 * calls RunNextStep again when it is done, until Tap2Get waits for the player's tap. m_Rewards
 * holds the amounts and m_RewardGos the cells that show them; SetGems changes both and rewrites
 * the owed grant. Claim flies the cells, settles the grant and ends in HomeEnd or NextLevelClaim.
 * Delayed callbacks hold a Ref and test it, since the dialog may be gone by then.
 */
#include "game/match3/flow/LevelFinishDialog.h"
#include "game/competitions/MatchMedalDialog.h"

#include "game/competitions/SkillManager.h"
#include "game/home/HomeTopBar.h"
#include "game/liveops/ActivityManager.h"
#include "game/minigames/slot/ZidorSlotDialog.h"
#include "game/competitions/MatchActivity.h"
#include "game/liveops/GradeManager.h"
#include "game/liveops/CollectActivity.h"
#include "game/liveops/CollectViews.h"
#include "game/tables/rows/DRCollectionTask.h"
#include "game/store/StoreUtils.h"
#include "game/liveops/LaterActivities.h"
#include "game/liveops/rewards/RewardBar.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/liveops/rewards/RewardListPanel.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/PuzzleLevelFlow.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/LumoAdManager.h"
#include "game/tables/rows/DRLevelInfo.h"
#include "game/ui/EffectManager.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/UIEffectLoader.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"
#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/Rig.h"
#include "engine/rig/RigData.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigTrackEntry.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LevelFinishDialog, "LevelFinishDialog", [](FieldList<LevelFinishDialog>& f) {
    f.Add("cheerSkin", &LevelFinishDialog::cheerSkin)
        .Add("cheerSkinEvening", &LevelFinishDialog::cheerSkinEvening)
        .Add("showAnim", &LevelFinishDialog::showAnim)
        .Add("idleAnim", &LevelFinishDialog::idleAnim);
});

namespace {
constexpr int kGems = 2;
constexpr int kGemMedal = 202, kExperienceMedal = 201;
constexpr std::string_view kDoubleAd = "rv_get_double_gems";
constexpr int kFlyIconFx = 31005, kLandingFx = 31006, kCountFx = 31007;
// The collect step: the run's pile pops up beside the stars and jumps onto the bar.
const Vec2 kCollectedAt{-320.f, 570.f};
// The pile grows for 0.2 s, stands for 0.3 s and jumps for 0.2 s, so the bar starts to move 0.7 s
// after the collect step begins.
constexpr float kCollectedFrom = 0.01f, kCollectedGrow = 0.2f, kCollectedHold = 0.3f, kCollectedHop = 100.f, kCollectedJump = 0.2f;
// A task's reward takes off when 0.9 of the bar's run time has passed. Its icon lives 0.5 s for a
// flight of 0.45 s, so it is not removed before it lands.
constexpr float kTaskWaitShare = 0.9f, kTaskRewardFlight = 0.45f, kTaskRewardSize = 90.f, kTaskRewardGrow = 1.3f, kTaskRewardGrowTime = 0.1f,
                kTaskRewardLife = 0.5f, kCollectAfter = 1.f;
constexpr int kFxOrder = 600;
constexpr float kBadgeWait = 1.1f, kMedalGrow = 0.3f, kMedalWait = 1.f;
// The wait after take-off (0.7 s) must stay longer than the flight (0.6 s), or the landing burst
// would play before the icon arrives.
constexpr float kFlight = 0.6f, kAfterFlight = 0.7f, kAfterBurst = 0.15f, kAfterCount = 0.7f;
constexpr float kAfterDouble = 1.f, kAfterCredit = 0.2f, kMedalEndWait = 1.2f;
constexpr Vec2 kBadgeAt{320.f, 4.f};

// Accepts a null node, so a layout that lacks one of the tagged parts loses that part and the step
// still runs.
void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}

EffectPool* SpawnFx(int assetId, Node& dialog) { return EffectPool::SpawnOver(assetId, dialog, kFxOrder); }

// Expects t from 0 to 1 and covers most of the way early: 0.5 gives 1 - 0.125 = 0.875.
float EaseOutCubic(float t) {
    const float u = 1.f - t;
    return 1.f - u * u * u;
}
} // namespace

LevelFinishDialog::LevelFinishDialog() {
    HandleClick("GetBtn", [this](Node*) { Claim(); });
    HandleClick("DoubleAdBtn", [this](Node*) { OnDoubleAd(); });
    // Declines the offer, so the gems stay as they are. Both timers must stop here: otherwise the
    // cancel button or the moving arrow could come back during a later step. While an advert is up
    // the tap is ignored, because the advert's callbacks decide how the step goes on.
    HandleClick("DoubleCancelBtn", [this](Node*) {
        if (m_adShowing) return;
        m_spinning = false;
        StopRoutines("spinCancel");
        StopRoutines("spinArrow");
        RunNextStep();
    });
}

// Works on the distance from the centre, so both sides count alike, and each limit belongs to the
// better zone: -22 gives 3, 50 gives 2, -175 gives 1.5 and 236 gives 1.2.
float LevelFinishDialog::MultiplierAt(float x) {
    const float reach = std::fabs(x);
    if (reach <= 22.f) return 3.f;
    if (reach <= 98.f) return 2.f;
    if (reach <= 175.f) return 1.5f;
    return 1.2f;
}

// The order matters for the amounts: the medal's bonus is worked out from the gems as they stand
// after the multiplier, and the extra gems come after it and so do not raise it. Replayed levels
// skip the whole inner block. Tap2Get must stay last, since it is the step that shows the claim
// button and it starts no further step.
std::deque<LevelFinishState> LevelFinishDialog::BuildFlow(int level, bool first, bool gemMedal, int extra, bool collect, bool slot) {
    std::deque<LevelFinishState> flow;
    if (level >= GameFramework::Instance().Config().GetInt("Act.SpinDiamond.StartLevel", 0)) flow.push_back(LevelFinishState::SpinDiamond);
    if (first) {
        if (gemMedal) flow.push_back(LevelFinishState::MedalGems);
        if (extra > 0) flow.push_back(LevelFinishState::ExtraGems);
        if (collect) flow.push_back(LevelFinishState::Collect);
        if (slot) flow.push_back(LevelFinishState::ZidorSlot);
    }
    flow.push_back(LevelFinishState::Tap2Get);
    return flow;
}

void LevelFinishDialog::OnInit(const UserData& userData) { BaseDialog::OnInit(userData); }

// Reads the first gems entry, the same one SetGems writes. CollectStep may append another entry
// with this id, and that one is not counted here.
int LevelFinishDialog::Gems() const {
    for (const ItemData& item : m_Rewards)
        if (item.id == kGems) return item.num;
    return 0;
}

// Everything a former opening may have left is set anew here, as the same dialog object can be
// opened again. RunNextStep comes last, because the first step already needs the rewards, their
// cells and the flow.
void LevelFinishDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    for (const char* tag : {"EffectL", "EffectR"})
        if (UIEffectLoader* loader = GetRef<UIEffectLoader>(tag)) loader->ClearEffect();
    // Advert callbacks remember this number, so one that arrives after the dialog was opened again
    // is ignored.
    ++m_opening;
    m_spinning = false;
    m_adShowing = false;
    const GuiParams* bag = m_Params.get();
    levelId = bag ? bag->GetIntParams("Level") : 0;
    finalScore = bag ? bag->GetIntParams("Score") : 0;
    starCount = bag ? bag->GetIntParams("StarCount") : 0;
    extraGems = bag ? bag->GetIntParams("ExtraGems") : 0;
    back2MainCB = bag ? bag->GetDelegage("Back2MainCB") : GuiParamsDelegate{};
    nextLevelCB = bag ? bag->GetDelegage("NextLevelCB") : GuiParamsDelegate{};
    m_Rewards = bag ? bag->GetAnyParams<std::vector<ItemData>>("Rewards") : std::vector<ItemData>{};
    m_grant = bag ? bag->GetAnyParams<GrantId>("Grant") : Grants::kNone;
    // SetGems changes an existing entry and adds none, so a result without gems gets one of 0 for
    // the bonuses to grow.
    if (std::none_of(m_Rewards.begin(), m_Rewards.end(), [](const ItemData& i) { return i.id == kGems; })) m_Rewards.emplace_back(kGems, 0);

    const auto data = PuzzleMatchData::MatchData();
    // Without match data this is false, and the flow then leaves out the first-win steps.
    firstWin = data && data->match3SuccessTime < 1;
    const bool gemMedal = SkillManager::Instance().GetMaxMedalId(kGemMedal) > 0;
    const CollectActivity* collect = ActivityManager::CollectActivity();
    const bool collecting = collect && collect->IsEnabled() && bag && bag->GetIntParams("CollectNum") > 0;
    const MatchActivity* event = ActivityManager::Match();
    m_slotVariant = event && event->IsZidor() && event->SlotModel();
    m_LevelFlow = BuildFlow(levelId, firstWin, gemMedal, extraGems, collecting, m_slotVariant);

    RewardListPanel* panel = GetRef<RewardListPanel>("RewardList");
    // These cells are the targets of the bonus flights and the start of the claim's flight, so
    // they have to be fetched again whenever the list is rebuilt.
    m_RewardGos = panel ? panel->UpdateRewardInfo(m_Rewards) : std::vector<FlyObject>{};
    isClaimed = false;
    if (Label* level = GetRef<Label>("LevelText")) level->SetText(fmt::format(fmt::runtime(GameFramework::Instance().Localization().GetString("13015")), levelId));
    StartCheer();
    RunNextStep();
}

void LevelFinishDialog::OnClose(bool isShutdown, const UserData& userData) {
    m_spinning = false;
    // The listener sits on the rig's state, which can outlive one showing of the dialog. Taking it
    // off here and forgetting its id keeps the next opening from hearing each event twice.
    if (RigRenderer* cheer = GetRef<RigRenderer>("CheerAnim"))
        if (RigState* state = cheer->State(); state && m_cheerListener >= 0) state->listeners.Remove(m_cheerListener);
    m_cheerListener = -1;
    BaseDialog::OnClose(isShutdown, userData);
}

// ---- The cheer --------------------------------------------------------------------------------

void LevelFinishDialog::ShowStars() {
    // Stands in for the star skins of the rig. Earned stars start at scale 0 and pop up in turn,
    // while the others stand at full size from the start, unlit.
    Node* row = GetRef("Stars");
    if (!row) return;
    row->SetActive(true);
    int i = 0;
    for (const auto& star : row->Children()) {
        if (Image* image = star->GetComponent<Image>()) image->SetSprite(Sprites::Find(i < starCount ? "Match/icon_star_lit" : "Match/icon_star"));
        star->SetLocalScale(Vec3(0.f));
        // The delays are 0.4 s, 0.75 s and 1.1 s for the first three stars; with two earned, the
        // third does not animate.
        if (i < starCount) Tween::Scale(Ref<Node>(*star), 1.f, 0.3f).SetDelay(0.4f + 0.35f * float(i)).SetEase(Ease::OutBack);
        else star->SetLocalScale(Vec3(1.f));
        ++i;
    }
}

// Dresses the rig, hooks up its events and plays the show animation once, followed by the idle one
// in a loop. A missing renderer or missing rig data ends it early; the reward steps do not depend
// on it.
void LevelFinishDialog::StartCheer() {
    RigRenderer* cheer = GetRef<RigRenderer>("CheerAnim");
    if (!cheer) return;
    if (!cheer->Data() && !cheer->rigAsset.IsEmpty()) cheer->SetData(RigLibrary::Get(cheer->rigAsset.path));
    if (!cheer->Data()) return;
    // The evening gown while Winner Share runs.
    const MatchActivity* match = ActivityManager::Match();
    cheer->SetSkin(match && match->IsWinnerShare() ? cheerSkinEvening : cheerSkin);
    if (Rig* rig = cheer->GetRig()) {
        // The run's stars over her: "Star/Star00" to "Star/Star03".
        const std::string stars = fmt::format("Star/Star0{}", std::clamp(starCount, 0, 3));
        if (cheer->Data()->FindSkin(stars)) {
            // The stars are added on top of the skin set above, so they have to come after
            // SetSkin. The attachments are then refreshed to take up the combined skin.
            rig->AddSkin(stars);
            rig->RefreshAttachments();
        } else {
            ShowStars();   // a rig without the star skins: the loose stars stand in
        }
    }
    Ref<LevelFinishDialog> self(*this);
    if (RigState* state = cheer->State()) {
        // Removes the id kept from an earlier start first, so that one listener at a time calls
        // OnCheerNotice. It is in place before Play, and so catches events from the first frame
        // on.
        if (m_cheerListener >= 0) state->listeners.Remove(m_cheerListener);
        m_cheerListener = state->listeners.Add(*this, [self](const RigNotice& notice) {
            if (LevelFinishDialog* dialog = self.TryGet()) dialog->OnCheerNotice(notice);
        });
    }
    auto show = cheer->Play(showAnim, false);
    Ref<RigRenderer> rig(*cheer);
    const std::string idle = idleAnim;
    // This one hangs on the show animation's own track entry, so completed loops of the idle
    // animation do not call it.
    show->listeners.Add(*this, [rig, idle](const RigNotice& notice) {
        if (notice.kind != RigNoticeKind::Complete) return;
        if (RigRenderer* r = rig.TryGet()) r->Play(idle, true);
    });
}

// Turns events keyed in the animation into side effects and star sounds, which keeps them in time
// with the picture without timers here.
void LevelFinishDialog::OnCheerNotice(const RigNotice& notice) {
    if (notice.kind != RigNoticeKind::Event || !notice.event) return;
    const std::string& name = notice.event->name;
    if (name == "Effect" || name == "Effect02") {
        if (UIEffectLoader* loader = GetRef<UIEffectLoader>(name == "Effect" ? "EffectL" : "EffectR")) loader->Reload();
        return;
    }
    // A star the run did not earn stays silent: with two stars, "Star03" passes the name test and
    // fails the count.
    for (int star = 1; star <= 3; ++star)
        if (name == fmt::format("Star0{}", star) && starCount >= star)
            if (PuzzleGame* game = PuzzleGame::Instance()) game->PlaySound(fmt::format("star_0{}", star));
}

// ---- The steps --------------------------------------------------------------------------------

void LevelFinishDialog::HideStepParts() {
    // Each step starts from this cleared state and shows its own parts. A part added for a new
    // step belongs in this list, or it would stay on screen during the steps that follow.
    for (const char* tag : {"DoubleBar", "DoubleAdBtn", "DoubleCancelBtn", "GetBtn", "TopBar", "Reward", "Medal", "CollectWell", "CollectProcess",
                            "Collected", "SlotProcess"})
        Show(GetRef(tag), false);
}

// Does nothing once the flow is empty. The step is taken off before it runs, and Reamend relies on
// that: it counts what is still in the flow as bonuses yet to come, so the running step must not
// be among them.
void LevelFinishDialog::RunNextStep() {
    if (m_LevelFlow.empty()) return;
    const LevelFinishState state = m_LevelFlow.front();
    m_LevelFlow.pop_front();
    HideStepParts();
    switch (state) {
        case LevelFinishState::Tap2Get:
            // HideStepParts has just hidden the ladder, so it is shown again, standing still,
            // beside the claim button.
            if (m_slotVariant) ShowSlotLadder(false);
            Show(GetRef("GetBtn"), true);
            break;
        case LevelFinishState::SpinDiamond: StartSpin(); break;
        case LevelFinishState::ExtraGems: ReplaceRoutine("step", BonusStep("Reward", extraGems)); break;
        // The bonus is fixed when the step starts, from the gems shown at that moment. After a
        // spin from 20 to 60 gems it is the bonus for 60.
        case LevelFinishState::MedalGems: ReplaceRoutine("step", BonusStep("Medal", PuzzleLevelFlow::MedalBonus(Gems()))); break;
        case LevelFinishState::Collect: ReplaceRoutine("step", CollectStep()); break;
        case LevelFinishState::ZidorSlot: ShowSlotLadder(true); break;
    }
}

// With play set, each path has to lead on to RunNextStep, even when the layout has no ladder, or
// the flow would stop here. Without it the caller goes on by itself.
void LevelFinishDialog::ShowSlotLadder(bool play) {
    ZidorSlotLadder* ladder = GetRef<ZidorSlotLadder>("SlotProcess");
    if (!ladder) {
        if (play) RunNextStep();
        return;
    }
    Show(&ladder->GetNode(), true);
    ladder->Fill();
    if (!play) return;
    // The next step follows the target's glow, or a second without one.
    const Ref<LevelFinishDialog> self(*this);
    ladder->Play([self](bool highlighted) {
        LevelFinishDialog* dialog = self.TryGet();
        if (!dialog) return;
        if (highlighted) dialog->RunNextStep();
        else dialog->ReplaceRoutine("step", dialog->NextAfter(1.f));
    });
}

// Shows what the win has already stored for the collect event: the pile, the bar's run through the
// finished tasks and their rewards. The waits go on even when the bar or the pile is missing, so
// the step still ends in RunNextStep.
Routine LevelFinishDialog::CollectStep() {
    CollectActivity* collect = ActivityManager::CollectActivity();
    const int count = m_Params ? m_Params->GetIntParams("CollectNum") : 0;
    CollectProcess* bar = GetRef<CollectProcess>("CollectProcess");
    // Asked again although OnOpen checked it, because earlier steps take time and the event may
    // have ended meanwhile.
    if (!collect || !collect->IsEnabled() || count <= 0) {
        RunNextStep();
        co_return;
    }
    // The run's pile pops up beside the stars, then jumps onto the bar's target.
    Show(GetRef("CollectWell"), true);
    if (bar) {
        bar->GetNode().SetActive(true);
        bar->InitProcess();
    }
    Node* pile = GetRef("Collected");
    Node* target = bar ? bar->TargetPicture() : nullptr;
    if (pile) {
        if (Image* picture = pile->GetComponent<Image>())
            if (SpritePtr sprite = Sprites::Find(collect->GetCollectSprite())) picture->SetSprite(std::move(sprite));
        if (Label* number = GetRef<Label>("CollectNum")) {
            number->GetNode().SetActive(true);
            number->SetText(std::to_string(count));
        }
        pile->SetActive(true);
        pile->SetAnchoredPosition(kCollectedAt);
        pile->SetLocalScale(Vec3(kCollectedFrom));
        Tween::Scale(Ref<Node>(*pile), 1.f, kCollectedGrow);
    }
    co_await Wait(kCollectedGrow + kCollectedHold);
    if (pile) {
        Show(GetRef("CollectNum"), false);
        if (target && pile->Parent()) {
            // The jump moves the pile within its parent, so the target's world position is first
            // turned into that parent's space.
            const Vec3 to = pile->Parent()->InverseTransformPoint(target->WorldPosition());
            Tween::Jump(Ref<Node>(*pile), to, kCollectedHop, 1, kCollectedJump).SetEase(Ease::Linear);
        }
    }
    co_await Wait(kCollectedJump);
    Show(pile, false);

    // The bar runs through each task the run completed; the task's first reward flies into the
    // list, which then shows the task's rewards. The win already moved the run on and owes the
    // tasks with the level's rewards, so they are paid with the level's claim; this only shows it.
    const MatchProxy* match = ProxyManager::matchProxy();
    // The bar begins at CollectFrom for the first task and at 0 for those after it, then runs to
    // what is left over. From 8, with finished targets 10 and 15 and 3 left, it shows 8 to 10, 0
    // to 15 and 0 to 3. With no finished task it goes straight from 8 to the stored count.
    int start = m_Params ? m_Params->GetIntParams("CollectFrom") : 0;
    const auto tasks = m_Params ? m_Params->GetAnyParams<std::vector<std::shared_ptr<const DRCollectionTask>>>("CollectTasks")
                                : std::vector<std::shared_ptr<const DRCollectionTask>>{};
    const int rest = match && match->Model().Collection ? match->Model().Collection->CollectedNum : 0;
    for (const auto& task : tasks) {
        const auto rewards = StoreUtils::GetItems(task->Rewards(), false);
        for (const ItemData& item : rewards) m_Rewards.push_back(item);
        const float seconds = bar ? bar->MoveProgress(start, task->TargetNum(), task) : 0.f;
        co_await Wait(kTaskWaitShare * seconds);
        if (!rewards.empty()) FlyTaskReward(rewards.front(), bar ? bar->GetNode().Find("Reward/Icon") : nullptr);
        co_await Wait(kTaskRewardFlight);
        // The list is rebuilt after the flight, so the new reward appears as its icon lands. The
        // new cells replace m_RewardGos, which lets Claim fly the task rewards too.
        if (RewardListPanel* panel = GetRef<RewardListPanel>("RewardList")) m_RewardGos = panel->UpdateRewardInfo(m_Rewards);
        start = 0;
    }
    if (const auto current = collect->CurrentTask(); current && bar) co_await Wait(bar->MoveProgress(start, rest, current));
    // Closing the event waits until the bar has finished, since the bar's last run still uses the
    // current task.
    if (collect->CheckEndActivity()) collect->Close();
    co_await Wait(kCollectAfter);
    RunNextStep();
}

// A completed task's first reward, from the bar's reward icon to the last reward cell.
void LevelFinishDialog::FlyTaskReward(const ItemData& reward, Node* from) {
    // The new reward has no cell yet, so the last one present is the target. With no cell or no
    // start the flight is skipped and the reward still enters the list.
    Node* last = m_RewardGos.empty() ? nullptr : m_RewardGos.back().obj.TryGet();
    EffectPool* fly = from && last ? SpawnFx(kFlyIconFx, GetNode()) : nullptr;
    if (!fly) return;
    if (Image* picture = fly->GetNode().GetComponent<Image>()) picture->SetSprite(RewardSprites::Find(ItemData::GetSprite(reward.id)));
    fly->GetNode().SetSizeDelta({kTaskRewardSize, kTaskRewardSize});
    fly->AttachFly(from->WorldPosition(), last->WorldPosition(), kTaskRewardFlight, {}, Ease::InQuart)
        .AttachScale(1.f, kTaskRewardGrow, kTaskRewardGrowTime, {})
        .AttachAutoDestory(kTaskRewardLife);
}

void LevelFinishDialog::StartSpin() {
    Show(GetRef("DoubleBar"), true);
    Show(GetRef("DoubleAdBtn"), true);
    // The arrow rests at the left edge, where the multiplier is 1.2. The advert button works at
    // once, so a tap within the first half second gets that 1.2.
    spinOffsetX = -kArrowReach;
    m_multiplier = MultiplierAt(spinOffsetX);
    if (Node* arrow = GetRef("DoubleArrow")) arrow->SetAnchoredPosition({spinOffsetX, arrow->AnchoredPosition().y});
    if (Label* text = GetRef<Label>("DoubleDiamondTxt")) text->SetText(std::to_string(Multiplied(Gems(), m_multiplier)));
    // The two timers run side by side under their own names, so that either can be stopped: the
    // arrow moves after 0.5 s and the way out appears after 3 s.
    ReplaceRoutine("spinCancel", SpinCancelLater());
    ReplaceRoutine("spinArrow", SpinArrowLater());
}

Routine LevelFinishDialog::SpinCancelLater() {
    co_await Wait(kCancelDelay);
    Show(GetRef("DoubleCancelBtn"), true);
}

Routine LevelFinishDialog::SpinArrowLater() {
    co_await Wait(kArrowStartDelay);
    // Time starts from 0 so that the arrow leaves from the left edge, where StartSpin put it.
    m_spinTime = 0.f;
    m_spinning = true;
}

void LevelFinishDialog::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseDialog::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_spinning) return;
    // Out to the right and back, each half easing out, without end.
    const auto data = PuzzleMatchData::MatchData();
    const float half = data ? data->GetArrowDuration() : 1.3f;
    m_spinTime += elapseSeconds;
    const float phase = std::fmod(m_spinTime, 2.f * half);
    // With a half of 1.3 s, after 0.26 s the phase share is 0.2, eased to 0.488, which puts the
    // arrow at about -5.7 and the multiplier at 3. The way back is 1 minus the same curve, so the
    // arrow turns at the right edge without a jump.
    const float along = phase < half ? EaseOutCubic(phase / half) : 1.f - EaseOutCubic((phase - half) / half);
    spinOffsetX = -kArrowReach + 2.f * kArrowReach * along;
    m_multiplier = MultiplierAt(spinOffsetX);
    if (Node* arrow = GetRef("DoubleArrow")) arrow->SetAnchoredPosition({spinOffsetX, arrow->AnchoredPosition().y});
    // Uses the same truncating product as DoubleThenNext, so the number under the arrow is the
    // number granted: 25 gems at 1.5 read 37.
    if (Label* text = GetRef<Label>("DoubleDiamondTxt")) text->SetText(std::to_string(Multiplied(Gems(), m_multiplier)));
}

void LevelFinishDialog::OnDoubleAd() {
    if (m_adShowing) return;
    // The cancel timer stops too, so from here on the button comes from the advert's callbacks.
    // The arrow keeps its place, and a second try after a closed or failed advert gives the same
    // multiplier.
    StopRoutines("spinCancel");
    StopRoutines("spinArrow");
    m_spinning = false;
    m_multiplier = MultiplierAt(spinOffsetX);
    m_adShowing = true;
    Ref<LevelFinishDialog> self(*this);
    const int opening = m_opening;
    // Yields the dialog if it still exists and is still in the opening that asked for the advert,
    // and null otherwise.
    auto same = [self, opening]() -> LevelFinishDialog* {
        LevelFinishDialog* dialog = self.TryGet();
        return dialog && dialog->m_opening == opening ? dialog : nullptr;
    };
    LumoAdManager::Instance().showRewardedAD(
        std::string(kDoubleAd), {}, {},
        [same](const std::string&, const std::optional<AdInfo>&) {
            // Closed without its reward: the way on is the cancel button; the arrow stays where it stopped.
            if (LevelFinishDialog* dialog = same(); dialog && dialog->m_adShowing) {
                dialog->m_adShowing = false;
                Show(dialog->GetRef("DoubleCancelBtn"), true);
            }
        },
        [same](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
            LevelFinishDialog* dialog = same();
            if (!dialog) return;
            // Cleared before the step goes on: a close notice that follows the reward then fails
            // its test and does not bring the cancel button back.
            dialog->m_adShowing = false;
            if (PuzzleGame* game = PuzzleGame::Instance()) game->gameRecorder.multi_gems = 1;
            dialog->ReplaceRoutine("step", dialog->DoubleThenNext());
        },
        [same](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) {
            // A failed advert leaves the offer, and the cancel button shows at once so there is a way on.
            if (LevelFinishDialog* dialog = same()) {
                dialog->m_adShowing = false;
                Show(dialog->GetRef("DoubleCancelBtn"), true);
            }
        });
}

Routine LevelFinishDialog::DoubleThenNext() {
    for (const char* tag : {"DoubleBar", "DoubleAdBtn", "DoubleCancelBtn"}) Show(GetRef(tag), false);
    // The gems and the owed grant change before the wait, so closing the dialog during that second
    // does not lose the multiplied amount.
    SetGems(Multiplied(Gems(), m_multiplier));
    co_await Wait(kAfterDouble);
    RunNextStep();
}

Routine LevelFinishDialog::NextAfter(float seconds) {
    co_await Wait(seconds);
    RunNextStep();
}

// The one way the steps change the gems: it updates the entry, redraws the cells with that id and
// then rewrites the owed grant, so the three stay in step.
void LevelFinishDialog::SetGems(int gems) {
    for (size_t i = 0; i < m_Rewards.size(); ++i) {
        if (m_Rewards[i].id != kGems) continue;
        m_Rewards[i].num = gems;
        for (const FlyObject& fly : m_RewardGos)
            if (fly.itemId == kGems)
                if (Node* cell = fly.obj.TryGet())
                    if (auto* item = cell->GetComponent<RewardItemOne>()) item->SetData(m_Rewards[i]);
        break;
    }
    Reamend();
}

// The owe made with the result pays what this dialog now shows, plus what its later steps add.
void LevelFinishDialog::Reamend() {
    if (m_grant == Grants::kNone) return;
    // Bonuses still ahead are owed already, so leaving early does not lose them. With 60 gems, 20
    // extra and a medal bonus of, say, 6, the owed sum is 86. After the medal step the gems are
    // 66, the medal has left the flow, and 66 + 20 is again 86.
    std::deque<LevelFinishState> rest = m_LevelFlow;
    const bool medalLeft = std::find(rest.begin(), rest.end(), LevelFinishState::MedalGems) != rest.end();
    const bool extraLeft = std::find(rest.begin(), rest.end(), LevelFinishState::ExtraGems) != rest.end();
    std::vector<ItemData> owed = m_Rewards;
    for (ItemData& item : owed)
        if (item.id == kGems) item.num += (medalLeft ? PuzzleLevelFlow::MedalBonus(item.num) : 0) + (extraLeft ? extraGems : 0);
    Grants::Amend(m_grant, owed);
}

// Serves both the extra gems ("Reward") and the medal: badge, flight to the gems cell, burst,
// rising number, then the new total. The tag is taken by value because the routine still reads it
// after its first wait.
Routine LevelFinishDialog::BonusStep(std::string badgeTag, int bonus) {
    Node* badge = GetRef(badgeTag);
    if (badge) {
        badge->SetActive(true);
        if (badgeTag == "Reward") {
            badge->SetLocalScale(Vec3(1.f));
            badge->SetAnchoredPosition(kBadgeAt);
            if (Label* num = GetRef<Label>("RewardNum")) num->SetText(fmt::format("+{}", bonus));
        } else {
            if (Image* medal = badge->GetComponent<Image>())
                medal->SetSprite(RewardSprites::Find(ItemData::GetSprite(SkillManager::Instance().GetMaxMedalId(kGemMedal))));
            badge->SetLocalScale(Vec3(0.f));
            Tween::Scale(Ref<Node>(*badge), 1.f, kMedalGrow);
        }
    }
    co_await Wait(badgeTag == "Reward" ? kBadgeWait : kMedalWait);
    const auto cell = std::find_if(m_RewardGos.begin(), m_RewardGos.end(), [](const FlyObject& f) { return f.itemId == kGems; });
    Node* target = cell != m_RewardGos.end() ? cell->obj.TryGet() : nullptr;
    RewardItemOne* item = target ? target->GetComponent<RewardItemOne>() : nullptr;
    Image* icon = item ? item->img.TryGet() : nullptr;
    if (!icon) {
        // No gems cell: the step ends after its first wait, without a bonus.
        if (badge) badge->SetActive(false);
        RunNextStep();
        co_return;
    }
    // Kept as a plain position, since the burst and the rising number use it after later waits.
    const Vec3 iconAt = icon->GetNode().WorldPosition();
    Node* from = GetRef("GEMSImage");
    if (EffectPool* fly = SpawnFx(kFlyIconFx, GetNode())) {
        if (Image* picture = fly->GetNode().GetComponent<Image>()) picture->SetSprite(RewardSprites::Find(ItemData::GetSprite(kGems)));
        fly->GetNode().SetSizeDelta({60.f, 60.f});
        // The flight starts at the badge's gem picture, or at the badge itself, or in the cell if
        // neither exists.
        fly->AttachFly(from ? from->WorldPosition() : (badge ? badge->WorldPosition() : iconAt), iconAt, kFlight, {}, Ease::InQuad)
            .AttachAutoDestory(kFlight);
    }
    if (badge) badge->SetActive(false);
    co_await Wait(kAfterFlight);
    if (EffectPool* burst = SpawnFx(kLandingFx, GetNode())) burst->AttachSpawnPosition(iconAt).AttachAutoDestory(1.f);
    if (Image* still = item->img.TryGet()) {
        Ref<Node> iconNode(still->GetNode());
        auto sequence = Tween::Sequence();
        sequence.Append(Tween::Scale(iconNode, 0.85f, 0.1f)).Append(Tween::Scale(iconNode, 1.f, 0.1f));
    }
    co_await Wait(kAfterBurst);
    if (EffectPool* count = SpawnFx(kCountFx, GetNode())) {
        if (Label* text = count->GetNode().GetComponentInChildren<Label>()) text->SetText("+" + std::to_string(bonus));
        const Vec3 start = iconAt + Vec3(0.f, 60.f, 0.f);
        count->AttachFly(start, start + Vec3(0.f, 50.f, 0.f), 0.6f, {}).AttachAutoDestory(0.8f);
    }
    // Changes the total as the "+" number starts to rise. Called earlier, the cell would show the
    // new sum before the gems had landed.
    SetGems(Gems() + bonus);
    co_await Wait(kAfterCount);
    RunNextStep();
}

// ---- The claim --------------------------------------------------------------------------------

void LevelFinishDialog::Claim() {
    // Guards against a second tap, which would start the flight and settle the grant again.
    if (isClaimed) return;
    isClaimed = true;
    Show(GetRef("GetBtn"), false);
    const auto data = PuzzleMatchData::MatchData();
    // A level that goes home after its win still takes the next level's road when it reached a
    // rung of the lucky ladder: only that road opens the prize wheel, and a rung left unspun is
    // marked rewarded, unpaid, at the next start.
    const MatchActivity* match = ActivityManager::Match();
    const bool slotWaits = match && match->IsUnlockSlot(levelId + 1);
    const bool nextLevel = data && data->LevelInfo && (data->LevelInfo->ShowNextLevelBtn() == 1 || slotWaits);
    Show(GetRef("TopBar"), true);
    // The user button stands only on the next level's road, where the score becomes experience.
    if (HomeTopBar* top = GetRef<HomeTopBar>("TopBar"))
        if (Node* user = top->userBtn.TryGet()) user->SetActive(nextLevel);
    // Home's road lands the rewards on this dialog's own bar; the next level's road names no bar,
    // so they land on the default currency targets.
    auto bar = nextLevel ? nullptr : std::make_shared<RewardBar>(GetRef<HomeTopBar>("TopBar"));
    Ref<LevelFinishDialog> self(*this);
    const GrantId grant = m_grant;
    const int score = finalScore;
    // The flight may land after the dialog closed: the owe is paid by value either way.
    EffectManager::Instance().ShowRewardEffects(
        m_RewardGos,
        [self, grant, nextLevel, score, bar] {
            // Settled before the dialog is looked up, so the rewards are paid even if it is gone.
            // What follows is the way out and needs the dialog.
            if (grant != Grants::kNone) Grants::Settle(grant);
            LevelFinishDialog* dialog = self.TryGet();
            if (!dialog) return;
            if (nextLevel) {
                dialog->ReplaceRoutine("end", dialog->NextLevelClaim(score));
                return;
            }
            dialog->ReplaceRoutine("end", dialog->HomeEnd());
        },
        bar.get(), false, false);
}

Routine LevelFinishDialog::HomeEnd() {
    co_await Wait(kAfterCredit);
    // The callback is copied first, so that calling it after Close does not depend on the closed
    // dialog's fields.
    const GuiParamsDelegate back = back2MainCB;
    Close(true);
    if (back) back({});
}

// Passes from the score to a possible stage medal and then to NextLevelEnd. Each callback has to
// lead to the next, since the dialog closes at the end of that chain. A score below 1 brings no
// experience and goes straight to the end.
Routine LevelFinishDialog::NextLevelClaim(int score) {
    co_await Wait(kAfterCredit);
    if (score < 1) {
        ReplaceRoutine("close", NextLevelEnd());
        co_return;
    }
    // The score becomes experience here, before the next level's dialog.
    Ref<LevelFinishDialog> self(*this);
    GradeManager::Instance().AddExpAndCheckUpgrade(score, ExpSceneType::NORMAL_MATCH, true, [self] {
        LevelFinishDialog* d = self.TryGet();
        if (!d) return;
        // A stage medal reached with this level is claimed before the flow goes on.
        MatchMedalDialog::OpenIfDue(MatchMedalType::Stage, d->levelId, [self] {
            if (LevelFinishDialog* done = self.TryGet()) done->ReplaceRoutine("close", done->NextLevelEnd());
        });
    }, kExperienceMedal);
}

Routine LevelFinishDialog::NextLevelEnd() {
    // Players with an experience medal get 1.2 s more before the dialog closes; for the others it
    // closes at once.
    if (SkillManager::Instance().GetMedalLevel(kExperienceMedal) > 0) co_await Wait(kMedalEndWait);
    const GuiParamsDelegate next = nextLevelCB;
    Close(true);
    if (next) next({});
}

} // namespace brindle
