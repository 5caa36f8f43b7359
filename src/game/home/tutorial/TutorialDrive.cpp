// Script words for the guides: `guide-step N` makes N the merge save's guide step, as a player who
// got that far on the guided road would have (35: the merge lesson and the first task are behind);
// `guide-var NAME N` sets a whole-number variable of the guides' blackboard, as the feature that
// starts a hint does (the board's bubble or full-board moment, without waiting for its luck); the
// condition `guide-var NAME N` holds while that variable is N, and `guide-board on|off` while the
// merge board is (or is not) in guide mode, taking only the guided moves.
#include "game/home/tutorial/TutorialDrive.h"

#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/drive/DriveArgs.h"
#include "engine/drive/DriveRegistry.h"
#include "framework/BehaviourTree.h"

#include <algorithm>
#include <string>
#include <utility>

namespace brindle {

namespace {
constexpr int kMaxFramesWaiting = 3600;

// The words NAME N of `guide-var`: a variable the guides declare, and a whole number.
std::pair<std::string, int> ReadVariable(DriveArgs& args) {
    std::string name = args.Word("a blackboard variable");
    const int value = args.Integer("a value");
    args.End();
    const auto& names = BlackboardKey::kAll;
    if (std::find(std::begin(names), std::end(names), name) == std::end(names)) args.Fail("no blackboard variable " + name);
    return {std::move(name), value};
}
} // namespace

void RegisterTutorialDrive(DriveRegistry& registry) {
    registry.AddCommand("guide-step", [](DriveArgs& args) -> DriveTask {
        const int step = args.Integer("a guide step");
        args.End();
        return [step, waited = 0](DriveContext&) mutable -> DriveStep {
            MergeProxy* merge = ProxyManager::Merge();
            if (!merge) return ++waited < kMaxFramesWaiting ? DriveStep::Running() : DriveStep::Fail("no merge save after a minute");
            merge->SetTutorialStep(step);
            return DriveStep::Done();
        };
    });
    registry.AddCommand("guide-var", [](DriveArgs& args) -> DriveTask {
        const auto [name, value] = ReadVariable(args);
        return [name, value, waited = 0](DriveContext&) mutable -> DriveStep {
            // The blackboard is made with the main guide, after the start's preload.
            if (!Blackboard::Global())
                return ++waited < kMaxFramesWaiting ? DriveStep::Running() : DriveStep::Fail("no guide blackboard after a minute");
            TutorialManager::Instance().SetVariableValue(name, value);
            return DriveStep::Done();
        };
    });
    registry.AddCondition("guide-board", [](DriveArgs& args) -> DriveCondition {
        const std::string word = args.Word("on or off");
        args.End();
        if (word != "on" && word != "off") args.Fail("guide-board takes on or off, not " + word);
        const bool wanted = word == "on";
        return [wanted](DriveContext&) -> DriveCheck {
            const MergeGame* game = MergeGame::Instance();
            if (!game) return {false, "no merge board"};
            const bool on = game->IsTutorial();
            return {on == wanted, on ? "the board is in guide mode" : "the board plays unguided"};
        };
    });
    registry.AddCondition("guide-var", [](DriveArgs& args) -> DriveCondition {
        const auto [name, value] = ReadVariable(args);
        return [name, value](DriveContext&) -> DriveCheck {
            const int now = TutorialManager::Instance().GetIntVariable(name);
            return {now == value, name + " is " + std::to_string(now)};
        };
    });
}

} // namespace brindle
