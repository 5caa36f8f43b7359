// The desktop sandbox store's catalogue: what it charges for each product and the title its sheet
// shows, one configuration line per product id ("Billing.Sandbox.<ProductId>" = "USD 0.99 Title").
#pragma once

#include "device/billing/SandboxBilling.h"

#include <optional>
#include <string_view>

namespace brindle {

class SandboxPriceList {
public:
    static constexpr std::string_view kKeyPrefix = "Billing.Sandbox.";

    // None for a product without a line, or with a line that does not read as currency and price.
    static std::optional<SandboxBilling::Price> Find(std::string_view productId);
    static std::optional<SandboxBilling::Price> Parse(std::string_view line);
};

} // namespace brindle
