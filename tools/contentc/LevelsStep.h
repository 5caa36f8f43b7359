// Match-3 levels: every content/<feature>/levels/<id>.level, written in the board notation with
// its moves, colours and goals (docs/content.md), compiled into the level document
// PuzzleLevels/Normal/<id>.json and read back through the game's own level loader. A source that
// does not compile, a file named otherwise than its id, and a level the board's rules do not
// assume (a phonograph without notes, fewer than 3 moves, a board over 9 x 10...) are errors.
#pragma once

#include "Step.h"

#include <map>
#include <string>

namespace brindle {

class LevelsStep : public Step {
public:
    std::string_view Name() const override { return "Levels"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Collect(BuildContext& context) override;
    void Run(BuildContext& context) override;

private:
    std::map<std::string, std::pair<std::string, std::filesystem::path>> m_out;   // output -> (document, source)
};

} // namespace brindle
