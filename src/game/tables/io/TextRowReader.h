// Reads the cells of one row in the text form: the line split at "|", '"' trimmed from both
// ends of each cell, cell 0 a free remark, then the columns in file order. A missing cell or
// one that does not read throws DataRowError naming the cell.
#pragma once

#include "game/tables/io/RowValues.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class TextRowReader {
public:
    explicit TextRowReader(std::string_view line);

    std::int32_t ReadInt();
    std::string ReadString();
    bool ReadBool();
    float ReadFloat();
    std::vector<std::int32_t> ReadInt32Array();
    RowVector3 ReadVector3();

private:
    std::string_view Next();

    std::vector<std::string_view> m_cells;
    std::size_t m_next = 1; // cell 0 is the remark
};

} // namespace brindle
