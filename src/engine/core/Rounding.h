// Rounding to nearest with ties to even, the one rounding rule of game arithmetic, so that a
// reward of 2.5 coins comes out as 2 on every platform and halves do not drift upwards on sums.
#pragma once

namespace brindle {

// Nearest integer, ties to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0); clamped to the int
// range, NaN gives 0.
int RoundHalfEven(float value);
long long RoundHalfEven(double value);

// Rounded to `decimals` places (0..9), ties to even on the exact binary value: 0.125f to two
// places is 0.12, while 2.675f, which is a little below 2.675, is 2.67.
float RoundHalfEven(float value, int decimals);
double RoundHalfEven(double value, int decimals);

} // namespace brindle
