/*
 * Copies the single BuildInfo.txt found among the features to the output root with the build
 * number put in. ListInputs and Run both take their files from Sources, so the step's key and its
 * work agree on what is read. Run reports the first problem and then writes nothing.
 */
#include "BuildInfoStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"

#include "game/core/boot/BuildInfo.h"

#include "engine/io/FileIo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace brindle {

namespace fs = std::filesystem;

std::vector<fs::path> BuildInfoStep::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::path& feature : ContentFiles::Features(contentRoot))
        if (fs::is_regular_file(feature / "BuildInfo.txt", ec)) files.push_back(feature / "BuildInfo.txt");
    return files;
}

void BuildInfoStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    inputs.files = Sources(context.ContentRoot());
    // The number is an input only when there is a file to put it in; otherwise the inputs stay
    // empty and the compiler does not run the step.
    if (!inputs.files.empty()) inputs.extra.push_back(fmt::format("build {}", context.buildNumber));
}

void BuildInfoStep::Run(BuildContext& context) {
    const std::vector<fs::path> files = Sources(context.ContentRoot());
    if (files.empty()) return;
    if (files.size() > 1) {
        context.Error(files[1], 0, fmt::format("the build information is already given by {}", context.Show(files[0])));
        return;
    }
    const std::optional<std::string> text = FileIo::Read(files[0].string());
    if (!text) {
        context.Error(files[0], 0, "cannot read the file");
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value.
    nlohmann::ordered_json info = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (info.is_discarded() || !info.is_object()) {
        context.Error(files[0], 0, "the build information is not a JSON object");
        return;
    }
    // Replaces an existing value in place or appends the key; the other keys keep their order.
    info["BuildCode"] = context.buildNumber;
    const std::string out = info.dump() + "\n";
    BuildInfo read;
    // Parsing the finished text and comparing the number proves that the reader finds it under
    // this key.
    if (!BuildInfo::Parse(out, read) || read.BuildCode != context.buildNumber) {
        context.Error(files[0], 0, "the game's reader refuses the build information");
        return;
    }
    context.Write("BuildInfo.txt", out, files[0]);
}

} // namespace brindle
