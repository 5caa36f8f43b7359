// The expression a character wears; it picks the expression variant of a skin row. The makeover
// always dresses with `normal`; the story names every value in its files.
#pragma once

namespace brindle {

enum class LegendHeroStatus : int {
    normal = 0,
    laugh = 1,
    serious = 2,
    shy = 3,
    surprised = 4,
    threat = 5,
    worry = 6,
    angry = 7,
    blushes = 8,
    slightAngry = 9,
    winks = 10,
    giggles = 11,
    shock = 12,
    smile = 13,
    wry = 14,
    grin = 15,
    sad = 16,
    happy = 17,
    scare = 18,
    guilt = 19,
    angryHit1 = 20,
    angryHit2 = 21,
    angryHit3 = 22,
    angryHit1_0 = 23,
    angryHit2_0 = 24,
    angryHit3_0 = 25,
};

} // namespace brindle
