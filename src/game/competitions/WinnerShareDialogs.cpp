/*
 * Runs the four dialogs of the Winner Share event: the announcement plate, the matchmaking crowd,
 * the stage map and the payout. They look up the shared activity and its model through Match(),
 * Model() and Round() when needed, and hand each other a mode in a parameter bag ("Event",
 * "Status", "From"). The start plate leads to matchmaking, whose tap opens the map or refreshes
 * one already open. The map replays a finished stage and, when the event should finish, opens the
 * payout. After a failure or a payout, CheckWaitRound decides between simply closing and showing
 * the ended plate.
 */
#include "game/competitions/WinnerShareDialogs.h"

#include "game/competitions/MatchForms.h"
#include "game/competitions/SmallPlayerCell.h"
#include "game/core/CUtility.h"
#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/VibrateManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/ui/EffectManager.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIFormType.h"

#include "engine/core/Format.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/routine/Timer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace brindle {

// The field lists are empty, so nothing is bound here; the dialogs fetch their parts by tag
// through GetRef.
BRINDLE_REGISTER_COMPONENT(WinnerShareWelcomeDialog, "WinnerShareWelcomeDialog", [](FieldList<WinnerShareWelcomeDialog>&) {});
BRINDLE_REGISTER_COMPONENT(WinnerShareMatchActorDialog, "WinnerShareMatchActorDialog", [](FieldList<WinnerShareMatchActorDialog>&) {});
BRINDLE_REGISTER_COMPONENT(WinnerShareMainDialog, "WinnerShareMainDialog", [](FieldList<WinnerShareMainDialog>&) {});
BRINDLE_REGISTER_COMPONENT(WinnerShareFinishDialog, "WinnerShareFinishDialog", [](FieldList<WinnerShareFinishDialog>&) {});

namespace {

constexpr const char* kCountdownPattern = "{0}d {1}h";
constexpr const char* kAnalyticsType = "winners_share";
// A non-zero "From" is what makes the main dialog start StageRoutine when it opens.
constexpr int kFromHome = 1;
constexpr int kJumpSound = 2023;
constexpr int kHideSound = 2024;
constexpr int kPoolIsCoins = static_cast<int>(ItemType::coin);
// The text tints of the coming-soon line: gems, coins.
const Color kComingGems = Color::FromRgb(0xA83879);
const Color kComingCoins = Color::FromRgb(0xA66718);

MatchActivity* Match() { return ActivityManager::Match(); }

// Null while there is no match activity, so callers have to test the result before reading the
// round or the Winner data.
std::shared_ptr<MatchModel> Model() {
    MatchActivity* match = Match();
    return match ? match->MatchData() : nullptr;
}

std::shared_ptr<const DRMatchActivity> Round() {
    const auto model = Model();
    return model ? model->activity() : nullptr;
}

int ActivityId() {
    const auto model = Model();
    return model ? model->ActivityId : MatchActivity::kWinnerShareId;
}

std::string Title(bool numeral) {
    const std::string name = LocalizationUtils::GetString(599, "Winner Share");
    if (!numeral) return name;
    const auto model = Model();
    return Format("{0} {1}", name, CUtility::StringHelper::GetRomanNum(model ? model->Rounds + 1 : 1));
}

// Zero and negative times show as "0h", so an expired event does not reach the formatter.
std::string Countdown(int seconds) {
    if (seconds < 1) return "0h";
    return TimeUtils::TimeFormat(seconds, TimeFormatType::DD_HH, kCountdownPattern, false, false);
}

// "Finish {0} orders and split {1} ..." for the pool's kind.
std::string ShareLine(const DRMatchActivity& row, const ItemData& pool) {
    // The two texts differ by pool kind: 1001 for coins, 1000 for any other item. With a goal of 5
    // and a pool of 900, the placeholders take 5 and 900.
    const int key = pool.id == kPoolIsCoins ? 1001 : 1000;
    return Format(LocalizationUtils::GetString(key, "{0} {1}"), row.GoalNum(), pool.num);
}

// A missing node or label is ignored, so a layout may leave a part out.
void SetLabel(Node* node, const std::string& text) {
    if (!node) return;
    if (auto* label = node->GetComponent<Label>()) label->SetText(text);
}

void Show(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void ShowIcon(Node* node, int itemId) {
    if (!node) return;
    if (auto* image = node->GetComponent<Image>()) ItemIcons::Show(*image, itemId);
}

// Clones the hidden figure template under a parent.
SmallPlayerCell* NewFigure(Node& templ, Node& parent) {
    // The template is inactive and so is its copy, which is why the copy is switched on before it
    // gets its random look. The result is null if the template carries no SmallPlayerCell.
    Node& copy = Instantiate(templ, &parent);
    copy.SetActive(true);
    auto* cell = copy.GetComponent<SmallPlayerCell>();
    if (cell) cell->SetRndData();
    return cell;
}

} // namespace

// ---- Welcome ------------------------------------------------------------------------------------------

WinnerShareWelcomeDialog::WinnerShareWelcomeDialog() {
    // The four buttons share one handler: what a click does depends on the event the plate was
    // opened for, not on which button was hit.
    for (const char* tag : {"CloseBtn", "JoinBtn", "GreatBtn", "SeeYouBtn"}) HandleClick(tag, [this](Node*) { OnButton(); });
}

void WinnerShareWelcomeDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    MatchActivity* match = Match();
    // Kept in the dialog because RefreshTime and OnButton branch on it later. Opened without an
    // "Event", the plate shows none of its groups and its buttons just close it.
    dialogEvent = m_Params && m_Params->HasKey("Event") ? static_cast<MatchDialogEvent>(m_Params->GetIntParams("Event"))
                                                         : MatchDialogEvent::None;
    // The activity's own status is reset on opening whatever event was passed in; from here on the
    // dialog relies on dialogEvent.
    if (match) match->MatchStatus = MatchDialogEvent::None;
    for (const char* group : {"StartGroup", "PreviewGroup", "EndGroup"}) Show(GetRef(group), false);
    if (!match) return;
    const auto model = Model();
    // An announced event takes its row from the activity itself; a starting or ended one takes the
    // row of the current model.
    const auto row = dialogEvent == MatchDialogEvent::Comming ? match->matchActivity : Round();
    const auto items = row ? StoreUtils::GetItems(row->Reward1()) : std::vector<ItemData>{};
    // The pool is the first item of Reward1. No row or an empty reward list leaves it unset, and
    // the pool's icon and texts below are then skipped or blank.
    const std::optional<ItemData> pool = items.empty() ? std::nullopt : std::optional<ItemData>(items.front());
    const bool coins = pool && pool->id == kPoolIsCoins;
    // The start plate has no close button, so its remaining buttons lead on into matchmaking.
    Show(GetRef("CloseBtn"), dialogEvent != MatchDialogEvent::Start);
    // An ended event has no pool left to count down to: its plate shows the prize picture alone.
    const bool ended = dialogEvent == MatchDialogEvent::Close;
    Show(GetRef("PoolNum"), !ended);
    Show(GetRef("TimerRow"), !ended);
    if (pool) ShowIcon(GetRef("PoolIcon"), pool->id);
    switch (dialogEvent) {
    case MatchDialogEvent::Comming: {
        Show(GetRef("PreviewGroup"), true);
        const auto total = match->GetTotalReward();
        SetLabel(GetRef("PoolNum"), total ? std::to_string(total->num) : "");
        if (Node* soon = GetRef("ComingText"))
            if (auto* label = soon->GetComponent<Label>()) label->SetColor(coins ? kComingCoins : kComingGems);
        // The coming plate carries the round numeral only when Winner data exists, or when there
        // is no model at all; with a model but no Winner it shows the bare name.
        SetLabel(GetRef("Title"), Title(!model || model->Winner != nullptr));
        match->PopupCommingSoon();
        break;
    }
    case MatchDialogEvent::Close:
        GLog::activity_type(kAnalyticsType, ActivityId(), "stage_closed");
        Show(GetRef("EndGroup"), true);
        SetLabel(GetRef("Title"), Title(true));
        break;
    case MatchDialogEvent::Start:
        GLog::activity_type(kAnalyticsType, ActivityId(), "stage_start");
        GLog::activity_start_order(0, row ? row->Id() : 0);
        Show(GetRef("StartGroup"), true);
        SetLabel(GetRef("PoolNum"), pool ? std::to_string(pool->num) : "");
        SetLabel(GetRef("Title"), Title(true));
        if (row && pool) SetLabel(GetRef("SubTitle"), ShareLine(*row, *pool));
        // Text 600 is for the first round (Rounds = 0, or no model), 1003 for later ones.
        SetLabel(GetRef("RoundNote"), LocalizationUtils::GetString(model && model->Rounds > 0 ? 1003 : 600, ""));
        break;
    default: break;
    }
    // Filled in once by hand so the label does not wait a second for the first tick.
    RefreshTime();
    // The timer is owned by this dialog, and OnClose cancels it by that owner.
    Timer::Repeat(*this, 1.f, [this] { RefreshTime(); });
}

void WinnerShareWelcomeDialog::RefreshTime() {
    const MatchActivity* match = Match();
    if (!match) return;
    // The coming plate counts down the foreshow time; the other plates use the activity's
    // remaining time.
    const int seconds = dialogEvent == MatchDialogEvent::Comming ? match->GetWinnerForeshowRemainTime() : match->RemainTime();
    SetLabel(GetRef("Countdown"), Countdown(seconds));
}

void WinnerShareWelcomeDialog::OnClose(bool isShutdown, const UserData& userData) {
    Timer::CancelOwnedBy(*this);
    BaseDialog::OnClose(isShutdown, userData);
}

void WinnerShareWelcomeDialog::OnButton() {
    MatchActivity* match = Match();
    // Copied before Close(), so the switch below does not depend on the state of a dialog that has
    // already been closed.
    const MatchDialogEvent event = dialogEvent;
    Close();
    if (!match) return;
    // Just the start plate leads on to another Winner Share dialog. The coming plate hands over to
    // the next new-function check, and the ended plate gives the activity up through LostIt before
    // it asks for a preview.
    switch (event) {
    case MatchDialogEvent::Comming: EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {}); break;
    case MatchDialogEvent::Close:
        match->LostIt();
        ActivityManager::Instance().CheckPreviewFunction(ActivityType::Match);
        break;
    case MatchDialogEvent::Start: MatchForms::Open(static_cast<int>(UIFormType::WinnerShareMatchActorDialog)); break;
    default: break;
    }
}

// ---- Matchmaking ---------------------------------------------------------------------------------------

WinnerShareMatchActorDialog::WinnerShareMatchActorDialog() {
    HandleClick("TapBtn", [this](Node*) { OnTap(); });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

// The number shown once this figure has arrived. The steps run to 100 whatever the player count
// is, then are clamped to it. With 40 figures, for example, a step is 2.5: figure 0 shows 3,
// figure 1 shows 5, and a round of 50 players reaches its full count halfway through the crowd.
int WinnerShareMatchActorDialog::CounterAfter(int figure, int players) {
    const float share = 100.f / static_cast<float>(kFigures) * static_cast<float>(figure + 1);
    return std::clamp(static_cast<int>(std::ceil(share)), 0, players);
}

void WinnerShareMatchActorDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Both buttons start hidden so the gathering crowd cannot be skipped with them; Crowd shows
    // TapBtn at its end.
    Show(GetRef("TapBtn"), false);
    Show(GetRef("CloseBtn"), false);
    const auto row = Round();
    const auto model = Model();
    if (!row || !model) return;
    const auto items = StoreUtils::GetItems(row->Reward1());
    if (!items.empty()) {
        ShowIcon(GetRef("PoolIcon"), items.front().id);
        SetLabel(GetRef("PoolNum"), std::to_string(items.front().num));
    }
    SetLabel(GetRef("Counter"), Format("{0}/{1}", 0, row->Players()));
    SetLabel(GetRef("Title"), Title(true));
    // Before there is Winner data both logged values are 0.
    const int left = model->Winner ? model->Winner->LeftActor : 0;
    const int start = model->Winner ? model->Winner->StartStage : 0;
    GLog::match_activity_event(model->ActivityId, "stage_start", left, 0, start);
    GLog::winnershare_activity_event(model->ActivityId, "stage_start", start, 0);
    StartRoutine(Crowd());
}

// Drops the figures into the area one by one once the opening animation is done, raising the
// counter with each, and then lets the player tap on. The routine ends early if a needed part or
// the round's row is missing.
Routine WinnerShareMatchActorDialog::Crowd() {
    co_await Until([this] { return AnimationFinish; });
    Node* area = GetRef("Crowd");
    Node* templ = GetRef("ActorCell");
    const auto row = Round();
    if (!area || !templ || !row) co_return;
    const int players = row->Players();
    std::vector<Ref<Node>> placed;
    std::vector<Vec2> spots;
    for (int i = 0; i < kFigures; ++i) {
        SmallPlayerCell* cell = NewFigure(*templ, *area);
        if (!cell) co_return;
        Node& node = cell->GetNode();
        // Starts at scale 0 so the tween below makes the figure grow in at its spot instead of
        // appearing full size.
        node.SetLocalScale(Vec3(0.f));
        RandomStream& draws = Random::Effects();
        Vec2 spot;
        // Figures keep a little room between them; a crowded area takes the last draw.
        for (int attempt = 0; attempt < 200; ++attempt) {
            spot = {draws.Range(-kAreaX, kAreaX), draws.Range(-kAreaY, kAreaY)};
            // Compares squared distances, which needs no square root. The first figure passes at
            // once, because all_of over an empty list is true. The limit of 200 draws keeps a full
            // area from looping forever.
            const bool clear = std::all_of(spots.begin(), spots.end(), [spot](Vec2 other) {
                const Vec2 d = spot - other;
                return d.x * d.x + d.y * d.y >= kMinSquaredDistance;
            });
            if (clear) break;
        }
        spots.push_back(spot);
        node.SetAnchoredPosition(spot);
        Tween::Scale(Ref<Node>(node), 1.f, 0.5f).SetEase(Ease::OutQuart).SetOwner(*this);
        SetLabel(GetRef("Counter"), Format("{0}/{1}", CounterAfter(i, players), players));
        // About two figures in five are followed by a quarter-second pause and a vibration; the
        // others let the next one follow straight away. The crowd therefore arrives in uneven
        // bursts.
        if (draws.Range(0, 100) <= 39) {
            co_await Wait(0.25f);
            VibrateManager::Instance().PlayOnce();
        }
    }
    // Needed for rounds of more than about 100 players, where CounterAfter stops short: with 150
    // players its last step is near 100.
    SetLabel(GetRef("Counter"), Format("{0}/{1}", players, players));
    // Gives the full count a frame of its own before the tap button appears.
    co_await NextFrame();
    Show(GetRef("TapBtn"), true);
}

// An open map is refreshed rather than opened a second time. A new one gets a non-zero "From", so
// it runs StageRoutine.
void WinnerShareMatchActorDialog::OnTap() {
    Close();
    if (MatchForms::IsOpen(static_cast<int>(UIFormType::WinnerShareMainDialog))) {
        // Sent as an int because OnRefreshEvent tests the argument's type for int before it casts.
        EventManager::Instance().NotifyEvent(Constant::Event::OnWinnershareRefresh, {static_cast<int>(WinnerShareMainDialog::Status::None)});
        return;
    }
    GuiParamsRef bag = GuiParams::Create({}, [](GuiForm&) { MatchForms::Close(static_cast<int>(UIFormType::LevelMapDialog)); });
    bag->AddValue("From", kFromHome);
    MatchForms::Open(static_cast<int>(UIFormType::WinnerShareMainDialog), std::move(bag));
}

// ---- Main ----------------------------------------------------------------------------------------------

WinnerShareMainDialog::WinnerShareMainDialog() {
    HandleClick("CloseBtn", [this](Node*) { OnCloseButton(); });
    HandleClick("TapBtn", [this](Node*) { OnTapButton(); });
    // The stage buttons are copies of the template, wired as they are made; the template itself never shows.
    HandleClick("StageTemplate", [this](Node*) { OnStageButton(); });
}

// Offset of a figure from the crowd's centre. The radius shrinks by 4 percent of kPlayerRadius per
// stage: 100 percent at stage 0, 80 at stage 5. Figures stand stage + 30 degrees apart, so at
// stage 0 figures 0 to 12 form the ring and figure 13, at 390 degrees, falls inside. At stage 5
// the step is 35 degrees and figure 11 (385) is the first inside.
Vec2 WinnerShareMainDialog::FigureSpot(int figure, int stage, float randomX, float randomY) {
    float radius = (100.f - 4.f * static_cast<float>(stage)) * kPlayerRadius / 100.f;
    float angle = 0.f;
    // From stage 6 the angle starts past a full turn, so there is no ring and every figure takes
    // the random branch. The 10 added here cancels the 10 subtracted there, leaving the full
    // shrunken radius to fill.
    if (stage >= 6) {
        radius += 10.f;
        angle = 361.f;
    }
    angle += static_cast<float>(figure) * static_cast<float>(stage + 30);
    if (angle <= 360.f) {
        const float radians = angle * 3.14159265f / 180.f;
        return {radius * std::cos(radians), radius * std::sin(radians)};
    }
    // Past a full turn the figures fill the circle inside the ring.
    return {randomX * (radius - 10.f), randomY * (radius - 10.f)};
}

void WinnerShareMainDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    locked = false;
    RefreshTime();
    Timer::Repeat(*this, 1.f, [this] { RefreshTime(); });
    AddEventListener(Constant::Event::OnWinnershareRefresh, &WinnerShareMainDialog::OnRefreshEvent, "main");
    const Status opened = m_Params && m_Params->HasKey("Status") ? static_cast<Status>(m_Params->GetIntParams("Status")) : Status::None;
    const int from = m_Params && m_Params->HasKey("From") ? m_Params->GetIntParams("From") : 0;
    // Must come before StageRoutine, which moves the figures placed here and counts down from the
    // previousActor stored here.
    Refresh(opened);
    // Kept apart from status, which OnTapButton sets back to None. OnClose still has to know about
    // the failure, so that it does not create a new order.
    isFailed = opened == Status::Fail;
    if (from != 0) StartRoutine(StageRoutine());
    MatchActivity* match = Match();
    TutorialManager& guide = TutorialManager::Instance();
    const unsigned bit = static_cast<unsigned>(WeakGuideMask::GuideWinnerShare);
    // The guide starts when the activity's flag is set, its bit in the weak-guide mask is still
    // clear and the dialog did not open on a failure. Both marks are used up here, so reopening
    // the dialog does not start it again.
    if (match && match->isFirstWinnerGuide && opened != Status::Fail && (guide.WeakGuideStatus() & bit) == 0) {
        guide.SetVariableValue(BlackboardKey::Int_WinnerShareStep, 1);
        match->isFirstWinnerGuide = false;
        guide.SetWeakGuideStatus(guide.WeakGuideStatus() | bit);
    }
}

void WinnerShareMainDialog::RefreshTime() {
    if (const MatchActivity* match = Match()) SetLabel(GetRef("Countdown"), Countdown(match->RemainTime()));
}

void WinnerShareMainDialog::OnRefreshEvent(const EventArgs& args) {
    // A missing argument or one that is not an int counts as None, which redraws the current
    // state.
    const Status next = !args.empty() && args.front().type() == typeid(int) ? static_cast<Status>(std::any_cast<int>(args.front()))
                                                                           : Status::None;
    Refresh(next);
}

// Turns a running order count into a button of this round. With StartStage 12, a count of 14 gives
// index 2, the third child. It relies on BuildStages adding the buttons in stage order, and
// returns null for a count outside the round.
Node* WinnerShareMainDialog::StageButton(int orderCount) const {
    const auto model = Model();
    Node* stages = GetRef("Stages");
    if (!model || !model->Winner || !stages) return nullptr;
    const int index = orderCount - model->Winner->StartStage;
    if (index < 0 || index >= static_cast<int>(stages->ChildCount())) return nullptr;
    return &stages->Child(static_cast<std::size_t>(index));
}

void WinnerShareMainDialog::BuildStages() {
    Node* stages = GetRef("Stages");
    Node* templ = GetRef("StageTemplate");
    const auto row = Round();
    const auto model = Model();
    if (!stages || !templ || !row || !model || !model->Winner) return;
    // The old buttons have to go before new ones are added, since StageButton finds a stage by its
    // child index.
    stages->DestroyChildren(true);
    const MergeProxy* merge = ProxyManager::Merge();
    const int finished = merge ? merge->Model().finishActivityOrderCount : 0;
    const int goal = row->GoalNum();
    // finishActivityOrderCount runs on across rounds, so the round's start is subtracted. With 14
    // finished and a start of 12, current is 2: the first two stages are done, the third glows and
    // the rest are locked.
    const int current = finished - model->Winner->StartStage;
    // Makes one node more than the goal: a goal of 5 gives stages 1 to 5 and the flag, which has
    // no number.
    for (int i = 0; i <= goal; ++i) {
        Node& stage = Instantiate(*templ, stages);
        stage.SetActive(true);
        // A gentle zigzag up the map, the flag at the top.
        const float x = (i % 2 == 0 ? -1.f : 1.f) * 150.f;
        // Spreads the nodes evenly from -330 to 330: with a goal of 5 they are 132 apart. The max
        // keeps a goal of 0 from dividing by zero.
        const float y = -330.f + static_cast<float>(i) * (660.f / static_cast<float>(std::max(goal, 1)));
        stage.SetAnchoredPosition({x, y});
        SetLabel(stage.Find("Num"), i == goal ? "" : std::to_string(i + 1));
        Show(stage.Find("Flag"), i == goal);
        Show(stage.Find("Done"), i < current);
        Show(stage.Find("Lock"), i > current);
        Show(stage.Find("Glow"), i == current);
        if (auto* button = stage.GetComponent<Button>()) button->onClick.Add(*this, [this] { OnStageButton(); });
    }
}

// Puts the first count figures around the current stage. Without animate the crowd is thrown away
// and rebuilt in place; with it, existing figures slide over, and one is created if the list is
// too short.
void WinnerShareMainDialog::PlaceFigures(int stage, int count, bool animate) {
    Node* crowd = GetRef("Crowd");
    Node* templ = GetRef("ActorCell");
    const MergeProxy* merge = ProxyManager::Merge();
    // After a success the still crowd stands one stage back, on the stage just finished, so that
    // StageRoutine can jump it forward. With three orders finished in the round it is drawn at
    // index 2 and then moves to index 3.
    Node* anchor = StageButton((merge ? merge->Model().finishActivityOrderCount : 0) - (status == Status::Success && !animate ? 1 : 0));
    if (!crowd || !templ || !anchor) return;
    const Vec2 centre = anchor->AnchoredPosition() + Vec2(0.f, kCrowdRaise);
    if (!animate) {
        // The list is cleared together with the nodes, because its references point at the figures
        // being destroyed.
        crowd->DestroyChildren(true);
        figures.clear();
    }
    RandomStream& draws = Random::Effects();
    for (int i = 0; i < count; ++i) {
        SmallPlayerCell* cell = i < static_cast<int>(figures.size()) ? figures[static_cast<std::size_t>(i)].TryGet() : nullptr;
        if (!cell) {
            cell = NewFigure(*templ, *crowd);
            if (!cell) return;
            figures.emplace_back(*cell);
        }
        const float rx = draws.Range(-1.f, 1.f), ry = draws.Range(-1.f, 1.f);
        // The random pair is scaled to 0.7 so that even the corner of the square stays inside the
        // circle: 0.7 squared twice is 0.98, below 1.
        const Vec2 to = centre + FigureSpot(i, stage, rx * 0.7f, ry * 0.7f);
        if (animate) {
            Tween::MoveAnchored(Ref<Node>(cell->GetNode()), to, 0.3f).SetEase(Ease::OutQuad).SetOwner(*this);
        }
        else cell->GetNode().SetAnchoredPosition(to);
    }
}

// Redraws the whole map for a status. The flags are reset before the early return, so the buttons
// are released even when there is no round to draw.
void WinnerShareMainDialog::Refresh(Status next) {
    status = next;
    locked = false;
    isPlayingAnimation = false;
    const auto model = Model();
    const auto row = Round();
    MatchActivity* match = Match();
    if (!model || !row || !model->Winner || !match) return;
    // Taken before StageRoutine calls OnStageChange; it is the number the player count later runs
    // down from.
    previousActor = model->Winner->LeftActor;
    BuildStages();
    const bool coins = match->CollectingItem() == kPoolIsCoins;
    Show(GetRef("FailTitle"), false);
    Show(GetRef("SuccessTitle"), false);
    SetLabel(GetRef("Title"), Title(true));
    if (next == Status::Fail) {
        Show(GetRef("Progress"), false);
        Show(GetRef("TapBtn"), true);
        Show(GetRef("FailTitle"), true);
        SetLabel(GetRef("Desc"), LocalizationUtils::GetString(608, ""));
    } else {
        Show(GetRef("Progress"), true);
        Show(GetRef("TapBtn"), false);
        Show(GetRef("SuccessTitle"), true);
        SetLabel(GetRef("SuccessTitle"), Format(LocalizationUtils::GetString(14546, "{0}"), CUtility::StringHelper::GetRomanNum(model->Rounds + 1)));
        SetLabel(GetRef("PlayersNum"), Format("{0}/{1}", previousActor, row->Players()));
        // A success is first drawn as it was before the stage: with 3 of 5 finished the text says
        // 2/5 and the bar stands at 0.4. StageRoutine then brings both up to 3/5.
        const int k = match->GetFinishActivityCount() - (next == Status::Success ? 1 : 0);
        SetLabel(GetRef("StagesText"), Format("{0}/{1}", k, row->GoalNum()));
        if (const auto pool = match->GetTotalReward()) SetLabel(GetRef("Desc"), ShareLine(*row, *pool));
        if (Node* fill = GetRef("ProgressFill"))
            if (auto* image = fill->GetComponent<Image>())
                image->SetFillAmount(std::clamp(static_cast<float>(k) / static_cast<float>(std::max(1, row->GoalNum())), 0.f, 1.f));
        // The crowd is capped by the players still in, so it does not show more figures than there
        // are winners left.
        PlaceFigures(k, std::min(match->GetCurrentStageActorNum(k), previousActor), false);
    }
    (void)coins;
}

// Plays the step from the finished stage to the next: the crowd jumps over, the count runs down,
// surplus figures fade and the progress catches up. A failure is just logged, and None has nothing
// to play.
Routine WinnerShareMainDialog::StageRoutine() {
    MatchActivity* match = Match();
    if (!match) co_return;
    // The two flags guard different buttons: isPlayingAnimation blocks close and tap, locked
    // blocks the stage buttons.
    isPlayingAnimation = true;
    locked = true;
    const auto model = Model();
    if (status == Status::Fail) {
        const int left = model && model->Winner ? model->Winner->LeftActor : 0;
        const int start = model && model->Winner ? model->Winner->StartStage : 0;
        GLog::match_activity_event(ActivityId(), "stage_fail", left, 0, start);
        GLog::winnershare_activity_event(ActivityId(), "stage_fail", left, 0);
        // After a failure close and tap work again, but locked stays set, so a stage button cannot
        // lead into the merge game.
        isPlayingAnimation = false;
        co_return;
    }
    if (status == Status::None) {
        locked = false;
        isPlayingAnimation = false;
        co_return;
    }
    // Has to run before LeftActor is read below, as the count shown goes from previousActor to the
    // value read after this call.
    match->OnStageChange();
    co_await Wait(0.5f);
    const auto row = Round();
    if (!row || !model || !model->Winner) co_return;
    const int k = match->GetFinishActivityCount();
    const int n = std::min(match->GetCurrentStageActorNum(k), model->Winner->LeftActor);
    // The jumps share three seconds: 30 figures go 0.1 seconds apart. With no figures the step is
    // 0 and the loop does not run.
    const float step = n > 0 ? 3.f / static_cast<float>(n) : 0.f;
    status = Status::None;
    // Moves the glow and the locks on to the current stage, and recreates the buttons that
    // PlaceFigures is about to anchor on.
    BuildStages();
    for (int i = 0; i < n && i < static_cast<int>(figures.size()); ++i) {
        // Each pass sends figures 0 to i again. Those on the ring get the same target as before,
        // while those inside draw a new random one, so they keep shifting as the others arrive.
        PlaceFigures(k, i + 1, true);
        PlayUISound(kJumpSound);
        co_await Wait(step);
    }
    co_await Wait(0.5f);
    // The number runs over two seconds, the same span the fading figures below are spread across.
    const int from = previousActor, to = model->Winner->LeftActor, players = row->Players();
    Ref<WinnerShareMainDialog> self(*this);
    Tween::Count(from, to, 2.f, [self, players](int value) {
        if (WinnerShareMainDialog* dialog = self.TryGet()) SetLabel(dialog->GetRef("PlayersNum"), Format("{0}/{1}", value, players));
    }).SetOwner(*this);
    const int extra = static_cast<int>(figures.size()) - n;
    // Goes from the back because the first n figures have already jumped to the new stage. With 8
    // surplus figures they fade 0.25 seconds apart.
    for (int i = static_cast<int>(figures.size()) - 1; i >= n; --i) {
        if (SmallPlayerCell* cell = figures[static_cast<std::size_t>(i)].TryGet()) cell->DoHide();
        PlayUISound(kHideSound);
        co_await Wait(2.f / static_cast<float>(std::clamp(extra, 1, 1000)));
    }
    SetLabel(GetRef("StagesText"), Format("{0}/{1}", k, row->GoalNum()));
    if (Node* fill = GetRef("ProgressFill"))
        if (auto* image = fill->GetComponent<Image>())
            image->SetFillAmount(std::clamp(static_cast<float>(k) / static_cast<float>(std::max(1, row->GoalNum())), 0.f, 1.f));
    co_await Wait(0.3f);
    locked = false;
    isPlayingAnimation = false;
    // Checked after the buttons are released, so the map underneath is usable again by the time
    // the payout dialog opens over it.
    if (match->ShouldFinishEvent()) {
        MatchForms::Open(static_cast<int>(UIFormType::WinnerShareFinishDialog));
        GLog::activity_progress(k, ActivityId(), 0);
    }
}

// Close and tap hand over to each other on opposite conditions: a failure goes through
// OnTapButton, anything else ends in a plain Close(). They therefore cannot call each other in
// circles.
void WinnerShareMainDialog::OnCloseButton() {
    if (isPlayingAnimation) return;
    if (status == Status::Fail || isFailed) return OnTapButton();
    Close();
}

void WinnerShareMainDialog::OnTapButton() {
    if (isPlayingAnimation) return;
    if (!isFailed && status != Status::Fail) return OnCloseButton();
    MatchActivity* match = Match();
    if (!match) return Close();
    // Read before CheckWaitRound, so nothing that call changes can alter the logged stage. With 2
    // stages passed, the failed one is logged as 3.
    const int passed = match->GetFinishActivityCount();
    const bool next = match->CheckWaitRound();
    GLog::activity_progress(0, ActivityId(), passed + 1);
    status = Status::None;
    // When CheckWaitRound returns true the dialog just closes; otherwise the ended plate is shown,
    // and this dialog closes from the callback in its bag.
    if (next) return Close();
    Ref<WinnerShareMainDialog> self(*this);
    GuiParamsRef bag = GuiParams::Create([self] {
        if (WinnerShareMainDialog* dialog = self.TryGet()) dialog->Close();
    });
    bag->AddValue("Event", static_cast<int>(MatchDialogEvent::Close));
    MatchForms::Open(static_cast<int>(UIFormType::WinnerShareWelcomeDialog), std::move(bag));
}

// Ignored while the map is locked, while jumping to the merge game is not possible and during the
// guide. In the merge scene closing is enough; elsewhere the scene is entered first, and the
// dialog closes from the callback.
void WinnerShareMainDialog::OnStageButton() {
    MatchActivity* match = Match();
    if (locked || !CanJumpMerge() || (match && match->IsWinenrShareGuiding())) return;
    if (MatchForms::SceneIs(Constant::Config::SceneMerge)) return Close();
    Ref<WinnerShareMainDialog> self(*this);
    ThreeMatchUtils::EnterMergeMatch({}, true, [self] {
        if (WinnerShareMainDialog* dialog = self.TryGet()) dialog->Close();
    });
}

void WinnerShareMainDialog::OnClose(bool isShutdown, const UserData& userData) {
    Timer::CancelOwnedBy(*this);
    MatchActivity* match = Match();
    // On shutdown, or without an activity, nothing is announced and no order is made.
    if (!isShutdown && match) {
        if (!match->IsWinenrShareGuiding()) EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
        EventManager::Instance().NotifyEvent(Constant::Event::MergeUIEntranceRefresh, {});
        // The next order is created as the map closes, unless the round was failed or the player
        // is no longer in the activity.
        if (!isFailed && match->GetInWinnerActivity())
            if (MergeProxy* merge = ProxyManager::Merge()) {
                merge->CreateWinnerShareOrder();
                // The order is created without an open merge board too; the board's list is
                // refreshed just when there is one.
                if (MergeGame* game = MergeGame::Instance())
                    if (MergeUI* ui = game->mergeUI.TryGet()) ui->ShowNewOrders();
            }
    }
    BaseDialog::OnClose(isShutdown, userData);
}

// ---- Finish --------------------------------------------------------------------------------------------

WinnerShareFinishDialog::WinnerShareFinishDialog() {
    HandleClick("ClaimBtn", [this](Node*) { Claim(); });
}

void WinnerShareFinishDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    flyingReward = false;
    MatchActivity* match = Match();
    const auto model = Model();
    if (!match || !model || !model->Winner) return;
    rewardGems = match->GetRewardGems();
    const int left = model->Winner->LeftActor;
    SetLabel(GetRef("Title"), Title(true));
    SetLabel(GetRef("PlayersText"), Format(LocalizationUtils::GetString(604, "{0}"), left));
    if (rewardGems) {
        ShowIcon(GetRef("ShareIcon"), rewardGems->id);
        ShowIcon(GetRef("BarIcon"), rewardGems->id);
        SetLabel(GetRef("ShareText"), std::to_string(rewardGems->num));
        const UserProxy* user = ProxyManager::userProxy();
        // The balance before the share is paid; Landed writes the new one after settling.
        SetLabel(GetRef("BarNum"), std::to_string(user ? user->ItemCount(rewardGems->id) : 0));
    }
    // The share was owed when the round's last stage dropped the crowd; this dialog pays that owe.
    const auto owed = Grants::OwedWithTag(MatchActivity::kWinnerOweTag);
    // Takes the last grant under the tag. With none, kNone makes Claim owe the share itself.
    grant = owed.empty() ? Grants::kNone : owed.back();
    // At most 40 figures are drawn, however many share the pool; the true number is in
    // PlayersText.
    if (Node* crowd = GetRef("Crowd"); crowd && GetRef("ActorCell"))
        for (int i = 0; i < std::min(left, 40); ++i) NewFigure(*GetRef("ActorCell"), *crowd);
    PlayUISound(kFinishSound);
    const int share = rewardGems ? rewardGems->num : 0;
    GLog::match_activity_event(model->ActivityId, "stage_complete", left, share, model->Winner->StartStage);
    GLog::winnershare_activity_event(model->ActivityId, "stage_complete", left, share);
    GLog::activity_type(kAnalyticsType, model->ActivityId, "stage_complete");
}

void WinnerShareFinishDialog::Claim() {
    // A second tap while the reward is flying is ignored, so one claim starts one flight.
    if (flyingReward || !rewardGems) return;
    flyingReward = true;
    // Owed at the round's end; a dialog opened without one owes now, before anything flies.
    if (grant == Grants::kNone || !Grants::IsOwed(grant))
        grant = Grants::Owe({ItemData(rewardGems->id, rewardGems->num)}, "winner_share", false, MatchActivity::kWinnerOweTag);
    Ref<WinnerShareFinishDialog> self(*this);
    // The grant is settled when the flight lands, through Landed. If the dialog is gone by then,
    // the callback does nothing and the share stays owed.
    EffectManager::Instance().FlySingleElement(rewardGems->id, GetRef("ShareText"), GetRef("BarIcon"), 0,
                                               [self] {
                                                   if (WinnerShareFinishDialog* dialog = self.TryGet()) dialog->Landed();
                                               },
                                               kFlyIcons);
}

void WinnerShareFinishDialog::Landed() {
    if (!rewardGems) return;
    const bool gems = rewardGems->id == static_cast<int>(ItemType::diamond);
    // Only a gem share is taken off the gem-collection tasks, so the prize itself does not count.
    if (gems) PlayerDataLinks::DoTask(PlayerDataLinks::kTaskCollectGems, -rewardGems->num);
    // Settled before the event and the label below, so that both work with the balance that
    // includes the share.
    Grants::Settle(grant);
    // Any share that is not gems is announced as a change of stars.
    EventManager::Instance().NotifyEvent(gems ? Constant::Event::UserDataDiamondChanged : Constant::Event::UserDataStarChanged, {});
    const UserProxy* user = ProxyManager::userProxy();
    SetLabel(GetRef("BarNum"), std::to_string(user ? user->ItemCount(rewardGems->id) : 0));
    StartRoutine(CloseAfter());
}

// Leaves the new balance visible for half a second before closing. The activity is looked up again
// after that, since it may have gone in the meantime.
Routine WinnerShareFinishDialog::CloseAfter() {
    co_await Wait(0.5f);
    flyingReward = false;
    Close();
    MatchActivity* match = Match();
    if (!match) co_return;
    // The same choice as after a failure: true closes the map underneath, false shows the ended
    // plate.
    if (match->CheckWaitRound()) {
        MatchForms::Close(static_cast<int>(UIFormType::WinnerShareMainDialog));
        co_return;
    }
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Event", static_cast<int>(MatchDialogEvent::Close));
    MatchForms::Open(static_cast<int>(UIFormType::WinnerShareWelcomeDialog), std::move(bag));
}

} // namespace brindle
