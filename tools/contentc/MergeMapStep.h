// The merge board templates: every content/<feature>/MergeMap/<name>.json, copied to the package
// as MergeMap/<name>.json, where the merge save builds a fresh board from it. A template must be
// a JSON object with "Width" 7 and "height" 9 and three arrays of one entry a cell: "Element"
// (item ids above 0, so a fresh board starts full), "Layer" (fog 0, 1 or 2) and "LayerIcon"
// (the full-fog picture, 1 to 4, for every fogged cell). Each item must have a "MergeCell" row.
#pragma once

#include "Step.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace brindle {

class MergeMapStep : public Step {
public:
    std::string_view Name() const override { return "MergeMap"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;

    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);
    // The problems of one template's text, each as "what is wrong"; none when it is sound. With
    // `cellIds`, an item outside them has no row.
    static std::vector<std::string> Check(const std::string& text, const std::set<int>* cellIds = nullptr);
    // The ids of every "MergeCell" row under content/tables.
    static std::set<int> CellIds(const std::filesystem::path& contentRoot);
};

} // namespace brindle
