/*
 * Merges text sources into the game's data tables, checks them and writes their binary files.
 * AddSource parses lines into the tables of m_tables and records in m_merged where each row came
 * from; AddSourceFolder feeds it from disk. Check then runs the layout rules, and WriteAll turns
 * the rows into bytes. Problems gather in m_errors instead of stopping the run, so one pass
 * reports as many as it can. Sources, asset ids and the cycle floor must be in place before Check.
 */
#include "TableCompiler.h"

#include "game/tables/io/BinaryRowWriter.h"
#include "game/tables/io/DataRowError.h"
#include "game/tables/rows/DataRows.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace brindle {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kDailyReminderRows = 93; // three a day for 31 days

bool IsEmptyMarker(const std::string& text) { return text == "-1" || text == "-1.0"; }

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode leaves line ends alone, so WriteAll can compare a file byte for byte; AddSource
    // strips the carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TableCompiler::TableCompiler() {
    // An entry exists for each known table before any source arrives. The checks rely on this when
    // they use the result of m_merged.find without testing it.
    for (std::string_view name : DataTables::DataTableNames()) m_merged[std::string(name)].table = m_tables.CreateDataTable(name);
}

void TableCompiler::Error(const Origin& where, const std::string& message) {
    m_errors.push_back(where.line > 0 ? fmt::format("{}:{}: {}", where.file, where.line, message)
                                      : fmt::format("{}: {}", where.file, message));
}

void TableCompiler::AddSource(std::string_view tableName, std::string displayPath, std::string_view text) {
    const auto found = m_merged.find(tableName);
    if (found == m_merged.end()) {
        Error({displayPath, 0}, fmt::format("there is no table named '{}'", tableName));
        return;
    }
    Merged& merged = found->second;
    if (text.starts_with(kByteOrderMark)) {
        Error({displayPath, 1}, "the file starts with a byte-order mark; save it as UTF-8 without one");
        return;
    }
    int lineNumber = 0;
    std::size_t start = 0;
    // A newline at the end of the text does not count as a further blank line: for "a\n" the start
    // moves to 2, the text's size, and the loop ends. A last line without a newline is still read.
    while (start < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        const Origin here{displayPath, lineNumber};
        // Remarks are known by their very first character, so a # after a space is parsed as part
        // of a row.
        if (!line.empty() && line.front() == '#') continue;
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            Error(here, "blank line: the game reads every line as a row (start a remark with #)");
            continue;
        }
        auto row = merged.table->NewRow();
        try {
            row->ParseDataRow(line);
        } catch (const DataRowError& e) {
            Error(here, fmt::format("{} row does not read: {}", tableName, e.what()));
            continue;
        }
        const int id = row->Id();
        // Origins are kept per table, so a repeat is found across source files too. The earlier
        // row stays and the later one is dropped.
        if (const auto earlier = merged.origins.find(id); earlier != merged.origins.end()) {
            Error(here, fmt::format("{} id {} is already defined at {}:{}", tableName, id, earlier->second.file,
                                    earlier->second.line));
            continue;
        }
        // The row, its origin and its place in `order` are added together. The checks use one
        // index for both the table's rows and `order`, so adding a row without its origin would
        // make errors point at the wrong line.
        merged.table->AddBaseRow(std::move(row));
        merged.origins.emplace(id, here);
        merged.order.push_back(here);
    }
}

void TableCompiler::AddSourceFolder(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& feature : std::filesystem::directory_iterator(root)) {
        if (!feature.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(feature.path()))
            if (file.is_regular_file() && file.path().extension() == ".txt") files.push_back(file.path());
    }
    // Directory iteration has no fixed order. Sorting gives the same row order on any machine,
    // which matters for tables read by position and for which of two repeated ids is kept.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        AddSource(file.stem().string(), std::filesystem::relative(file, root.parent_path()).string(), ReadFile(file));
}

std::size_t TableCompiler::RowCount(std::string_view tableName) const {
    const auto found = m_merged.find(tableName);
    return found == m_merged.end() ? 0 : found->second.table->Count();
}

void TableCompiler::CheckLegendPaths() {
    // A part's steps are its leading non-empty task paths: unused ones are empty text (not
    // the "-1" marker), and none follows an empty one.
    auto check = [this](const char* tableName, const auto& rows, int count, auto getTaskPath) {
        const Merged& merged = m_merged.find(tableName)->second;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Paths "a", "", "b" give an error for task path 3, as it follows the empty second
            // one. A "-1" is reported by itself and does not end the run of steps.
            bool ended = false;
            for (int index = 0; index < count; ++index) {
                const std::string& path = getTaskPath(*rows[i], index);
                if (IsEmptyMarker(path))
                    Error(merged.order[i], fmt::format("{} {}: an unused task path is left empty, not '{}'", tableName,
                                                       rows[i]->Id(), path));
                else if (path.empty())
                    ended = true;
                else if (ended)
                    Error(merged.order[i], fmt::format("{} {}: task path {} follows an empty one", tableName,
                                                       rows[i]->Id(), index + 1));
            }
        }
    };
    check("LegendTaskInfo", m_tables.GetDataTable<DRLegendTaskInfo>()->GetAllDataRows(), 4,
          [](const DRLegendTaskInfo& row, int index) -> const std::string& { return row.GetTaskPathAt(index); });
    check("LegendExtraInfo", m_tables.GetDataTable<DRLegendExtraInfo>()->GetAllDataRows(), 3,
          [](const DRLegendExtraInfo& row, int index) -> const std::string& { return row.GetTaskPathAt(index); });
}

void TableCompiler::CheckLayout() {
    // Names are drawn as a random id from 1 to the row count.
    {
        const Merged& merged = m_merged.find("FakeName")->second;
        const auto& rows = m_tables.GetDataTable<DRFakeName>()->GetAllDataRows();
        // Ids are already unique, so when all of n rows lie in 1 to n, no number is left out and a
        // random draw finds a row. With 5 rows, an id of 7 is an error.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->Id() < 1 || static_cast<std::size_t>(rows[i]->Id()) > rows.size())
                Error(merged.order[i], fmt::format("FakeName ids run 1 to the row count ({}); {} is outside", rows.size(),
                                                   rows[i]->Id()));
    }
    // Daily reminders are read three a day by position.
    if (const std::size_t n = RowCount("Notification31"); n != 0 && n != kDailyReminderRows)
        Error({"Notification31", 0}, fmt::format("has {} rows; it holds none or {}", n, kDailyReminderRows));
    // Guide orders are read by position and by id alike.
    {
        const Merged& merged = m_merged.find("MergeOrder")->second;
        const auto& rows = m_tables.GetDataTable<DRMergeOrder>()->GetAllDataRows();
        // Position is the row's place after all sources are merged, so rows split over several
        // files must continue the count in path order. An id of 3 at position 2 is an error.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->Id() != static_cast<int>(i))
                Error(merged.order[i], fmt::format("MergeOrder id {} stands at position {}; ids count from 0 in order",
                                                   rows[i]->Id(), i));
    }
    CheckLegendPaths();
    CheckMergeCells();
    CheckMergeOrders();
    CheckStoreGoods();
    // The floor counts as an index from 0: with 20 levels, 19 passes and 20 fails. Without level
    // rows there is nothing to compare it with.
    if (m_cycleFloor) {
        const std::size_t levels = RowCount("LevelInfo");
        if (levels > 0 && *m_cycleFloor >= static_cast<int>(levels))
            Error({"GlobalConfig", 0}, fmt::format("CYCLE_FLOOR {} is not below the {} levels", *m_cycleFloor, levels));
    }
    if (m_assetIds) {
        const Merged& forms = m_merged.find("UIForm")->second;
        const auto& formRows = m_tables.GetDataTable<DRUIForm>()->GetAllDataRows();
        // A form's own id is looked up among the assets, while a sound names its asset in a
        // separate column.
        for (std::size_t i = 0; i < formRows.size(); ++i)
            if (!m_assetIds->contains(formRows[i]->Id()))
                Error(forms.order[i], fmt::format("UIForm {} has no template in the asset table", formRows[i]->Id()));
        const Merged& sounds = m_merged.find("Sound")->second;
        const auto& soundRows = m_tables.GetDataTable<DRSound>()->GetAllDataRows();
        for (std::size_t i = 0; i < soundRows.size(); ++i)
            if (!m_assetIds->contains(soundRows[i]->AssetId()))
                Error(sounds.order[i], fmt::format("Sound {} plays asset {}, which the asset table lacks",
                                                   soundRows[i]->Id(), soundRows[i]->AssetId()));
    }
}

bool TableCompiler::Check() {
    // Nothing clears m_errors, so errors from AddSource also make the answer false, and a second
    // call would list the layout errors again.
    CheckLayout();
    return m_errors.empty();
}

std::vector<std::uint8_t> TableCompiler::Bytes(std::string_view tableName) const {
    std::vector<std::uint8_t> file;
    const auto found = m_merged.find(tableName);
    if (found == m_merged.end()) return file;
    // One writer serves all rows and is cleared before each. Rows are appended in table order, so
    // the position-based rules hold for the written file as well.
    BinaryRowWriter row;
    for (const auto& data : found->second.table->GetAllBaseRows()) {
        row.Clear();
        data->WriteDataRow(row);
        BinaryRowWriter::AppendRow(file, row.Bytes());
    }
    return file;
}

bool TableCompiler::WriteAll(const std::filesystem::path& outFolder) {
    // Writes whatever rows were merged and does not look at earlier errors, so a caller that wants
    // only checked tables on disk calls Check first.
    std::filesystem::create_directories(outFolder);
    bool ok = true;
    for (std::string_view name : DataTables::DataTableNames()) {
        const auto bytes = Bytes(name);
        const auto path = outFolder / (std::string(name) + ".bytes");
        // Unchanged files keep their time stamps.
        const std::string text(bytes.begin(), bytes.end());
        if (!std::filesystem::exists(path) || ReadFile(path) != text)
            std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

        // Read back with the game's own loader: same rows, nothing left over.
        DataTables check;
        const auto result = check.LoadDataTable(name, path.string(), bytes);
        // A table that fails is recorded and the loop goes on, so the remaining tables are still
        // written and tested.
        if (!result || !result->ok || static_cast<std::size_t>(result->rowsAdded) != RowCount(name)) {
            Error({path.string(), 0}, "does not read back as written");
            ok = false;
        }
    }
    return ok;
}

} // namespace brindle
