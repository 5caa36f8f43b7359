// Reads the global configuration into the framework's configuration store. The text form has
// one entry a line in exactly four "|" columns, the key in the third and the value in the
// fourth, taken as they stand; empty lines and lines starting with "#" are skipped. The binary
// form (assets named "*.bytes") is key and value strings back to back. Another line shape or a
// repeated key fails the load; the entries read before it stay.
#pragma once
#include "framework/ConfigComponent.h"

namespace brindle {

class CsvConfigHelper final : public ConfigHelper {
public:
    static constexpr char kColumnSeparator = '|';
    static constexpr int kColumnCount = 4;
    static constexpr int kKeyColumn = 2;     // counted from 0
    static constexpr int kValueColumn = 3;

    bool ParseData(ConfigComponent& config, std::string_view text) override;
    bool ParseData(ConfigComponent& config, std::span<const std::uint8_t> bytes) override;
};

} // namespace brindle
