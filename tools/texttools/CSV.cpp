/*
 * Turns delimited text into rows of typed cells. Run cuts the whole text into lines, then each
 * line into cells, and picks its step by line index, so the type row has filled the converter list
 * before the first data row needs it. Converters are built in or come from a process-wide registry
 * that is read while the type row is parsed, so RegisterType has to be called before Run.
 */
#include "CSV.h"

#include <charconv>

namespace brindle::CSV {

namespace {

// Built on first use, so a registration made during another file's static initialisation still
// finds a constructed map.
std::map<std::string, CellConverter>& Registered() {
    static std::map<std::string, CellConverter> types;
    return types;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// An empty cell counts as zero; otherwise the whole cell must be consumed, so "12" passes while
// "12x" and " 12" throw. The any holds exactly T: a "long" column is read with To<int64_t>, not
// To<int32_t>.
template <class T> std::any Number(const std::string& cell) {
    if (cell.empty()) return T{};
    T value{};
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (ec != std::errc() || end != cell.data() + cell.size()) throw std::runtime_error("not a number: '" + cell + "'");
    return value;
}

CellConverter ConverterFor(const std::string& type) {
    const std::string lower = Lower(type);
    if (lower == "int") return Number<int32_t>;
    if (lower == "uint") return Number<uint32_t>;
    if (lower == "long") return Number<int64_t>;
    if (lower == "float") return Number<float>;
    if (lower == "bool") return [](const std::string& cell) { return std::any(cell == "1"); };
    if (lower == "string") return [](const std::string& cell) { return std::any(cell); };
    // Built-in names match in any letter case and win over the registry; a registered name must
    // match exactly.
    auto it = Registered().find(type);
    if (it == Registered().end()) throw std::runtime_error("error type:" + type);
    return it->second;
}

} // namespace

// A row shorter than the header also falls back to its first cell for the columns it lacks, and a
// row without cells throws std::out_of_range.
const Item& Collection::operator[](std::string_view key) const {
    if (m_Header)
        for (size_t i = 0; i < m_Header->size() && i < m_Items.size(); ++i)
            if ((*m_Header)[i] == key) return m_Items[i];
    return m_Items.at(0);
}

void Parser::RegisterType(std::string name, CellConverter converter) { Registered()[std::move(name)] = std::move(converter); }

std::vector<std::string> Parser::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t quotes = 0, start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // An odd count means the position is inside quotes. A doubled quote adds two and so leaves
        // the state as it was.
        if (text[i] == '"') ++quotes;
        if (text[i] != '\n' || quotes % 2 != 0) continue;
        size_t end = i;
        if (end > start && text[end - 1] == '\r') --end;
        lines.emplace_back(text.substr(start, end - start));
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> Parser::SplitCells(std::string_view line, char separator) {
    std::vector<std::string> cells;
    const auto add = [&cells](std::string_view cell) {
        if (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
        if (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
        cells.emplace_back(cell);
    };
    size_t quotes = 0, start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') ++quotes;
        if (line[i] == separator && quotes % 2 == 0) {
            add(line.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last character ends the last cell, so a separator at the end starts none.
    if (start < line.size()) add(line.substr(start));
    return cells;
}

Content Parser::Run(std::string_view text, char separator) {
    Content content;
    std::vector<CellConverter> converters;
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        std::vector<std::string> cells = SplitCells(lines[n], separator);
        switch (n) {
        // Filled in place because every row keeps a pointer to this same vector, which also keeps
        // the names alive after the Content is gone.
        case 0: *content.m_header = std::move(cells); break;
        case 1:
            for (const std::string& type : cells) converters.push_back(ConverterFor(type));
            content.m_types = std::move(cells);
            break;
        case 2: content.m_explains = std::move(cells); break;
        default: {
            // A shorter row is accepted and just holds fewer items; a blank line becomes a row
            // with none.
            if (cells.size() > converters.size())
                throw std::runtime_error("line " + std::to_string(n + 1) + " has more cells than the type row");
            std::vector<Item> items;
            for (size_t i = 0; i < cells.size(); ++i) items.emplace_back(converters[i](cells[i]));
            content.m_Collections.emplace_back(std::move(items), content.m_header);
        }
        }
    }
    return content;
}

} // namespace brindle::CSV
