// Matches: same-coloured candies found together by a scan shape, with the rank the board sorts
// them by, the swap value the hints compare, and the cell where a special piece would be made.
// The detectors scan the board for lines across, lines down, plus/T/L shapes and 2 x 2 squares.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/match3/board/Shape.h"

#include <optional>
#include <vector>

namespace brindle {

class Tile;

// What the detectors need to know of a board.
class MatchBoard {
public:
    virtual ~MatchBoard() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual Tile* GetTile(int x, int y) const = 0;
    // The cell's cover lets its piece match.
    virtual bool CanMatchTile(int x, int y) const = 0;
    // The candy may take part in a line (false under a closed curtain).
    virtual bool CanHorizontalOrVerticalMatch(const Tile& candy) const = 0;
};

class Match {
public:
    Match() = default;
    Match(int width, int height) : w(width), h(height) {}

    MatchType Type() const { return m_type; }
    void SetType(MatchType type);
    int SortPriority() const { return m_sortPriority; }

    SwapPriority priority = SwapPriority::NormalSwap;
    std::vector<Tile*> tiles;
    std::vector<int> indexs;
    int w = 0, h = 0;
    bool Eliminate = false;
    bool HasMerged = false;
    int anchoredIndex = -1;

    void AddTile(Tile* tile);
    void SetAnchorPonint(const Tile* tile);
    PuzzleColor MainColor() const;
    int Count() const { return int(tiles.size()); }
    void Merge(Match& other);
    bool Issuperset(const Match& other) const;
    bool HasOverlap(const Match& other) const;
    bool HasOverlapWithSameColor(const Match& other) const { return MainColor() == other.MainColor() && HasOverlap(other); }
    bool Contains(const Tile* tile) const;
    // The board pass's order: higher sort priority first, then more candies.
    static bool CompareMatch(const Match& a, const Match& b);

private:
    MatchType m_type = MatchType::None;
    int m_sortPriority = 0;
};

enum class DetectorKind { Horizontal, Vertical, TShaped, Tian };

class MatchDetector {
public:
    explicit MatchDetector(DetectorKind kind) : m_kind(kind) {}
    DetectorKind Kind() const { return m_kind; }
    // Every match on the board.
    std::vector<Match> DetectMatches(const MatchBoard& board) const;
    // The first match through cell (x, y), with its swap value.
    std::optional<Match> GetMatch(const MatchBoard& board, int x, int y) const;

    static bool IsMatch(const MatchBoard& board, const OffsetList& shape, int row, int column, int offsetX, int offsetY);

private:
    DetectorKind m_kind;
};

} // namespace brindle
