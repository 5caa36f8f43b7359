// A board on a level written as text, stepped at 60 frames a second with drawing off.
#pragma once

#include "game/match3/board/BoardText.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace brindle::test {

class BoardTest : public ::testing::Test {
protected:
    PuzzleGame game;

    // The level is copied into a shared const object, so the caller's own level can change
    // afterwards without touching the running game.
    void Open(const PuzzleLevel& level, uint64_t seed = 1) {
        PuzzleRunSetup setup;
        setup.level = std::make_shared<const PuzzleLevel>(level);
        setup.seed = seed;
        game.ResetLevelData(setup);
    }
    void Open(std::string_view board, uint64_t seed = 1, const std::function<void(PuzzleLevel&)>& edit = {}) {
        PuzzleLevel level = BoardText::Level(board);
        // The edit runs on the parsed level before the game receives it, which lets a test place a
        // second special by hand.
        if (edit) edit(level);
        Open(level, seed);
    }
    void Step(float seconds) { PuzzleRunner::Step(game, seconds); }
    void Frame() { game.Update(PuzzleRunner::kFrame); }
    void Swap(int x, int y, int tx, int ty) { PuzzleRunner::Drag(game, x, y, tx, ty); }
    void Tap(int x, int y) { PuzzleRunner::Tap(game, x, y); }
    std::string Board() const { return BoardText::Draw(game); }
    // A cell counts as empty when its entry in the tile list is null.
    int Empty() const { return int(std::count(game.Tiles().begin(), game.Tiles().end(), nullptr)); }
    // Counts in the drawn text, which also holds the row separators, so pass a tile's letter and
    // not a space or slash.
    int Count(char c) const {
        const std::string b = Board();
        return int(std::count(b.begin(), b.end(), c));
    }
    bool Played(const std::string& sound) const {
        return std::find(game.soundLog.begin(), game.soundLog.end(), sound) != game.soundLog.end();
    }
};

// A board of three colours on diagonals: no line, square or possible swap of three.
inline std::string Diagonals(int width, int height, int centreX = -1, int centreY = -1, char centre = '.') {
    const char colours[] = {'B', 'G', 'O'};
    std::string text;
    for (int y = 0; y < height; ++y) {
        if (y) text += " / ";
        // Neighbours differ because x + y changes by one: the rows start BGO, GOB, OBG. The
        // default centre of -1 matches no cell, while Diagonals(5, 5, 2, 2, '@') makes the third
        // row OB@OB.
        for (int x = 0; x < width; ++x) text += (x == centreX && y == centreY) ? centre : colours[(x + y) % 3];
    }
    return text;
}

} // namespace brindle::test
