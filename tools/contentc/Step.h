// One step of the content build (texts, templates, pictures...). A step names the files it reads;
// the compiler digests them and runs the step only when the digest differs from the last build's.
// Before any step runs, every step gathers its cheap facts (keys, names), so that a step run alone
// still checks against the whole content.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class BuildContext;

// What decides a step's outputs: files (by content) and any other text (names, settings).
struct StepInputs {
    std::vector<std::filesystem::path> files;
    std::vector<std::string> extra;
};

class Step {
public:
    virtual ~Step() = default;
    virtual std::string_view Name() const = 0;
    virtual void ListInputs(BuildContext& context, StepInputs& inputs) const = 0;
    // Facts for the others' checks, reported into the context. Errors found here count too.
    virtual void Collect(BuildContext& context) {}
    // Checks and writes the outputs through BuildContext::Write. Writes nothing of a file that
    // has errors.
    virtual void Run(BuildContext& context) = 0;
};

} // namespace brindle
