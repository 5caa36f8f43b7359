/*
 * Merges the features' configuration files into one table in two phases. Collect checks all lines
 * and builds the text in m_out; Run then writes it. Collect must come first, and a single fault,
 * remembered in m_failed, keeps the whole table from being written.
 */
#include "GlobalConfigStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"

#include "game/tables/config/CsvConfigHelper.h"
#include "game/tables/config/TextLines.h"

#include "engine/io/FileIo.h"

#include <fmt/format.h>

#include <map>

namespace brindle {

namespace fs = std::filesystem;

namespace {

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

} // namespace

std::vector<fs::path> GlobalConfigStep::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::path& feature : ContentFiles::Features(contentRoot))
        if (fs::is_regular_file(feature / "GlobalConfig.txt", ec)) files.push_back(feature / "GlobalConfig.txt");
    return files;
}

void GlobalConfigStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    inputs.files = Sources(context.ContentRoot());
}

void GlobalConfigStep::Collect(BuildContext& context) {
    // Both members are reset so that a second Collect does not add to the first one's text or
    // inherit its failure.
    m_out.clear();
    m_failed = false;
    // Outside the file loop, so that a name repeated in another feature is caught too.
    std::map<std::string, Origin> names;
    for (const fs::path& file : Sources(context.ContentRoot())) {
        const std::optional<std::string> text = FileIo::Read(file.string());
        if (!text) {
            context.Error(file, 0, "cannot read the file");
            m_failed = true;
            continue;
        }
        const auto lines = TextLines::Split(*text, false);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string_view line = lines[i];
            // A byte order mark would hide a '#' at the start of the first line, or become part of
            // its first cell.
            if (i == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
            // Blank is also true for an empty line, so front() is only reached when there is a
            // character.
            if (Blank(line) || line.front() == '#') continue;
            const Origin here{context.Show(file), static_cast<int>(i + 1)};
            const auto cells = TextLines::Cells(line, CsvConfigHelper::kColumnSeparator);
            if (static_cast<int>(cells.size()) != CsvConfigHelper::kColumnCount) {
                context.Error(here, fmt::format("a configuration line is \"remark|group|name|value\"; this one has {} columns",
                                                cells.size()));
                m_failed = true;
                continue;
            }
            // Only the name has to be unique: the same name in two groups is a repeat.
            const std::string name(cells[CsvConfigHelper::kKeyColumn]);
            if (name.empty()) {
                context.Error(here, "the configuration name is empty");
                m_failed = true;
                continue;
            }
            if (auto [at, added] = names.emplace(name, here); !added) {
                context.Error(here, fmt::format("configuration name '{}' is repeated: it is already given at {}:{}", name,
                                                at->second.file, at->second.line));
                m_failed = true;
                continue;
            }
            // The line goes out as written, with its remark and group; skipped lines leave no gap.
            m_out.append(line).append("\n");
        }
    }
}

void GlobalConfigStep::Run(BuildContext& context) {
    if (m_failed) return;
    context.Write("DataTables/GlobalConfig.csv", m_out, context.ContentRoot());
}

} // namespace brindle
