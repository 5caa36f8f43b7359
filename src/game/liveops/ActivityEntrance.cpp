/*
 * Binds a pooled entrance to an activity row and keeps its counts, pictures and effects in step
 * with that activity. SetData stores the row, draws the numbers and icons, then wires the tap and
 * the red dot; the pool callbacks reset that state around each reuse. GetGoalAndCurNum reads the
 * live activity into curNum and goalNum, and both the periodic refresh and the item animation call
 * it before they draw. While isAniming is set, a refresh leaves the drawing to the running
 * sequence. The same read ends in the red dot check, which can also open the ranking toast.
 */
#include "game/liveops/ActivityEntrance.h"

#include "game/competitions/MatchActivity.h"
#include "game/competitions/MatchModel.h"
#include "game/core/TimeUtils.h"
#include "game/home/RedDotManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/ui/GuiParams.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIProcess.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <any>
#include <string>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ActivityEntrance, "ActivityEntrance", [](FieldList<ActivityEntrance>& f) {
    f.Add("AssetId", &PoolPrefabBase::AssetId).Add("btn", &ActivityEntrance::btn).Add("redPoint", &ActivityEntrance::redPoint)
        .Add("lightImage", &ActivityEntrance::lightImage).Add("m_UIProcess", &ActivityEntrance::m_UIProcess)
        .Add("activityIcon", &ActivityEntrance::activityIcon).Add("bg", &ActivityEntrance::bg)
        .Add("processBg", &ActivityEntrance::processBg).Add("collectIcon", &ActivityEntrance::collectIcon)
        .Add("rewardIcon", &ActivityEntrance::rewardIcon).Add("processText", &ActivityEntrance::processText)
        .Add("timeText", &ActivityEntrance::timeText).Add("redPointText", &ActivityEntrance::redPointText)
        .Add("rankText", &ActivityEntrance::rankText).Add("addValue", &ActivityEntrance::addValue)
        .Add("eff", &ActivityEntrance::eff).Add("processEff", &ActivityEntrance::processEff)
        .Add("rewardAnchor", &ActivityEntrance::rewardAnchor);
});

namespace {

// The two ActivityType values this entrance can read counts for. A row of another type gets its
// backgrounds, and its counts stay as they were.
constexpr int kNpcGiftType = 15;
constexpr int kMatchType = 19;
constexpr char kAtlas[] = "MergeActivityEntrance/";
constexpr Vec2 kCollectIconSize{50.f, 50.f};
constexpr Vec2 kTaskIconSize{38.f, 48.f};
constexpr float kAnchorWithReward = 1.2f;
constexpr float kAnchorWithoutReward = 11.2f;
constexpr Vec2 kAddValueStart{0.f, 26.f};
constexpr float kAddValueTop = 50.f;

// An unset reference is skipped, so a prefab may leave a part out.
void Show(Ref<Node>& node, bool on) {
    if (Node* n = node.TryGet()) n->SetActive(on);
}

// Components are shown and hidden through their node. A Ref<Node> picks the plain overload above.
template <class T> void Show(Ref<T>& part, bool on) {
    if (T* p = part.TryGet()) p->GetNode().SetActive(on);
}

// A name that finds no sprite leaves the current picture in place instead of blanking the image.
void SetSprite(Ref<Image>& image, const std::string& name) {
    if (Image* i = image.TryGet())
        if (SpritePtr sprite = Sprites::Find(name)) i->SetSprite(std::move(sprite));
}

// For activity 7 and the name "bg" this gives "MergeActivityEntrance/activity_7/bg".
std::string Entry(int actId, std::string_view name) { return Format("{0}activity_{1}/{2}", kAtlas, actId, name); }

// Time left below zero is drawn as zero, so a run that has just ended shows no negative time.
std::string Days(int seconds) {
    return TimeUtils::TimeFormat(std::max(0, seconds), TimeFormatType::DD_HH, "{0}d {1}h", false, true);
}

bool IsRace(int variant) { return variant == MatchActivity::kStarHuntId || variant == MatchActivity::kRedCarpetId; }

// The running match event and its saved match, or nothing while it is off.
MatchActivity* RunningMatch() {
    MatchActivity* match = ActivityManager::HasInstance() ? ActivityManager::Match() : nullptr;
    // MatchData is tested here, so callers read through it without a null check of their own.
    return match && match->IsEnabled() && match->MatchData() ? match : nullptr;
}

} // namespace

// ---- Pool ---------------------------------------------------------------------------------------

void ActivityEntrance::OnSpawn(PoolManager& ppm) {
    BaseEntrance::OnSpawn(ppm);
    // The entrance comes from a pool, so an animation and counts left by its last use must not
    // reach the next activity.
    sequence.Kill();
    isAniming = false;
    lastRank = curNum = goalNum = 0;
    m_rank = 0;
    Show(eff, false);
    Show(processEff, false);
    Show(rankText, false);
    Show(addValue, false);
}

void ActivityEntrance::OnDeSpawn(PoolManager& ppm) {
    BaseEntrance::OnDeSpawn(ppm);
    sequence.Kill();
    isAniming = false;
    // This has to run before m_info is cleared, because the dot is looked up by the row's id.
    // isRegister limits it to a dot that SetData really registered.
    if (isRegister && m_info) RedDotManager::Instance().Unregister(m_redDotType, m_info->Id());
    m_info = nullptr;
    isRegister = false;
}

void ActivityEntrance::OnEnable() {
    BaseEntrance::OnEnable();
    // Hiding the image also resets the glow's state: UpdateProcessText starts the tweens only when
    // it finds the image inactive. Leaving it active here would keep a still glow after the tweens
    // are killed.
    m_glowGrow.Kill();
    m_glowTurn.Kill();
    Show(lightImage, false);
}

// Collected items fly to the collect icon, or to the entrance itself when the prefab has no such
// icon.
Node* ActivityEntrance::FlyPoint() {
    if (Image* icon = collectIcon.TryGet()) return &icon->GetNode();
    return &GetNode();
}

// ---- Binding ------------------------------------------------------------------------------------

void ActivityEntrance::SetData(std::shared_ptr<const DRActivityInfo> info, bool, bool, RedDotType redDotType) {
    if (!info) return;
    // The row must be stored first, since the refresh and UpdateIcon below both read it.
    // UpdateIcon does not check it for null.
    m_info = std::move(info);
    m_actId = m_info->Id();
    m_redDotType = redDotType;
    OnOneMinuteEvent(nullptr);
    UpdateIcon();
    if (Button* button = btn.TryGet()) {
        // SetData can run again on the same entrance; without the clear, one tap would route once
        // for each binding.
        button->onClick.Clear();
        // The handler holds the row weakly, so the button does not keep it alive, and a tap after
        // the row is gone does nothing.
        std::weak_ptr<const DRActivityInfo> row = m_info;
        // The tap's one-shot vibration does nothing on this device.
        button->onClick.Add(*this, [row] {
            if (auto locked = row.lock()) RouterManger::Instance().Goto(RouterManger::GetHomeEntryURL(*locked));
        });
    }
    // An entrance bound while hidden registers no dot, and isRegister stays as it was so that
    // OnDeSpawn knows whether there is one to remove.
    if (GetNode().ActiveInHierarchy())
        if (Node* dot = redPoint.TryGet()) {
            RedDotManager::Instance().Register(m_redDotType, m_info->Id(), dot);
            isRegister = true;
        }
}

void ActivityEntrance::UpdateIcon() {
    const DRActivityInfo& row = *m_info;
    SetSprite(bg, Entry(m_actId, "bg"));
    SetSprite(processBg, Entry(m_actId, "processBg"));
    // The winner share variant below shrinks this icon to 38 by 48, so the usual 50 by 50 is
    // restored before each choice.
    if (Image* icon = collectIcon.TryGet()) icon->GetNode().SetSizeDelta(kCollectIconSize);
    bool rewardShown = false;
    Show(rewardIcon, false);
    if (row.ActivityType() == kMatchType) {
        if (MatchActivity* match = RunningMatch()) {
            rewardShown = true;
            Show(rewardIcon, true);
            const auto data = match->MatchData();
            const int variant = data->ActivityId;
            if (variant == MatchActivity::kWinnerShareId) {
                // One finished round switches to the second picture and a coin reward; any other
                // value of Rounds shows the first picture and diamonds.
                const bool second = data->Rounds == 1;
                SetSprite(activityIcon, Entry(m_actId, second ? "icon_2" : "icon_1"));
                SetSprite(collectIcon, "MergeBoard/icon_task");
                if (Image* icon = collectIcon.TryGet()) icon->GetNode().SetSizeDelta(kTaskIconSize);
                SetSprite(rewardIcon, second ? std::string(kAtlas) + "coin" : "Item/diamonds");
            } else if (IsRace(variant)) {
                SetSprite(bg, Entry(m_actId, "bg"));
                SetSprite(activityIcon, Entry(m_actId, "icon"));
                SetSprite(rewardIcon, std::string(kAtlas) + "star");
            }
        }
    } else if (row.ActivityType() == kNpcGiftType) {
        const NPCGiftActivity* gift = ActivityManager::NPCGift();
        // Without the gift activity the token is 0, and the collect icon keeps its picture.
        if (const int token = gift ? gift->CurrencyId() : 0; token > 0)
            if (Image* icon = collectIcon.TryGet()) ItemIcons::Show(*icon, token);
        SetSprite(activityIcon, Entry(m_actId, "icon"));
    }
    if (Node* anchor = rewardAnchor.TryGet()) {
        const Vec2 at = anchor->AnchoredPosition();
        // Only x moves: 1.2 with a reward icon, 11.2 without. It is set in both cases because a
        // reused entrance may still stand at the other position.
        anchor->SetAnchoredPosition({rewardShown ? kAnchorWithReward : kAnchorWithoutReward, at.y});
    }
}

// ---- Progress -----------------------------------------------------------------------------------

void ActivityEntrance::OnOneMinuteEvent(std::function<void()> onComplete) {
    (void)onComplete;
    if (!m_info) return;
    // The counts are read even during an animation, whose completion draws from these members and
    // so shows the newest values.
    GetGoalAndCurNum();
    if (isAniming) {
        // The running animation's end draws the new state.
        isAniming = false;
        return;
    }
    UpdateProcessText(curNum, goalNum);
    Show(addValue, false);
    Show(processEff, false);
    // A goal of 0 draws a full bar, which also avoids a division by zero.
    SetBar(goalNum > 0 ? static_cast<float>(curNum) / static_cast<float>(goalNum) : 1.f);
}

// Needs m_info to be set. When the activity is off or of another type, curNum and goalNum keep
// their old values, but the red dot is still checked.
void ActivityEntrance::GetGoalAndCurNum() {
    const DRActivityInfo& row = *m_info;
    if (row.ActivityType() == kNpcGiftType) {
        if (const NPCGiftActivity* gift = ActivityManager::NPCGift(); gift && gift->IsEnabled()) {
            if (Label* time = timeText.TryGet()) time->SetText(Days(gift->RemainTime()));
            curNum = gift->CurrencyNum();
            goalNum = gift->GetNextNPCGiftCost();
        }
    } else if (row.ActivityType() == kMatchType) {
        if (MatchActivity* match = RunningMatch()) {
            if (Label* time = timeText.TryGet()) time->SetText(Days(match->RemainTime()));
            const auto data = match->MatchData();
            const auto variant = data->activity();
            const int goal = variant ? variant->GoalNum() : 0;
            if (data->ActivityId == MatchActivity::kWinnerShareId) {
                const MergeProxy* merge = ProxyManager::Merge();
                goalNum = goal;
                // Progress is the number of orders finished since the stage began: 17 finished in
                // all with a StartStage of 12 gives 5. A missing winner record subtracts nothing.
                curNum = (merge ? merge->Model().finishActivityOrderCount : 0) - (data->Winner ? data->Winner->StartStage : 0);
            } else if (IsRace(data->ActivityId)) {
                // The rank is passed through here before the label and badge below read it.
                match->CheckTussleStatus(m_rank);
                goalNum = goal;
                curNum = match->CurrentMultPorcess();
                if (Label* rank = rankText.TryGet()) {
                    rank->SetText(std::to_string(m_rank));
                    // Places 1 to 3 have a badge of their own, so the number is hidden for them.
                    // Rank 6 shows the text "6" on the shared picture ranking_4, and rank 0 is
                    // drawn with ranking_1.
                    rank->GetNode().SetActive(m_rank > 3);
                }
                SetSprite(collectIcon, Format("{0}ranking_{1}", kAtlas, std::clamp(m_rank, 1, 4)));
            }
        }
    }
    CheckRedPoint();
}

void ActivityEntrance::CheckRedPoint() {
    // Reaching the goal exactly counts, and so does 0 of 0, in line with the full bar.
    Show(redPoint, curNum >= goalNum);
    if (!m_info || m_info->ActivityType() != kMatchType || curNum < 1) return;
    MatchActivity* match = RunningMatch();
    if (!match || !IsRace(match->MatchData()->ActivityId)) return;
    int place = 0;
    // A rival is announced only when CheckPlayer returns one and its place is within the podium.
    // The player's own count must be at least 1 to get this far.
    if (const auto racer = match->CheckPlayer(place); racer && place <= MatchActivity::kPodiumPlaces)
        OnPlayRanking(m_info->Id(), place, goalNum, *racer);
}

void ActivityEntrance::UpdateProcessText(int cur, int total) {
    if (Label* text = processText.TryGet()) text->SetText(Format("{0}/{1}", cur, total));
    Node* glow = lightImage.TryGet();
    if (!glow) return;
    // The image's active flag tells whether the glow is already running, so repeated calls at the
    // goal do not restart it. The scale starts at zero for the grow tween to open it.
    if (cur >= total && !glow->ActiveSelf()) {
        glow->SetActive(true);
        glow->SetLocalScale(Vec3(0.f, 0.f, 1.f));
        glow->SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
        Ref<Node> ref(*glow);
        m_glowGrow = Tween::Scale(ref, Vec3(1.f), kGlowGrowSeconds).SetEase(Ease::OutBack).SetOwner(*this);
        m_glowTurn = Tween::Rotate(ref, Vec3(0.f, 0.f, -360.f), kGlowTurnSeconds).SetEase(Ease::Linear).SetLoops(-1).SetOwner(*this);
    } else if (cur < total && glow->ActiveSelf()) {
        // The turn loops, so both tweens are stopped before the image is hidden when the count
        // drops below the goal.
        m_glowGrow.Kill();
        m_glowTurn.Kill();
        glow->SetActive(false);
    }
}

void ActivityEntrance::SetBar(float value) {
    // Sets the bar at once; the animated rise goes through SeTweenValue instead.
    if (UIProcess* bar = m_UIProcess.TryGet()) bar->SetValue(value, false, nullptr);
}

// Without a row it returns at once and completeAction is not called.
void ActivityEntrance::PlayPorcessAnimation(int count, std::function<void()> completeAction, float dealy) {
    if (!m_info) return;
    Show(processEff, false);
    // The old count must be saved before the refresh overwrites curNum. Going from 4 to 7 with a
    // goal of 10, the text counts 4 to 7 while the bar moves to 0.7.
    const int from = curNum;
    GetGoalAndCurNum();
    isAniming = true;
    Show(eff, true);
    sequence.Kill();
    if (Label* plus = addValue.TryGet()) {
        plus->SetText(Format("+{0}", count));
        plus->GetNode().SetActive(true);
        plus->GetNode().SetAnchoredPosition(kAddValueStart);
    }
    Show(processEff, true);
    const float target = goalNum > 0 ? std::clamp(static_cast<float>(curNum) / static_cast<float>(goalNum), 0.f, 1.f) : 1.f;
    Ref<ActivityEntrance> self(*this);
    const int to = curNum, goal = goalNum;
    sequence = Tween::Sequence();
    if (UIProcess* bar = m_UIProcess.TryGet()) sequence.Append(bar->SeTweenValue(target, kBarSeconds));
    else sequence.AppendInterval(kBarSeconds);
    if (Label* plus = addValue.TryGet())
        sequence.Insert(0.f, Tween::MoveAnchored(Ref<Node>(plus->GetNode()), {kAddValueStart.x, kAddValueTop}, kCountSeconds).SetEase(Ease::Linear));
    // Inserted at 0, the count and the rising "+n" run beside the bar rather than after it. They
    // last 0.3 seconds against the bar's 0.5.
    sequence.Insert(0.f, Tween::Count(from, to, kCountSeconds, [self, goal](int value) {
        if (ActivityEntrance* entrance = self.TryGet()) entrance->UpdateProcessText(value, goal);
    }).SetEase(Ease::Linear));
    // With a delay of 1 second the completion comes after 1.5 seconds; a negative delay counts as
    // none.
    sequence.AppendInterval(std::max(0.f, dealy));
    sequence.SetOwner(*this).OnComplete([self, completeAction] {
        if (ActivityEntrance* entrance = self.TryGet()) {
            // Cleared before completeAction runs, so a refresh made from that action draws
            // normally.
            entrance->isAniming = false;
            entrance->UpdateProcessText(entrance->curNum, entrance->goalNum);
        }
        if (completeAction) completeAction();
        // The reference is looked up again because completeAction may have removed the entrance.
        if (ActivityEntrance* entrance = self.TryGet()) {
            Show(entrance->addValue, false);
            Show(entrance->processEff, false);
        }
    });
}

bool ActivityEntrance::PlayActivityProcess(int id, int count, std::function<void()> onCompleteAction, float delay) {
    MergeGame* game = MergeGame::Instance();
    MergeUI* ui = game ? game->mergeUI.TryGet() : nullptr;
    // An entrance of another class under this id gives null here and counts as not found.
    auto* entrance = ui ? dynamic_cast<ActivityEntrance*>(ui->GetHomeEntrance(id)) : nullptr;
    if (!entrance) return false;
    // The entrances stand past the order cards: the strip brings this one into view.
    ui->ScrollToEntrance(id);
    entrance->PlayPorcessAnimation(count, std::move(onCompleteAction), delay);
    return true;
}

void ActivityEntrance::OnPlayRanking(int activityId, int rank, int finishCount, const TusslePlayer& tusslePlayer) {
    if (activityId != MatchActivity::kStarHuntId && activityId != MatchActivity::kRedCarpetId) return;
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("activityId", activityId);
    bag->AddValue("rank", rank);
    bag->AddValue("finishCount", finishCount);
    // std::any stores its own copy of the player, so the toast does not depend on the caller's
    // object. Whoever reads it must cast to exactly TusslePlayer.
    bag->AddValue("tusslePlayer", std::any(tusslePlayer));
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kToastFormId, bag);
}

} // namespace brindle
