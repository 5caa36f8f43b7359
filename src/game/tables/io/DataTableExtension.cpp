/*
 * Converts the text cells of a table row into typed values and throws DataRowError, quoting the
 * text in most cases, when one does not read. Values of several numbers are split at commas, and
 * each piece goes through the same single-number parser as a plain cell. Numbers are read with
 * std::from_chars, which ignores the locale, so the decimal sign is a point on every device.
 */
#include "game/tables/io/DataTableExtension.h"

#include "game/tables/io/DataRowError.h"

#include <fmt/format.h>

#include <charconv>

namespace brindle {

namespace {

// Strips spaces and tabs only; other characters, such as a line break, stay and make the number
// parsers fail.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Returns one piece more than there are commas, empty ones included: "1,,2" gives three pieces,
// and an empty value gives one empty piece.
std::vector<std::string_view> SplitComma(std::string_view value) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.push_back(value.substr(start));
            return pieces;
        }
        pieces.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
}

std::vector<float> ParseFloats(std::string_view value, std::size_t count, const char* what) {
    const auto pieces = SplitComma(value);
    // Only too few pieces are an error. Further ones are ignored and not even parsed: "1,2,x" read
    // as two numbers gives 1 and 2.
    if (pieces.size() < count)
        throw DataRowError(fmt::format("'{}' is not a {}: it needs {} numbers", value, what, count));
    std::vector<float> numbers;
    for (std::size_t i = 0; i < count; ++i) numbers.push_back(DataTableExtension::ParseFloat(pieces[i]));
    return numbers;
}

} // namespace

std::int32_t DataTableExtension::ParseInt32(std::string_view value) {
    std::string_view s = TrimBlanks(value);
    // std::from_chars does not accept a leading plus sign, so it is removed here to let "+5" read
    // as 5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int32_t result = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), result);
    // The end test refuses trailing text: "12a" parses as 12 but stops before the "a". A number
    // outside the 32-bit range sets the error code, so it throws and does not wrap.
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        throw DataRowError(fmt::format("'{}' is not an integer", value));
    return result;
}

float DataTableExtension::ParseFloat(std::string_view value) {
    std::string_view s = TrimBlanks(value);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float result = 0;
    // The fixed format has no exponent: for "1e3" parsing stops at the "e", and the end test below
    // then refuses the cell.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), result, std::chars_format::fixed);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        throw DataRowError(fmt::format("'{}' is not a number", value));
    return result;
}

bool DataTableExtension::ParseBool(std::string_view value) {
    const std::string_view s = TrimBlanks(value);
    // Only the cell is turned to lower case, so the word passed in must be lower case already.
    // "TRUE" and " True " both match "true".
    auto equalsNoCase = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    // Numbers do not count as truth values: "1", "0" and an empty cell all end here.
    throw DataRowError(fmt::format("'{}' is not True or False", value));
}

std::vector<std::int32_t> DataTableExtension::ParseInt32Array(std::string_view value) {
    // A cell with no text is no array: an empty array is written "-1".
    if (value.empty()) throw DataRowError("an empty cell is no integer array (write -1 for none)");
    std::vector<std::int32_t> values;
    // Blanks around a number are accepted, as in "1, 2", but an empty piece, as in "1,,2" or after
    // a final comma, makes ParseInt32 throw.
    for (std::string_view piece : SplitComma(value)) values.push_back(ParseInt32(piece));
    return values;
}

RowVector2 DataTableExtension::ParseVector2(std::string_view value) {
    // ParseFloats returns exactly the requested count or throws, so the indexes here and in the
    // parsers below are always in range.
    const auto n = ParseFloats(value, 2, "two-number vector");
    return {n[0], n[1]};
}

RowVector3 DataTableExtension::ParseVector3(std::string_view value) {
    const auto n = ParseFloats(value, 3, "three-number vector");
    return {n[0], n[1], n[2]};
}

RowVector4 DataTableExtension::ParseVector4(std::string_view value) {
    const auto n = ParseFloats(value, 4, "four-number vector");
    return {n[0], n[1], n[2], n[3]};
}

// A quaternion cell has the same form as a four-number vector, and its errors call it one.
RowQuaternion DataTableExtension::ParseQuaternion(std::string_view value) { return ParseVector4(value); }

RowRect DataTableExtension::ParseRect(std::string_view value) {
    const auto n = ParseFloats(value, 4, "rectangle");
    return {n[0], n[1], n[2], n[3]};
}

// The channels are floats and are not checked against a range, unlike those of ParseColor32.
RowColor DataTableExtension::ParseColor(std::string_view value) {
    const auto n = ParseFloats(value, 4, "colour");
    return {n[0], n[1], n[2], n[3]};
}

RowColor32 DataTableExtension::ParseColor32(std::string_view value) {
    const auto pieces = SplitComma(value);
    if (pieces.size() < 4) throw DataRowError(fmt::format("'{}' is not a colour: it needs 4 numbers", value));
    std::uint8_t channels[4];
    for (int i = 0; i < 4; ++i) {
        const std::int32_t v = ParseInt32(pieces[i]);
        // The range is checked before the cast to one byte, which would otherwise turn 256 into 0
        // and -1 into 255. The message quotes the single piece, not the whole cell.
        if (v < 0 || v > 255) throw DataRowError(fmt::format("'{}' is not a colour channel 0 to 255", pieces[i]));
        channels[i] = static_cast<std::uint8_t>(v);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

} // namespace brindle
