// Guide trees: every content/<feature>/guides/*.tree, copied to Guides/<feature>/ under the package
// root. A tree with an asset id ("MainGuide#20001.tree") is read with the game's own reader and
// node types, its include lines resolved ("include home/welcome.tree" names
// content/home/guides/welcome.tree), and written as "<name>#<id>.txt", which the asset table lists.
// Beyond the reader's faults, the check refuses, naming file and line: a variable that is neither a
// global blackboard name nor the tree's own (or that shadows one); a text key missing in a
// language; an ActorId without a picture; an OpenUIForm value not of its type; a form id, tag or
// path the form's template lacks. A path into content made at run time (an entrance, a list row)
// is marked with "run-time" in the line's comment and left to its play script.
#pragma once

#include "Step.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace brindle {

class GuidesStep : public Step {
public:
    static constexpr const char* kPackageFolder = "Guides/";
    // The trees the game cannot do without, once the content has guides at all.
    static constexpr int kRequired[] = {20001, 20002};

    std::string_view Name() const override { return "Guides"; }
    void ListInputs(BuildContext& context, StepInputs& inputs) const override;
    void Run(BuildContext& context) override;

    static std::vector<std::filesystem::path> Sources(const std::filesystem::path& contentRoot);
};

} // namespace brindle
