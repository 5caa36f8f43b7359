/*
 * Checks board templates against fixed dimensions and the known item ids, and copies those without
 * problems unchanged. Run gathers the ids from the cell tables once, then passes each template's
 * text through Check, which touches no files itself. The cell tables are listed as inputs next to
 * the templates, because a row added or removed there can change the verdict on a template that
 * was not edited.
 */
#include "MergeMapStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"

#include "engine/io/FileIo.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace brindle {

namespace fs = std::filesystem;

namespace {
// Width times height fixes the length of the three arrays at 7 * 9 = 63 entries.
constexpr int kWidth = 7;
constexpr int kHeight = 9;
constexpr int kFogIcons = 4;
} // namespace

std::vector<fs::path> MergeMapStep::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::path& feature : ContentFiles::Features(contentRoot)) {
        const fs::path folder = feature / "MergeMap";
        if (!fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the inputs and the reports the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {
// Looks exactly one folder deep, at tables/<feature>/MergeCell.txt.
std::vector<fs::path> CellSources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path tables = contentRoot / "tables";
    if (!fs::is_directory(tables, ec)) return files;
    for (const auto& feature : fs::directory_iterator(tables, ec))
        if (fs::is_regular_file(feature.path() / "MergeCell.txt", ec)) files.push_back(feature.path() / "MergeCell.txt");
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

std::set<int> MergeMapStep::CellIds(const fs::path& contentRoot) {
    std::set<int> ids;
    for (const fs::path& file : CellSources(contentRoot)) {
        const std::optional<std::string> text = FileIo::Read(file.string());
        if (!text) continue;
        std::istringstream lines(*text);
        std::string line;
        // Remark|Id|...: the id is the second cell of every row.
        while (std::getline(lines, line)) {
            if (line.empty() || line.front() == '#') continue;
            const std::size_t first = line.find('|');
            if (first == std::string::npos) continue;
            try {
                // For "egg|105|x" the bars are at 3 and 7, so the cell is the 7 - 3 - 1 = 3
                // characters from position 4: "105". Without a second bar find gives npos, the
                // count becomes huge, and substr stops at the end of the line.
                ids.insert(std::stoi(line.substr(first + 1, line.find('|', first + 1) - first - 1)));
            } catch (const std::exception&) {
                // A row that does not read is the table compiler's to report.
            }
        }
    }
    return ids;
}

// Collects the problems instead of stopping at the first; only text that is no JSON object ends
// the check at once. A null cellIds leaves out the row lookup but not the other rules.
std::vector<std::string> MergeMapStep::Check(const std::string& text, const std::set<int>* cellIds) {
    std::vector<std::string> problems;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {"the board template is not a JSON object"};
    auto number = [&](const char* key, int want) {
        // The contains test must come first, since operator[] on a const document may not be asked
        // for a missing key. Keys match in exact case, and 7.0 is refused because it is not stored
        // as an integer.
        if (!doc.contains(key) || !doc[key].is_number_integer() || doc[key].get<int>() != want)
            problems.push_back(fmt::format("\"{}\" must be {}", key, want));
    };
    number("Width", kWidth);
    number("height", kHeight);
    // Returns the values only when the whole array is sound. On a fault it reports once and
    // returns an empty vector, so the loops below skip that array rather than add an error for
    // each cell.
    auto array = [&](const char* key) -> std::vector<int> {
        if (!doc.contains(key) || !doc[key].is_array() || doc[key].size() != kWidth * kHeight) {
            problems.push_back(fmt::format("\"{}\" must be an array of {} whole numbers", key, kWidth * kHeight));
            return {};
        }
        std::vector<int> values;
        for (const auto& v : doc[key]) {
            if (!v.is_number_integer()) {
                problems.push_back(fmt::format("\"{}\" holds something that is no whole number", key));
                return {};
            }
            values.push_back(v.get<int>());
        }
        return values;
    };
    const std::vector<int> element = array("Element");
    const std::vector<int> layer = array("Layer");
    const std::vector<int> icon = array("LayerIcon");
    for (size_t i = 0; i < element.size(); ++i) {
        // An id of 0 or less is reported here and not looked up as well, so a cell gets one
        // message about its item.
        if (element[i] <= 0) problems.push_back(fmt::format("cell {}: \"Element\" names no item", i));
        else if (cellIds && !cellIds->contains(element[i]))
            problems.push_back(fmt::format("cell {}: item {} has no MergeCell row", i, element[i]));
    }
    for (size_t i = 0; i < layer.size(); ++i) {
        if (layer[i] < 0 || layer[i] > 2) problems.push_back(fmt::format("cell {}: \"Layer\" {} is not 0 to 2", i, layer[i]));
        // Only layer 2 needs a picture; at 0 or 1 the icon is not looked at. The size test covers
        // a "LayerIcon" array that was refused above and came back empty.
        if (layer[i] == 2 && i < icon.size() && (icon[i] < 1 || icon[i] > kFogIcons))
            problems.push_back(fmt::format("cell {}: full fog without a picture 1 to {} in \"LayerIcon\"", i, kFogIcons));
    }
    return problems;
}

void MergeMapStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    inputs.files = Sources(context.ContentRoot());
    for (fs::path& file : CellSources(context.ContentRoot())) inputs.files.push_back(std::move(file));
}

void MergeMapStep::Run(BuildContext& context) {
    const std::set<int> cellIds = CellIds(context.ContentRoot());
    for (const fs::path& file : Sources(context.ContentRoot())) {
        const std::optional<std::string> text = FileIo::Read(file.string());
        if (!text) {
            context.Error(file, 0, "cannot read the file");
            continue;
        }
        // When no cell row could be read at all, the lookup is switched off; otherwise all 63
        // cells of a template would be reported.
        const std::vector<std::string> problems = Check(*text, cellIds.empty() ? nullptr : &cellIds);
        for (const std::string& problem : problems) context.Error(file, 0, problem);
        if (problems.empty()) context.Write("MergeMap/" + file.filename().string(), *text, file);
    }
}

} // namespace brindle
