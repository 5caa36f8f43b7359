/*
 * Registers a "match" command and two conditions, so a script can steer the match event and wait
 * on its state. Registration works in two stages: the outer lambda reads the words and closes the
 * argument list, then returns an inner lambda that holds the parsed values by copy. The inner
 * lambda looks the event up again at each run, because the event may not exist yet when the words
 * are parsed. The command answers a missing event with a failed step, while the conditions answer
 * it with false and a text.
 */
#include "game/competitions/MatchDrive.h"

#include "game/competitions/MatchActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"

#include <fmt/format.h>

namespace brindle {

void RegisterMatchDrive(DriveRegistry& registry) {
    registry.AddCommand("match", [](DriveArgs& args) -> DriveTask {
        const std::string word = args.Word("start, next, task or orders");
        int count = 0;
        // The one variable serves three words: the activity row for start, the amount for task and
        // orders. It stays 0 for next, which takes no number.
        if (word == "task" || word == "orders" || word == "start") count = args.Integer("a number");
        else if (word != "next") args.Fail("match knows start ID, next, task N and orders N");
        args.End();
        return [word, count](DriveContext&) {
            MatchActivity* match = ActivityManager::Match();
            if (!match) return DriveStep::Fail("the match event is not made yet");
            if (word == "start") {
                // As the developer panel does: the event of that row starts now, unlocked or not.
                match->ActivityInfo = ActivityManager::Instance().GetActivityInfo(count);
                if (!match->ActivityInfo) return DriveStep::Fail(fmt::format("no activity row {}", count));
                match->Activate();
            } else if (word == "next") {
                match->DebugNextActivity();
            } else if (word == "task") {
                // The task type is read back from the event, so a script gives just the amount and
                // need not know what the current race counts.
                match->DoTussleTask(static_cast<MatchActivity::TaskType>(match->CurrentTaskType()), count);
            } else {
                MergeProxy* merge = ProxyManager::Merge();
                if (!merge) return DriveStep::Fail("no merge save");
                // A count of 0 or below adds nothing, though the save below still runs.
                for (int i = 0; i < count; ++i) merge->Model().finishActivityOrderCount += 1;
                merge->Save();
            }
            return DriveStep::Done();
        };
    });
    registry.AddCondition("match", [](DriveArgs& args) -> DriveCondition {
        const int id = args.Integer("an event id");
        const int round = args.Integer("a round");
        args.End();
        return [id, round](DriveContext&) -> DriveCheck {
            MatchActivity* match = ActivityManager::Match();
            const auto model = match ? match->MatchData() : nullptr;
            // Rounds counts completed rounds, so a stored value of 2 matches a script that asks
            // for round 3. The null test must come first, as the later terms read through the
            // model.
            const bool holds = model && model->Enabled && model->ActivityId == id && model->Rounds + 1 == round;
            return {holds, model ? fmt::format("event {} round {} (running: {})", model->ActivityId, model->Rounds + 1, model->Enabled)
                                 : std::string("no match event")};
        };
    });
    // `race-progress N`: the player has come at least N of the way in the race under way.
    registry.AddCondition("race-progress", [](DriveArgs& args) -> DriveCondition {
        const int least = args.Integer("a progress");
        args.End();
        return [least](DriveContext&) -> DriveCheck {
            MatchActivity* match = ActivityManager::Match();
            if (!match || !match->IsTussle()) return {false, "no race is under way"};
            const int progress = match->CurrentMultPorcess();
            return {progress >= least, fmt::format("her race progress is {}", progress)};
        };
    });
}

} // namespace brindle
