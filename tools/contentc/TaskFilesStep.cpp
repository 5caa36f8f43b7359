/*
 * Collects the JSON task files from the features' tasks folders, tries each with the game's own
 * reader and copies the good ones into one package folder. A bad file is reported and skipped, and
 * the others are still written.
 */
#include "TaskFilesStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"

#include "game/makeover/ChangeJsonConfigModel.h"

#include "engine/io/FileIo.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>

namespace brindle {

namespace fs = std::filesystem;

std::vector<fs::path> TaskFilesStep::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::path& feature : ContentFiles::Features(contentRoot)) {
        const fs::path folder = feature / "tasks";
        if (!fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // A directory is listed in no set order; sorting makes the first path win each time two files
    // share a name.
    std::sort(files.begin(), files.end());
    return files;
}

void TaskFilesStep::ListInputs(BuildContext& context, StepInputs& inputs) const { inputs.files = Sources(context.ContentRoot()); }

void TaskFilesStep::Run(BuildContext& context) {
    std::map<std::string, fs::path> byName;
    for (const fs::path& file : Sources(context.ContentRoot())) {
        const std::string name = file.filename().string();
        // The feature's folder is dropped from the output path, so two features with a file of the
        // same name would write to one place.
        if (const auto it = byName.find(name); it != byName.end()) {
            context.Error(file, 0, fmt::format("the task file {} is already given by {}", name, context.Show(it->second)));
            continue;
        }
        // The name is taken before the file is checked, so a second file is reported as a double
        // even when the first is faulty.
        byName.emplace(name, file);
        const std::optional<std::string> text = FileIo::Read(file.string());
        if (!text || text->empty()) {
            context.Error(file, 0, "cannot read the task file");
            continue;
        }
        std::string why;
        const auto model = ChangeJsonConfigModel::Parse(*text, why);
        if (!model) {
            context.Error(file, 0, fmt::format("the game's reader refuses the task file: {}", why));
            continue;
        }
        if (model->GetTotalTask() == 0) {
            context.Error(file, 0, "the task file lists no task");
            continue;
        }
        context.Write(std::string(kPackageFolder) + name, *text, file);
    }
}

} // namespace brindle
