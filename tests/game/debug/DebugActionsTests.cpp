// The developer panel's controls: every switch and command number, every command-line name and
// every tools-page operation, each run with its subject there (a merge board, a puzzle scene, a
// running event) and without it, against links that record what the panel asked of the game.
#include "game/debug/DebugActions.h"
#include "game/debug/DebugLinks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace brindle {
namespace {

using Calls = std::vector<std::string>;

// Puts "; " between entries but not before the first, so {"close", "moves 7"} becomes "close;
// moves 7". An empty list gives an empty string, which is how the tables below write "asked for
// nothing".
std::string Join(const Calls& calls) {
    std::string text;
    for (const std::string& call : calls) text += (text.empty() ? "" : "; ") + call;
    return text;
}

// Puts a space before each number, so a call name can be joined to it directly: "add" with {3,
// 100} reads "add 3 100", and "shift" with {-1} reads "shift -1".
std::string Args(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += " " + std::to_string(value);
    return text;
}

// Answers every question with the subject there or not, and records every request.
struct FakeLinks : DebugLinks {
    // One switch for many conditions: an open merge board, a selected tile, an active puzzle
    // scene, a running story, VIP, a signed-in account, a debug build and more. A row's two
    // expectations therefore differ wherever a control depends on at least one of them.
    bool subject = false;
    // Stays false in these tests, so controls that flip a setting are seen turning it on: switch 0
    // records "remote on" and switch 11 "server time".
    bool toggled = false;
    // Item counts by id; an id not listed counts as 0. AddItem and SetItemCount only record the
    // request and leave this map alone, so one row of a table cannot change the counts the next
    // row sees.
    std::map<int, int> stock;
    Calls calls;

    void Note(std::string call) { calls.push_back(std::move(call)); }

    void Toast(const std::string& text) override { Note("toast " + text); }
    void Log(const std::string& line) override { Note("log " + line); }
    // Only the event id is recorded. The arguments are dropped, so a change in an event's payload
    // would not fail these tests.
    void NotifyEvent(int eventId, std::vector<std::any>) override { Note("event" + Args({eventId})); }
    void OpenForm(int formId) override { Note("open" + Args({formId})); }
    bool IsDebugBuild() const override { return subject; }

    int ItemCount(int itemId) const override {
        const auto it = stock.find(itemId);
        return it == stock.end() ? 0 : it->second;
    }
    // Ids 103 to 105 are the timed items. A reward line treats them differently:
    // "CommonReward:103|21" claims 18000 of item 103 but 1 of item 21.
    bool IsTimedItem(int itemId) const override { return itemId >= 103 && itemId <= 105; }
    void AddItem(int itemId, int count) override { Note("add" + Args({itemId, count})); }
    void SetItemCount(int itemId, int count) override { Note("set" + Args({itemId, count})); }
    void EndTimedItem(int itemId) override { Note("end" + Args({itemId})); }
    void AddEnergy(int count) override { Note("energy" + Args({count})); }
    // Ids 1 to 999 exist. The 5000 in a reward line therefore lies outside the range and must be
    // left out of the claim.
    bool ItemExists(int itemId) const override { return itemId > 0 && itemId < 1000; }
    int ItemType(int itemId) const override { return IsTimedItem(itemId) ? 2 : 1; }
    // Writes id and count in turn, so the pairs (1, 5) and (2, 200) read "claim 1 5 2 200".
    void OpenClaimRewards(const std::vector<std::pair<int, int>>& items) override {
        std::string text = "claim";
        for (const auto& [id, count] : items) text += Args({id, count});
        Note(text);
    }

    bool RemoteConfigDebug() const override { return toggled; }
    void SetRemoteConfigDebug(bool on) override { Note(on ? "remote on" : "remote off"); }
    bool UseServiceTime() const override { return toggled; }
    void SetUseServiceTime(bool on) override { Note(on ? "server time" : "device time"); }
    void ShiftActivationTime(int sign) override { Note("shift" + Args({sign})); }
    bool IsOfficialServer() const override { return toggled; }
    void SetOfficialServer(bool official) override { Note(official ? "official" : "test server"); }
    bool AnalyticsDebug() const override { return toggled; }
    void SetAnalyticsDebug(bool on) override { Note(on ? "analytics on" : "analytics off"); }

    bool MergeBoardOpen() const override { return subject; }
    // An empty optional means that no tile is selected, and switch 5 must then answer with a toast
    // instead of asking for a bubble.
    std::optional<int> SelectedTileType() const override { return subject ? std::optional(3) : std::nullopt; }
    void ChangeSelectedToBubble() override { Note("bubble"); }
    void CompleteMergeOrder() override { Note("order"); }
    // Records the flag by its enum number, so reordering DebugMergeFlag would change the expected
    // "flag 0", "flag 1" and "flag 2".
    bool ToggleMergeFlag(DebugMergeFlag flag) override {
        Note("flag" + Args({static_cast<int>(flag)}));
        return true;
    }
    void DeleteAllMergeItems() override { Note("empty board"); }
    // Needs both an open board and an id from 100000 up. That is why 100010 is placed with the
    // subject there and ignored without it.
    bool IsMergeItem(int id) const override { return subject && id >= 100000; }
    void PlaceMergeItem(int id) override { Note("place" + Args({id})); }
    void AddPendingMergeItem(int id) override { Note("pending" + Args({id})); }
    // The count is written negated to show a removal: a request to remove 5 places reads "bag -5".
    void RemoveBagPlaces(int count) override { Note("bag" + Args({-count})); }
    void LogMergeDifficulties() override { Note("difficulty"); }
    void SetMergeTutorialStep(int step) override { Note("merge step" + Args({step})); }
    void SetSoftGuideProgress(int progress) override { Note("soft guide" + Args({progress})); }

    bool PuzzleSceneActive() const override { return subject; }
    void ArmBoardBooster(DebugBoardBooster booster) override { Note("arm" + Args({static_cast<int>(booster)})); }
    void ReloadPuzzle() override { Note("reload"); }
    void ReshufflePuzzle() override { Note("reshuffle"); }
    void SetMovesLeft(int moves) override { Note("moves" + Args({moves})); }
    void GreenScreen() override { Note("green"); }
    void ForgetLevelsFrom(int level, int count) override { Note("forget" + Args({level, count})); }
    void SetCurrentLevel(int level) override { Note("level" + Args({level})); }
    void SetRushLevel(int level) override { Note("rush" + Args({level})); }
    void AddWinStreak(int count) override { Note("streak" + Args({count})); }
    void ClearModeTries() override { Note("clear tries"); }
    bool CollectLevelRunning() const override { return subject; }
    void AddCollected(int count) override { Note("collected" + Args({count})); }
    bool EndlessRunning() const override { return subject; }
    void AddEndlessScore(int points) override { Note("score" + Args({points})); }
    // Records the call before answering, so the request appears in both columns of the table and
    // only the returned answer differs.
    bool FinishKnockout() override {
        Note("finish knockout");
        return subject;
    }

    // Parts 4 and 43 are gaps inside the range 1 to 50, and they are the two numbers the panel
    // replaces by 3 and 42. 0 and 77 lie outside the range and must be refused.
    bool StoryPartExists(int partId) const override { return partId >= 1 && partId <= 50 && partId != 4 && partId != 43; }
    // Returns -1 below part 1, which ends a walk back through the history. It does not skip the
    // gaps: the history expected for part 12 still contains 4, although StoryPartExists(4) is
    // false.
    int PreviousStoryPart(int partId) const override { return partId - 1 >= 1 ? partId - 1 : -1; }
    void ClearOpenTasks() override { Note("clear tasks"); }
    // The history is written in the order received, so the expected text also fixes that it runs
    // from the nearest earlier part down to part 1.
    void JumpToStoryPart(int partId, const std::vector<int>& history) override {
        std::string text = "part" + Args({partId}) + " after";
        for (int id : history) text += Args({id});
        Note(text);
    }
    bool StoryRunning() const override { return subject; }
    void EndStoryPart() override { Note("end part"); }
    void ResetStoryLine(int version) override { Note("story line" + Args({version})); }
    // Starts at two open tasks and drops by one with each DoFirstTask call, so a control that
    // repeats until none is left stops after exactly "task; task".
    int OpenTaskCount() const override { return subject ? 2 - static_cast<int>(tasksDone) : 0; }
    void DoFirstTask() override {
        ++tasksDone;
        Note("task");
    }
    // Stays at 1 while the subject is there, even once the tasks are done. A loop that waited for
    // this count to reach 0 would never end.
    int RemainingTaskSections() const override { return subject ? 1 : 0; }

    void AddExperience(int count) override { Note("exp" + Args({count})); }
    void SetGrade(int grade) override { Note("grade" + Args({grade})); }
    // Item 88 is the token of the running event, so command 8 with "5" must add "88 5"; with no
    // event there is no token and nothing may be added.
    std::optional<int> NpcGiftToken() const override { return subject ? std::optional(88) : std::nullopt; }
    bool Vip() const override { return subject; }
    void SetVip(bool on) override { Note(on ? "vip on" : "vip off"); }
    bool CorePlayer() const override { return subject; }
    void ClearCorePlayer() override { Note("clear core"); }
    bool SignedInWithAccount() const override { return subject; }
    void SignOut() override { Note("sign out"); }
    void NextMatchEvent() override { Note("next event"); }
    void EndMatchEvent() override { Note("end event"); }
    bool MatchEventIsRace() const override { return subject; }
    void AddRaceProgress(int count) override { Note("race" + Args({count})); }
    void SetPurchaseLevel(int level) override { Note("pay level" + Args({level})); }
    // The plus sign tells adding to today's count ("adverts +2") apart from setting it ("adverts
    // 6").
    void AddTodayAdverts(int count) override { Note("adverts +" + std::to_string(count)); }
    void SetTodayAdverts(int count) override { Note("adverts" + Args({count})); }
    void CountOneAdvert() override { Note("one advert"); }
    void SetLifetimeAdverts(int count) override { Note("lifetime" + Args({count})); }
    void SetCountryCode(const std::string& code) override { Note("country " + code); }
    void DoDailyTasks(int taskType, int count) override { Note("daily" + Args({taskType, count})); }
    void SetPurchaseTimeout(int seconds) override { Note("timeout" + Args({seconds})); }
    void SetActivityActiveTime(int type, int time) override { Note("active" + Args({type, time})); }
    void SetSavedGameVersion(int version) override { Note("version" + Args({version})); }
    void SetIntPreference(const std::string& key, int value) override { Note("pref " + key + Args({value})); }
    void SetVibration(const std::string& what, int value) override { Note(what + Args({value})); }
    std::string FormatDaysHours(int seconds) const override { return std::to_string(seconds) + "s"; }
    bool ResourcesFromBundles() const override { return subject; }
    void SetUpdateAllResources(bool on) override { Note(on ? "update all on" : "update all off"); }
    void CheckChapterResources(int chapter) override { Note("resources" + Args({chapter})); }
    void ClearAllData() override { Note("clear all"); }

    // Run sets this back to 0 before a control starts, so every run with the subject finds two
    // open tasks again.
    int tasksDone = 0;
};

// The panel without its form: an input line, and what it shows or closes.
struct Panel : DebugActions {
    std::string input;
    // Points at the link's own list, so panel calls and game requests land in one sequence and
    // their order can be checked, as in "close; moves 7". The overrides use it unchecked, so it
    // has to be set before a control runs.
    Calls* calls = nullptr;
    std::string InputLine() const override { return input; }
    void ClosePanel() override { calls->push_back("close"); }
    void ShowPalette() override { calls->push_back("palette"); }
    void ShowArchives() override { calls->push_back("archives"); }
    void RefreshReadOut() override { calls->push_back("read-out"); }
};

class DebugActionsTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, because links is null afterwards. The panel is
    // then given the same record list that the installed links write to.
    void SetUp() override {
        auto links = std::make_unique<FakeLinks>();
        m_links = links.get();
        DebugLinks::Install(std::move(links));
        m_panel.calls = &m_links->calls;
    }
    // Takes the fake out of the global slot so that it does not stay installed for later tests.
    // m_links is not to be used after this.
    void TearDown() override { DebugLinks::Install(nullptr); }

    // Runs one control and answers what it asked, in order.
    template <class F> std::string Run(F&& control, const std::string& input, bool subject) {
        // Empties the record and resets the subject and the task count, so a run depends only on
        // its arguments. stock and toggled are not reset: a test sets stock once for its whole
        // table.
        m_links->calls.clear();
        m_links->subject = subject;
        m_links->tasksDone = 0;
        m_panel.input = input;
        control(m_panel);
        return Join(m_links->calls);
    }

    FakeLinks* m_links = nullptr;
    Panel m_panel;
};

// One row is run twice, first with the subject and then without it. The two strings are complete
// records, so an extra call, a missing one or a changed order all fail the row.
struct NumberedCase {
    int number;
    const char* input;
    const char* withSubject;
    const char* withoutSubject;
};

TEST_F(DebugActionsTest, EverySwitchCallsItsOwnerAndNothingMoreWithoutItsSubject) {
    // Number 99 belongs to no switch and must do nothing. Most rows that depend on a subject fall
    // silent without it, but switch 5 explains itself with a toast.
    const NumberedCase cases[] = {
        {0, "", "remote on; toast  Remote configuration enabled  ; close", "remote on; toast  Remote configuration enabled  ; close"},
        {1, "", "energy 100", "energy 100"},
        {2, "", "add 3 100", "add 3 100"},
        {3, "", "add 2 100", "add 2 100"},
        {4, "", "palette", "palette"},
        {5, "", "bubble", "toast No tile selected"},
        {11, "", "server time; toast Use Service Time; shift -1; close", "server time; toast Use Service Time; shift -1; close"},
        {12, "", "official; toast Use Offical Server", "official; toast Use Offical Server"},
        {13, "", "add 21 10; add 23 10; add 22 10", "add 21 10; add 23 10; add 22 10"},
        {14, "", "add 24 10; add 26 10; add 25 10", "add 24 10; add 26 10; add 25 10"},
        {15, "", "order", ""},
        {16, "", "flag 0", ""},
        {17, "", "flag 1", ""},
        {18, "", "archives", "archives"},
        {19, "", "flag 2", ""},
        {20, "", "difficulty", "difficulty"},
        {99, "", "", ""},
    };
    for (const NumberedCase& c : cases) {
        auto control = [&](DebugActions& panel) { panel.OnButtonClick(c.number); };
        EXPECT_EQ(Run(control, c.input, true), c.withSubject) << "switch " << c.number;
        EXPECT_EQ(Run(control, c.input, false), c.withoutSubject) << "switch " << c.number << " without its subject";
    }
}

TEST_F(DebugActionsTest, EveryCommandCallsItsOwnerAndAnUnreadNumberRunsNothing) {
    // Several numbers have a second row with unreadable input. Command 1 closes the panel before
    // it reads its number, so "x" still gives "close", while command 4 reads first and does
    // nothing at all. Command 4 also shows a partial effect: without a puzzle scene the level is
    // stored, but nothing is reloaded or closed.
    const NumberedCase cases[] = {
        {1, "12", "close; clear tasks; part 12 after 11 10 9 8 7 6 5 4 3 2 1; event 402", "close; clear tasks; part 12 after 11 10 9 8 7 6 5 4 3 2 1; event 402"},
        {1, "x", "close", "close"},
        {2, "", "clear all", "clear all"},
        {3, "", "empty board", ""},
        {4, "30", "forget 30 2000; level 30; reload; close", "forget 30 2000; level 30"},
        {4, "x", "", ""},
        {5, "7", "close; moves 7", "close"},
        {6, "100010", "place 100010", ""},
        {6, "x", "", ""},
        {7, "100010", "pending 100010", ""},
        {8, "5", "add 88 5", ""},
        {9, "250", "exp 250", "exp 250"},
        {9, "lots", "", ""},
        {10, "4", "rush 4", "rush 4"},
        {11, "3", "collected 3", ""},
        {12, "", "vip off; bag -5; event 765; close", "vip on; event 765; close"},
        {13, "", "test server; toast Test server chosen: restart the app", "test server; toast Test server chosen: restart the app"},
        {14, "Speed, 3", "pref Speed 3; read-out", "pref Speed 3; read-out"},
        {14, "Speed,fast", "", ""},
        {14, "Speed", "", ""},
        {15, "", "clear core; toast Clear CorePlayer; close", "close"},
        {16, "500", "score 500; close", "close"},
        {16, "x", "", ""},
        {17, "", "green", ""},
        {18, "", "sign out", ""},
        {19, "", "next event; close", "next event; close"},
        {20, "6", "race 6; event 429; close", "event 429; close"},
        {21, "", "analytics on; toast Analytics debug on (next start)", "toast Not available in a release build"},
        {22, "3", "pay level 3", "pay level 3"},
        {23, "2", "adverts +2", "adverts +2"},
    };
    // The row goes into both failure messages, because several commands appear more than once and
    // the number alone would not tell which input failed.
    for (const NumberedCase& c : cases) {
        auto control = [&](DebugActions& panel) { panel.OnButtonCmdClick(c.number); };
        EXPECT_EQ(Run(control, c.input, true), c.withSubject) << "command " << c.number << " \"" << c.input << "\"";
        EXPECT_EQ(Run(control, c.input, false), c.withoutSubject)
            << "command " << c.number << " \"" << c.input << "\" without its subject";
    }
}

TEST_F(DebugActionsTest, StoryPartsWithoutARowAreRefusedAndTheTwoAliasesAreTaken) {
    // For "4" the record must show part 3 with the history 2 1, which proves that the replacement
    // happens before the history is built and not only in the toast.
    const std::pair<const char*, const char*> cases[] = {
        {"4", "close; toast Go to Part3; clear tasks; part 3 after 2 1; event 402"},
        {"43", "close; toast Go to Part42; clear tasks; part 42 after"},
        {"77", "close; toast No part 77"},
        {"0", "close; toast No part 0"},
    };
    for (const auto& [input, expected] : cases) {
        const std::string got = Run([](DebugActions& panel) { panel.SwitchPartID(); }, input, true);
        // Part 42's history runs all the way down; only its start matters here.
        EXPECT_EQ(got.substr(0, std::string(expected).size()), expected) << "part " << input;
    }
}

// Only one expectation is needed because these lines are run with the subject there. An empty
// string means that nothing but the log line was recorded.
struct LineCase {
    const char* line;
    const char* expected;   // the log line comes last and is left out here
};

TEST_F(DebugActionsTest, EveryCommandLineNameRunsItsOperation) {
    // The counts are picked around 999, the amount a clear takes off, with 0 as the floor: 1000 of
    // item 5 leaves 1, while 998 of item 18 and 3 of item 17 both end at 0.
    m_links->stock = {{2, 30}, {4, 5}, {5, 1000}, {9, 2}, {11, 0}, {13, 1}, {17, 3}, {18, 998}};
    // Taking away more than is held ends at 0 through a set: 30 of item 2 with "adddiamond:-50"
    // gives "set 2 0". The value -2147483648 has no positive counterpart in a 32-bit int, so the
    // code must not negate it. "addADNum:7" sets 6 and counts one more, making 7. "AddItem" does
    // nothing because names are matched by case.
    const LineCase cases[] = {
        {"androidAmplitude:120", "androidAmplitude 120"},
        {"iOSAmplitude:2", "iOSAmplitude 2"},
        {"VibrateOnceTime:40", "VibrateOnceTime 40"},
        {"continuewin:2", "streak 2"},
        {"formattime:90000", "log 90000s"},
        {"setgems:75", "set 2 75; event 404"},
        {"setgems:-5", "set 2 0; event 404"},
        {"clearmatch", "clear tries"},
        {"adddiamond:25", "add 2 25"},
        {"adddiamond:-50", "set 2 0"},
        {"adddiamond:-2147483648", "set 2 0"},
        {"booster", "add 5 99; add 17 99; add 18 99; add 4 99"},
        {"addADNum:7", "adverts 6; one advert"},
        {"settotalad:40", "lifetime 40"},
        {"showscore", "open 10020; close"},
        {"CommonReward:1|2|3", "close; claim 1 5 2 200 3 3"},
        {"CommonReward:103|21|x|5000", "close; claim 103 18000 21 1"},
        {"clearboostertime", "end 103; end 104; end 105"},
        {"dotask:3", "daily 3 1000"},
        {"cleardiamond", "set 2 0"},
        {"clearbooster", "set 5 1; set 17 0; set 18 0; set 4 0"},
        {"setCountryCode:BR", "country BR"},
        {"clearall", "end 103; end 104; end 105; set 2 0; set 5 1; set 17 0; set 18 0; set 4 0; set 11 0; set 13 0; set 9 0"},
        {"additem:3:50", "add 3 50; event 405; event 404; event 403"},
        {"additem:2:-100", "set 2 0; event 405; event 404; event 403"},
        {"additem:2:-2147483648", "set 2 0; event 405; event 404; event 403"},
        {"additem:3", ""},
        {"DownloadRes:4", "resources 4"},
        {"levelreset", "close; reshuffle"},
        {"storyVersion:2", "story line 2; toast Plz kill and restart app..."},
        {"storyVersion", ""},
        {"buytimeout:30", "close; timeout 30"},
        {"nextMatch", "close; end event"},
        {"activatetime:19:1767600000", "active 19 1767600000"},
        {"activatetime:19", ""},
        {"unknown:1", ""},
        {"AddItem:3:50", ""},
        {"formattime:soon", ""},
    };
    for (const LineCase& c : cases) {
        std::string got = Run([](DebugActions& panel) { panel.ParseCommandWithParm(); }, c.line, true);
        // The line is parsed a second time to build the closing log entry, which carries the name
        // and the first argument but not the second: "additem:3:50" logs "Command==additem==3".
        const DebugCommandLine line = DebugCommandLine::Parse(c.line);
        const std::string log = "log Command==" + line.name + "==" + line.first;
        // Stops here when the record is shorter than the log entry, since the unsigned subtraction
        // below would wrap round.
        ASSERT_GE(got.size(), log.size()) << c.line;
        EXPECT_EQ(got.substr(got.size() - log.size()), log) << c.line;
        got.resize(got.size() - log.size());
        // Removes the "; " left in front of the log entry: "add 2 25; log ..." is first cut to
        // "add 2 25; " and then to "add 2 25". When the log entry was the only one, nothing is
        // left and this step is skipped.
        if (got.size() >= 2) got.resize(got.size() - 2);
        EXPECT_EQ(got, c.expected) << c.line;
    }
}

// The operation compares the whole input line with "1". Typed as a command, the line is
// "DownloadAll", which is not "1", so that route turns the setting off. Without resources from
// bundles nothing happens, not even a close.
TEST_F(DebugActionsTest, DownloadAllReadsTheWholeLineAndClearsOnAnythingButOne) {
    EXPECT_EQ(Run([](DebugActions& p) { p.OnClickDownloadAllRes(); }, "1", true), "update all on; close; open 10200");
    EXPECT_EQ(Run([](DebugActions& p) { p.ParseCommandWithParm(); }, "DownloadAll", true),
              "update all off; log Command==DownloadAll==");
    EXPECT_EQ(Run([](DebugActions& p) { p.OnClickDownloadAllRes(); }, "1", false), "");
}

// Holds a pointer to a member of DebugActions, so the table can name the operations directly. The
// call is made on the Panel object, so overrides such as ClosePanel and InputLine still apply.
struct ToolCase {
    void (DebugActions::*action)();
    const char* input;
    const char* withSubject;
    const char* withoutSubject;
};

TEST_F(DebugActionsTest, EveryToolsPageOperationCallsItsOwner) {
    // With 2000 of item 5, clearing takes off 999 and leaves 1001, so one clear does not always
    // empty a stock. Item 4 has only 2 and ends at 0.
    m_links->stock = {{4, 2}, {5, 2000}, {9, 0}, {11, 1}, {13, 0}, {17, 0}, {18, 0}};
    // A grade of 150 already brings the toast, while 149 passes without one, so the limit itself
    // counts as too high although 150 is then stored. SkipGiudeAndLegend shows two closes in the
    // story: one of its own and one from the SkipLegend step that follows. OnClickDoAllTask closes
    // the panel even when there was no task, while OnClickSwitchTaskGroup never closes it.
    const ToolCase cases[] = {
        {&DebugActions::AddBoardRainbow, "", "close; arm 0", "close"},
        {&DebugActions::AddBoardCrossBomb, "", "close; arm 1", "close"},
        {&DebugActions::AddBoardVerticalBomb, "", "close; arm 2", "close"},
        {&DebugActions::AddBoardHorizontalBomb, "", "close; arm 3", "close"},
        {&DebugActions::AddBoardRoundBomb, "", "close; arm 4", "close"},
        {&DebugActions::SetUserGrade, "200", "toast Grade cannot be set above 150; grade 150; event 406; close",
         "toast Grade cannot be set above 150; grade 150; event 406; close"},
        {&DebugActions::SetUserGrade, "150", "toast Grade cannot be set above 150; grade 150; event 406; close",
         "toast Grade cannot be set above 150; grade 150; event 406; close"},
        {&DebugActions::SetUserGrade, "149", "grade 149; event 406; close", "grade 149; event 406; close"},
        {&DebugActions::SetUserGrade, "top", "", ""},
        {&DebugActions::JumpLevel, "", "reload; close", ""},
        {&DebugActions::SkipLevel, "12", "forget 12 2000; level 12; reload; close", "forget 12 2000; level 12"},
        {&DebugActions::ChangeMove, "3", "close; moves 3", "close"},
        {&DebugActions::AddBoosterbyInput, "", "add 5 99; add 17 99; add 18 99; add 4 99", "add 5 99; add 17 99; add 18 99; add 4 99"},
        {&DebugActions::AddBooster, "", "add 5 5; add 17 5; add 18 5; add 4 5", "add 5 5; add 17 5; add 18 5; add 4 5"},
        {&DebugActions::AddOutsideBooster, "", "add 103 300; add 104 300; add 105 300", "add 103 300; add 104 300; add 105 300"},
        {&DebugActions::AddBoardBooster, "", "add 11 1; add 13 1; add 9 1", "add 11 1; add 13 1; add 9 1"},
        {&DebugActions::ClearBooster, "", "set 5 1001; set 17 0; set 18 0; set 4 0", "set 5 1001; set 17 0; set 18 0; set 4 0"},
        {&DebugActions::ClearBoardBooster, "", "set 11 0; set 13 0; set 9 0", "set 11 0; set 13 0; set 9 0"},
        {&DebugActions::ClearBoosterTime, "", "end 103; end 104; end 105", "end 103; end 104; end 105"},
        {&DebugActions::SkipLegend, "", "close; end part", "log SkipLegend works only in the story"},
        {&DebugActions::SkipGiudeAndLegend, "", "merge step 34; soft guide 60; close; close; end part",
         "merge step 34; soft guide 60; close; log SkipLegend works only in the story"},
        {&DebugActions::OnClickDoOneTask, "", "task", ""},
        {&DebugActions::OnClickSwitchTaskGroup, "", "task; task", ""},
        {&DebugActions::OnClickDoAllTask, "", "task; task; close", "close"},
        {&DebugActions::OnClickSetUserDataVersion, "42", "version 42", "version 42"},
        {&DebugActions::OpenDialog, "10613", "open 10613", "open 10613"},
        {&DebugActions::OpenDialog, "shop", "", ""},
        {&DebugActions::DebugFinishPVP, "", "close; finish knockout", "close; finish knockout"},
        {&DebugActions::ClearCacheData, "", "clear all", "clear all"},
    };
    for (const ToolCase& c : cases) {
        // The parentheses round panel.*c.action are required, because a call binds more tightly
        // than the member-pointer operator.
        auto control = [&](DebugActions& panel) { (panel.*c.action)(); };
        EXPECT_EQ(Run(control, c.input, true), c.withSubject) << "\"" << c.input << "\"";
        EXPECT_EQ(Run(control, c.input, false), c.withoutSubject) << "\"" << c.input << "\" without its subject";
    }
}

TEST(DebugCommandLine, SplitsAtColonsIntoANameAndTwoArguments) {
    // Empty fields keep their place, so "a::b" has an empty first argument and "b" as the second.
    // Anything after the third field is dropped: "x:1:2:3" loses its 3.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"additem:3:50", "additem", "3", "50"}, {"booster", "booster", "", ""}, {"a::b", "a", "", "b"},
        {"x:1:2:3", "x", "1", "2"},             {"", "", "", ""},               {":", "", "", ""},
    };
    for (const auto& [line, name, first, second] : cases) {
        const DebugCommandLine parsed = DebugCommandLine::Parse(line);
        EXPECT_EQ(parsed.name, name) << line;
        EXPECT_EQ(parsed.first, first) << line;
        EXPECT_EQ(parsed.second, second) << line;
    }
    // Spaces around a number are ignored and a minus sign is accepted.
    EXPECT_EQ(DebugActions::ReadNumber(" 42 "), 42);
    EXPECT_EQ(DebugActions::ReadNumber("-7"), -7);
    // A refused text gives an empty optional rather than 0, so a control can tell bad input from a
    // typed zero. The whole text must be a number: "4x" is not read as 4, a leading plus is
    // refused, and 99999999999 does not fit an int.
    for (const char* text : {"", "4x", "1.5", "99999999999", "+3", " "}) EXPECT_FALSE(DebugActions::ReadNumber(text)) << text;
}

} // namespace
} // namespace brindle
