// The makeover task files: every content/<feature>/tasks/*.json, read with the game's own reader
// of task files and copied to the package as Change/Task/<name>.json, where story rows name them.
// A file the game's reader refuses, or a name two features use, is an error.
#pragma once

#include "Step.h"

#include <filesystem>
#include <vector>

namespace brindle {

class TaskFilesStep : public Step {
public:
    static constexpr const char* kPackageFolder = "Change/Task/";

    std::string_view Name() const override { return "TaskFiles"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;

    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);
};

} // namespace brindle
