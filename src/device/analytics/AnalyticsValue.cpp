/*
 * Converts an analytics value according to the type its variant holds at that moment, either to
 * text or to a double.
 */
#include "device/analytics/AnalyticsValue.h"

#include <fmt/format.h>

namespace brindle::AnalyticsText {

std::string Of(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(int v) const { return fmt::format("{}", v); }
        std::string operator()(int64_t v) const { return fmt::format("{}", v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// Integers answer false although AsDouble converts them: an int 5 is not a number here, and Of
// gives it as "5".
bool IsNumber(const AnalyticsValue& value) {
    return std::holds_alternative<float>(value) || std::holds_alternative<double>(value);
}

double AsDouble(const AnalyticsValue& value) {
    if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<int>(&value)) return *i;
    if (const auto* l = std::get_if<int64_t>(&value)) return static_cast<double>(*l);
    // Booleans and strings end here, so a 0.0 may also mean that the value had no numeric type.
    return 0.0;
}

} // namespace brindle::AnalyticsText
