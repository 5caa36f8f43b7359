// The build information: the one content/<feature>/BuildInfo.txt (a JSON object), copied to the
// package root as BuildInfo.txt with "BuildCode" set to this build's number, where the game reads
// it at start. A second BuildInfo.txt, text that is not an object, and an object the game's own
// reader refuses are errors.
#pragma once

#include "Step.h"

#include <filesystem>
#include <string>

namespace brindle {

class BuildInfoStep : public Step {
public:
    std::string_view Name() const override { return "BuildInfo"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;

    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);
};

} // namespace brindle
