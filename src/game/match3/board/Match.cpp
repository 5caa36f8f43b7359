/*
 * Finds same-coloured groups on a board and gives each a type, a rank and, in full scans, an
 * anchor cell. MatchDetector tries shapes at start cells: IsMatch checks that every cell of a
 * shape fits, Make collects the tiles, and SetType fixes the sort priority. DetectMatches scans
 * the whole board and leaves overlapping finds in its list, while GetMatch looks around one cell,
 * returns the first fit and fills in its swap priority. Merge, Issuperset and HasOverlap then
 * relate the finds by cell index, so the matches compared must come from boards of the same width.
 */
#include "game/match3/board/Match.h"

#include "game/match3/board/Tile.h"

#include <algorithm>

namespace brindle {

// Type and sort priority change together, so CompareMatch can rely on the rank. Fives come first
// (5), then T and L shapes (4), fours (3), squares (1) and threes (0). None leaves the earlier
// priority as it was.
void Match::SetType(MatchType type) {
    m_type = type;
    switch (type) {
    case MatchType::Horizontal3:
    case MatchType::Vertical3: m_sortPriority = 0; break;
    case MatchType::Tian4: m_sortPriority = 1; break;
    case MatchType::Horizontal4:
    case MatchType::Vertical4: m_sortPriority = 3; break;
    case MatchType::TShaped: m_sortPriority = 4; break;
    case MatchType::Horizontal5:
    case MatchType::Vertical5: m_sortPriority = 5; break;
    case MatchType::None: break;
    }
}

// Each cell enters once, which lets Merge add a crossing line without counting the shared candy
// twice. The key is x + y * w: on a board 9 wide, cell (2, 3) gives 29. The width must therefore
// be set before the first tile, and tiles and indexs grow in step.
void Match::AddTile(Tile* tile) {
    if (!tile) return;
    const int index = tile->x + tile->y * w;
    if (std::find(indexs.begin(), indexs.end(), index) != indexs.end()) return;
    tiles.push_back(tile);
    indexs.push_back(index);
}

void Match::SetAnchorPonint(const Tile* tile) {
    if (tile) anchoredIndex = tile->x + tile->y * w;
}

// The first tile speaks for the whole match, since IsMatch has already required one colour. An
// empty match reports Blue and so compares equal to blue ones.
PuzzleColor Match::MainColor() const { return tiles.empty() ? PuzzleColor::Blue : tiles.front()->color; }

// Only this match grows: other keeps its tiles and is merely flagged as absorbed. The type,
// priority and anchor here stay as they were. With different colours nothing changes and the flag
// is not set.
void Match::Merge(Match& other) {
    if (MainColor() != other.MainColor()) return;
    other.HasMerged = true;
    for (Tile* tile : other.tiles) AddTile(tile);
}

// A strict superset: two matches over the same cells are not supersets of each other, so neither
// can displace its equal.
bool Match::Issuperset(const Match& other) const {
    if (MainColor() != other.MainColor() || Count() <= other.Count()) return false;
    return std::all_of(other.indexs.begin(), other.indexs.end(),
                       [this](int i) { return std::find(indexs.begin(), indexs.end(), i) != indexs.end(); });
}

// Colour is ignored here; HasOverlapWithSameColor adds that test.
bool Match::HasOverlap(const Match& other) const {
    return std::any_of(indexs.begin(), indexs.end(),
                       [&other](int i) { return std::find(other.indexs.begin(), other.indexs.end(), i) != other.indexs.end(); });
}

bool Match::Contains(const Tile* tile) const { return std::find(tiles.begin(), tiles.end(), tile) != tiles.end(); }

// Returns false for equal matches, as a strict ordering for std::sort must. Six candies in a line
// share the rank of five, and the count then puts the six ahead.
bool Match::CompareMatch(const Match& a, const Match& b) {
    if (a.SortPriority() != b.SortPriority()) return a.SortPriority() > b.SortPriority();
    return a.Count() > b.Count();
}

// Takes row before column, while Make takes column before row; all are plain ints, so a swapped
// pair would still compile.
bool MatchDetector::IsMatch(const MatchBoard& board, const OffsetList& shape, int row, int column, int offsetX, int offsetY) {
    bool first = true;
    PuzzleColor color = PuzzleColor::Blue;
    for (const Offset& o : shape) {
        const int x = column + o.dx + offsetX, y = row + o.dy + offsetY;
        // The bounds test must come before the board is asked about the cell. It also lets callers
        // try start cells off the board or shapes that run over the edge.
        if (x < 0 || y < 0 || x >= board.Width() || y >= board.Height()) return false;
        if (!board.CanMatchTile(x, y)) return false;
        const Tile* tile = board.GetTile(x, y);
        if (!tile || !tile->IsPuzzle() || !board.CanHorizontalOrVerticalMatch(*tile)) return false;
        // The first cell sets the colour that the remaining cells must share.
        if (first) color = tile->color, first = false;
        else if (tile->color != color) return false;
    }
    return true;
}

namespace {

// The order matters to GetMatch, which returns the first shape that fits; DetectMatches reports
// every one that fits.
const OffsetList* const kTShapes[] = {&Shape::ShiShape, &Shape::T1Shape, &Shape::T3Shape, &Shape::T2Shape, &Shape::T4Shape,
                                      &Shape::L1Shape,  &Shape::L2Shape, &Shape::L3Shape, &Shape::L4Shape};

// Call only after IsMatch has accepted the same shape and start, since the cells are not checked
// again here. Tiles keep the order of the shape's offsets, which is what makes tiles[1] or
// tiles[2] a meaningful anchor.
Match Make(const MatchBoard& board, const OffsetList& shape, int column, int row) {
    Match m(board.Width(), board.Height());
    for (const Offset& o : shape) m.AddTile(board.GetTile(column + o.dx, row + o.dy));
    return m;
}

// The type of a line by its length, with its anchor (second cell of a four, third of a five).
void TypeLine(Match& m, bool across) {
    // Lengths 5 to 7 all fall into the last branch and take the five type. A three gets no anchor,
    // so its anchoredIndex stays -1.
    const int n = m.Count();
    if (n == 3) m.SetType(across ? MatchType::Horizontal3 : MatchType::Vertical3);
    else if (n == 4) {
        m.SetType(across ? MatchType::Horizontal4 : MatchType::Vertical4);
        m.SetAnchorPonint(m.tiles[1]);
    } else {
        m.SetType(across ? MatchType::Horizontal5 : MatchType::Vertical5);
        m.SetAnchorPonint(m.tiles[2]);
    }
}

SwapPriority LinePriority(int n) {
    return n == 3 ? SwapPriority::NormalSwap : n == 4 ? SwapPriority::WillMerge4 : SwapPriority::WillMerge5;
}

} // namespace

std::vector<Match> MatchDetector::DetectMatches(const MatchBoard& board) const {
    std::vector<Match> found;
    const int w = board.Width(), h = board.Height();
    switch (m_kind) {
    case DetectorKind::Horizontal:
    case DetectorKind::Vertical: {
        const bool across = m_kind == DetectorKind::Horizontal;
        // Starts stop where a three no longer fits: on a board 9 wide, the last start column is 6,
        // covering 6, 7 and 8. A longer line that would cross the edge is turned down by IsMatch,
        // and the next shorter one is tried.
        for (int row = 0; row < (across ? h : h - 2); ++row)
            for (int column = 0; column < (across ? w - 2 : w); ++column)
                for (int n = 7; n >= 3; --n) {
                    const OffsetList& shape = across ? Shape::HShape(n) : Shape::VShape(n);
                    if (!IsMatch(board, shape, row, column, 0, 0)) continue;
                    Match m = Make(board, shape, column, row);
                    TypeLine(m, across);
                    found.push_back(std::move(m));
                    // The longest line from this start wins. Later starts still report the rest of
                    // the run: five in a row from column 2 gives a five there, a four from column
                    // 3 and a three from column 4.
                    break;
                }
        break;
    }
    case DetectorKind::TShaped:
        for (int row = 0; row < h - 2; ++row)
            for (int column = 0; column < w - 2; ++column)
                for (const OffsetList* shape : kTShapes) {
                    // There is no break after a find, so one start cell can yield several
                    // overlapping shapes.
                    if (!IsMatch(board, *shape, row, column, 0, 0)) continue;
                    Match m = Make(board, *shape, column, row);
                    m.SetType(MatchType::TShaped);
                    m.SetAnchorPonint(m.tiles.front());
                    found.push_back(std::move(m));
                }
        break;
    case DetectorKind::Tian:
        for (int row = 0; row < h - 1; ++row)
            for (int column = 0; column < w - 1; ++column) {
                if (!IsMatch(board, Shape::TianShape, row, column, 0, 0)) continue;
                Match m = Make(board, Shape::TianShape, column, row);
                m.SetType(MatchType::Tian4);
                m.SetAnchorPonint(m.tiles.front());
                found.push_back(std::move(m));
            }
        break;
    }
    return found;
}

// Answers for a single cell without scanning the board. No anchor is set on the result, unlike in
// DetectMatches, so anchoredIndex stays -1.
std::optional<Match> MatchDetector::GetMatch(const MatchBoard& board, int x, int y) const {
    switch (m_kind) {
    case DetectorKind::Horizontal:
    case DetectorKind::Vertical: {
        const bool across = m_kind == DetectorKind::Horizontal;
        // Length is the outer loop, so a longer line anywhere around the cell beats a shorter one.
        // The inner loop slides the start back along the line: for x = 4 and n = 3 the start
        // columns are 4, 3 and 2.
        for (int n = 7; n >= 3; --n) {
            const OffsetList& shape = across ? Shape::HShape(n) : Shape::VShape(n);
            for (int k = 0; k < n; ++k) {
                const int column = across ? x - k : x, row = across ? y : y - k;
                if (!IsMatch(board, shape, row, column, 0, 0)) continue;
                Match m = Make(board, shape, column, row);
                m.SetType(n == 3 ? (across ? MatchType::Horizontal3 : MatchType::Vertical3)
                                 : n == 4 ? (across ? MatchType::Horizontal4 : MatchType::Vertical4)
                                          : (across ? MatchType::Horizontal5 : MatchType::Vertical5));
                m.priority = LinePriority(n);
                return m;
            }
        }
        return std::nullopt;
    }
    case DetectorKind::TShaped:
        // The start steps back by up to two columns and two rows, and at each start the shapes are
        // tried in kTShapes order.
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c)
                for (const OffsetList* shape : kTShapes) {
                    if (!IsMatch(board, *shape, y - c, x - k, 0, 0)) continue;
                    Match m = Make(board, *shape, x - k, y - c);
                    m.SetType(MatchType::TShaped);
                    m.priority = SwapPriority::WillMergeTOrL;
                    return m;
                }
        return std::nullopt;
    case DetectorKind::Tian: {
        // The cell can be any corner of a square, so four starts are tried: for (4, 4) they are
        // (4, 4), (4, 3), (3, 4) and (3, 3).
        const Offset starts[] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};
        for (const Offset& s : starts) {
            if (!IsMatch(board, Shape::TianShape, y + s.dy, x + s.dx, 0, 0)) continue;
            Match m = Make(board, Shape::TianShape, x + s.dx, y + s.dy);
            m.SetType(MatchType::Tian4);
            m.priority = SwapPriority::TianMerge;
            return m;
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace brindle
