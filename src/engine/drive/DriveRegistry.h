// The driver's language as a registry: commands and conditions by their first word. The engine
// registers the built-ins; later layers add their own forms (`form N`, `item ID N`, `grant` ...)
// with one AddCommand or AddCondition call.
//
// A command's factory parses its words (throwing DriveError) and returns a task without touching
// the game, so the whole script is checked before it runs. The task is then called before each
// frame until it is done: Running asks for one more frame, with whatever input it fed.
#pragma once

#include "engine/drive/DriveArgs.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brindle {

class DriveContext;

struct DriveStep {
    enum class Status { Running, Done, Failed };
    Status status = Status::Done;
    std::string message;

    static DriveStep Running() { return {Status::Running, {}}; }
    static DriveStep Done() { return {Status::Done, {}}; }
    static DriveStep Fail(std::string message) { return {Status::Failed, std::move(message)}; }
};

// Whether a condition holds now; `detail` says what was seen instead, for the failure message.
struct DriveCheck {
    bool holds = false;
    std::string detail;
};

using DriveTask = std::function<DriveStep(DriveContext&)>;
using DriveCondition = std::function<DriveCheck(DriveContext&)>;
using CommandFactory = std::function<DriveTask(DriveArgs&)>;
using ConditionFactory = std::function<DriveCondition(DriveArgs&)>;

class DriveRegistry {
public:
    // The registry with the built-ins in it.
    static DriveRegistry& Instance();

    // A later registration of the same word replaces the earlier one.
    void AddCommand(std::string word, CommandFactory factory);
    void AddCondition(std::string word, ConditionFactory factory);
    bool HasCommand(std::string_view word) const;
    bool HasCondition(std::string_view word) const;

    // Parses a whole command line (first word included). Throws DriveError.
    DriveTask ParseCommand(const std::vector<DriveWord>& words) const;
    // Parses the rest of `args` as a condition. Throws DriveError.
    DriveCondition ParseCondition(DriveArgs& args) const;

private:
    DriveRegistry();
    std::map<std::string, CommandFactory, std::less<>> m_commands;
    std::map<std::string, ConditionFactory, std::less<>> m_conditions;
};

// The built-in forms, split by kind over files of their own.
namespace DriveBuiltins {
void AddInputCommands(DriveRegistry& registry);
void AddFlowCommands(DriveRegistry& registry);
void AddConditions(DriveRegistry& registry);
} // namespace DriveBuiltins

} // namespace brindle
