/*
 * Add fills a table of solvers by word, and the one `solve` command looks its first argument up
 * there and lets the solver's factory read the rest. A solver then makes its moves through
 * SolveMove: Start parses a line, and Continue is called each turn to run it on through Step.
 */
#include "engine/drive/DriveSolve.h"

#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveScript.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace brindle::DriveSolve {

namespace {
// A static local, so the table exists from the first call, even one made before main.
std::map<std::string, CommandFactory, std::less<>>& Solvers() {
    static std::map<std::string, CommandFactory, std::less<>> solvers;
    return solvers;
}

std::string Words() {
    std::string words;
    for (const auto& [word, factory] : Solvers()) words += (words.empty() ? "solve " : ", solve ") + word;
    return words;
}
} // namespace

void Add(std::string word, CommandFactory factory) {
    // Tested before the insertion, since afterwards the table is no longer empty.
    const bool first = Solvers().empty();
    Solvers()[std::move(word)] = std::move(factory);
    if (!first) return;
    DriveRegistry::Instance().AddCommand("solve", [](DriveArgs& args) -> DriveTask {
        const std::string what = args.Word("what to solve");
        const auto solver = Solvers().find(what);
        if (solver == Solvers().end()) throw DriveError("solve takes: " + Words());
        return solver->second(args);
    });
}

bool SolveMove::Start(std::string line, std::string& why) {
    try {
        m_task = DriveRegistry::Instance().ParseCommand(DriveScript::SplitWords(line));
    } catch (const DriveError& error) {
        why = error.what();
        // A refused line leaves no move under way, and m_line keeps its earlier text.
        m_task = nullptr;
        return false;
    }
    m_line = std::move(line);
    return true;
}

DriveStep SolveMove::Step(DriveContext& ctx) {
    // Needs a move under way; Continue checks Active first.
    const DriveStep step = m_task(ctx);
    if (step.status == DriveStep::Status::Running) return step;
    m_task = nullptr;
    // Written as made, so a failing run replays line for line.
    if (step.status == DriveStep::Status::Done)
        std::ofstream(std::filesystem::path(ctx.OutFolder()) / kReplayFile, std::ios::app) << m_line << '\n';
    return step;
}

std::optional<DriveStep> SolveMove::Continue(DriveContext& ctx, int& made) {
    if (!Active()) return std::nullopt;
    const DriveStep step = Step(ctx);
    if (step.status == DriveStep::Status::Running) return step;
    // `made` counts finished moves, so after 4 of them the failing one is named move 5.
    if (step.status == DriveStep::Status::Failed)
        return DriveStep::Fail("move " + std::to_string(made + 1) + " (" + m_line + "): " + step.message);
    ++made;
    return std::nullopt;
}

} // namespace brindle::DriveSolve
