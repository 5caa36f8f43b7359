// Whole numbers out of JSON values that came from outside: saves, server answers, settings files.
// The JSON library's own conversion casts a stored fraction straight to the integer type, which
// cuts 2.5 to 2 and is undefined behaviour for a value outside the type (1e300, 2147483648 into
// an int). `WholeNumber` reads the value as stored and takes it only when it is a whole number
// inside the target's range. Works on any of the library's JSON types, so this header needs none
// of it.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace brindle {

template <class T>
concept JsonWholeNumberType = std::integral<T> && !std::same_as<T, bool>;

// The value as a T, or nothing for a fraction, a number out of T's range, an infinity or NaN, and
// anything that is not a number at all.
template <JsonWholeNumberType T, class Json> std::optional<T> WholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.template get_ref<const typename Json::number_unsigned_t&>();
        if (!std::in_range<T>(n)) return std::nullopt;
        return static_cast<T>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.template get_ref<const typename Json::number_integer_t&>();
        if (!std::in_range<T>(n)) return std::nullopt;
        return static_cast<T>(n);
    }
    if (value.is_number_float()) {
        const double d = static_cast<double>(value.template get_ref<const typename Json::number_float_t&>());
        if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
        // 2^digits is exact as a double and is the first value past T's maximum; a signed T
        // reaches down to exactly minus that.
        const double past = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lowest = std::is_signed_v<T> ? -past : 0.0;
        if (d < lowest || d >= past) return std::nullopt;
        return static_cast<T>(d);
    }
    return std::nullopt;
}

} // namespace brindle
