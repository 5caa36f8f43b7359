/*
 * Translates between boards written as text and the tiles of a PuzzleLevel. Parse cuts the text
 * into rows, takes off an optional generator row and turns each character into a cell; Level wraps
 * it with fixed colours and a limit, and throws where Parse returns false. Draw goes the other
 * way, from the tiles of a running game. The two ways are not exact inverses: a drawn lower-case
 * letter loses its colour when parsed, and the '%' drawn for other kinds is not accepted.
 */
#include "game/match3/board/BoardText.h"

#include "game/match3/board/Tile.h"
#include "game/match3/controller/PuzzleGame.h"

#include <stdexcept>
#include <vector>

namespace brindle {

namespace {

// The position of a letter is its colour number, in PuzzleColor as in PuzzleType: 'O' stands at 2,
// which is Orange. Both strings must keep that order, since CellOf searches by letter and CellChar
// indexes by colour.
constexpr std::string_view kCandies = "BGOPRY";
constexpr std::string_view kShifting = "bgopry";

std::vector<std::string> Rows(std::string_view text) {
    std::vector<std::string> rows;
    std::string row;
    // Empty rows are dropped, so blank lines and doubled separators add none: "BG / / OP" gives
    // just BG and OP.
    auto flush = [&] {
        if (!row.empty()) rows.push_back(row);
        row.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '/') flush();
        else if (c != ' ' && c != '\t' && c != '\r') row.push_back(c);
    }
    flush();
    return rows;
}

bool CellOf(char c, PuzzleLevelTile& cell) {
    if (auto i = kCandies.find(c); i != std::string_view::npos) {
        cell.recordClass = LevelTileClass::Puzzle;
        cell.type = int(i);
        return true;
    }
    if (kShifting.find(c) != std::string_view::npos) {
        cell.recordClass = LevelTileClass::Puzzle;
        cell.type = int(PuzzleType::Shifting);
        return true;
    }
    // Five of the characters below share this class; the others overwrite it. An unknown character
    // leaves the cell half set, so the caller must drop it when the result is false.
    cell.recordClass = LevelTileClass::SpecialPuzzle;
    switch (c) {
    case '?': cell.recordClass = LevelTileClass::Puzzle, cell.type = int(PuzzleType::Random); return true;
    case '.': cell.recordClass = LevelTileClass::Base; return true;
    case '-': cell.type = int(SpecialPuzzleType::RocketHorizontal); return true;
    case '|': cell.type = int(SpecialPuzzleType::RocketVertical); return true;
    case '*': cell.type = int(SpecialPuzzleType::Bomb); return true;
    case '+': cell.type = int(SpecialPuzzleType::Firework); return true;
    case '@': cell.type = int(SpecialPuzzleType::Rainbow); return true;
    case 'X': cell.recordClass = LevelTileClass::SpecialBlock, cell.type = int(SpecialBlockType::Unbreakable); return true;
    case '#': cell.recordClass = LevelTileClass::SpecialBlock, cell.type = int(SpecialBlockType::UnbreakableHole); return true;
    default: return false;
    }
}

} // namespace

bool BoardText::Parse(std::string_view text, PuzzleLevel& level, std::string& error) {
    std::vector<std::string> rows = Rows(text);
    std::string generators;
    // The generator row is taken off before the height is counted, so text with nothing else in it
    // is an empty board.
    if (!rows.empty() && rows.front().find_first_not_of("v_") == std::string::npos) {
        generators = rows.front();
        rows.erase(rows.begin());
    }
    if (rows.empty()) {
        error = "an empty board";
        return false;
    }
    const size_t width = rows.front().size();
    if (!generators.empty() && generators.size() != width) {
        error = "the generator row is not as wide as the board";
        return false;
    }
    // Width, height and tiles are the only parts of the level written, and a later error leaves
    // them partly filled.
    level.width = int(width);
    level.height = int(rows.size());
    level.tiles.clear();
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != width) {
            error = "row " + std::to_string(y) + " is " + std::to_string(rows[y].size()) + " cells wide, not " + std::to_string(width);
            return false;
        }
        for (size_t x = 0; x < width; ++x) {
            PuzzleLevelTile cell;
            if (!CellOf(rows[y][x], cell)) {
                error = std::string("cell (") + std::to_string(x) + ", " + std::to_string(y) + "): unknown '" + rows[y][x] + "'";
                return false;
            }
            if (y == 0 && !generators.empty() && generators[x] == 'v') cell.SetGenerator(true);
            // Cells go in row by row, so cell (x, y) is tile x + y * width.
            level.tiles.emplace_back(cell);
        }
    }
    return true;
}

PuzzleLevel BoardText::Level(std::string_view text) {
    PuzzleLevel level;
    level.id = 1;
    level.limit = 30;
    for (int c = 0; c < kCandyColorCount; ++c) level.colorInfos.push_back({PuzzleColor(c), 1.f});
    std::string error;
    if (!Parse(text, level, error)) throw std::invalid_argument("board text: " + error);
    return level;
}

char BoardText::CellChar(const Tile* tile) {
    if (!tile) return '.';
    switch (tile->kind) {
    // The colour must be one of the six candy colours; Gems, at 6, would index past the letters.
    case TileKind::Candy: return kCandies[size_t(tile->color)];
    case TileKind::Shifting: return kShifting[size_t(tile->color)];
    case TileKind::Rocket: return tile->direction == RocketDirection::Horizontal ? '-' : '|';
    case TileKind::Bomb: return '*';
    case TileKind::Firework: return '+';
    case TileKind::Rainbow: return '@';
    case TileKind::SpecialBlock: return tile->blockType == int(SpecialBlockType::UnbreakableHole) ? '#' : 'X';
    default: return '%';
    }
}

std::string BoardText::Draw(const PuzzleGame& game) {
    std::string out;
    for (int y = 0; y < game.Height(); ++y) {
        if (y > 0) out += " / ";
        for (int x = 0; x < game.Width(); ++x) out += CellChar(game.GetTile(x, y));
    }
    return out;
}

} // namespace brindle
