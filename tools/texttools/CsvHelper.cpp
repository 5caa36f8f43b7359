/*
 * Moves tables between delimited files and memory. The readers share one line reader and one
 * splitter, which gives quotes no special meaning, and differ in who sets the width: csv2dt widens
 * the table to fit its rows, while OpenCSV fits the rows to its first line.
 */
#include "CsvHelper.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace brindle {

namespace {

// Returns at least one cell. getline yields nothing after a final separator, so that empty cell is
// added by hand: "a,b," gives "a", "b" and "".
std::vector<std::string> SplitAt(const std::string& line, char separator) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, separator)) cells.push_back(cell);
    if (!line.empty() && line.back() == separator) cells.emplace_back();
    if (line.empty()) cells.emplace_back();
    return cells;
}

bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    // The files are opened in binary mode, so the "\r" of a Windows line end is still there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

} // namespace

std::vector<std::vector<std::string>> DataTable::View() const {
    std::vector<std::vector<std::string>> view = rows;
    // Only whether sort is empty matters; its text is not parsed. Cells compare as strings, so
    // "10" comes before "9".
    if (!sort.empty())
        std::stable_sort(view.begin(), view.end(), [](const auto& a, const auto& b) {
            return (a.empty() ? std::string() : a[0]) < (b.empty() ? std::string() : b[0]);
        });
    return view;
}

bool CsvHelper::dt2csv(const DataTable& dt, const std::string& strFilePath, const std::string& tableheader, const std::string& columname) {
    try {
        std::ofstream out(strFilePath, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << tableheader << "\n" << columname << "\n";
        // Rows go out in stored order, not in the order of View.
        for (const auto& row : dt.rows) {
            for (size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << row[i];
            out << "\n";
        }
        return static_cast<bool>(out);
    } catch (...) {
        return false;
    }
}

DataTable& CsvHelper::csv2dt(const std::string& filePath, int n, DataTable& dt) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + filePath);
    std::string line;
    // Skipped lines do not name columns. A file from dt2csv needs n = 2 to pass its title and
    // column lines.
    for (int skipped = 0; skipped < n && ReadLine(in, line); ++skipped) {}
    while (ReadLine(in, line)) {
        std::vector<std::string> cells = SplitAt(line, ',');
        // A row wider than the table adds the columns it needs.
        while (dt.columns.size() < cells.size()) dt.columns.push_back("Column" + std::to_string(dt.columns.size() + 1));
        // With two columns, a row of four cells first adds "Column3" and "Column4"; a narrower row
        // is padded with empty cells. Rows stored before a widening keep their old length.
        cells.resize(dt.columns.size());
        dt.rows.push_back(std::move(cells));
    }
    return dt;
}

DataTable CsvHelper::OpenCSV(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + filePath);
    DataTable dt;
    std::string line;
    if (!ReadLine(in, line)) return dt;
    dt.columns = SplitAt(line, '|');
    while (ReadLine(in, line)) {
        std::vector<std::string> cells = SplitAt(line, '|');
        cells.resize(dt.columns.size());
        dt.rows.push_back(std::move(cells));
    }
    // columns[0] exists here because SplitAt returns a cell even for an empty first line.
    if (!dt.rows.empty()) dt.sort = dt.columns[0] + " asc";
    return dt;
}

} // namespace brindle
