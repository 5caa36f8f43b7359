// The stored state of the match event: which event of the rotation runs, its rounds and times,
// the counters carried from one event to the next, and the record of the running variant (a
// Winner Share round, a slot ladder, a race or the balloon's empty record). Kept in the activity
// save as "Matchs"; members are written in this order and absent records are left out.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRMatchActivity;

// The variant of an event: equal to its activity id.
enum class MatchStyle : int { None = 0, Winner = 71, VazIzar = 72, Zidor = 73, Stars = 74, Balloon = 75, RedCarpet = 76 };

// One Winner Share round.
struct WinnersShare {
    int StartStage = 0;   // the merge board's finished Winner Share orders when the round began
    int LeftActor = 0;    // actors still in the round
    int SusStages = 0;    // stages whose actor drop has been applied
};

// The slot ladder of the slot variant.
struct ZidorSlot {
    int StartStage = 0;            // the main ladder's current level when this ladder began
    std::vector<int> RwStage;      // targets already rewarded, as offsets from StartStage
    bool ShowOpenGuide = false;
    int LastStage = 0;             // the current level at the last drawing of the progress bar
};

// One racer. Id 0 is the player.
struct TusslePlayer {
    int Id = 0;
    int IconId = 0;
    int Progress = 0;
    int FinishTime = 0;     // seconds after the race's start
    std::string Name;
    int HisProgress = 0;    // the progress last shown to the player

    // Id, progress, finish time, avatar and name; the shown progress is left at 0.
    TusslePlayer Clone() const;
};

// A race: the player first, then the generated racers.
struct MultTussle {
    std::vector<TusslePlayer> players;
    int YouFinishTime = 0;                    // Unix seconds at which the player reached the goal; 0 before
    int StartTime = 0;
    std::vector<TusslePlayer> alreadyShowPlayer;   // finishers already announced
    bool Settled = false;                     // the round's place was paid (owed) already
};

struct BallonMia {};

struct MatchModel {
    bool Enabled = false;
    int Rounds = 0;              // rounds completed; the current round is Rounds + 1
    int ActiveTime = 0;
    int ActivityId = 0;
    int EndTime = 0;
    int ZidorPTimes = 0;
    bool IsComingOpen = false;
    bool IsWaitRound = false;
    int WinnerShareTimes = 0;
    std::shared_ptr<WinnersShare> Winner;
    std::shared_ptr<ZidorSlot> Zidor;
    std::shared_ptr<MultTussle> Tussle;
    std::shared_ptr<BallonMia> Ballon;

    MatchStyle Style() const { return static_cast<MatchStyle>(ActivityId); }
    // The round row of the current round, read anew each time. Past the last row the last round
    // is used and Rounds is pulled back onto it.
    std::shared_ptr<const DRMatchActivity> activity();
};

// The round rows of one event in table order.
std::vector<std::shared_ptr<const DRMatchActivity>> MatchRoundRows(int activityId);
std::shared_ptr<const DRMatchActivity> MatchRoundRow(int activityId, int round);

} // namespace brindle
