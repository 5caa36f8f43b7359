// The knockout and co-op runs of the match data: their factories, the player's own record, the
// exchange of records with the game server and the pairing of rivals with records or robots.
#include "game/match3/controller/PuzzleMatchData.h"

#include "game/match3/board/PuzzleLevel.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/tables/rows/DRFakeName.h"
#include "game/tables/rows/DRRabot.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

namespace {
constexpr int kYouText = 14560;   // "You", the player's own name on the match displays

constexpr int kKnockoutActivity = 5, kCoopActivity = 2;   // activity rows whose unlock floors the rivals' levels
constexpr int kMaxRivalLevel = 300;
constexpr int kRequestRetries = 3;
constexpr int kRobotFallbackRows[] = {1, 2};
// Multiples of the player's average score that bound a suitable robot: an average of 1000 accepts
// expected scores from 900 to 2000, both ends included.
constexpr float kWindowLow = 0.9f, kWindowHigh = 2.0f;

// The rivals are drawn from the match's own seeded stream, so one seed plays one match.
RandomStream& Draws() { return Random::Stream("match.rivals"); }

// The two tables the knockout and co-op runs read, cached at the first run and after a content update.
struct RivalTables {
    std::vector<std::shared_ptr<const DRFakeName>> fakeNames;
    std::vector<std::shared_ptr<const DRRabot>> rabots;
    bool loaded = false;
};
RivalTables& Tables() {
    static RivalTables tables;
    return tables;
}
// Does nothing once loaded unless forced. The reset comes first, so a table that is gone after a
// reload leaves an empty list rather than old rows, and code using either list has to cope with
// that. An absent table still counts as loaded.
void FetchTables(bool force) {
    RivalTables& t = Tables();
    if (t.loaded && !force) return;
    t = {};
    if (const auto* names = DataTables::Main().GetDataTable<DRFakeName>()) t.fakeNames = names->GetAllDataRows();
    if (const auto* rabots = DataTables::Main().GetDataTable<DRRabot>()) t.rabots = rabots->GetAllDataRows();
    t.loaded = true;
}

GameFramework& Framework() { return GameFramework::Instance(); }
int ConfigInt(std::string_view key) { return Framework().Config().GetInt(key, 0); }

int Grade() {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->Model().Grade : 1;
}

// A missing table or row gives 1, the lowest floor a rival's level can have.
int UnlockOf(int activityId) {
    const auto* table = DataTables::Main().GetDataTable<DRActivityInfo>();
    const auto row = table ? table->GetDataRow(activityId) : nullptr;
    return row ? row->Unlock() : 1;
}

// A generated rival: a name of the fake-name table (names may repeat), an avatar, a frame colour,
// a level near the player's grade.
std::shared_ptr<MatchPlayerData> MakeRival(int playerId, int unlockActivity) {
    auto rival = std::make_shared<MatchPlayerData>();
    const auto& names = Tables().fakeNames;
    RandomStream& draws = Draws();
    if (!names.empty()) {
        // The draw becomes a row Id counted from 1, not an index, so the row is looked up by Id;
        // where the ids have a gap, the first row's name is used.
        const int id = draws.Range(0, static_cast<int>(names.size())) + 1;
        const auto row = DRFakeName::GetDataRow(names, [id](const DRFakeName& r) { return r.Id() == id; });
        rival->PlayerName = row ? row->Name() : names.front()->Name();
    }
    rival->PlayerId = playerId;
    const CommonProxy* common = ProxyManager::common();
    rival->IconId = common ? common->GetRndPlayerIconId() : 1;
    rival->RndColorId = draws.Range(1, 9);
    // The floor is clamped first because std::clamp needs its low bound no higher than its high
    // one. With grade 12, a draw of -4 and an unlock of 10, the sum 8 is raised to 10.
    const int low = std::clamp(UnlockOf(unlockActivity), 1, kMaxRivalLevel);
    rival->level = std::clamp(Grade() + draws.Range(-5, 5), low, kMaxRivalLevel);
    return rival;
}

bool WeakGuideHas(uint32_t bit) {
    const UserProxy* user = ProxyManager::userProxy();
    return user && (static_cast<uint32_t>(user->WeakGuideStatus()) & bit) != 0;
}

// Robot rows whose expected round score suits the player's recent knockout scores; rows 1 and 2
// when none does.
std::vector<std::shared_ptr<const DRRabot>> RobotCandidates(int totalMoves) {
    const MatchProxy* match = ProxyManager::matchProxy();
    // Without a match proxy the average is 0 and the window shrinks to 0 to 0, so unless a row
    // expects exactly 0 the fallback rows step in.
    const float average = match ? match->AveragePVPScore() : 0.f;
    const float low = kWindowLow * average, high = kWindowHigh * average;
    std::vector<std::shared_ptr<const DRRabot>> candidates;
    for (const auto& row : Tables().rabots) {
        if (row->MatchRate().size() < 2) {
            Log::Warning("[Match] robot row {} has no match-rate range; it is never drawn", row->Id());
            continue;
        }
        const float expected = DRExcelExtend::GetRabotExpectationScore(*row, totalMoves);
        if (expected >= low && expected <= high) candidates.push_back(row);
    }
    if (candidates.empty())
        for (int id : kRobotFallbackRows)
            if (auto row = DRRabot::GetDataRow(Tables().rabots, [id](const DRRabot& r) { return r.Id() == id; }))
                candidates.push_back(row);
    return candidates;
}

// A received record holds no more rounds than the match and no more moves a round than it has.
void CapToMatch(PuzzleRecord& record, int totalRound, int totalMoves) {
    // Rounds are cut from the end: five received for a match of three keep the first three. The
    // max with 0 matters because a negative total cast to size_t would become a huge size.
    if (static_cast<int>(record.rounds.size()) > totalRound) record.rounds.resize(static_cast<size_t>(std::max(totalRound, 0)));
    for (RoundInfo& round : record.rounds) {
        if (static_cast<int>(round.moves.size()) > totalMoves) round.moves.resize(static_cast<size_t>(std::max(totalMoves, 0)));
        if (static_cast<int>(round.emojis.size()) > totalMoves) round.emojis.resize(static_cast<size_t>(std::max(totalMoves, 0)));
    }
}

std::optional<int> ParseAvatar(const std::string& text) {
    // Nine digits at most keep the value within a 32-bit int, so std::stoi can't throw. A sign, a
    // space or an empty text gives nullopt, and the rival keeps the icon it was given before.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

// The stage settings a knockout and a co-op run share.
void ReadRoundSettings(PuzzleMatchData& data) {
    // Without a stage row the three settings keep the values they had. LevelDiscover has to be set
    // before this call, and the record built after it, since the record takes TotalMoves and
    // TimesPerRound.
    if (data.LevelDiscover) {
        data.TimesPerRound = data.LevelDiscover->Time();
        data.TotalRound = data.LevelDiscover->Round();
        data.TotalMoves = data.LevelDiscover->Steps();
    }
    data.NetErrorTimeout = Framework().Config().GetFloat("Candy.PVPNetErrorTimeout", 0.f);
}

} // namespace

// The boosters picked for a knockout run. With nullopt CreatePVPMatchData gives no match, while an
// empty list is a valid choice of none.
std::optional<std::vector<PuzzleBoosterType>> PuzzleMatchData::SelectedBoostersTemp;

int PuzzleMatchData::ScoreToStep() { return ConfigInt("HighScore.ScoreToStep"); }

// Id 0 is the player's; the factories number the rivals from 1.
std::shared_ptr<MatchPlayerData> PuzzleMatchData::MakeYou() {
    auto you = std::make_shared<MatchPlayerData>();
    you->PlayerId = 0;
    you->PlayerName = LocalizationUtils::GetString(kYouText, "You");   // shown on the displays, never sent
    const UserProxy* user = ProxyManager::userProxy();
    you->IconId = user ? user->Model().ProfileChangeSet : 0;
    you->RndColorId = 1;
    you->level = Grade();
    return you;
}

// Builds a knockout match and makes it the current one. The null returns, for no match proxy or no
// booster selection, come before SetMatchData, so a failed call leaves the current match as it
// was. The record needs the round settings and the level's default booster, so it is built after
// both.
std::shared_ptr<PuzzleMatchData> PuzzleMatchData::CreatePVPMatchData() {
    FetchTables(false);
    MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return nullptr;
    auto data = std::make_shared<PuzzleMatchData>();
    data->CandyMode = PuzzleMode::PVP;
    data->limitedTime = true;
    data->LevelDiscover = match->GetPVPMatch(match->GetPVPLevel());
    if (!SelectedBoostersTemp) return nullptr;
    SetMatchData(data);
    data->PVPRedCandy2Booster = ConfigInt("Candy.PVPRedCandy2Booster");
    ReadRoundSettings(*data);
    for (int i = 0; i < MaxMatchPlayers; ++i) data->Players.push_back(MakeRival(i + 1, kKnockoutActivity));
    data->Level = match->GetPVPLevel();
    data->You = MakeYou();
    // Players and PlayersWithYou point to the same objects, so a record or name given through one
    // list shows in the other, while sorting PlayersWithYou leaves the order of Players alone.
    data->PlayersWithYou.push_back(data->You);
    data->PlayersWithYou.insert(data->PlayersWithYou.end(), data->Players.begin(), data->Players.end());
    data->LoadLevelConfig(0);
    const PuzzleBoosterType fallback = PuzzleBoosterType::BoardHorizontalBomb;
    const PuzzleBoosterType defaultBooster = data->puzzleLevel ? data->puzzleLevel->extInfos.booster : fallback;
    data->SelectedBoosters = *SelectedBoostersTemp;
    // The default booster goes first: a choice of A and B gives default, A, B. The record's
    // booster list gets just the chosen ones, as the default went to its constructor.
    data->SelectedBoostersWithDefault = {defaultBooster};
    data->SelectedBoostersWithDefault.insert(data->SelectedBoostersWithDefault.end(), SelectedBoostersTemp->begin(),
                                             SelectedBoostersTemp->end());
    const int stage = match->Model().CurrentPVPLevel;
    data->Record = std::make_shared<PuzzleRecord>(static_cast<int>(PuzzleMode::PVP), data->Level, stage, data->TotalMoves,
                                                  data->TimesPerRound, static_cast<int>(defaultBooster));
    // One shared object, so rounds and moves added to Record belong to the player's entry at once.
    data->You->record = data->Record;
    std::vector<int> bought;
    for (PuzzleBoosterType type : data->SelectedBoosters) bought.push_back(static_cast<int>(type));
    data->Record->boosters = bought;
    // The tutorial run is stage 1 with the guide bit still unset, which also holds when there is
    // no user.
    data->IsTutorial = stage == 1 && !WeakGuideHas(static_cast<uint32_t>(WeakGuideMask::PVPGudieFinished));
    return data;
}

// The co-op run has one rival, reads no booster selection and passes 0 where the knockout passes
// its default booster. The match becomes current before it is filled, so it is complete only when
// this returns.
std::shared_ptr<PuzzleMatchData> PuzzleMatchData::CreateCoopMatchData() {
    FetchTables(false);
    MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return nullptr;
    auto data = std::make_shared<PuzzleMatchData>();
    SetMatchData(data);
    data->CandyMode = PuzzleMode::CoOp;
    data->Level = match->Model().CurrentCoOpLevel;
    data->LevelDiscover = match->GetCoopMatch(data->Level);
    data->limitedTime = true;
    ReadRoundSettings(*data);
    data->Players.push_back(MakeRival(1, kCoopActivity));
    data->You = MakeYou();
    data->PlayersWithYou = {data->You, data->Players.front()};
    data->Record = std::make_shared<PuzzleRecord>(static_cast<int>(PuzzleMode::CoOp), data->Level, data->Level,
                                                  data->TotalMoves, data->TimesPerRound, 0);
    data->LoadLevelConfig(0);
    return data;
}

void PuzzleMatchData::ReloadRivalTables() { FetchTables(true); }

// Sorts PlayersWithYou in place, so the call also changes what GetPlayerDataWithRank and
// GetPlayerAnchoredPos report. The result counts from 1; 0 means the player isn't in the list.
int PuzzleMatchData::GetPVPRank() {
    SortByScore(PlayersWithYou);
    for (size_t i = 0; i < PlayersWithYou.size(); ++i)
        if (PlayersWithYou[i] == You) return static_cast<int>(i) + 1;
    return 0;
}

// Takes a rank counted from 0, one less than GetPVPRank gives, and reads the list in its present
// order without sorting it.
std::shared_ptr<MatchPlayerData> PuzzleMatchData::GetPlayerDataWithRank(int rank) const {
    if (rank < 0 || rank >= static_cast<int>(PlayersWithYou.size())) return nullptr;
    return PlayersWithYou[static_cast<size_t>(rank)];
}

// The player is found by address, so a copy isn't recognised. The index stays 0 when there is no
// current match.
Vec2 PuzzleMatchData::GetPlayerAnchoredPos(const MatchPlayerData& player, int& index) {
    index = 0;
    const auto data = MatchData();
    if (!data) return Vec2{0.f};
    bool afterYou = false;
    for (size_t i = 0; i < data->PlayersWithYou.size(); ++i) {
        if (data->PlayersWithYou[i].get() == &player) {
            index = static_cast<int>(i);
            break;
        }
        if (data->PlayersWithYou[i] == data->You) afterYou = true;
    }
    // The player's own display has a different width, which shifts those after it: with You at 1,
    // index 3 starts after two opponents and You, 3 * OpponentWidth + YouWidth - OpponentWidth.
    // You itself isn't shifted, since the loop stops before the flag is set.
    const float x = static_cast<float>(index) * OpponentWidth + (afterYou ? YouWidth - OpponentWidth : 0.f);
    return Vec2{x, 0.f};
}

// Has to run before AddStep or AddEmoji for the same round, as both drop their input when the
// round isn't found. Repeated numbers aren't checked, and FindRound returns the first match.
void PuzzleMatchData::CreateAndAddRound(int roundNum) {
    if (!Record) return;
    RoundInfo round;
    round.roundNum = roundNum;
    Record->rounds.push_back(std::move(round));
}

// The pointer leads into the rounds vector, so adding a round may invalidate it; use it at once
// and don't keep it.
RoundInfo* PuzzleMatchData::FindRound(int roundNum) {
    if (!Record) return nullptr;
    for (RoundInfo& round : Record->rounds)
        if (round.roundNum == roundNum) return &round;
    return nullptr;
}

// Keeps one entry per step: a step reported with 30 and later with 20 ends as one move scoring 50.
void PuzzleMatchData::AddStep(int roundNum, const MoveInfo& info) {
    RoundInfo* round = FindRound(roundNum);
    if (!round) return;
    MoveInfo* move = round->FindMove(info.step);
    if (!move) {
        round->moves.push_back(info);
        return;
    }
    // A move still resolving when the next began: its later progress joins it; its time stays.
    move->score += info.score;
    if (move->boosterType1 == -1) move->boosterType1 = info.boosterType1;
    if (move->boosterType2 == -1) move->boosterType2 = info.boosterType2;
}

void PuzzleMatchData::AddEmoji(int roundNum, const Emoji& emoji) {
    if (RoundInfo* round = FindRound(roundNum)) round->emojis.push_back(emoji);
}

// Holds back a record without rounds, and a knockout whose single round has fewer than half the
// moves. The half is rounded down: of 15 moves, 6 are too few and 7 are enough. Co-op needs just
// one round.
bool PuzzleMatchData::ShouldUploadRecord() const {
    if (!Record || Record->rounds.empty()) return false;
    const bool knockout = Record->mode == static_cast<int>(PuzzleMode::PVP);
    if (knockout && Record->rounds.size() == 1 && static_cast<int>(Record->rounds.front().moves.size()) < TotalMoves / 2) return false;
    return true;
}

void PuzzleMatchData::RecordHistory() {
    if (!ShouldUploadRecord()) return;
    // The answer is not read; a failed upload is not kept for later.
    RequestManager::Post(fmt::format("/pvp/player-score-history?mode={}", Record->mode), Record->ToJson(),
                         [](const std::string&) {}, [](const RequestError&) {}, kRequestRetries);
}

// An answer that can't be read still reaches callback, as an empty list, with which BindRobat
// gives robots to all rivals; errorCallback is for a failed request. The handlers capture copies
// and not this object, so they don't rely on it being alive.
void PuzzleMatchData::RequestMatchPlayers(int level, int playerLevel, PuzzleMode mode, int failedCount,
                                          std::function<void(std::vector<std::shared_ptr<PuzzleRecord>>)> callback,
                                          std::function<void()> errorCallback) {
    const std::string url = fmt::format("/pvp/players?level={}&playerLevel={}&mode={}&failedCount={}", level, playerLevel,
                                        static_cast<int>(mode), failedCount);
    RequestManager::Get(
        url,
        [url, callback](const std::string& dataJson) {
            std::vector<std::string> problems;
            auto list = PuzzleRecord::ListFromJson(dataJson, problems);
            for (const std::string& problem : problems) Log::Warning("[Match] {}: {}; that rival plays a robot", url, problem);
            if (callback) callback(list ? std::move(*list) : std::vector<std::shared_ptr<PuzzleRecord>>{});
        },
        [errorCallback](const RequestError&) {
            if (errorCallback) errorCallback();
            UIManager::Toast("Server exception!!!");
        },
        kRequestRetries);
}

// Pairs records with Players by position: a null entry or a list too short gives that rival a
// robot, and surplus records are ignored. With three rivals and records {A, null}, the first plays
// A and the other two play robots. The totals and puzzleLevel must be set before.
void PuzzleMatchData::BindRobat(const std::vector<std::shared_ptr<PuzzleRecord>>& records) {
    FetchTables(false);
    const auto candidates = RobotCandidates(TotalMoves);
    const MatchProxy* match = ProxyManager::matchProxy();
    const int robotLevel = match ? match->Model().RndPVPLevel : 0;
    const PuzzleBoosterType defaultBooster = puzzleLevel ? puzzleLevel->extInfos.booster : PuzzleBoosterType::None;
    RandomStream& draws = Draws();
    for (size_t i = 0; i < Players.size(); ++i) {
        MatchPlayerData& rival = *Players[i];
        const std::shared_ptr<PuzzleRecord> received = i < records.size() ? records[i] : nullptr;
        if (!received) {
            if (candidates.empty()) {
                Log::Warning("[Match] no robot rows: rival {} makes no moves", rival.PlayerId);
                rival.record = std::make_shared<PuzzleRecord>();
                continue;
            }
            // Drawn anew for each rival, so two can get the same row. The stream is shared with
            // MakeRival, so changing the number or order of draws changes the later ones for the
            // same seed.
            const auto& row = candidates[static_cast<size_t>(draws.Range(0, static_cast<int>(candidates.size())))];
            rival.record = PuzzleRecord::CreateRobatRecord(robotLevel, TotalRound, TotalMoves, TimesPerRound, 0, *row, draws);
            continue;
        }
        // A copy, because the cuts and the booster set below must not reach the record the caller
        // still holds.
        auto record = std::make_shared<PuzzleRecord>(*received);
        CapToMatch(*record, TotalRound, TotalMoves);
        if (record->user) {
            if (!record->user->nickname.empty()) rival.PlayerName = record->user->nickname;
            if (const auto avatar = ParseAvatar(record->user->avatar)) rival.IconId = *avatar;
        }
        if (IsTutorial) rival.PlayerName = fmt::format("Robot {}", i + 1);
        // The received booster gives way to the default of this match's level; a record without
        // rounds keeps its own.
        if (CandyMode == PuzzleMode::PVP && !record->rounds.empty()) record->boosterType = static_cast<int>(defaultBooster);
        rival.record = std::move(record);
    }
}

} // namespace brindle
