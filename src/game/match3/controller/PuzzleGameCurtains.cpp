// Curtains: a curtain over a rectangle of cells collects candies of its colour; when it has
// them all its cells are free at once, its rope breaks 0.8 s later and it rolls up.
#include "game/match3/controller/PuzzleGame.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRPuzzleScore.h"

namespace brindle {

namespace {
constexpr float kRopeDelay = 0.8f;

constexpr float kGravityAfterCurtain = 0.6f;
constexpr int kRopeScoreRow = 406;
} // namespace

void PuzzleGame::SetUpCurtains() {
    drapes.clear();
    for (const DrapeData& data : m_level.extInfos.drapes) {
        Drape drape{data, data.targetNum, data.targetNum, false};
        drape.shownRemain = data.targetNum;
        drapes.push_back(drape);
    }
}

// The curtain a destroyed candy of this colour flies to: the highest priority still wanting one.
int PuzzleGame::CurtainFor(PuzzleColor color) const {
    int best = -1;
    for (size_t i = 0; i < drapes.size(); ++i) {
        const Drape& d = drapes[i];
        if (d.remainCount < 1 || d.fakeRemainCount < 1 || d.data.targetColor != color) continue;
        if (best < 0 || d.data.priority > drapes[size_t(best)].data.priority) best = int(i);
    }
    return best;
}

void PuzzleGame::ReduceCurtain(int index) {
    Drape& drape = drapes[size_t(index)];
    if (drape.remainCount <= 0) return;
    --drape.remainCount;
    if (drape.remainCount > 0 || drape.opening) return;
    drape.opening = true;
    // The cells are free at once; the rope breaks 0.8 s later and the curtain rolls up.
    for (int cell : drape.data.tileIndex) {
        if (cell < 0 || cell >= int(tileCurtainTag.size())) continue;
        tileCurtainTag[size_t(cell)] = 0;
        if (auto& levelCell = m_level.tiles[size_t(cell)]) levelCell->topCoverType = TopCoverType::None;
    }
    DoActionDelay(kRopeDelay, [this, index] {
        if (auto row = DataTables::Main().GetDataRow<DRPuzzleScore>(kRopeScoreRow); row && row->Score() > 0) AddGameScore(row->Score());
        drapes[size_t(index)].ropeBroken = true;
        drapes[size_t(index)].ropeAt = m_now;
        PlaySound("Drape");
        DoActionDelay(kCurtainRollSeconds, [this] {
            gameState.AddTopCover(TopCoverType::Drape);
            RefreshGoals();
            ApplyGravity(kGravityAfterCurtain);
        });
    });
}

} // namespace brindle
