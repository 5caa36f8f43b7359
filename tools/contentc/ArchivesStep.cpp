/*
 * Checks the debug save archives of all features and joins them into one list for the package.
 * Sources gives the same sorted files to ListInputs and to Run, so what is declared as input is
 * what gets built. Run parses each archive, passes its saves through SaveProblem and goes on after
 * an error, so one build reports every bad file. The list is written only when nothing failed.
 */
#include "ArchivesStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"

#include "game/debug/ArchiveAsset.h"
#include "game/playerdata/CommonModel.h"
#include "game/playerdata/UserModel.h"

#include "engine/io/FileIo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

namespace fs = std::filesystem;

namespace {
// The saves whose records have a reader of their own; the others are read as JSON objects, as the
// proxies do before they take their members.
constexpr const char* kJsonSaves[] = {"MergeProxy", "MatchProxy", "AdProxy", "ActivityProxy"};
// Never shipped: the device's token for the game server.
constexpr const char* kToken = "Authorization";
} // namespace

std::vector<fs::path> ArchivesStep::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::path& feature : ContentFiles::Features(contentRoot)) {
        const fs::path folder = feature / "archives";
        if (!fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Folder iteration has no promised order, so the sort is what orders the list. Only the file
    // name counts, not the feature's folder.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return files;
}

void ArchivesStep::ListInputs(BuildContext& context, StepInputs& inputs) const { inputs.files = Sources(context.ContentRoot()); }

std::string ArchivesStep::SaveProblem(const std::string& key, const std::string& text) {
    std::string error;
    if (key == "UserProxy") {
        UserModel model;
        return model.FromJson(text, error) ? std::string() : error;
    }
    if (key == "CommonProxy") {
        CommonModel model;
        return model.FromJson(text, error) ? std::string() : error;
    }
    // An unknown key counts as readable. A save new to the game is checked only after it gets a
    // branch above or a place in kJsonSaves.
    if (std::find(std::begin(kJsonSaves), std::end(kJsonSaves), key) == std::end(kJsonSaves)) return {};
    // With exceptions turned off, broken text gives a discarded value. Valid JSON such as [] is
    // refused too, as it is no object.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    return !json.is_discarded() && json.is_object() ? std::string() : "not a JSON object";
}

void ArchivesStep::Run(BuildContext& context) {
    const std::vector<fs::path> files = Sources(context.ContentRoot());
    if (files.empty()) return;
    std::vector<ArchiveAsset> archives;
    bool ok = true;
    for (const fs::path& file : files) {
        const auto text = FileIo::Read(file.string());
        std::string why;
        auto archive = text ? ArchiveAsset::Parse(*text, why) : std::nullopt;
        if (!archive) {
            context.Error(file, 0, fmt::format("the game's reader refuses the archive: {}", text ? why : "cannot read it"));
            ok = false;
            continue;
        }
        for (size_t i = 0; i < archive->data.size(); ++i) {
            // Names and texts are parallel lists, so this relies on dataName being at least as
            // long as data.
            const std::string& key = archive->dataName[i];
            // Tested before SaveProblem, which would let the token pass as an unknown key.
            if (key == kToken) {
                context.Error(file, 0, "an archive never holds the device's token");
                ok = false;
            } else if (const std::string problem = SaveProblem(key, archive->data[i]); !problem.empty()) {
                context.Error(file, 0, fmt::format("the save {} does not read: {}", key, problem));
                ok = false;
            }
        }
        // An archive with a bad save is added as well; the ok flag is what holds back the write.
        archives.push_back(std::move(*archive));
    }
    if (ok) context.Write(std::string(ArchiveLibrary::kPath), ArchiveAsset::ListToJson(archives), files.front());
}

} // namespace brindle
