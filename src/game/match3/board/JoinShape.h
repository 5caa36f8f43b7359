// A shape laid over several cells (a rug, a coat of nail polish) is drawn cell by cell from
// thirteen pieces: each cell draws its own outer corners and its joins towards the right and
// below, so every join between two cells of the shape is drawn exactly once.
#pragma once

#include <array>
#include <string_view>

namespace brindle {

namespace JoinShape {

// Which neighbours hold the same shape; "top" is the row above.
struct Around {
    bool left = false, right = false, top = false, bottom = false;
    bool leftTop = false, rightTop = false, leftBottom = false, rightBottom = false;
};

constexpr int kPieceCount = 13;
// The pieces' names, as their pictures are named after them.
extern const std::array<std::string_view, kPieceCount> kPieceNames;

// A bit for each piece of kPieceNames the cell shows.
int Pieces(const Around& around);

} // namespace JoinShape

} // namespace brindle
