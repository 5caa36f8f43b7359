// Typed text tables: line 1 names the columns, line 2 gives their types, line 3 describes them,
// and every later line is a row converted by the type of its column. A line break or separator
// between double quotes belongs to the cell; a cell loses one leading and one trailing quote.
//
//   CSV::Content table = CSV::Parser::Run(text, '\t');
//   int gems = table[0]["Gems"].To<int32_t>();
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::CSV {

class Item {
public:
    Item() = default;
    explicit Item(std::any value) : m_Object(std::move(value)) {}
    const std::any& Value() const { return m_Object; }
    bool IsNull() const { return !m_Object.has_value(); }
    // The value as T; a value of another kind fails with std::bad_any_cast.
    template <class T> T To() const { return std::any_cast<T>(m_Object); }

private:
    std::any m_Object;
};

class Collection {
public:
    Collection(std::vector<Item> items, std::shared_ptr<const std::vector<std::string>> header)
        : m_Items(std::move(items)), m_Header(std::move(header)) {}
    size_t Length() const { return m_Items.size(); }
    const Item& operator[](size_t index) const { return m_Items.at(index); }
    // The cell of the column with that name, or the first cell when no column has it.
    const Item& operator[](std::string_view key) const;
    std::vector<std::string> GetHeaders() const { return m_Header ? *m_Header : std::vector<std::string>{}; }

private:
    std::vector<Item> m_Items;
    std::shared_ptr<const std::vector<std::string>> m_Header;
};

// What a column's type turns a cell into.
using CellConverter = std::function<std::any(const std::string& cell)>;

class Content {
public:
    size_t Length() const { return m_Collections.size(); }
    const Collection& operator[](size_t index) const { return m_Collections.at(index); }
    const std::vector<std::string>& Headers() const { return *m_header; }
    const std::vector<std::string>& Types() const { return m_types; }
    const std::vector<std::string>& Explains() const { return m_explains; }

private:
    friend class Parser;
    std::vector<Collection> m_Collections;
    std::shared_ptr<std::vector<std::string>> m_header = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> m_types, m_explains;
};

class Parser {
public:
    enum class CollectionType : int32_t { Data = 0, Header = 1, Type = 2, Explain = 3 };

    // Fails (std::runtime_error) on an unknown type ("error type:" and its name) or a row with
    // more cells than the type row.
    static Content Run(std::string_view text, char separator);
    // Types beyond the built-in ones (an enumeration, a record made from text), by full name.
    static void RegisterType(std::string name, CellConverter converter);

    static std::vector<std::string> SplitLines(std::string_view text);
    static std::vector<std::string> SplitCells(std::string_view line, char separator);
};

} // namespace brindle::CSV
