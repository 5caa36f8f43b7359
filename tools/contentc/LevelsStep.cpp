/*
 * Compiles the level sources in Collect and holds the finished documents in m_out until Run writes
 * them, so Collect must come first. A level with any error gets no entry and therefore no output.
 * ListInputs and Collect take their files from the same Sources helper.
 */
#include "LevelsStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"

#include "game/match3/board/LevelSource.h"
#include "engine/io/FileIo.h"

#include <fmt/format.h>

namespace brindle {

namespace fs = std::filesystem;

namespace {
// The other puzzle modes keep their boards apart: a level under levels/<Mode>/ ships in that
// mode's folder (the stage number is the file's id), every other level is a normal one.
std::string ModeFolder(const fs::path& file) {
    static constexpr std::string_view kModes[] = {"PVP", "CoOp", "HighScore", "Rush"};
    // Only the folder directly around the file counts, in exact case: levels/Rush/7.level gives
    // "Rush", levels/rush/7.level gives "Normal".
    const std::string parent = file.parent_path().filename().string();
    for (std::string_view mode : kModes)
        if (parent == mode) return parent;
    return "Normal";
}

std::vector<fs::path> Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    for (const fs::path& feature : ContentFiles::Features(contentRoot))
        for (const fs::path& file : ContentFiles::Find(feature / "levels", {".level"})) files.push_back(file);
    return files;
}
} // namespace

void LevelsStep::ListInputs(BuildContext& context, StepInputs& inputs) const { inputs.files = Sources(context.ContentRoot()); }

void LevelsStep::Collect(BuildContext& context) {
    // Entries of an earlier Collect would otherwise be taken for duplicates.
    m_out.clear();
    for (const fs::path& file : Sources(context.ContentRoot())) {
        const std::string shown = context.Show(file);
        const std::optional<std::string> text = FileIo::Read(file.string());
        if (!text) {
            context.Error(file, 0, "cannot read the file");
            continue;
        }
        PuzzleLevel level;
        std::vector<std::string> errors;
        if (LevelSource::Compile(*text, shown, level, errors) && LevelSource::CheckShipped(level, shown, errors)) {
            // Compared as text, so 012.level holding level 12 is refused: "012" is not "12".
            if (file.stem().string() != std::to_string(level.id)) errors.push_back(fmt::format("{}: the file of level {} is named {}.level", shown, level.id, level.id));
            // What ships is what the game's loader reads back.
            const std::string document = PuzzleLevelReader::Write(level);
            std::string why;
            if (!PuzzleLevelReader::Parse(document, shown, why)) errors.push_back(why);
            const std::string out = fmt::format("PuzzleLevels/{}/{}.json", ModeFolder(file), level.id);
            if (errors.empty()) {
                // emplace leaves an existing entry alone, so the first source keeps the output and
                // the later one is reported. The mode is part of the key: Normal/7.json and
                // Rush/7.json do not clash.
                if (auto [at, added] = m_out.emplace(out, std::pair{document, file}); !added)
                    errors.push_back(fmt::format("{}: level {} is also written by {}", shown, level.id, context.Show(at->second.second)));
            }
        }
        // The messages built above already begin with the shown path, hence RawError and not Error
        // with a file.
        for (const std::string& e : errors) context.RawError(e);
    }
}

void LevelsStep::Run(BuildContext& context) {
    for (const auto& [out, entry] : m_out) context.Write(out, entry.first, entry.second);
}

} // namespace brindle
