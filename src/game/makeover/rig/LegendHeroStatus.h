// The expression a character wears; it picks the expression variant of a skin row. The makeover
// always dresses with `normal`.
#pragma once

namespace brindle {

enum class LegendHeroStatus : int {
    normal = 0,
    laugh = 1,
    serious = 2,
    shy = 3,
    surprised = 4,
    angry = 7,
    winks = 10,
    giggles = 11,
    shock = 12,
    wry = 14,
    sad = 16,
    scare = 18,
    angryHit1 = 20,
    angryHit3_0 = 25,
};

} // namespace brindle
