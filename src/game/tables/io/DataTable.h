// One loaded design table: its rows in file order with an index by Id. Rows are shared as
// std::shared_ptr<const Row>, so a holder keeps its row after the table is destroyed for a
// reload. DataTableBase is the untyped side the registry and the loaders work with.
#pragma once

#include "game/tables/io/DataRow.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brindle {

// How a read went. A failing row ends the read; the rows before it stay in the table.
struct TableReadResult {
    bool ok = true;
    int rowsAdded = 0;
    int failedRow = 0;   // 1-based row (binary) or line (text) that failed; 0 when ok
    std::string error;   // what failed in that row
};

class DataTableBase {
public:
    DataTableBase(std::string name, std::string variant) : m_name(std::move(name)), m_variant(std::move(variant)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& Variant() const { return m_variant; }

    virtual std::size_t Count() const = 0;
    virtual bool HasDataRow(int id) const = 0;
    virtual std::shared_ptr<const DataRow> GetBaseRow(int id) const = 0;
    virtual std::vector<std::shared_ptr<const DataRow>> GetAllBaseRows() const = 0;
    virtual void RemoveAllDataRows() = 0;

    // Rows back to back, each its length as a 7-bit integer and then its cells.
    TableReadResult ReadBinary(std::span<const std::uint8_t> bytes);
    // One row a line; "#" lines are remarks; any other line, also a blank one, is a row.
    TableReadResult ReadText(std::string_view text);
    // The form the asset name asks for: ".bytes" binary, anything else text.
    TableReadResult Read(std::string_view assetName, std::span<const std::uint8_t> bytes);

    // An empty row of this table's row class, to be parsed and then added.
    virtual std::shared_ptr<DataRow> NewRow() const = 0;
    // False when the Id is already in the table.
    virtual bool AddBaseRow(std::shared_ptr<const DataRow> row) = 0;

private:
    bool AddParsed(std::shared_ptr<DataRow> row, TableReadResult& result, int rowNumber);

    std::string m_name;
    std::string m_variant;
};

template <class Row>
class DataTable final : public DataTableBase {
public:
    using RowPtr = std::shared_ptr<const Row>;
    using Predicate = std::function<bool(const Row&)>;

    explicit DataTable(std::string variant = {}) : DataTableBase(std::string(Row::TableName), std::move(variant)) {}

    std::size_t Count() const override { return m_rows.size(); }
    bool HasDataRow(int id) const override { return m_index.contains(id); }

    // None when absent.
    RowPtr GetDataRow(int id) const {
        const auto it = m_index.find(id);
        return it == m_index.end() ? nullptr : m_rows[it->second];
    }
    // The first row in file order for which the predicate holds, or none.
    RowPtr GetDataRow(const Predicate& condition) const {
        for (const auto& row : m_rows)
            if (condition(*row)) return row;
        return nullptr;
    }
    std::vector<RowPtr> GetDataRows(const Predicate& condition) const {
        std::vector<RowPtr> found;
        GetDataRows(condition, found);
        return found;
    }
    // Appends the matches, in file order.
    void GetDataRows(const Predicate& condition, std::vector<RowPtr>& results) const {
        for (const auto& row : m_rows)
            if (condition(*row)) results.push_back(row);
    }
    const std::vector<RowPtr>& GetAllDataRows() const { return m_rows; }

    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

    bool AddDataRow(RowPtr row) {
        if (!row || m_index.contains(row->Id())) return false;
        m_index.emplace(row->Id(), m_rows.size());
        m_rows.push_back(std::move(row));
        return true;
    }
    void RemoveAllDataRows() override {
        m_rows.clear();
        m_index.clear();
    }

    std::shared_ptr<const DataRow> GetBaseRow(int id) const override { return GetDataRow(id); }
    std::vector<std::shared_ptr<const DataRow>> GetAllBaseRows() const override {
        return {m_rows.begin(), m_rows.end()};
    }

    std::shared_ptr<DataRow> NewRow() const override { return std::make_shared<Row>(); }
    bool AddBaseRow(std::shared_ptr<const DataRow> row) override {
        return AddDataRow(std::static_pointer_cast<const Row>(std::move(row)));
    }

private:
    std::vector<RowPtr> m_rows;
    std::unordered_map<int, std::size_t> m_index;
};

} // namespace brindle
