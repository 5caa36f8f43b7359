// The values an analytics event carries and the insertion-ordered parameter map they live in.
// Each of the three analytics services receives the same map in its own form: typed, as texts,
// or as numbers and texts; the conversions are here so that every caller converts alike.
#pragma once

#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <string>
#include <variant>

namespace brindle {

using AnalyticsValue = std::variant<int, int64_t, float, double, bool, std::string>;
using AnalyticsParams = OrderedMap<std::string, AnalyticsValue>;

namespace AnalyticsText {
// The text form the attribution service and the mobile service's text parameters take:
// integers in decimal, booleans "True" or "False", floats in their shortest round-trip form.
std::string Of(const AnalyticsValue& value);
// Floats and doubles are numbers to the mobile service; a float is widened to double.
bool IsNumber(const AnalyticsValue& value);
double AsDouble(const AnalyticsValue& value);
} // namespace AnalyticsText

} // namespace brindle
