// Blockers with a play of their own (phonograph and notes, book box, guitar, eye-shadow case) and
// the objects over several cells (garland, ruler, safe, skin-care box, flower bed, rat holes).
#include "../BoardFixture.h"

namespace brindle::test {

namespace {
// Cells are numbered row by row, so index 32 on a 6-wide board is column 2, row 5. Just the class
// and type are overwritten; the rest of the cell stays as the text board made it. The reference is
// returned so that a test can set what its blocker needs, such as musicalNum or shoeBoxNum.
PuzzleLevelTile& Block(PuzzleLevel& level, int index, SpecialBlockType type) {
    PuzzleLevelTile& cell = *level.tiles[size_t(index)];
    cell.recordClass = LevelTileClass::SpecialBlock;
    cell.type = int(type);
    return cell;
}
// An object is described twice in the level: a blocker in each of its cells, and one record that
// ties those cells together. The order of cells matters, since the first becomes IconIndex and a
// garland is eaten from that end. The list must not be empty because front() is read. products
// matters to the skin-care box alone and stays 0 elsewhere.
void Object(PuzzleLevel& level, MultiTileClass kind, std::vector<int> cells, SpecialBlockType cellKind, int direction = 0, int products = 0) {
    MultiTileObject object;
    object.recordClass = kind;
    object.tiles = cells;
    object.layer = MultiTileLayer::Middle;
    object.Direction = direction;
    object.IconIndex = cells.front();
    object.skinCareNum = products;
    for (int cell : cells) Block(level, cell, cellKind);
    level.extInfos.multiTileObjs.push_back(object);
}
// Three colours on diagonals with no blue, so thrown blue candies stand out.
constexpr const char* kNoBlue = "GOPGOP / OPGOPG / PGOPGO / GOPGOP / OPGOPG / PGOPGO";
} // namespace

// Blockers are hit in two ways here: HitBeside explodes a neighbouring candy as a match would,
// while HitOn explodes the named cell as a bomb would. Fall then ends the step. That matters for
// objects over several cells, which accept one hit a step, so a test that wants two hits to count
// puts a Fall between them.
class OwnPlayTest : public BoardTest {
protected:
    // A match-kind hit on a candy beside (x, y): the first of its four neighbours holding one.
    void HitBeside(int x, int y) {
        // The neighbours are tried left, right, up, down, and the search stops at the first candy,
        // so one call gives one hit. Empty cells and other blockers are passed over.
        for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
            if (Tile* t = game.GetTile(x + dx, y + dy); t && t->IsPuzzle()) {
                game.ExplodeTiles(PuzzleGame::ExplosionData{{t}, ExplosionType::Match});
                return;
            }
        // FAIL returns from this helper and not from the test, which records the failure and runs
        // on.
        FAIL() << "no candy beside " << x << "," << y;
    }
    // The cell may hold a blocker or a plain candy, but it must not be empty. A test therefore has
    // to know that gravity has filled the cell again before it hits the same place twice.
    void HitOn(int x, int y) {
        Tile* t = game.GetTile(x, y);
        ASSERT_NE(t, nullptr);
        game.ExplodeTiles(PuzzleGame::ExplosionData{{t}, ExplosionType::Bomb});
    }
    // Settle reports whether the board came to rest, so a board that keeps moving fails here and
    // not in a later, less clear expectation.
    void Fall() {
        game.ApplyGravity(0.f);
        ASSERT_TRUE(PuzzleRunner::Settle(game));
    }
    // The null check comes first because empty cells are null in the list. The whole condition is
    // a bool, so it adds 0 or 1.
    int Pieces(TileKind kind, int blockType) const {
        int n = 0;
        for (const Tile* t : game.Tiles()) n += t && t->kind == kind && t->blockType == blockType;
        return n;
    }
};

// Each hit adds one to the collected count, so a play of three hits adds 3. With musicalNum 5 and
// a goal of 8, the first play sends 5 notes and the second sends 8 - 5 = 3.
TEST_F(OwnPlayTest, APhonographPlayedThreeTimesSendsItsNotesThenOnlyWhatTheGoalStillWants) {
    Open(Diagonals(6, 6), 3, [](PuzzleLevel& level) {
        Block(level, 2 + 5 * 6, SpecialBlockType::Phonograph).musicalNum = 5;
        level.goals.push_back(PuzzleGoal{GoalClass::MovablePuzzle, int(MovableBlockType::MusicalNote), 8});
    });
    // The pointer is taken once and read after both plays, which works because the phonograph
    // keeps its tile and changes just its layer.
    const Tile* phonograph = game.GetTile(2, 5);
    const auto play = [&] {
        for (int hit = 0; hit < 3; ++hit) {
            HitOn(2, 5);
            Fall();
        }
        // The notes need time to leave after the third hit, so they are counted after this wait.
        Step(1.5f);
    };
    play();
    EXPECT_EQ(Pieces(TileKind::MovableBlock, int(MovableBlockType::MusicalNote)), 5) << Board();
    EXPECT_EQ(phonograph->layer, 3) << "recharged after playing";
    EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(SpecialBlockType::Phonograph)], 3);
    play();
    EXPECT_EQ(game.TotalSpawnMusicalNoteCnt, 8) << "5, then the 3 the goal still wants";
    EXPECT_EQ(Pieces(TileKind::MovableBlock, int(MovableBlockType::MusicalNote)), 8);
    EXPECT_EQ(phonograph->layer, 4) << "every note is out: disabled for the level";
    // A hit on the disabled phonograph must not count: two plays of three hits make 6, and the
    // count stays there.
    HitOn(2, 5);
    EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(SpecialBlockType::Phonograph)], 6);
}

// The note sits in the bottom-right corner, so HitBeside finds the candy on its left at (2, 3).
// The Fall after the first hit brings another candy down into that cell, which gives the second
// hit something to explode.
TEST_F(OwnPlayTest, ANoteTakesTwoHitsAndCountsForItsGoal) {
    Open(Diagonals(4, 4), 1, [](PuzzleLevel& level) {
        level.tiles[3 + 3 * 4]->recordClass = LevelTileClass::MovableBlock;
        level.tiles[3 + 3 * 4]->type = int(MovableBlockType::MusicalNote);
    });
    HitBeside(3, 3);
    Fall();
    ASSERT_NE(game.GetTile(3, 3), nullptr);
    EXPECT_EQ(game.GetTile(3, 3)->layer, 1);
    HitBeside(3, 3);
    EXPECT_EQ(game.GetTile(3, 3), nullptr);
    EXPECT_EQ(game.gameState.collectedMovableBlocks[int(MovableBlockType::MusicalNote)], 1);
}

// The board starts without blue, so the blue candies counted after the throw can be put down to
// the box. The three hits empty it, and the throw waits for the end of the turn.
TEST_F(OwnPlayTest, AnEmptiedBookBoxThrowsBlueCandiesAtTheTurnEndAndFillsAgain) {
    Open(kNoBlue, 7, [](PuzzleLevel& level) { Block(level, 2 + 5 * 6, SpecialBlockType::BookBox).shoeBoxNum = {2, 5}; });
    const Tile* box = game.GetTile(2, 5);
    for (int hit = 0; hit < 3; ++hit) {
        HitOn(2, 5);
        Fall();
    }
    EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(SpecialBlockType::BookBox)], 3) << Board();
    Step(1.6f);
    EXPECT_GE(Count('B'), 2);
    // The second number of the pair is an excluded upper bound: {2, 5} allows 2, 3 or 4 candies.
    EXPECT_LE(Count('B'), 4) << "between 2 and 4 for a box of 2 and 5";
    Step(1.f);
    EXPECT_EQ(box->layer, 3) << "closed and full again";
    EXPECT_FALSE(game.IsFlag(PuzzleConst::BIT_FlyingShoes));
}

// The guitars stand in the two bottom corners and just the left one is hit. The right one shows
// that leaving depends on the shared goal and not on a guitar's own hits.
TEST_F(OwnPlayTest, AGuitarSendsANoteAHitAndLeavesWhenItsGoalIsMet) {
    Open(Diagonals(5, 4), 1, [](PuzzleLevel& level) {
        Block(level, 0 + 3 * 5, SpecialBlockType::Guitar);
        Block(level, 4 + 3 * 5, SpecialBlockType::Guitar);
        level.goals.push_back(PuzzleGoal{GoalClass::Obstacle, int(ObstacleType::GuitarNote), 2});
    });
    HitBeside(0, 3);
    Fall();
    EXPECT_EQ(game.gameState.collectedObstacle[int(ObstacleType::GuitarNote)], 1);
    EXPECT_TRUE(Played("Guitar"));
    // No Fall follows this hit: the second note meets the goal of 2, and both guitars are gone
    // within the same call.
    HitBeside(0, 3);
    EXPECT_EQ(game.gameState.collectedObstacle[int(ObstacleType::GuitarNote)], 2);
    EXPECT_EQ(game.GetTile(0, 3), nullptr);
    EXPECT_EQ(game.GetTile(4, 3), nullptr) << "every guitar leaves once the goal is met";
}

TEST_F(OwnPlayTest, AnEyeShadowCaseFillsThePanOfTheCandyBesideItAndGoesWhenFull) {
    // A case over the bottom-right 2 x 2 cells: red, green, orange, purple pans.
    Open("BYBY / YBYB / BYBY / YBYB", 1, [](PuzzleLevel& level) {
        // On a 4-wide board cells 10, 11, 14 and 15 are (2, 2), (3, 2), (2, 3) and (3, 3).
        const std::pair<int, PuzzleColor> kPans[] = {{10, PuzzleColor::Red}, {11, PuzzleColor::Green}, {14, PuzzleColor::Orange}, {15, PuzzleColor::Purple}};
        for (auto [cell, color] : kPans) {
            PuzzleLevelTile& pan = Block(level, cell, SpecialBlockType::EyeShadowPalette);
            pan.color = color;
            // One pan is marked as the top-left corner and the other three are plain, and the four
            // together must come out as a single case.
            pan.eyeShadowType = cell == 10 ? GeneratorEyeShadowType::LeftTop : GeneratorEyeShadowType::Normal;
        }
    });
    ASSERT_EQ(game.EyeShadowCases().size(), 1u);
    EXPECT_TRUE(game.EyeShadowCases()[0].shown);
    // The left neighbour (1, 2) is tried first and is yellow. The case has no yellow pan, so the
    // count must stay at 0.
    HitBeside(2, 2);   // a yellow beside it: no yellow pan
    Fall();
    EXPECT_EQ(game.gameState.collectedObstacle[int(ObstacleType::EyeShadow)], 0);
    for (int fill = 0; fill < 4; ++fill) {
        // A direct hit fills the pan it lands on, whatever the colours around it. fill 0 to 3
        // visits (2, 2), (3, 2), (2, 3) and (3, 3), so each pan is filled once.
        HitOn(2 + fill % 2, 2 + fill / 2);
        Step(0.5f);
        Fall();
    }
    EXPECT_EQ(game.gameState.collectedObstacle[int(ObstacleType::EyeShadow)], 4);
    EXPECT_TRUE(game.EyeShadowCases()[0].blocks.empty()) << "full, it leaves the board";
}

// ---- Objects over several cells -----------------------------------------------------------------

TEST_F(OwnPlayTest, AGarlandLosesACellAHitFromItsTailAndCountsOnce) {
    // Cells 5, 6 and 7 are (0, 1), (1, 1) and (2, 1), three cells in the middle row.
    Open(Diagonals(5, 3), 1, [](PuzzleLevel& level) {
        Object(level, MultiTileClass::Garland, {5, 6, 7}, SpecialBlockType::Garland);
        level.goals.push_back(PuzzleGoal{GoalClass::SpecialPuzzle, int(SpecialBlockType::Garland), 1});
    });
    // (3, 1) is a candy next to the far end of the garland, yet the cell lost is (0, 1) at the
    // other end.
    HitOn(3, 1);
    HitOn(2, 1);   // the same step: nothing more
    EXPECT_EQ(game.GetTile(0, 1), nullptr);
    EXPECT_NE(game.GetTile(1, 1), nullptr) << "the first hit takes the first cell, whichever was hit";
    EXPECT_NE(game.GetTile(2, 1), nullptr);
    Fall();
    HitOn(2, 1);
    Fall();
    // One cell is left at (2, 1), so a hit on its neighbour is enough to finish the garland. Three
    // cells have gone, but the goal counts the garland once.
    HitOn(3, 1);
    EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(SpecialBlockType::Garland)], 1);
    EXPECT_TRUE(game.MultiTiles()[0].done);
}

TEST_F(OwnPlayTest, ObjectsTakeOneHitAStepAndCountOnceWhenDone) {
    using Kind = SpecialBlockType;
    // hits is the exact number needed: the loop below fails if an object is done before its last
    // hit, and the check after the loop fails if it is not done by then. counted is the block type
    // whose total must rise by one.
    const struct {
        const char* name;
        MultiTileClass object;
        std::vector<int> cells;
        Kind cell;
        int hits;
        Kind counted;
    } kCases[] = {
        {"a ruler of four is finished by its third hit", MultiTileClass::Ruler, {5, 6, 7, 8}, Kind::Ruler, 3, Kind::Ruler},
        {"a safe takes five knocks", MultiTileClass::SafeBox, {6, 7, 11, 12}, Kind::SafeBox, 5, Kind::SafeBox},
        {"a flower bed wilts in three", MultiTileClass::Grass, {6, 7, 11, 12}, Kind::GrassLand, 3, Kind::GrassLand},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Open(Diagonals(5, 4), 1, [&](PuzzleLevel& level) { Object(level, c.object, c.cells, c.cell); });
        for (int hit = 1; hit <= c.hits; ++hit) {
            const auto& object = game.MultiTiles()[0];
            ASSERT_FALSE(object.done) << "done after " << hit - 1;
            // Two of its cells hit in the same step: one hit reaches it.
            const Tile* last = object.cells.back().Get();
            HitOn(last->x, last->y);
            // The first hit may have finished the object or left it with a single cell, and then
            // there is no second cell to hit. Otherwise the extra hit must change nothing, or the
            // object would be done too early and the assertion at the top of the loop would fail.
            if (!object.done && object.cells.size() > 1 && object.cells.front().Get() != last) {
                const Tile* first = object.cells.front().Get();
                HitOn(first->x, first->y);
            }
            Fall();
        }
        Step(0.5f);
        EXPECT_TRUE(game.MultiTiles()[0].done);
        EXPECT_EQ(game.gameState.collectedSpecialBlocks[int(c.counted)], 1);
        // Each of the five knocks has its own numbered effect, from SafeBox1 to SafeBox5, so a
        // skipped or repeated stage shows up here.
        if (c.object == MultiTileClass::SafeBox)
            for (int knock = 1; knock <= 5; ++knock) EXPECT_TRUE(Played("SafeBox" + std::to_string(knock))) << knock;
    }
}

// The bed covers (0, 0) to (1, 1). With its ring it would reach from -1 to 2 each way; the board
// edge cuts that to 0 to 2, which makes 3 x 3 = 9 cells.
TEST_F(OwnPlayTest, AWiltedFlowerBedSowsGrassAroundItAndTheGrassGoalGrows) {
    Open(Diagonals(5, 4), 1, [](PuzzleLevel& level) {
        Object(level, MultiTileClass::Grass, {0, 1, 5, 6}, SpecialBlockType::GrassLand);
        level.goals.push_back(PuzzleGoal{GoalClass::Element, int(ElementType::Grass), 1});
    });
    for (int hit = 0; hit < 3; ++hit) {
        HitOn(0, 0);
        Fall();
    }
    Step(2.5f);
    int grass = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            if (game.LevelTile(x, y)->elementType == ElementType::Grass2) {
                ++grass;
                EXPECT_TRUE(x <= 2 && y <= 2) << x << "," << y;
            }
    EXPECT_EQ(grass, 9) << "the bed and the ring around it, cut at the corner";
    // The goal starts at 1 and grows by the 9 cells sown, so the player has to clear the new grass
    // as well.
    EXPECT_EQ(game.Level().goals.back().amount, 10);
}

TEST_F(OwnPlayTest, ASkinCareBoxOpensThenGivesAProductAHit) {
    Open(Diagonals(5, 4), 1, [](PuzzleLevel& level) {
        Object(level, MultiTileClass::SkinCareBox, {6, 7, 11, 12}, SpecialBlockType::SkinCareBox, 0, 3);
        level.goals.push_back(PuzzleGoal{GoalClass::Obstacle, int(ObstacleType::SkinCare), 3});
    });
    // The first hit opens the box and gives nothing, so three products take four hits that count.
    // The loop below supplies the other three.
    HitOn(1, 1);
    HitOn(2, 1);   // during the opening: ignored
    EXPECT_TRUE(game.MultiTiles()[0].opened);
    EXPECT_EQ(game.MultiTiles()[0].products, 3);
    Fall();
    for (int hit = 0; hit < 3; ++hit) {
        HitOn(1, 1);
        Fall();
    }
    EXPECT_EQ(game.gameState.collectedObstacle[int(ObstacleType::SkinCare)], 3);
    EXPECT_TRUE(game.MultiTiles()[0].done);
    // Candies may have fallen into the freed cell, so it need not be empty; it just must not hold
    // a blocker.
    const Tile* left = game.GetTile(1, 1);
    EXPECT_TRUE(!left || !left->IsSpecialBlock()) << "its cells left the board";
}

TEST_F(OwnPlayTest, ARatCountsOnlyWhileOutAndTheHolesGoWhenTheGoalIsMet) {
    Open(Diagonals(5, 4), 1, [](PuzzleLevel& level) {
        Object(level, MultiTileClass::RatHole, {6}, SpecialBlockType::RatHole);
        Object(level, MultiTileClass::RatHole, {8}, SpecialBlockType::RatHole);
        level.goals.push_back(PuzzleGoal{GoalClass::Obstacle, int(ObstacleType::Rat), 1});
    });
    Step(1.f);
    const auto& holes = game.MultiTiles();
    // Which hole the rat picks is not assumed. If neither has one, this gives 1 and the assertion
    // on the next line fails.
    const int up = holes[0].ratStatus == PuzzleGame::RatStatus::IdleRat ? 0 : 1;
    ASSERT_EQ(holes[size_t(up)].ratStatus, PuzzleGame::RatStatus::IdleRat) << "one rat is out";
    EXPECT_EQ(holes[size_t(1 - up)].ratStatus, PuzzleGame::RatStatus::IdleNoRat);
    // With the rat in the first hole, ratCell is 6, which is (1, 1), and emptyCell is 8, which is
    // (3, 1).
    const int emptyCell = up == 0 ? 8 : 6, ratCell = up == 0 ? 6 : 8;
    HitOn(emptyCell % 5, emptyCell / 5);
    EXPECT_TRUE(Played("RatHitNone"));
    EXPECT_EQ(game.gameState.collectedObstacle[int(ObstacleType::Rat)], 0);
    HitOn(ratCell % 5, ratCell / 5);
    EXPECT_EQ(game.gameState.collectedObstacle[int(ObstacleType::Rat)], 1);
    EXPECT_NE(game.GetTile(ratCell % 5, ratCell / 5), nullptr) << "a hole is never removed by a hit";
    // The holes do not leave within the hit that meets the goal, so the board is given time before
    // both are checked.
    Step(1.2f);
    EXPECT_EQ(game.GetTile(ratCell % 5, ratCell / 5), nullptr) << "the goal met, every hole leaves";
    EXPECT_EQ(game.GetTile(emptyCell % 5, emptyCell / 5), nullptr);
}

TEST_F(OwnPlayTest, ACloudMakerIsNeverDamaged) {
    Open(Diagonals(4, 3), 1, [](PuzzleLevel& level) { Object(level, MultiTileClass::CloudCreater, {5, 6}, SpecialBlockType::CloudCreater); });
    HitOn(1, 1);
    // The left neighbour (1, 1) is the maker's other cell and no candy, so the hit goes to the
    // candy at (3, 1). The maker is thus tried both directly and from the side.
    HitBeside(2, 1);
    EXPECT_NE(game.GetTile(1, 1), nullptr);
    EXPECT_NE(game.GetTile(2, 1), nullptr);
}

} // namespace brindle::test
