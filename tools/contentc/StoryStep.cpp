/*
 * Loads the story files with the game's loader, checks the pieces the story tables name, and
 * copies the files into the package. MakeEnv ties the loader to the content folder and, given a
 * build context, to checks on sprites, templates and rigs. Run goes through all files and tables
 * before it decides, so one build shows all the faults it finds; a single failure then holds back
 * the whole output. StoryTexts::Collect takes the same files through the same loader, but only for
 * their texts.
 */
#include "StoryStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"
#include "TemplatesStep.h"

#include "engine/io/FileIo.h"
#include "game/story/assets/LegendPartLoader.h"

#include <fmt/format.h>

#include <sstream>

namespace brindle {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolders[] = {"heroes", "parts"};
// The tables that name story pieces, and where their first piece stands: after the remark and the
// id (and an event's activity); pieces and tasks alternate from there.
struct PieceTable {
    const char* file;
    // Counted from 0 among the cells between the '|' signs.
    size_t firstPieceColumn;
};
constexpr PieceTable kPieceTables[] = {{"LegendTaskInfo.txt", 2}, {"LegendExtraInfo.txt", 3}};
// A piece stands in every second cell, so LegendTaskInfo.txt has them in columns 2, 4, 6 and 8,
// and LegendExtraInfo.txt in 3, 5, 7 and 9.
constexpr int kPieceColumns = 4;

fs::path StoryRoot(const fs::path& contentRoot) { return contentRoot / "story"; }

// With a null context the existence checks stay unset, as there are no gathered facts to check
// against. The callbacks outlive this function, so they hold their paths by value; the context
// itself is held by pointer and must outlive the loader.
LegendLoadEnv MakeEnv(const fs::path& contentRoot, BuildContext* context) {
    LegendLoadEnv env;
    const fs::path root = StoryRoot(contentRoot);
    env.read = [root](const std::string& path) -> std::optional<std::string> { return FileIo::Read((root / path).string()); };
    env.shownPrefix = context ? context->Show(root) + "/" : std::string("content/story/");
    if (context) {
        env.spriteExists = [context](const std::string& sprite) { return context->sprites.contains(sprite); };
        // The template list is read once and shared, so copying the callback does not copy the
        // map.
        auto templates = std::make_shared<std::map<std::string, fs::path>>(TemplatesStep::Files(contentRoot));
        env.templateExists = [templates](const std::string& path) { return templates->contains(path); };
        env.rigExists = [contentRoot](const std::string& path) { return path.starts_with("rigs/") && fs::is_regular_file(contentRoot / path); };
    }
    return env;
}

bool IsHero(const std::string& path) { return path.starts_with("heroes/"); }

} // namespace

std::vector<std::string> StoryStep::Files(const fs::path& contentRoot) {
    std::vector<std::string> files;
    const fs::path root = StoryRoot(contentRoot);
    for (const char* folder : kFolders)
        for (const fs::path& file : ContentFiles::Find(root / folder, {".json"}))
            files.push_back(file.lexically_relative(root).generic_string());
    return files;
}

void StoryStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    for (const std::string& file : Files(context.ContentRoot())) inputs.files.push_back(StoryRoot(context.ContentRoot()) / file);
    for (const fs::path& feature : ContentFiles::Features(context.ContentRoot() / "tables"))
        for (const PieceTable& table : kPieceTables)
            if (fs::exists(feature / table.file)) inputs.files.push_back(feature / table.file);
    // The pictures and templates the files name.
    for (const std::string& sprite : context.sprites) inputs.extra.push_back(sprite);
    for (const auto& [path, file] : TemplatesStep::Files(context.ContentRoot())) inputs.extra.push_back(path);
}

void StoryStep::Run(BuildContext& context) {
    const fs::path contentRoot = context.ContentRoot();
    LegendPartLoader loader(MakeEnv(contentRoot, &context));
    std::map<std::string, std::vector<std::string>> kinds;
    std::set<std::string> pieces;
    bool failed = false;
    for (const std::string& file : Files(contentRoot)) {
        LegendLoadResult result = IsHero(file) ? loader.LoadHeroFile(file) : loader.Load(file);
        for (const LegendLoadIssue& issue : result.errors) context.RawError(issue.Text());
        // A file with errors adds neither its kinds nor its name to the results, but the loop goes
        // on to report the rest.
        if (!result.errors.empty()) {
            failed = true;
            continue;
        }
        if (!IsHero(file)) pieces.insert(file);
        for (auto& [kind, places] : result.kinds)
            for (std::string& place : places) kinds[kind].push_back(std::move(place));
    }

    // Every story piece the story tables name must be a story file that loads.
    for (const fs::path& feature : ContentFiles::Features(contentRoot / "tables")) {
        for (const PieceTable& pieceTable : kPieceTables) {
            const fs::path table = feature / pieceTable.file;
            const std::optional<std::string> text = FileIo::Read(table.string());
            if (!text) continue;
            std::istringstream lines(*text);
            std::string line;
            // The number rises for skipped lines too, so an error names the true line of the
            // table.
            for (int number = 1; std::getline(lines, line); ++number) {
                if (line.empty() || line[0] == '#') continue;
                std::vector<std::string> cells;
                std::stringstream split(line);
                // The line "|12|parts/e1s1|5" gives four cells; column 2 is looked up as
                // parts/e1s1.json, and column 4 lies past the end and is skipped. A row may
                // therefore stop before its last pieces.
                for (std::string cell; std::getline(split, cell, '|');) cells.push_back(cell);
                for (int i = 0; i < kPieceColumns; ++i) {
                    const size_t column = pieceTable.firstPieceColumn + static_cast<size_t>(i * 2);
                    if (column >= cells.size() || cells[column].empty()) continue;
                    std::string piece = cells[column];
                    if (!piece.ends_with(".json")) piece += ".json";
                    // A piece that is on disk but failed to load has had its errors reported
                    // above, so it is not reported again as missing.
                    if (!pieces.contains(piece) && !fs::exists(StoryRoot(contentRoot) / piece)) {
                        context.Error(table, number, fmt::format("PartAssetPath{} names the story piece \"{}\", which is not a story file", i + 1, cells[column]));
                        failed = true;
                    }
                }
            }
        }
    }
    if (failed) return;

    for (const std::string& file : Files(contentRoot)) {
        const std::optional<std::string> text = FileIo::Read((StoryRoot(contentRoot) / file).string());
        if (text) context.Write("Story/" + file, *text, StoryRoot(contentRoot) / file);
    }
    std::string listing = "# Where each kind of the story format is used.\n";
    for (const auto& [kind, places] : kinds) {
        // A kind used in two places gives "kind (2): place place"; the map keeps the kinds sorted.
        listing += fmt::format("{} ({}):", kind, places.size());
        for (const std::string& place : places) listing += " " + place;
        listing += "\n";
    }
    context.Write("Story/kinds.txt", listing, StoryRoot(contentRoot));
}

std::vector<LegendText> StoryTexts::Collect(const fs::path& contentRoot) {
    std::vector<LegendText> texts;
    // Load errors are left unreported here, since StoryStep::Run loads the same files and reports
    // them.
    LegendPartLoader loader(MakeEnv(contentRoot, nullptr));
    for (const std::string& file : StoryStep::Files(contentRoot)) {
        LegendLoadResult result = IsHero(file) ? loader.LoadHeroFile(file) : loader.Load(file);
        for (LegendText& text : result.texts) texts.push_back(std::move(text));
    }
    return texts;
}

} // namespace brindle
