// The rivals' replay: one due move and one due emote a tick, the latest first; the knockout cut
// keeps equal scores in their order; the three boosters a knockout offers around its level's own;
// the co-op board's shared target bar; the mode dialogs kept clear of their currency strip.
#include "game/competitions/DialogFit.h"
#include "game/competitions/pvp/GameUiPVP.h"
#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/competitions/pvp/PVPMatchDialogs.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

MatchPlayerData Rival(std::vector<int> moveTimes, std::vector<Emoji> emojis = {}) {
    MatchPlayerData rival;
    rival.PlayerId = 1;
    rival.record = std::make_shared<PuzzleRecord>();
    RoundInfo round;
    for (int t : moveTimes) round.moves.push_back({0, t, 10 * t, 0, 0});
    round.emojis = std::move(emojis);
    rival.record->rounds.push_back(round);
    rival.InitRound(static_cast<int>(moveTimes.size()), 20, 0);
    return rival;
}

TEST(MatchReplay, ReplaysOneDueMoveATickTheLatestFirst) {
    const struct {
        const char* name;
        std::vector<int> times;
        std::vector<int> ticks;
        std::vector<int> scores;   // the score after each tick
    } kCases[] = {
        {"moves at 3, 3 and 5", {3, 3, 5}, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 30, 60, 110}},
        {"7, 8 and 9 still due at 10", {7, 8, 9}, {10, 11, 12}, {90, 170, 240}},
    };
    for (const auto& c : kCases) {
        MatchPlayerData rival = Rival(c.times);
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            rival.Simulation(c.ticks[i]);
            EXPECT_EQ(rival.Score, c.scores[i]) << c.name << ", tick " << c.ticks[i];
        }
        EXPECT_TRUE(rival.Done()) << c.name;
    }
}

TEST(MatchReplay, DoneAtNoMovesLeftAndAnEliminatedRivalStandsStill) {
    MatchPlayerData rival = Rival({1, 2}, {{1, 4}});
    EXPECT_FALSE(rival.Done());
    rival.Simulation(1);
    EXPECT_EQ(rival.RemainMoves, 1);
    EXPECT_FALSE(rival.Done());
    rival.Eliminate = true;
    rival.Simulation(5);
    EXPECT_EQ(rival.Score, 10);
    EXPECT_FALSE(rival.SimulationEmoji(5));
    rival.Eliminate = false;
    const auto emoji = rival.SimulationEmoji(5);
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->emojiId, 4);
    EXPECT_FALSE(rival.SimulationEmoji(5)) << "one emote once";
    rival.Simulation(5);
    EXPECT_TRUE(rival.Done());
}

TEST(MatchReplay, ARecordShortOfTheRoundLeavesTheRivalWithoutMoves) {
    MatchPlayerData rival = Rival({1});
    rival.InitRound(5, 20, 3);
    EXPECT_EQ(rival.RemainMoves, 5);
    EXPECT_TRUE(rival.currentMoves.empty());
    rival.Simulation(20);
    EXPECT_EQ(rival.Score, 0);
}

TEST(MatchReplay, EightBecomeFourTwoOneAndTiesAtTheCutKeepTheirOrder) {
    MatchPlayers players;
    const int scores[] = {50, 80, 30, 60, 50, 10, 70, 20};
    for (int i = 0; i < 8; ++i) {
        auto p = std::make_shared<MatchPlayerData>();
        p->PlayerId = i;
        p->Score = scores[i];
        players.push_back(p);
    }
    // Ids 0 and 4 tie at 50 on places four and five: 0 stands higher and stays.
    const auto first = KnockOut(players, 1);
    std::vector<int> out;
    for (const auto& p : first) out.push_back(p->PlayerId);
    EXPECT_EQ(out, (std::vector<int>{4, 2, 7, 5}));
    EXPECT_EQ(players[3]->PlayerId, 0);
    EXPECT_FALSE(players[3]->Eliminate);
    EXPECT_EQ(KnockOut(players, 2).size(), 2u);
    EXPECT_EQ(KnockOut(players, 3).size(), 1u);
    int left = 0;
    for (const auto& p : players) left += p->Eliminate ? 0 : 1;
    EXPECT_EQ(left, 1);
}

TEST(MatchReplay, ThreeBoostersAreOfferedAroundTheLevelsOwn) {
    using B = PuzzleBoosterType;
    const struct {
        B level;
        bool rowRocket;
        std::vector<B> offer;
    } kCases[] = {
        {B::BoardHorizontalBomb, true, {B::BoardFirework, B::BoardRainbow, B::BoardRoundBomb}},
        {B::BoardVerticalBomb, false, {B::BoardFirework, B::BoardRainbow, B::BoardRoundBomb}},
        {B::BoardFirework, true, {B::BoardHorizontalBomb, B::BoardRainbow, B::BoardRoundBomb}},
        {B::BoardFirework, false, {B::BoardVerticalBomb, B::BoardRainbow, B::BoardRoundBomb}},
        {B::BoardRainbow, false, {B::BoardFirework, B::BoardVerticalBomb, B::BoardRoundBomb}},
        {B::BoardRoundBomb, true, {B::BoardFirework, B::BoardHorizontalBomb, B::BoardRainbow}},
        // A level whose own booster is none of the four: the firework makes way for the rest.
        {B::Hammer, true, {B::BoardHorizontalBomb, B::BoardRainbow, B::BoardRoundBomb}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(OfferedBoosters(c.level, c.rowRocket), c.offer) << static_cast<int>(c.level) << (c.rowRocket ? " row" : " column");
}

TEST(MatchDisplay, TheCoopTargetBarAddsBothPlayersPointsAgainstTheTarget) {
    const struct {
        int sum, target;
        float fill;
        const char* text;
    } kCases[] = {{120 + 80, 400, 0.5f, "200/400"}, {0, 400, 0.f, "0/400"}, {520, 400, 1.f, "520/400"}, {200, 0, 0.f, "200/0"}};
    for (const auto& c : kCases) {
        const auto bar = GameUiCoOp::TargetOf(c.sum, c.target);
        EXPECT_FLOAT_EQ(bar.fill, c.fill) << c.text;
        EXPECT_EQ(bar.text, c.text);
    }
}

TEST(MatchDisplay, ATallDialogMovesAndShrinksBelowItsCurrencyStripOnAShortScreen) {
    // The strip ends 270 units below the top; a ribbon stands 60 above its card.
    const struct {
        float screen, y, height;
        float fitY, scale;
        const char* what;
    } kCases[] = {
        {1750.f, -40.f, 1100.f, -40.f, 1.f, "9:21: the matchmaking stays as placed"},
        {1333.f, -40.f, 1100.f, -157.f, 987.f / 1100.f, "9:16: the matchmaking moves down and shrinks"},
        {1333.f, -20.f, 760.f, -43.5f, 1.f, "9:16: the result only moves down"},
        {1333.f, -10.f, 600.f, -10.f, 1.f, "a short card fits as placed"},
    };
    for (const auto& c : kCases) {
        const auto fit = DialogFit::BelowStrip(c.screen, 270.f, c.y, c.height);
        EXPECT_FLOAT_EQ(fit.y, c.fitY) << c.what;
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.what;
        // The ribbon's top never reaches the strip, and the card stays on the screen.
        EXPECT_GE(c.screen * 0.5f - (fit.y + c.height * fit.scale * 0.5f), 330.f - 1e-3f) << c.what;
        EXPECT_GE(fit.y - c.height * fit.scale * 0.5f, -c.screen * 0.5f) << c.what;
    }
}

} // namespace
} // namespace brindle
