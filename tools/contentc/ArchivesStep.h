// The debug save archives: every content/<feature>/archives/*.json, read with the game's archive
// reader, each save it holds read with the game's own save readers, and written in file-name
// order as the one list the developer panel loads (ArchiveSave/SaveData/SaveData.json). An
// archive the reader refuses, a save that does not read, or a stored token is an error.
#pragma once

#include "Step.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brindle {

class ArchivesStep : public Step {
public:
    std::string_view Name() const override { return "Archives"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;

    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);
    // Why a save text under one of the game's save names does not read; empty when it does or
    // when the key names no save.
    static std::string SaveProblem(const std::string& key, const std::string& text);
};

} // namespace brindle
