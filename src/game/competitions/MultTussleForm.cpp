/*
 * Drives the race screens and event dialogs of the match event on top of the state that
 * MatchActivity holds. Opening a form stores the round's status, collects the racer cells and
 * starts a routine that draws the last seen progress, glides to the current one and then settles
 * the round. A win passes through a rewards dialog and a loss through a guide or a one-frame wait;
 * both arrive at the step that opens the next round's dialog or the closing one. The status is
 * cleared when it is settled, so later passes of the routine only draw. A form whose track is
 * unused stops after the time and reward setup.
 */
#include "game/competitions/MultTussleForm.h"

#include "game/competitions/MatchForms.h"
#include "game/competitions/SmallPlayerCell.h"
#include "game/core/CUtility.h"
#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIFormType.h"

#include "engine/core/Format.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/routine/Timer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace brindle {

// The field lists stay empty because these classes look their nodes up by tag through GetRef.
BRINDLE_REGISTER_COMPONENT(ZezarStarHuntForm, "ZezarStarHuntForm", [](FieldList<ZezarStarHuntForm>&) {});
BRINDLE_REGISTER_COMPONENT(RedCarpetRaceForm, "RedCarpetRaceForm", [](FieldList<RedCarpetRaceForm>&) {});
BRINDLE_REGISTER_COMPONENT(VuzOruraDadadForm, "VuzOruraDadadForm", [](FieldList<VuzOruraDadadForm>&) {});
BRINDLE_REGISTER_COMPONENT(ZezarStarHuntEventDialog, "ZezarStarHuntEventDialog", [](FieldList<ZezarStarHuntEventDialog>&) {});
BRINDLE_REGISTER_COMPONENT(RedCarpetRaceEventDialog, "RedCarpetRaceEventDialog", [](FieldList<RedCarpetRaceEventDialog>&) {});
BRINDLE_REGISTER_COMPONENT(VuzOruraDadadEventDialog, "VuzOruraDadadEventDialog", [](FieldList<VuzOruraDadadEventDialog>&) {});

namespace {

// Shared by the marker glide, the score count and the wait before the new ranks appear, so the
// three stay in step when it changes.
constexpr float kMoveSeconds = 1.5f;
constexpr float kStartDelay = 0.1f;
constexpr float kSettleDelay = 0.5f;
constexpr int kCoinGoal = static_cast<int>(MatchActivity::TaskType::CollectCoins);
constexpr const char* kCountdownPattern = "{0}d {1}h";
// This frame is left out of kRacerFrames, so no rival can be drawn in the player's own.
constexpr int kPlayerFrame = 4;
constexpr int kRacerFrames[] = {1, 2, 3, 5, 6};

MatchActivity* Match() { return ActivityManager::Match(); }

// Null when the match, its data or its activity row is absent, so callers test the result before
// reading it.
std::shared_ptr<const DRMatchActivity> Round() {
    MatchActivity* match = Match();
    const auto model = match ? match->MatchData() : nullptr;
    return model ? model->activity() : nullptr;
}

std::string RowName(const DRActivityInfo* row) {
    if (!row) return {};
    // A text id below 1 means the row has no translated name and its plain name is used.
    return row->NameLocalId() < 1 ? row->Name() : LocalizationUtils::GetString(row->NameLocalId(), row->Name());
}

std::string RoundTitle(const std::string& name) {
    const MatchActivity* match = Match();
    const auto model = match ? match->MatchData() : nullptr;
    // Rounds counts from zero: a value of 2 is shown as the third round, and without data the
    // title falls back to the first.
    return Format("{0} {1}", name, CUtility::StringHelper::GetRomanNum(model ? model->Rounds + 1 : 1));
}

constexpr int kCoinItem = 3;
constexpr int kCoinCountTextKey = 14514;
constexpr const char* kInlineCoin = "<sprite name=coin>";

void SetLabel(Node* node, const std::string& text) {
    if (!node) return;
    if (auto* label = node->GetComponent<Label>()) label->SetText(text);
}

// A goal line that may show the coin picture.
void SetGoalLabel(Node* node, const DRMatchActivity& row) {
    Label* label = node ? node->GetComponent<Label>() : nullptr;
    if (!label) return;
    // Rich text and the sprite lookup are set up before the text that may carry the coin tag.
    MultTussleForm::ShowGoalCoin(*label);
    label->SetText(MultTussleForm::GoalText(row));
}

void Show(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

} // namespace

// ---- The race form ---------------------------------------------------------------------------------

std::string MultTussleForm::GoalText(const DRMatchActivity& row, bool inlineCoin) {
    const std::string text = LocalizationUtils::GetString(row.TargetLocalId(), "{0}");
    const std::string count = std::to_string(row.GoalNum());
    // With a goal of 20, a plain round fills in "20", a coin round "20 <sprite name=coin>", and a
    // coin round without pictures "20 coins" when the default wording applies.
    if (row.GoalType() != kCoinGoal) return Format(text, count);
    if (inlineCoin) return Format(text, count + " " + kInlineCoin);
    return Format(text, Format(LocalizationUtils::GetString(kCoinCountTextKey, "{0} coins"), count));
}

void MultTussleForm::ShowGoalCoin(Label& label) {
    label.SetRichTextEnabled(true);
    // The sprite name is captured by value, so the lookup holds no reference to this call. It
    // answers each inline tag with the coin whatever the tag's name, so such a label cannot mix in
    // other pictures.
    label.SetSpriteLookup([icon = ItemIcons::SpriteName(kCoinItem)](const InlineSpriteRef&) { return Sprites::Find(icon); });
}

MultTussleForm::MultTussleForm() {
    HandleClick("CloseBtn", [this](Node*) {
        // The button is ignored while markers move, so it cannot cut the routine off before the
        // progress is synced and the round settled.
        if (!executeAnimation) Close();
    });
    HandleClick("PlayBtn", [this](Node*) {
        // On the merge scene the board is already there, so closing the form is enough. Elsewhere
        // the form closes from the callback, through a Ref because it may be gone by then.
        if (MatchForms::SceneIs(Constant::Config::SceneMerge)) return Close();
        Ref<MultTussleForm> self(*this);
        ThreeMatchUtils::EnterMergeMatch({}, true, [self] {
            if (MultTussleForm* form = self.TryGet()) form->Close();
        });
    });
    // Places count from 0 in code and from 1 in the node names: place 0 belongs to "Rnk1" and is
    // the index UpdateRewardView expects.
    for (int place = 0; place < MatchActivity::kPodiumPlaces; ++place)
        HandleClick("Rnk" + std::to_string(place + 1), [this, place](Node*) { UpdateRewardView(place); });
    HandleClick("RewardMask", [this](Node*) {
        Show(GetRef("RewardMask"), false);
        Show(GetRef("RewardRoot"), false);
    });
}

void MultTussleForm::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Drops what an earlier opening may have left, including a pending step to the next round.
    allPlayers.clear();
    executeAnimation = false;
    m_NeedGotoNext = false;
    AddEventListener(Constant::Event::TutorialContinue, &MultTussleForm::OnTutorialContinue, "race");
    MatchActivity* match = Match();
    if (!match || !match->IsTussle()) return;
    // The status is kept until CheckProcess consumes it after the animation. m_rank goes along
    // with this call and is later clamped to a podium place.
    m_TussleStatus = match->CheckTussleStatus(m_rank);
    // The direct call fills the label at once instead of leaving it to the timer's first tick.
    RefreshTime();
    Timer::Repeat(*this, 1.f, [this] { RefreshTime(); });
    // A one-time flag raised by RaceEventDialog::Join: the first opening after joining shows the
    // first place's prizes, later ones start with the panel hidden.
    if (match->needShowReward) {
        match->needShowReward = false;
        UpdateRewardView(0);
    } else {
        Show(GetRef("RewardMask"), false);
        Show(GetRef("RewardRoot"), false);
    }
    // Forms that keep the default track end here, so they start no progress routine and settle no
    // round.
    if (!RaceTrack().used) return;
    CollectCells();
    UpdateTitle();
    UpdatePlayer();
}

void MultTussleForm::OnClose(bool isShutdown, const UserData& userData) {
    // The repeating timer's callback captures this form, so it must not outlive the screen.
    Timer::CancelOwnedBy(*this);
    EventManager::Instance().NotifyEvent(Constant::Event::MergeUIEntranceRefresh, {});
    BaseDialog::OnClose(isShutdown, userData);
}

void MultTussleForm::RefreshTime() {
    const MatchActivity* match = Match();
    if (!match) return;
    // Clamped at zero so that an event past its end does not show a negative time.
    SetLabel(GetRef("SubTitle"),
             TimeUtils::TimeFormat(std::max(0, match->RemainTime()), TimeFormatType::DD_HH, kCountdownPattern, false, false));
}

void MultTussleForm::CollectCells() {
    allPlayers.clear();
    Node* root = GetRef("Root");
    if (!root) return;
    // The order of the children matters: ProgressRoutine pairs the cell at an index with the racer
    // at the same index. Refs are stored so a destroyed cell is skipped later instead of being
    // touched.
    for (const auto& child : root->Children())
        if (auto* cell = child->GetComponent<SmallPlayerCell>()) allPlayers.emplace_back(*cell);
}

// Runs on opening and again when a next round starts in place. The finishers must be fetched
// before the routine starts, since PlaceOf reads them from finishedPlayer.
void MultTussleForm::UpdatePlayer() {
    const auto row = Round();
    if (!row) return;
    SetLabel(GetRef("TargetNum"), std::to_string(row->GoalNum()));
    SetGoalLabel(GetRef("Desc"), *row);
    if (MatchActivity* match = Match()) finishedPlayer = match->GetFinishedPlayers();
    if (RaceTrack().used) StartRoutine(ProgressRoutine());
}

float MultTussleForm::MarkerAt(int progress, int goal) const {
    const Track track = RaceTrack();
    // On a track starting at 95 with length 341, progress 10 of 20 gives 0.5 * 341 + 95 = 265.5.
    // Progress beyond the goal stops at the end, 436, and a goal of zero or less counts as
    // reached.
    const float fraction = goal > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.f, 1.f) : 1.f;
    return fraction * track.length + track.start;
}

void MultTussleForm::PlaceMarker(SmallPlayerCell& cell, float at) const {
    Node* marker = cell.Marker();
    if (!marker) return;
    // Only the coordinate along the track is replaced; the other keeps the value from the layout.
    Vec2 pos = marker->AnchoredPosition();
    (RaceTrack().alongX ? pos.x : pos.y) = at;
    marker->SetAnchoredPosition(pos);
}

// The place is the position in the finisher list counted from 1. A racer not in the list gets 0,
// the same value the routine uses for racers short of the goal.
int MultTussleForm::PlaceOf(int racerId) const {
    for (std::size_t i = 0; i < finishedPlayer.size(); ++i)
        if (finishedPlayer[i].Id == racerId) return static_cast<int>(i) + 1;
    return 0;
}

Routine MultTussleForm::ProgressRoutine() {
    MatchActivity* match = Match();
    const auto row = Round();
    const auto model = match ? match->MatchData() : nullptr;
    if (!row || !model || !model->Tussle) co_return;
    // Copied because the routine suspends several times, and the list in the model may change in
    // between.
    const std::vector<TusslePlayer> racers = model->Tussle->players;
    const int goal = row->GoalNum();
    const Track track = RaceTrack();
    // Cells and racers pair by index; a layout with fewer cells shows the first racers only.
    const std::size_t shown = std::min(racers.size(), allPlayers.size());
    std::vector<bool> moved(shown, false);
    bool changed = false;
    // First pass: draw every racer at HisProgress, the value last shown, so the glide starts from
    // where the markers were left. It also notes who has moved since.
    for (std::size_t i = 0; i < shown; ++i) {
        SmallPlayerCell* cell = allPlayers[i].TryGet();
        if (!cell) continue;
        const TusslePlayer& racer = racers[i];
        // Id 0 marks the player, who gets the localized "You" instead of a stored name.
        cell->SetData(racer.IconId, racer.Id == 0 ? LocalizationUtils::GetString(14560, "You") : racer.Name);
        // The player in gold, the others in the palette's colours.
        cell->SetFrame(racer.Id == 0 ? kPlayerFrame : kRacerFrames[i % std::size(kRacerFrames)]);
        PlaceMarker(*cell, MarkerAt(racer.HisProgress, goal));
        cell->SetScore(racer.HisProgress);
        cell->SetRank(racer.HisProgress >= goal ? PlaceOf(racer.Id) : 0);
        moved[i] = racer.HisProgress != racer.Progress;
        changed |= moved[i];
    }
    // Set before the first wait, so the close button is already held back during the start delay.
    executeAnimation = changed;
    // With nothing to animate the round may still be decided, so CheckProcess has to run here too.
    if (!changed) {
        if (track.waitWhenStill) co_await Wait(kStartDelay);
        CheckProcess();
        co_return;
    }
    co_await Wait(kStartDelay);
    for (std::size_t i = 0; i < shown; ++i) {
        // A racer who stood still is skipped unless the track animates all cells; its glide then
        // ends where it began.
        if (!moved[i] && !track.animateAll) continue;
        SmallPlayerCell* cell = allPlayers[i].TryGet();
        Node* marker = cell ? cell->Marker() : nullptr;
        if (!marker) continue;
        Vec2 to = marker->AnchoredPosition();
        (track.alongX ? to.x : to.y) = MarkerAt(racers[i].Progress, goal);
        Tween::MoveAnchored(Ref<Node>(*marker), to, kMoveSeconds).SetOwner(*this);
        // The count runs over many frames, so the callback reaches the cell through a Ref and does
        // nothing once the cell is gone.
        Ref<SmallPlayerCell> ref(*cell);
        Tween::Count(racers[i].HisProgress, racers[i].Progress, kMoveSeconds, [ref](int value) {
            if (SmallPlayerCell* c = ref.TryGet()) c->SetScore(value);
        }).SetOwner(*this);
    }
    // Lasts as long as the glide, so a finisher's rank appears only when the marker has arrived.
    co_await Wait(kMoveSeconds);
    for (std::size_t i = 0; i < shown; ++i)
        if (SmallPlayerCell* cell = allPlayers[i].TryGet()) cell->SetRank(racers[i].Progress >= goal ? PlaceOf(racers[i].Id) : 0);
    // Reached only when some racer moved, and only after the whole glide was shown.
    match->SyncTussleData();
    co_await Wait(kSettleDelay);
    // The order decides what IsAnimating reports while CheckProcess opens dialogs: false for the
    // red carpet, still true for the star hunt.
    if (track.clearBeforeSettle) {
        executeAnimation = false;
        CheckProcess();
    } else {
        CheckProcess();
        executeAnimation = false;
    }
}

// Settles a decided round once. The status is read and cleared before anything is opened, so
// another pass finds None and returns; when data is lacking, the early return leaves the status in
// place.
void MultTussleForm::CheckProcess() {
    MatchActivity* match = Match();
    const auto model = match ? match->MatchData() : nullptr;
    const auto row = Round();
    if (!match || !model || !row) return;
    const MatchActivity::TussleStatus status = m_TussleStatus;
    m_TussleStatus = MatchActivity::TussleStatus::None;
    const bool redCarpet = model->ActivityId == MatchActivity::kRedCarpetId;
    // Rounds is zero-based: with 5 rounds in total, the last one is played while Rounds is 4.
    const bool lastRound = match->ToatalRound() == model->Rounds + 1;
    if (status == MatchActivity::TussleStatus::YouFail) {
        // The guide step depends on theme and round: 3 for a red carpet loss, 4 if it was the last
        // round; 5 and 6 for the other race.
        const int step = redCarpet ? (lastRound ? 4 : 3) : (lastRound ? 6 : 5);
        TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_CommonStep, step);
        // Raised before the routine starts. Whichever of OnTutorialContinue and
        // ContinueWithoutGuide acts first lowers it, so one loss moves on only once.
        m_NeedGotoNext = true;
        if (redCarpet) GLog::red_carpet_activity_event(row->Id(), "stage_fail", 0);
        else GLog::star_hunt_activity_event(row->Id(), "stage_fail", 0);
        GLog::activity_progress(0, row->Id(), match->CurrentMultPorcess() + 1);
        StartRoutine(ContinueWithoutGuide());
        return;
    }
    if (status != MatchActivity::TussleStatus::YouWin) return;
    // Places are counted from 1 here but rewards are indexed from 0, so rank 2 reads reward 1. The
    // clamp keeps an out-of-range rank on the podium.
    const int place = std::clamp(m_rank, 1, MatchActivity::kPodiumPlaces);
    const auto rewards = StoreUtils::GetItems(row->GetRewardAt(place - 1));
    // A place paid before a kill goes straight on; its owe was settled at the start.
    const auto grant = match->OweTusslePlace(place);
    if (!grant) return CheckGotoNext();
    // The gem total serves only the log events; the dialog receives the full reward list.
    int gems = 0;
    for (const ItemData& item : rewards)
        if (item.id == static_cast<int>(ItemType::diamond)) gems += item.num;
    if (redCarpet) GLog::red_carpet_activity_event(row->Id(), "stage_complete", gems);
    else GLog::star_hunt_activity_event(row->Id(), "stage_complete", gems);
    GLog::activity_type(AnalyticsName(), model->ActivityId, "stage_complete");
    // The step to the next round is left to the dialog's callback, and is skipped if this form no
    // longer exists.
    Ref<MultTussleForm> self(*this);
    GuiParamsRef bag = GuiParams::Create([self] {
        if (MultTussleForm* form = self.TryGet()) form->CheckGotoNext();
    });
    bag->AddValue("Type", std::any(0));
    bag->AddValue("NoPiggyBank", true);
    bag->AddValue("Rewards", rewards);
    bag->AddValue("Grant", std::to_string(*grant));
    MatchForms::Open(static_cast<int>(UIFormType::ClaimRewardsDialog), std::move(bag));
}

// Until a guide takes the lost round's step up, the round goes on as if it had continued.
Routine MultTussleForm::ContinueWithoutGuide() {
    // One frame gives the tutorial time to react to the step just set. If a guide is running, the
    // flag stays up and OnTutorialContinue takes over.
    co_await NextFrame();
    if (m_NeedGotoNext && !TutorialManager::Instance().IsUsingTutorial()) {
        m_NeedGotoNext = false;
        CheckGotoNext();
    }
}

void MultTussleForm::OnTutorialContinue(const EventArgs&) {
    if (!m_NeedGotoNext) return;
    m_NeedGotoNext = false;
    CheckGotoNext();
}

void MultTussleForm::CheckGotoNext() {
    MatchActivity* match = Match();
    if (!match) return;
    Ref<MultTussleForm> self(*this);
    // True means another round follows. The form stays open and is refreshed after the start
    // dialog; the status was cleared before, so this refresh draws without settling. On false the
    // closing dialog comes up and the form closes after it.
    if (match->GoNextRound(true)) {
        match->OpenEventDialog(MatchDialogEvent::Start, [self] {
            MultTussleForm* form = self.TryGet();
            if (!form) return;
            const auto row = Round();
            const auto model = Match() ? Match()->MatchData() : nullptr;
            if (row && model && model->ActivityId == MatchActivity::kRedCarpetId) {
                // The text is set before the step so that it is in place when the step is noticed,
                // and it uses the worded coin count instead of the sprite tag.
                TutorialManager::Instance().SetVariableValue(BlackboardKey::Str_TipPlaceHolder, GoalText(*row, false));
                TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_CommonStep, 7);
            }
            form->UpdateTitle();
            form->UpdatePlayer();
            form->UpdateRewardView(0);
        });
        return;
    }
    match->OpenEventDialog(MatchDialogEvent::Close, [self] {
        if (MultTussleForm* form = self.TryGet()) form->Close();
    });
}

// Takes a zero-based place, unlike m_rank, which counts from 1.
void MultTussleForm::UpdateRewardView(int rank) {
    const auto row = Round();
    Node* root = GetRef("RewardRoot");
    if (!row || !root) return;
    Node* cells = root->Find("Cells");
    Node* templ = GetRef("RewardCell");
    if (cells && templ) {
        // Cells of the place shown before are removed first, otherwise prizes would pile up with
        // each tap.
        cells->DestroyChildren(true);
        for (const ItemData& item : StoreUtils::GetItems(row->GetRewardAt(rank))) {
            Node& cell = Instantiate(*templ, cells);
            // Makes the copy visible even if the template itself is kept hidden.
            cell.SetActive(true);
            if (Node* icon = cell.Find("Icon"))
                if (auto* image = icon->GetComponent<Image>()) ItemIcons::Show(*image, item.id);
            SetLabel(cell.Find("Num"), Format("x{0}", item.num));
        }
    }
    root->SetActive(true);
    const Track track = RaceTrack();
    if (!track.used) return;
    Show(GetRef("RewardMask"), true);
    // Under the prize badges, over the Go button its mask holds back anyway, so the racers and
    // their names stay in sight; kept inside the row's width, so the first prize's tip does not
    // run past the panel's edge.
    if (Node* badge = GetRef("Rnk" + std::to_string(rank + 1))) {
        Vec2 at = badge->AnchoredPosition() + track.rewardOffset;
        // This row is the panel's parent node and hides the data row of the same name inside the
        // block.
        if (const Node* row = root->Parent()) {
            // A row 600 wide and a panel 200 wide leave 200 to each side, so x stays within -200
            // and 200. A panel wider than the row gets no room and sits at 0.
            const float room = std::max(0.f, (row->SizeDelta().x - root->SizeDelta().x) * 0.5f);
            at.x = std::clamp(at.x, -room, room);
        }
        root->SetAnchoredPosition(at);
    }
}

// ---- Themed forms ------------------------------------------------------------------------------------

MultTussleForm::Track ZezarStarHuntForm::RaceTrack() const {
    Track track;
    track.used = true;
    track.alongX = true;
    track.start = 95.f;
    // Written as end minus start: markers run from x 95 to x 436.
    track.length = 436.f - 95.f;
    track.animateAll = true;
    track.waitWhenStill = true;
    track.clearBeforeSettle = false;
    track.rewardOffset = {0.f, -128.f};
    return track;
}

void ZezarStarHuntForm::UpdateTitle() { SetLabel(GetRef("Title"), RoundTitle(LocalizationUtils::GetString(993, "Star Hunt"))); }

MultTussleForm::Track RedCarpetRaceForm::RaceTrack() const {
    Track track;
    track.used = true;
    track.alongX = false;
    const auto row = Round();
    // Coin rounds lift the whole track to leave room for the coin meter.
    const float lift = row && row->GoalType() == kCoinGoal ? 30.f : 0.f;
    track.start = 84.f + lift;
    // The lift is taken off the length as well, so the finish stays at 540: 84 + 456 without it,
    // 114 + 426 with it.
    track.length = 540.f - 84.f - lift;
    track.animateAll = false;
    track.waitWhenStill = false;
    track.clearBeforeSettle = true;
    track.rewardOffset = {0.f, -128.f};
    return track;
}

void RedCarpetRaceForm::UpdateTitle() {
    const MatchActivity* match = Match();
    SetLabel(GetRef("Title"), RoundTitle(RowName(match ? match->ActivityInfo.get() : nullptr)));
}

void RedCarpetRaceForm::UpdatePlayer() {
    // The goal's meter under each figure: orders (six or ten marks) or coins; none for stars.
    const auto row = Round();
    for (const auto& ref : allPlayers)
        if (SmallPlayerCell* cell = ref.TryGet())
            if (Node* meter = cell->GetNode().Find("Marker/Meter"))
                meter->SetActive(row && row->GoalType() != static_cast<int>(MatchActivity::TaskType::CollectStar));
    // Comes last because the base version starts the progress routine; the meters are already set
    // by then.
    MultTussleForm::UpdatePlayer();
}

// ---- Event dialogs ----------------------------------------------------------------------------------

RaceEventDialog::RaceEventDialog() {
    // All buttons share one handler, and the event type decides the action, so the close button of
    // a start dialog joins the round too.
    for (const char* tag : {"CloseBtn", "OkBtn", "GreatBtn"}) HandleClick(tag, [this](Node*) { OnAnyButton(); });
    HandleClick("JoinBtn", [this](Node*) { OnAnyButton(); });
}

void RaceEventDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    MatchActivity* match = Match();
    if (match) match->MatchStatus = MatchDialogEvent::None;
    // Without an "Event" value the type is None: the three groups stay hidden and any button
    // merely closes the dialog.
    eventType = m_Params && m_Params->HasKey("Event") ? static_cast<MatchDialogEvent>(m_Params->GetIntParams("Event"))
                                                       : MatchDialogEvent::None;
    Show(GetRef("CloseGroup"), eventType == MatchDialogEvent::Close);
    Show(GetRef("Preivew"), eventType == MatchDialogEvent::Comming);
    Show(GetRef("Start"), eventType == MatchDialogEvent::Start);
    // An unthemed dialog only switches its groups; it logs nothing and leaves its labels as they
    // are.
    if (!Themed() || !match) return;
    const auto model = match->MatchData();
    const int variant = model ? model->ActivityId : 0;
    const auto row = Round();
    if (eventType == MatchDialogEvent::Start) {
        GLog::activity_type(AnalyticsName(), variant, "stage_start");
        GLog::activity_start_order(0, variant);
        if (IsRedCarpet()) GLog::red_carpet_activity_event(variant, "stage_start", 0);
        else GLog::star_hunt_activity_event(variant, "stage_start", 0);
        SetLabel(GetRef("Title"), RoundTitle(IsRedCarpet() ? RowName(match->ActivityInfo.get()) : LocalizationUtils::GetString(993, "Star Hunt")));
        if (row) SetGoalLabel(GetRef("Goal"), *row);
    } else if (eventType == MatchDialogEvent::Close) {
        GLog::activity_type(AnalyticsName(), variant, "stage_closed");
        SetLabel(GetRef("Title"), RoundTitle(IsRedCarpet() ? RowName(match->ActivityInfo.get()) : LocalizationUtils::GetString(993, "Star Hunt")));
    } else if (eventType == MatchDialogEvent::Comming) {
        SetLabel(GetRef("SubTitle"), TimeUtils::TimeFormat(std::max(0, match->GetForeshowRemainTime()), TimeFormatType::DD_HH,
                                                          kCountdownPattern, false, false));
        SetLabel(GetRef("Title"), RowName(match->PreviewActivity.get()));
        match->PopupCommingSoon();
    }
    // The red carpet shows the close button only when the event is over; the other themed dialog
    // keeps it throughout.
    Show(GetRef("CloseBtn"), eventType == MatchDialogEvent::Close || !IsRedCarpet());
}

void RaceEventDialog::OnAnyButton() {
    MatchActivity* match = Match();
    switch (eventType) {
    case MatchDialogEvent::Close:
        // The dialog closes first, then the event is dropped and its pending popup finished, and
        // only then is a preview looked for. Without a match, closing is all that happens.
        Close();
        if (!match) return;
        match->LostIt();
        if (CommonProxy* common = ProxyManager::common(); common && common->HasNewFunction(PopUpDialogType::Match))
            common->FinishNewFunction(PopUpDialogType::Match);
        ActivityManager::Instance().CheckPreviewFunction(ActivityType::Match);
        return;
    case MatchDialogEvent::Comming:
        Close();
        EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
        return;
    case MatchDialogEvent::Start: return Join();
    default: Close(); return;
    }
}

void RaceEventDialog::Join() {
    MatchActivity* match = Match();
    Close();
    if (!match || !match->ActivityInfo) return;
    // The next round joined on the race's own screen: the screen shows it in place when this
    // dialog closes, and asking for it again would only queue a second one behind it.
    if (const auto row = Round(); row && MatchForms::IsOpen(row->MainForm())) return;
    // Consumed by the race form's next opening, which then shows the first prize.
    match->needShowReward = true;
    // Sets the same guide text and step that CheckGotoNext sets when the round starts on an open
    // race form, a case that has already returned above.
    if (IsRedCarpet())
        if (const auto row = Round()) {
            TutorialManager::Instance().SetVariableValue(BlackboardKey::Str_TipPlaceHolder, MultTussleForm::GoalText(*row, false));
            TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_CommonStep, 7);
        }
    RouterManger::Instance().Goto(RouterManger::GetHomeEntryURL(*match->ActivityInfo));
}

} // namespace brindle
