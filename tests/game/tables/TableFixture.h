// Loads design-table rows from text into the game's own tables for a test, starting from
// an empty set of tables.
#pragma once

#include "game/tables/io/DataTables.h"

#include <gtest/gtest.h>

#include <string_view>

namespace brindle {

inline void LoadRows(std::string_view table, std::string_view text) {
    const auto result = DataTables::Main().LoadDataTable(
        table, std::string(table) + ".txt", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    ASSERT_TRUE(result && result->ok) << table << ": " << (result ? result->error : "no such table");
}

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override { DataTables::Main().DestroyAllDataTables(); }
    void TearDown() override { DataTables::Main().DestroyAllDataTables(); }
};

} // namespace brindle
