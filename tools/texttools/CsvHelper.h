// Delimited text files to in-memory data tables and back: "," files with a title line and a
// column line, and "|" files whose first line names the columns.
#pragma once

#include <string>
#include <vector>

namespace brindle {

struct DataTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    // The default view's order, "Name asc"; empty for file order.
    std::string sort;
    // The rows in the default view's order (by the first column, ascending, ties in file order).
    std::vector<std::vector<std::string>> View() const;
};

class CsvHelper {
public:
    // Writes the title line, the column line, then each row's cells joined by ","; false on any failure.
    static bool dt2csv(const DataTable& dt, const std::string& strFilePath, const std::string& tableheader, const std::string& columname);
    // Skips the first n lines, then adds each line split at "," as a row.
    static DataTable& csv2dt(const std::string& filePath, int n, DataTable& dt);
    // "|" separated, first line the column names; extra cells dropped, missing ones empty.
    static DataTable OpenCSV(const std::string& filePath);
};

} // namespace brindle
