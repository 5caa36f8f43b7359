#include "engine/core/Rounding.h"

#include <cmath>
#include <limits>

namespace brindle {

namespace {

// Ties to even without relying on the floating-point environment's rounding mode.
double NearestEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

double Scale(int decimals) { return kPowersOfTen[decimals < 0 ? 0 : decimals > 9 ? 9 : decimals]; }

} // namespace

int RoundHalfEven(float value) {
    if (std::isnan(value)) return 0;
    const double r = NearestEven(static_cast<double>(value));
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

long long RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    const double r = NearestEven(value);
    if (r >= 9.2233720368547748e18) return std::numeric_limits<long long>::max();
    if (r <= -9.2233720368547748e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(r);
}

double RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = Scale(decimals);
    // A float times a power of ten up to 1e9 is exact even in double; long double keeps most of
    // the product of a double exact too, so a tie is seen only where the value really is one.
    const long double scaled = static_cast<long double>(value) * static_cast<long double>(scale);
    const long double floor = std::floor(scaled);
    const long double diff = scaled - floor;
    long double r = floor;
    if (diff > 0.5L || (diff == 0.5L && std::fmod(floor, 2.0L) != 0.0L)) r = floor + 1.0L;
    return static_cast<double>(r / static_cast<long double>(scale));
}

float RoundHalfEven(float value, int decimals) {
    return static_cast<float>(RoundHalfEven(static_cast<double>(value), decimals));
}

} // namespace brindle
