// The shared text conventions of the design tables: the cell separator and trim character of
// the text row form, and the parsers of list-valued cells ("1,2,3", "0,1.5,0"). Number text is
// read without the locale.
#pragma once

#include "game/tables/io/RowValues.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace brindle {

class DataTableExtension {
public:
    // Prefix of a row class name derived from a table name ("DR" + "Item").
    static constexpr std::string_view DataRowClassPrefixName = "LumoGame.DR";
    static constexpr char DataSplitSeparators = '|';
    static constexpr char DataTrimSeparators = '"';

    // Each splits the cell at "," and reads the pieces in order; a piece that does not read,
    // or too few pieces, throws DataRowError.
    static std::vector<std::int32_t> ParseInt32Array(std::string_view value);
    static RowVector2 ParseVector2(std::string_view value);
    static RowVector3 ParseVector3(std::string_view value);
    static RowVector4 ParseVector4(std::string_view value);
    static RowQuaternion ParseQuaternion(std::string_view value);
    static RowRect ParseRect(std::string_view value);
    static RowColor ParseColor(std::string_view value);
    static RowColor32 ParseColor32(std::string_view value);

    // Single cells: decimal integers with an optional sign, decimal numbers with a point,
    // "True"/"False" in any case; surrounding blanks allowed. Throw DataRowError otherwise.
    static std::int32_t ParseInt32(std::string_view value);
    static float ParseFloat(std::string_view value);
    static bool ParseBool(std::string_view value);
};

} // namespace brindle
