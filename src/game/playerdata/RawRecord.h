// A record a save keeps whole, as the JSON object it was stored as, for a feature that owns its
// members (bundle packs, bubbles). Writing it back gives the same members in the same order.
#pragma once

#include <string>

namespace brindle {

struct RawRecord {
    std::string json = "{}";
    bool operator==(const RawRecord&) const = default;
};

} // namespace brindle
