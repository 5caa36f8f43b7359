// Sorting that gives the same order on every platform: std::stable_sort keeps equal elements in
// their original order, and debug builds check on small inputs that the comparison really is a
// strict weak order (a comparison that is not one makes any sort's result depend on the
// library's algorithm, and may even read out of bounds).
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace brindle {

// True when `less` is irreflexive, asymmetric and transitive, with transitive incomparability,
// over every pair and triple of [first, last). Cubic: meant for small inputs.
template <class It, class Less>
bool IsStrictWeakOrder(It first, It last, Less less) {
    for (It a = first; a != last; ++a) {
        if (less(*a, *a)) return false;
        for (It b = first; b != last; ++b) {
            const bool ab = less(*a, *b), ba = less(*b, *a);
            if (ab && ba) return false;
            for (It c = first; c != last; ++c) {
                if (ab && less(*b, *c) && !less(*a, *c)) return false;
                // Incomparability must be transitive too: a~b and b~c imply a~c.
                const bool bc = less(*b, *c), cb = less(*c, *b);
                if (!ab && !ba && !bc && !cb && (less(*a, *c) || less(*c, *a))) return false;
            }
        }
    }
    return true;
}

// Inputs up to this size are checked in debug builds.
constexpr std::size_t kStableSortCheckLimit = 16;

template <class It, class Less>
void StableSort(It first, It last, Less less) {
#ifndef NDEBUG
    if (static_cast<std::size_t>(std::distance(first, last)) <= kStableSortCheckLimit && !IsStrictWeakOrder(first, last, less))
        Log::Error("StableSort: the comparison is not a strict weak order");
#endif
    std::stable_sort(first, last, less);
}

template <class Range, class Less>
void StableSort(Range& range, Less less) {
    StableSort(std::begin(range), std::end(range), less);
}

template <class Range>
void StableSort(Range& range) {
    StableSort(std::begin(range), std::end(range), std::less<>{});
}

} // namespace brindle
