/*
 * Maps first words to factories and turns split script lines into tasks and conditions. The
 * constructor loads the built-ins, and parsing looks up the first word and hands the rest to its
 * factory as DriveArgs. Unknown words throw DriveError.
 */
#include "engine/drive/DriveRegistry.h"

namespace brindle {

DriveRegistry& DriveRegistry::Instance() {
    static DriveRegistry registry;
    return registry;
}

DriveRegistry::DriveRegistry() {
    // Passes *this because Instance() is still building its static here; calling it again from a
    // built-in would re-enter that initialisation.
    DriveBuiltins::AddInputCommands(*this);
    DriveBuiltins::AddFlowCommands(*this);
    DriveBuiltins::AddConditions(*this);
}

void DriveRegistry::AddCommand(std::string word, CommandFactory factory) {
    m_commands[std::move(word)] = std::move(factory);
}

void DriveRegistry::AddCondition(std::string word, ConditionFactory factory) {
    m_conditions[std::move(word)] = std::move(factory);
}

bool DriveRegistry::HasCommand(std::string_view word) const { return m_commands.find(word) != m_commands.end(); }

bool DriveRegistry::HasCondition(std::string_view word) const {
    return m_conditions.find(word) != m_conditions.end();
}

DriveTask DriveRegistry::ParseCommand(const std::vector<DriveWord>& words) const {
    if (words.empty()) throw DriveError("an empty command");
    // Quotes mark text, so a quoted "tap" is not taken as the command.
    if (words[0].quoted) throw DriveError("a command cannot be quoted");
    const auto found = m_commands.find(words[0].text);
    if (found == m_commands.end()) throw DriveError("unknown command '" + words[0].text + "'");
    DriveArgs args(words[0].text, std::vector<DriveWord>(words.begin() + 1, words.end()));
    return found->second(args);
}

DriveCondition DriveRegistry::ParseCondition(DriveArgs& args) const {
    // The condition's own first word becomes the command name of a new DriveArgs, which its
    // factory then reads.
    DriveArgs condition = args.RestAsCommand("a condition");
    const auto found = m_conditions.find(condition.Command());
    if (found == m_conditions.end()) throw DriveError("unknown condition '" + condition.Command() + "'");
    return found->second(condition);
}

} // namespace brindle
