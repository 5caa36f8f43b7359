// Story: every story file under content/story/ (the pieces in parts/, the heroes in heroes/) is
// read with the game's own story loader, so whatever the game would refuse is reported by file
// and line; the story table's pieces must be story files. The files are copied to Story/ under the
// package root, and Story/kinds.txt lists where each kind of the format is used. Their texts go
// into the dictionaries through the Texts step (StoryTexts).
#pragma once

#include "Step.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brindle {

struct LegendText;
class BuildContext;

class StoryStep : public Step {
public:
    std::string_view Name() const override { return "Story"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;

    // The story folder's files as the loader names them ("parts/e1s1.json"), in path order.
    static std::vector<std::string> Files(const std::filesystem::path& contentRoot);
};

namespace StoryTexts {
// Every text the story files hold, with the key the loader gives it.
std::vector<LegendText> Collect(const std::filesystem::path& contentRoot);
} // namespace StoryTexts

} // namespace brindle
