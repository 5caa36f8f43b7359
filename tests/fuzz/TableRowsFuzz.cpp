// Feeds arbitrary bytes to the table reader: the first byte picks a table, the rest is read
// as its binary file and, the other way, as its text form. Any crash, leak or undefined
// behaviour is a bug; failing reads are expected.
#include "game/tables/io/DataTables.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& names = brindle::DataTables::DataTableNames();
    const auto name = names[data[0] % names.size()];
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    brindle::DataTables tables;
    tables.LoadDataTable(name, "fuzz.bytes", file);
    tables.DestroyAllDataTables();
    tables.LoadDataTable(name, "fuzz.txt", file);
    return 0;
}
