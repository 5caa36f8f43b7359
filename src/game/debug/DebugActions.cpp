/*
 * Turns the developer panel's buttons and its input line into calls on DebugLinks, which carries
 * out the changes. Two numbered button groups and a typed command line lead here, beside methods
 * that stand alone. Numbers pass through ReadNumber, often by way of WithNumber, which drops an
 * operation whose text is not a number. Items are taken away through Reduce, and many operations
 * first check that their merge board, puzzle or story is running. Closing the panel is left to
 * each operation, and some do it only after readable input.
 */
#include "game/debug/DebugActions.h"

#include "game/debug/DebugLinks.h"


namespace brindle {

namespace {

// Items the panel grants and takes.
constexpr int kEnergy = 1, kGems = 2, kCoins = 3;
constexpr int kFlipPreview = 21, kFlipRemovePairs = 22, kFlipAddSeconds = 23;
constexpr int kEndlessHammer = 24, kEndlessUndo = 25, kEndlessRefresh = 26;
constexpr int kHammer = 4, kRefresh = 5, kHorRocket = 17, kVerRocket = 18;
constexpr int kBoardRainbow = 9, kBoardHorizontalBomb = 11, kBoardRoundBomb = 13;
constexpr int kRainbowTime = 103, kRocketAndBombTime = 104, kFirecrackerTime = 105;
constexpr int kTimedItemType = 2;

constexpr int kGrant = 100;
constexpr int kMiniGameBoosters = 10;
constexpr int kBoosterGrant = 5;
constexpr int kBoosterInputGrant = 99;
constexpr int kOutsideBoosterSeconds = 300;
constexpr int kBoosterTimeClear = 999999;
constexpr int kVipBagPlaces = 5;
constexpr int kSkippedLevels = 2000;
constexpr int kGuideDoneStep = 34;
constexpr int kSoftGuideDone = 60;

// Events the panel raises.
constexpr int kEventHomeBars = 765;
constexpr int kEventCheckNextNewFunction = 429;
constexpr int kEventStoryPart = 402;
constexpr int kEventGrade = 406;
constexpr int kEventDiamond = 404;
constexpr int kEventItems = 405;
constexpr int kEventStar = 403;

// Story parts entered under another id.
struct PartAlias {
    int entered, becomes;
    const char* toast;
};
// SwitchPartID tests each row against the number already replaced, so a row whose result is a
// later row's entry would be followed on. With 4 to 3 and 43 to 42 none chains.
constexpr PartAlias kPartAliases[] = {{4, 3, "Go to Part3"}, {43, 42, "Go to Part42"}};

// Claim-rewards counts of the named items; a timed item gets five hours, any other one.
constexpr std::pair<int, int> kRewardCounts[] = {{kEnergy, 5}, {kGems, 200}, {kCoins, 3}};
constexpr int kTimedRewardSeconds = 18000;

std::vector<std::string_view> Split(std::string_view text, char separator) { return DebugCommandLine::Split(text, separator); }

// Strips plain spaces only, not tabs. A text of nothing but spaces comes back empty, which
// EditPreference takes as no key.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

} // namespace

// Keys are the numbers OnButtonClick switches on. Its cases 0, 13 and 14 have no label here: a
// label needs a matching case to do anything, but a case may stand without a label.
const DebugActions::LabelTable& DebugActions::SwitchLabels() {
    static const LabelTable labels = {
        {1, "Energy +100"}, {2, "Coins +100"},   {3, "Gems +100"},  {4, "Item palette"},   {5, "To bubble"},
        {11, "Clock source"}, {12, "Server"},    {15, "Finish order"}, {16, "Auto merge"}, {17, "Auto click"},
        {18, "Archives"},   {19, "Star GM"},     {20, "Log difficulty"},
    };
    return labels;
}

// Keys match the cases of OnButtonCmdClick; 4, 5, 9, 10, 11, 16 and 17 have a case but no label
// here.
const DebugActions::LabelTable& DebugActions::CommandLabels() {
    static const LabelTable labels = {
        {1, "Go to part"},   {2, "Clear all"},   {3, "Empty board"},  {6, "Place item"},  {7, "Pending item"},
        {8, "Gift tokens"},  {12, "VIP"},        {13, "Test server"}, {14, "Set pref"},   {15, "Clear core"},
        {18, "Sign out"},    {19, "Next event"}, {20, "Race +N"},     {21, "Analytics"},  {22, "Pay level"},
        {23, "Adverts +N"},
    };
    return labels;
}

DebugLinks& DebugActions::Links() const { return DebugLinks::Instance(); }

int DebugActions::Number() const { return ReadNumber(InputLine()).value_or(0); }

// Runs the action once with the input line's number. The result tells whether the line read as a
// number, not whether the action changed anything; some callers use false to leave the panel open.
template <class F> bool DebugActions::WithNumber(F&& action) const {
    const auto number = ReadNumber(InputLine());
    if (!number) return false;
    action(*number);
    return true;
}

void DebugActions::Reduce(int itemId, int64_t count) {
    DebugLinks& links = Links();
    // A timed item is not lowered by an amount: it is ended outright, whatever the count.
    if (links.IsTimedItem(itemId)) {
        links.EndTimedItem(itemId);
        return;
    }
    // Counted in 64 bits, as adddiamond and additem may pass 2147483648. Taking 100 from 30 gives
    // -70, stored as 0.
    const int64_t left = links.ItemCount(itemId) - count;
    links.SetItemCount(itemId, left < 0 ? 0 : static_cast<int>(left));
}

void DebugActions::AddEach(std::initializer_list<int> items, int count) {
    for (int item : items) Links().AddItem(item, count);
}

void DebugActions::ReduceEach(std::initializer_list<int> items, int count) {
    for (int item : items) Reduce(item, count);
}

// ---- Switch group ---------------------------------------------------------------------------------

void DebugActions::OnButtonClick(int index) {
    DebugLinks& links = Links();
    switch (index) {
    case 0: {
        const bool wasOn = links.RemoteConfigDebug();
        links.SetRemoteConfigDebug(!wasOn);
        links.Toast(wasOn ? " Remote configuration disable  " : " Remote configuration enabled  ");
        ClosePanel();
        break;
    }
    case 1: links.AddEnergy(kGrant); break;
    case 2: links.AddItem(kCoins, kGrant); break;
    case 3: links.AddItem(kGems, kGrant); break;
    case 4: ShowPalette(); break;
    case 5: {
        // Types below 11 and from 21 to 39 can become bubbles: 10 and 25 do, 15 and 40 are passed
        // over silently. The toast is for no selection at all.
        const auto type = links.SelectedTileType();
        if (type && (*type < 11 || (*type >= 21 && *type <= 39))) links.ChangeSelectedToBubble();
        else if (!type) links.Toast("No tile selected");
        break;
    }
    case 11: ToggleClock(); break;
    case 12: {
        const bool official = !links.IsOfficialServer();
        links.SetOfficialServer(official);
        links.Toast(official ? "Use Offical Server" : "Use Test Server");
        break;
    }
    case 13: AddEach({kFlipPreview, kFlipAddSeconds, kFlipRemovePairs}, kMiniGameBoosters); break;
    case 14: AddEach({kEndlessHammer, kEndlessRefresh, kEndlessUndo}, kMiniGameBoosters); break;
    // Cases 15, 16, 17 and 19 act on the open merge board; without one the press does nothing and
    // shows nothing.
    case 15: if (links.MergeBoardOpen()) links.CompleteMergeOrder(); break;
    case 16: if (links.MergeBoardOpen()) links.ToggleMergeFlag(DebugMergeFlag::AutoMerge); break;
    case 17: if (links.MergeBoardOpen()) links.ToggleMergeFlag(DebugMergeFlag::AutoClick); break;
    case 18: ShowArchives(); break;
    case 19: if (links.MergeBoardOpen()) links.ToggleMergeFlag(DebugMergeFlag::StarGM); break;
    case 20: links.LogMergeDifficulties(); break;
    default: break;
    }
}

void DebugActions::ToggleClock() {
    DebugLinks& links = Links();
    const bool toServer = !links.UseServiceTime();
    links.SetUseServiceTime(toServer);
    links.Toast(toServer ? "Use Service Time" : "Use Local Time");
    // The shifts are opposite, so switching to server time and back leaves a net shift of 0. The
    // flag is already changed when this runs.
    links.ShiftActivationTime(toServer ? -1 : 1);
    ClosePanel();
}

// ---- Command group --------------------------------------------------------------------------------

void DebugActions::OnButtonCmdClick(int index) {
    DebugLinks& links = Links();
    switch (index) {
    case 1: SwitchPartID(); break;
    case 2: ClearCacheData(); break;
    case 3: if (links.MergeBoardOpen()) links.DeleteAllMergeItems(); break;
    case 4: SkipLevel(); break;
    case 5: ChangeMove(); break;
    case 6:
        // Case 6 places the item on the board, case 7 adds it to the pending ones. Both want an
        // open board and an id that IsMergeItem accepts.
        WithNumber([&](int id) {
            if (links.MergeBoardOpen() && links.IsMergeItem(id)) links.PlaceMergeItem(id);
        });
        break;
    case 7:
        WithNumber([&](int id) {
            if (links.MergeBoardOpen() && links.IsMergeItem(id)) links.AddPendingMergeItem(id);
        });
        break;
    case 8:
        WithNumber([&](int count) {
            if (const auto token = links.NpcGiftToken()) links.AddItem(*token, count);
        });
        break;
    case 9: WithNumber([&](int exp) { links.AddExperience(exp); }); break;
    case 10: WithNumber([&](int level) { links.SetRushLevel(level); }); break;
    case 11:
        WithNumber([&](int count) {
            if (links.CollectLevelRunning()) links.AddCollected(count);
        });
        break;
    case 12: ToggleVip(); break;
    case 13:
        links.SetOfficialServer(false);
        links.Toast("Test server chosen: restart the app");
        break;
    case 14: EditPreference(); break;
    case 15:
        if (links.CorePlayer()) {
            links.ClearCorePlayer();
            links.Toast("Clear CorePlayer");
        }
        ClosePanel();
        break;
    case 16:
        // The break leaves the switch with the panel still open, so a mistyped score can be
        // corrected. A readable one closes the panel even when no endless run is active and
        // nothing was added.
        if (!WithNumber([&](int points) {
                if (links.EndlessRunning()) links.AddEndlessScore(points);
            }))
            break;
        ClosePanel();
        break;
    case 17: if (links.PuzzleSceneActive()) links.GreenScreen(); break;
    case 18: if (links.SignedInWithAccount()) links.SignOut(); break;
    case 19:
        links.NextMatchEvent();
        ClosePanel();
        break;
    case 20:
        if (!WithNumber([&](int count) {
                if (links.MatchEventIsRace()) links.AddRaceProgress(count);
            }))
            break;
        // Raised for any readable number, also when the current event is not a race and no
        // progress was added.
        links.NotifyEvent(kEventCheckNextNewFunction);
        ClosePanel();
        break;
    case 21: ToggleAnalyticsDebug(); break;
    case 22: WithNumber([&](int level) { links.SetPurchaseLevel(level); }); break;
    case 23: WithNumber([&](int count) { links.AddTodayAdverts(count); }); break;
    default: break;
    }
}

void DebugActions::ToggleVip() {
    DebugLinks& links = Links();
    if (links.Vip()) {
        links.SetVip(false);
        links.RemoveBagPlaces(kVipBagPlaces);
    } else {
        links.SetVip(true);
    }
    links.NotifyEvent(kEventHomeBars);
    ClosePanel();
}

void DebugActions::EditPreference() {
    const std::string line = InputLine();
    // The first comma divides key from value: "lives,5" stores 5 under lives. A later comma falls
    // into the value part. Without a comma, with an empty key or with an unreadable value, nothing
    // is stored and the read-out is not refreshed.
    const size_t comma = line.find(',');
    if (comma == std::string::npos) return;
    const std::string key = Trimmed(std::string_view(line).substr(0, comma));
    const auto value = ReadNumber(std::string_view(line).substr(comma + 1));
    if (key.empty() || !value) return;
    Links().SetIntPreference(key, *value);
    RefreshReadOut();
}

void DebugActions::ToggleAnalyticsDebug() {
    DebugLinks& links = Links();
    if (!links.IsDebugBuild()) {
        links.Toast("Not available in a release build");
        return;
    }
    const bool on = !links.AnalyticsDebug();
    links.SetAnalyticsDebug(on);
    links.Toast(on ? "Analytics debug on (next start)" : "Analytics debug off (next start)");
}

// ---- Command line ---------------------------------------------------------------------------------

void DebugActions::ParseCommandWithParm() {
    const DebugCommandLine line = DebugCommandLine::Parse(InputLine());
    RunCommand(line);
    Links().Log("Command==" + line.name + "==" + line.first);
}

// Names match exactly, capitals included, and the first match ends the chain. An unknown name does
// nothing. Whether the panel closes is up to the branch.
void DebugActions::RunCommand(const DebugCommandLine& line) {
    DebugLinks& links = Links();
    const std::string& name = line.name;
    const auto first = ReadNumber(line.first);
    // A command that takes a number runs only when it reads as one.
    auto withFirst = [&](auto&& action) {
        if (first) action(*first);
    };
    if (name == "androidAmplitude" || name == "iOSAmplitude" || name == "VibrateOnceTime") {
        withFirst([&](int n) { links.SetVibration(name, n); });
    } else if (name == "continuewin") {
        withFirst([&](int n) { links.AddWinStreak(n); });
    } else if (name == "formattime") {
        withFirst([&](int n) { links.Log(links.FormatDaysHours(n)); });
    } else if (name == "setgems") {
        // Sets the amount instead of adding to it. A negative number is stored as 0, and the event
        // follows the store so that a listener reads the new amount.
        withFirst([&](int n) {
            if (n < 0) n = 0;
            links.SetItemCount(kGems, n);
            links.NotifyEvent(kEventDiamond);
        });
    } else if (name == "clearmatch") {
        links.ClearModeTries();
    } else if (name == "adddiamond") {
        withFirst([&](int n) {
            // Negated as 64 bits: the lowest int has no positive counterpart.
            if (n < 0) Reduce(kGems, -static_cast<int64_t>(n));
            else links.AddItem(kGems, n);
        });
    } else if (name == "booster") {
        AddBoosterbyInput();
    } else if (name == "addADNum") {
        withFirst([&](int n) {
            links.SetTodayAdverts(n - 1);
            links.CountOneAdvert();
        });
    } else if (name == "settotalad") {
        withFirst([&](int n) { links.SetLifetimeAdverts(n); });
    } else if (name == "showscore") {
        links.OpenForm(10020);
        ClosePanel();
    } else if (name == "CommonReward") {
        OpenCommonReward(line.first);
    } else if (name == "clearboostertime") {
        ClearBoosterTimeAll();
    } else if (name == "dotask") {
        withFirst([&](int type) { links.DoDailyTasks(type, 1000); });
    } else if (name == "cleardiamond") {
        Reduce(kGems, kDiamondClear);
    } else if (name == "clearbooster") {
        ClearBooster();
    } else if (name == "setCountryCode") {
        links.SetCountryCode(line.first);
    } else if (name == "clearall") {
        // The work of clearboostertime, cleardiamond and clearbooster together, plus the board
        // boosters, which have no command of their own.
        ClearBoosterTimeAll();
        Reduce(kGems, kDiamondClear);
        ClearBooster();
        ClearBoardBooster();
    } else if (name == "additem") {
        const auto count = ReadNumber(line.second);
        // Both numbers must read, or the command ends with no change and no events. Otherwise all
        // three events are raised, whichever item was changed.
        if (!first || !count) return;
        if (*count < 0) Reduce(*first, -static_cast<int64_t>(*count));
        else links.AddItem(*first, *count);
        links.NotifyEvent(kEventItems);
        links.NotifyEvent(kEventDiamond);
        links.NotifyEvent(kEventStar);
    } else if (name == "DownloadAll") {
        OnClickDownloadAllRes();
    } else if (name == "DownloadRes") {
        withFirst([&](int chapter) { links.CheckChapterResources(chapter); });
    } else if (name == "levelreset") {
        ClosePanel();
        if (links.PuzzleSceneActive()) links.ReshufflePuzzle();
    } else if (name == "storyVersion") {
        if (line.first.empty()) return;
        withFirst([&](int version) {
            links.ResetStoryLine(version);
            links.Toast("Plz kill and restart app...");
        });
    } else if (name == "buytimeout") {
        withFirst([&](int seconds) {
            ClosePanel();
            links.SetPurchaseTimeout(seconds);
        });
    } else if (name == "nextMatch") {
        ClosePanel();
        links.EndMatchEvent();
    } else if (name == "activatetime") {
        const auto time = ReadNumber(line.second);
        if (first && time) links.SetActivityActiveTime(*first, *time);
    }
}

// ---- Other operations -----------------------------------------------------------------------------

namespace {
void ArmAndClose(DebugActions&, DebugLinks& links, DebugBoardBooster booster) {
    // Callers close the panel first; this part only arms the booster, and outside a puzzle scene
    // it does nothing.
    if (links.PuzzleSceneActive()) links.ArmBoardBooster(booster);
}
} // namespace

void DebugActions::AddBoardRainbow() { ClosePanel(); ArmAndClose(*this, Links(), DebugBoardBooster::Rainbow); }
void DebugActions::AddBoardCrossBomb() { ClosePanel(); ArmAndClose(*this, Links(), DebugBoardBooster::Firework); }
void DebugActions::AddBoardVerticalBomb() { ClosePanel(); ArmAndClose(*this, Links(), DebugBoardBooster::VerticalBomb); }
void DebugActions::AddBoardHorizontalBomb() { ClosePanel(); ArmAndClose(*this, Links(), DebugBoardBooster::HorizontalBomb); }
void DebugActions::AddBoardRoundBomb() { ClosePanel(); ArmAndClose(*this, Links(), DebugBoardBooster::RoundBomb); }

void DebugActions::SetUserGrade() {
    DebugLinks& links = Links();
    if (!WithNumber([&](int grade) {
            // Held to the maximum: a number at or over kMaxGrade is stored as kMaxGrade with a
            // toast, a lower one as typed. The event goes out after the grade is stored.
            if (grade >= kMaxGrade) {
                grade = kMaxGrade;
                links.Toast("Grade cannot be set above 150");
            }
            links.SetGrade(grade);
            links.NotifyEvent(kEventGrade, {false});
        }))
        return;
    ClosePanel();
}

void DebugActions::JumpLevel() {
    DebugLinks& links = Links();
    if (!links.PuzzleSceneActive()) return;
    links.ReloadPuzzle();
    ClosePanel();
}

void DebugActions::SkipLevel() {
    DebugLinks& links = Links();
    WithNumber([&](int level) {
        links.ForgetLevelsFrom(level, kSkippedLevels);
        // The new level is stored before JumpLevel, since that reloads the puzzle. Outside a
        // puzzle scene the stored level still changes, but nothing reloads and the panel stays
        // open.
        links.SetCurrentLevel(level);
        JumpLevel();
    });
}

void DebugActions::ChangeMove() {
    DebugLinks& links = Links();
    // Closes even when the line does not read. The line is read afterwards, so ClosePanel must
    // leave the input text in place; SwitchPartID depends on the same order.
    ClosePanel();
    WithNumber([&](int moves) {
        if (links.PuzzleSceneActive()) links.SetMovesLeft(moves);
    });
}

void DebugActions::AddBoosterbyInput() { AddEach({kRefresh, kHorRocket, kVerRocket, kHammer}, kBoosterInputGrant); }
void DebugActions::AddBooster() { AddEach({kRefresh, kHorRocket, kVerRocket, kHammer}, kBoosterGrant); }
void DebugActions::AddOutsideBooster() { AddEach({kRainbowTime, kRocketAndBombTime, kFirecrackerTime}, kOutsideBoosterSeconds); }
void DebugActions::AddBoardBooster() { AddEach({kBoardHorizontalBomb, kBoardRoundBomb, kBoardRainbow}, 1); }
// Clears by subtraction, with Reduce stopping at zero, so for items held by amount kBoosterClear
// has to be at least as large as what is held.
void DebugActions::ClearBooster() { ReduceEach({kRefresh, kHorRocket, kVerRocket, kHammer}, kBoosterClear); }
void DebugActions::ClearBoardBooster() { ReduceEach({kBoardHorizontalBomb, kBoardRoundBomb, kBoardRainbow}, kBoosterClear); }
void DebugActions::ClearBoosterTime() { ClearBoosterTimeAll(); }
// Where IsTimedItem accepts the id, Reduce ends the item and this count has no effect; it matters
// only for an id held by amount.
void DebugActions::ClearBoosterTimeAll() { ReduceEach({kRainbowTime, kRocketAndBombTime, kFirecrackerTime}, kBoosterTimeClear); }

void DebugActions::OpenCommonReward(std::string_view text) {
    DebugLinks& links = Links();
    std::vector<std::pair<int, int>> items;
    for (std::string_view part : Split(text, '|')) {
        const auto id = ReadNumber(part);
        // A part that is no number or names no item is skipped and the rest go on. "2|x|3" gives
        // 200 of item 2 and 3 of item 3, as long as both exist.
        if (!id || !links.ItemExists(*id)) continue;
        int count = 1;
        for (const auto& [item, n] : kRewardCounts)
            if (item == *id) count = n;
        // A count still at 1 stands for an item not in kRewardCounts, so an entry there with count
        // 1 would be taken as unnamed. The listed 5, 200 and 3 keep clear of that.
        if (count == 1 && links.ItemType(*id) == kTimedItemType) count = kTimedRewardSeconds;
        items.emplace_back(*id, count);
    }
    ClosePanel();
    if (!items.empty()) links.OpenClaimRewards(items);
}

void DebugActions::OnClickDownloadAllRes() {
    DebugLinks& links = Links();
    if (!links.ResourcesFromBundles()) return;
    // Only a typed 1 turns the full update on. Other input turns it off and leaves the panel open;
    // unreadable text counts as 0 through Number and goes the same way.
    if (Number() == 1) {
        links.SetUpdateAllResources(true);
        ClosePanel();
        links.OpenForm(10200);
    } else {
        links.SetUpdateAllResources(false);
    }
}

void DebugActions::SkipLegend() {
    DebugLinks& links = Links();
    if (!links.StoryRunning()) {
        links.Log("SkipLegend works only in the story");
        return;
    }
    ClosePanel();
    links.EndStoryPart();
}

void DebugActions::SkipGiudeAndLegend() {
    DebugLinks& links = Links();
    links.SetMergeTutorialStep(kGuideDoneStep);
    links.SetSoftGuideProgress(kSoftGuideDone);
    // SkipLegend closes the panel only while the story runs, so it is closed here for the other
    // case. In the story ClosePanel is called twice.
    ClosePanel();
    SkipLegend();
}

void DebugActions::OnClickDoOneTask() {
    DebugLinks& links = Links();
    if (links.OpenTaskCount() > 0) links.DoFirstTask();
}

void DebugActions::OnClickSwitchTaskGroup() {
    // The count is taken once, so the loop ends even if a task does not lower it. OnClickDoOneTask
    // checks for open tasks again on each turn, so surplus turns do nothing.
    for (int open = Links().OpenTaskCount(); open > 0; --open) OnClickDoOneTask();
}

void DebugActions::OnClickDoAllTask() {
    // Each turn asks anew for the open tasks, so it relies on the next section's tasks being open
    // once the last are done. With two sections of 3 and 4 tasks, the turns do 3, then 4.
    for (int sections = Links().RemainingTaskSections(); sections > 0; --sections) OnClickSwitchTaskGroup();
    ClosePanel();
}

void DebugActions::OnClickSetUserDataVersion() {
    WithNumber([&](int version) { Links().SetSavedGameVersion(version); });
}

void DebugActions::OpenDialog() {
    WithNumber([&](int formId) { Links().OpenForm(formId); });
}

void DebugActions::DebugFinishPVP() {
    ClosePanel();
    Links().FinishKnockout();
}

void DebugActions::SwitchPartID() {
    DebugLinks& links = Links();
    ClosePanel();
    auto number = ReadNumber(InputLine());
    if (!number) return;
    int part = *number;
    for (const PartAlias& alias : kPartAliases)
        if (part == alias.entered) {
            part = alias.becomes;
            links.Toast(alias.toast);
        }
    // A part without a row would leave the story nothing to play.
    if (!links.StoryPartExists(part)) {
        links.Toast("No part " + std::to_string(part));
        return;
    }
    // Nothing is changed until the part is known to exist, so a refused number leaves the open
    // tasks alone.
    links.ClearOpenTasks();
    std::vector<int> history;
    // Walks back from the target, nearest part first: if 3 follows 2, 2 follows 1 and 1 follows
    // none, a jump to 3 gives {2, 1}. An id of 0 or below ends the walk, and the 10000 limit ends
    // a chain that loops.
    for (int previous = links.PreviousStoryPart(part); previous > 0 && history.size() < 10000;
         previous = links.PreviousStoryPart(previous))
        history.push_back(previous);
    links.JumpToStoryPart(part, history);
    links.NotifyEvent(kEventStoryPart, {true});
}

void DebugActions::ClearCacheData() { Links().ClearAllData(); }

} // namespace brindle
