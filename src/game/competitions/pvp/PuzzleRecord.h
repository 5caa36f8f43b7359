// A recorded knockout or co-op game, as it travels to and from the game server: the moves of each
// round with the second each was made at and the goal progress it earned, and the emotes sent.
// Member names are the wire keys. Received records are untrusted: `ListFromJson` accepts only
// the documented shape, so a bad answer plays robots instead of reading garbage.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRRabot;
class RandomStream;

struct MoveInfo {
    int step = 0;            // the move's number within its round, from 1
    int time = 0;            // the whole second of the round it was made at
    int score = 0;           // the goal progress it earned, cascades included
    int boosterType1 = -1;   // the specials swapped (-1: none)
    int boosterType2 = -1;
};

struct Emoji {
    int time = 0;
    int emojiId = 0;
};

struct RoundInfo {
    int roundNum = 0;
    std::vector<MoveInfo> moves;
    std::vector<Emoji> emojis;

    bool HasMove(int step) const { return FindMove(step) != nullptr; }
    const MoveInfo* FindMove(int step) const;
    MoveInfo* FindMove(int step);
};

struct UserInfo {
    std::string nickname;
    std::string avatar;   // the avatar's icon id as decimal digits
};

struct PuzzleRecord {
    int mode = 0;           // 1 knockout, 2 co-op
    int level = 0;          // the stage played
    int totalMoves = 0;     // moves a round
    int boosterType = 0;    // the stage's default knockout booster; 0 in co-op
    std::optional<std::vector<int>> boosters;   // knockout boosters bought before the match
    int duration = 0;       // seconds a round
    std::vector<RoundInfo> rounds;
    int playerLevel = 0;    // the sender's stage in the mode
    std::optional<UserInfo> user;   // set in received records only
    int rank = 0;           // knockout: the final place; co-op: 0

    PuzzleRecord() = default;
    PuzzleRecord(int mode, int level, int playerLevel, int totalMoves, int duration, int booster)
        : mode(mode), level(level), totalMoves(totalMoves), boosterType(booster), duration(duration), playerLevel(playerLevel) {}

    // A robot's game over every round: moves spread one a slot over 85 % to 110 % of the round,
    // each hitting by the row's match rate for a score in its range, sometimes a booster's bonus.
    static std::shared_ptr<PuzzleRecord> CreateRobatRecord(int level, int totalRound, int totalMoves, int duration,
                                                           int booster, const DRRabot& rabot, RandomStream& draws);

    std::string ToJson() const;
    // The records of an opponent answer (a JSON array), by position; a null entry for each that is
    // not a record (a missing or mistyped key, a negative step or time), with its reason in
    // `problems`. None when the answer is no list. A missing `user` or an empty nickname is fine.
    static std::optional<std::vector<std::shared_ptr<PuzzleRecord>>> ListFromJson(std::string_view json,
                                                                                 std::vector<std::string>& problems);
};

} // namespace brindle
