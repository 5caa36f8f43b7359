// The leaderboards: every player and 200 invented ones, ranked by one criterion in the whole
// world or in one country, and the competition results each player's activations and sign-ins
// report (the highest seen is kept).
#include "GameApi.h"

#include "Call.h"
#include "Database.h"
#include "HttpError.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

// This matters only while rank_bots is empty; once EnsureRankBots has found a row, a new number
// here adds or removes nobody.
constexpr int kBots = 200;
// The answer can hold one row more than this, when the caller ranks below it.
constexpr std::size_t kListed = 50;
constexpr const char* kGlobal = "global";
constexpr std::array<const char*, 5> kOtherCountries = {"ES", "GB", "MX", "FR", "DE"};
// Each word except "level" needs its own branch in Entry::Value, because a word without one is
// ranked by grade.
constexpr std::array<const char*, 7> kCriteria = {"level", "match3", "pvp", "coop", "endless", "shopaholic", "episode"};

// The zero defaults in match_results let a row be started from the player id alone, and its
// primary key makes a repeated INSERT OR IGNORE harmless.
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS rank_bots (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    avatar TEXT NOT NULL,
    country TEXT NOT NULL,
    grade INTEGER NOT NULL,
    experience INTEGER NOT NULL,
    match_stage INTEGER NOT NULL,
    episode INTEGER NOT NULL,
    pvp_wins INTEGER NOT NULL,
    coop_level INTEGER NOT NULL,
    shopaholic_wins INTEGER NOT NULL,
    endless_highest INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS match_results (
    player_id TEXT PRIMARY KEY,
    match_stage INTEGER NOT NULL DEFAULT 0,
    pvp_wins INTEGER NOT NULL DEFAULT 0,
    coop_level INTEGER NOT NULL DEFAULT 0,
    endless_highest INTEGER NOT NULL DEFAULT 0,
    shopaholic_wins INTEGER NOT NULL DEFAULT 0
);
)sql";

// Twenty first words and sixteen second ones give 320 names. They are drawn independently, so two
// bots may share a name and only the id tells them apart.
constexpr std::array<const char*, 20> kFirst = {"Ava", "Leo", "Mia", "Noah", "Zoe", "Lucas", "Emma", "Hugo", "Lola", "Mateo",
                                                "Ivy", "Theo", "Nora", "Iker", "Ruby", "Elio", "Clara", "Otto", "Lena", "Pablo"};
constexpr std::array<const char*, 16> kSecond = {"Sunny", "Pearl", "Coral", "Breeze", "Maple", "Sparkle", "Velvet", "Button",
                                                 "Ribbon", "Honey", "Pebble", "Willow", "Cookie", "Berry", "Lace", "Star"};

// Bots and real players are both brought into this one shape, so sorting and output need not know
// which is which. The defaults are what a player without a save or results is ranked with.
struct Entry {
    std::string userId;
    std::string name;
    std::string avatar;
    std::int64_t grade = 1, experience = 0, matchStage = 0, episode = 0, pvpWins = 0, coopLevel = 0, shopaholicWins = 0,
                 endlessHighest = 0;

    // "level" has no branch and falls through to grade. An unknown word would do the same, so
    // RankList checks the criterion first.
    std::int64_t Value(std::string_view criterion) const {
        if (criterion == "match3") return matchStage;
        if (criterion == "pvp") return pvpWins;
        if (criterion == "coop") return coopLevel;
        if (criterion == "endless") return endlessHighest;
        if (criterion == "shopaholic") return shopaholicWins;
        if (criterion == "episode") return episode;
        return grade;
    }

    // The rank is the position counted from 1. outOfRank marks the caller's extra row after the
    // listed ones.
    Json ToJson(std::int64_t rank, bool isSelf, bool outOfRank) const {
        return Json{{"userId", userId}, {"rank", rank}, {"avatar", avatar}, {"name", name}, {"grade", grade},
                    {"experience", experience}, {"isSelf", isSelf}, {"isOutOfRank", outOfRank}, {"matchStage", matchStage},
                    {"episode", episode}, {"pvpWins", pvpWins}, {"coopLevel", coopLevel}, {"shopaholicWins", shopaholicWins},
                    {"endlessHighest", endlessHighest}};
    }
};

void CreateTables(Database& db) { db.Exec(kTables); }

// "US" passes, while "us" and "USA" do not. Only the form is checked, so a code no bot has is
// accepted and gives a list of real players alone. The casts are needed because isupper is
// undefined for negative char values.
bool IsSection(const std::string& section) {
    if (section == kGlobal) return true;
    return section.size() == 2 && std::isupper(static_cast<unsigned char>(section[0])) &&
           std::isupper(static_cast<unsigned char>(section[1]));
}

// The grade and story episode of a player's mirrored user save, when it reads.
void ReadUserSave(Call& call, const std::string& playerId, Entry& entry) {
    // With no save, or one that is not a JSON object, the entry keeps its defaults of grade 1,
    // experience 0 and episode 0.
    Statement save = call.db.Query("SELECT value FROM saves WHERE player_id = ? AND key = 'UserProxy'", playerId);
    if (!save.Step()) return;
    const nlohmann::json user = nlohmann::json::parse(save.Text(0), nullptr, false);
    if (!user.is_object()) return;
    // Each field is taken on its own, so one of the wrong type does not spoil the others: a Grade
    // of 12 beside an Exp held as text gives grade 12 and experience 0.
    if (auto found = user.find("Grade"); found != user.end() && found->is_number_integer()) entry.grade = found->get<std::int64_t>();
    if (auto found = user.find("Exp"); found != user.end() && found->is_number_integer()) entry.experience = found->get<std::int64_t>();
    if (auto legend = user.find("LegendData"); legend != user.end() && legend->is_object())
        if (auto part = legend->find("PartID"); part != legend->end() && part->is_number_integer()) entry.episode = part->get<std::int64_t>();
}

// Columns are read by position and must follow the order of kBotColumns. Index 3, the country, is
// passed over because it serves only to filter in SQL.
Entry BotEntry(const Statement& row) {
    Entry e;
    e.userId = row.Text(0);
    e.name = row.Text(1);
    e.avatar = row.Text(2);
    e.grade = row.Int(4);
    e.experience = row.Int(5);
    e.matchStage = row.Int(6);
    e.episode = row.Int(7);
    e.pvpWins = row.Int(8);
    e.coopLevel = row.Int(9);
    e.shopaholicWins = row.Int(10);
    e.endlessHighest = row.Int(11);
    return e;
}

// The INSERT and the SELECTs share this list. Adding or moving a name means changing the indexes
// in BotEntry and, in EnsureRankBots, the placeholders and the order of the values.
constexpr const char* kBotColumns =
    "id, name, avatar, country, grade, experience, match_stage, episode, pvp_wins, coop_level, shopaholic_wins, endless_highest";

} // namespace

// Creates both tables and fills rank_bots on first use. It must run before rank_bots is read for a
// list.
void GameApi::EnsureRankBots(Call& call) const {
    CreateTables(call.db);
    Statement count = call.db.Query("SELECT COUNT(*) FROM rank_bots");
    // A single row is enough to count as filled.
    if (count.Step() && count.Int(0) > 0) return;
    // Made once per data folder from the seed, then kept: the same seed shows the same players.
    std::mt19937 random(m_rankSeed);
    // Both ends are included, hence the size minus one where an array is indexed. Each draw
    // advances the shared generator, so adding or removing one changes the bots made after it.
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int i = 0; i < kBots; ++i) {
        // The ids run from bot-1000 to bot-1199. Their equal length makes text order the same as
        // number order when ties are broken by user id.
        const std::string id = "bot-" + std::to_string(1000 + i);
        const std::string name = std::string(kFirst[static_cast<std::size_t>(between(0, kFirst.size() - 1))]) + " " +
                                 kSecond[static_cast<std::size_t>(between(0, kSecond.size() - 1))];
        // A third play in the United States, the rest in five other countries.
        const std::string country = i % 3 == 0 ? "US" : kOtherCountries[static_cast<std::size_t>(between(0, kOtherCountries.size() - 1))];
        const int grade = between(1, 30);
        // Values spread from beginners to the very keen, loosely following the grade.
        const int keen = between(0, 100);
        // For grade 10 and keen 50 this gives experience 1200 to 1319, match stage 52, episode 3
        // to 5, 16 to 21 pvp wins, co-op level 7 to 10, 5 to 9 shopaholic wins and an endless best
        // of 2000 to 2400. The max keeps the episode at 1 or more for grades 1 and 2, where grade
        // / 3 is 0.
        call.db.Run(std::string("INSERT INTO rank_bots (") + kBotColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", id, name,
                    std::to_string(between(1, 27)), country, grade, grade * 120 + between(0, 119), grade * 4 + keen / 4,
                    std::max(1, grade / 3 + between(0, 2)), keen / 3 + between(0, 5), 1 + keen / 8 + between(0, 3),
                    keen / 10 + between(0, 4), keen * 40 + between(0, 400));
    }
}

// Each of the four values keeps its own maximum, so one report can raise some and leave others.
// shopaholic_wins is not touched here, as FlipWin adds it up from single games.
void GameApi::KeepMatchResults(Call& call, const std::string& playerId) {
    CreateTables(call.db);
    // A negative report is taken as 0, which cannot change a stored value.
    const std::int64_t stage = std::max<std::int64_t>(call.Int("matchStage"), 0);
    const std::int64_t wins = std::max<std::int64_t>(call.Int("pvpWins"), 0);
    const std::int64_t coop = std::max<std::int64_t>(call.Int("coopLevel"), 0);
    const std::int64_t endless = std::max<std::int64_t>(call.Int("endlessHighest"), 0);
    // This makes sure there is a row for the UPDATE to find; an existing one stays as it is.
    call.db.Run("INSERT OR IGNORE INTO match_results (player_id) VALUES (?)", playerId);
    // A device that reports less (a reinstall, an older save) never lowers what was reached.
    call.db.Run("UPDATE match_results SET match_stage = MAX(match_stage, ?), pvp_wins = MAX(pvp_wins, ?), "
                "coop_level = MAX(coop_level, ?), endless_highest = MAX(endless_highest, ?) WHERE player_id = ?",
                stage, wins, coop, endless, playerId);
}

// Unlike KeepMatchResults this adds to the total, so the same game reported twice counts twice. At
// the top the total stays put: 2147483640 plus 20 is stored as 2147483647.
Reply GameApi::FlipWin(Call& call) {
    const std::int64_t rounds = call.Int("round");
    // One game is at most a hundred rounds; anything else is no game's report.
    if (rounds < 1 || rounds > 100) throw HttpError(400, "\"round\" is the rounds one game won, 1 to 100");
    CreateTables(call.db);
    call.db.Run("INSERT OR IGNORE INTO match_results (player_id) VALUES (?)", call.playerId);
    // The total stays within what the game's counter holds.
    call.db.Run("UPDATE match_results SET shopaholic_wins = MIN(shopaholic_wins + ?, 2147483647) WHERE player_id = ?", rounds,
                call.playerId);
    // The total is read back from the table, so the answer already includes the cap.
    return {Json{{"shopaholicWins", MatchResultsOf(call, call.playerId)["shopaholicWins"]}}};
}

// A player without a row gets zeros, and no row is made for them.
nlohmann::ordered_json GameApi::MatchResultsOf(Call& call, const std::string& playerId) {
    CreateTables(call.db);
    Json results{{"matchStage", 0}, {"pvpWins", 0}, {"endlessHighest", 0}, {"coopLevel", 0}, {"shopaholicWins", 0}};
    Statement row = call.db.Query(
        "SELECT match_stage, pvp_wins, endless_highest, coop_level, shopaholic_wins FROM match_results WHERE player_id = ?", playerId);
    if (row.Step()) {
        // These positions follow the SELECT above, where endless_highest comes before coop_level,
        // and not the order of the table's columns.
        results["matchStage"] = row.Int(0);
        results["pvpWins"] = row.Int(1);
        results["endlessHighest"] = row.Int(2);
        results["coopLevel"] = row.Int(3);
        results["shopaholicWins"] = row.Int(4);
    }
    return results;
}

// An unknown id gives JSON null. The method does not create rank_bots itself, so the table must
// already exist.
nlohmann::ordered_json GameApi::BotProfile(Call& call, const std::string& botId) {
    Statement row = call.db.Query(std::string("SELECT ") + kBotColumns + " FROM rank_bots WHERE id = ?", botId);
    if (!row.Step()) return nullptr;
    const Entry e = BotEntry(row);
    // The pvp level is derived and not stored: 0 wins show level 1, and 16 wins show level 17.
    return Json{{"id", e.userId}, {"avatar", e.avatar}, {"nickname", e.name}, {"grade", e.grade}, {"matchStage", e.matchStage},
                {"episode", e.episode}, {"pvpWins", e.pvpWins}, {"pvpLevel", e.pvpWins + 1}, {"coopLevel", e.coopLevel},
                {"shopaholicWins", e.shopaholicWins}, {"endlessHighest", e.endlessHighest}, {"badges", Json::array()},
                {"medals", Json::array()}};
}

Reply GameApi::RankList(Call& call) {
    const std::string section = call.Query("section");
    const std::string criterion = call.Query("criteria");
    if (!IsSection(section)) throw HttpError(400, "\"section\" is global or a two-letter country code");
    if (std::find(kCriteria.begin(), kCriteria.end(), criterion) == kCriteria.end()) throw HttpError(400, "unknown \"criteria\"");
    // This has to come before the queries below, which need the table to exist and be filled.
    EnsureRankBots(call);
    const bool global = section == kGlobal;

    std::vector<Entry> entries;
    {
        Statement bots = global ? call.db.Query(std::string("SELECT ") + kBotColumns + " FROM rank_bots")
                                : call.db.Query(std::string("SELECT ") + kBotColumns + " FROM rank_bots WHERE country = ?", section);
        while (bots.Step()) entries.push_back(BotEntry(bots));
    }
    // The real players: each by the country of its latest device.
    std::vector<std::string> players;
    {
        // A player can have several devices, and DISTINCT keeps them from being ranked once for
        // each.
        Statement rows = global ? call.db.Query("SELECT DISTINCT player_id FROM devices")
                                : call.db.Query("SELECT DISTINCT player_id FROM devices WHERE country = ?", section);
        while (rows.Step()) players.push_back(rows.Text(0));
    }
    // The caller is ranked even in a section where none of their devices is found, so they can see
    // where they would stand there.
    if (std::find(players.begin(), players.end(), call.playerId) == players.end()) players.push_back(call.playerId);
    for (const std::string& id : players) {
        Statement player = call.db.Query("SELECT nickname, avatar FROM players WHERE id = ?", id);
        // An id without a row in players is left out, the caller's included.
        if (!player.Step()) continue;
        Entry e;
        e.userId = id;
        e.name = player.Text(0);
        e.avatar = player.Text(1);
        ReadUserSave(call, id, e);
        const Json results = MatchResultsOf(call, id);
        e.matchStage = results["matchStage"].get<std::int64_t>();
        e.pvpWins = results["pvpWins"].get<std::int64_t>();
        e.coopLevel = results["coopLevel"].get<std::int64_t>();
        e.endlessHighest = results["endlessHighest"].get<std::int64_t>();
        e.shopaholicWins = results["shopaholicWins"].get<std::int64_t>();
        // A save can hold a grade of 0 or less; it is raised to 1, the lowest grade a bot has.
        e.grade = std::max<std::int64_t>(e.grade, 1);
        entries.push_back(std::move(e));
    }
    // Value descending, then user id: a strict order, so equal values always list alike.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const auto va = a.Value(criterion), vb = b.Value(criterion);
        return va != vb ? va > vb : a.userId < b.userId;
    });
    Json list = Json::array();
    bool selfListed = false;
    // Ranks come from the position alone, so players with equal values get successive ranks and
    // not a shared one.
    for (std::size_t i = 0; i < entries.size() && i < kListed; ++i) {
        const bool self = entries[i].userId == call.playerId;
        selfListed = selfListed || self;
        list.push_back(entries[i].ToJson(static_cast<std::int64_t>(i) + 1, self, false));
    }
    // The search starts after the listed rows, which are known not to hold the caller. A caller at
    // index 72 is added as a 51st row with rank 73.
    if (!selfListed)
        for (std::size_t i = kListed; i < entries.size(); ++i)
            if (entries[i].userId == call.playerId) {
                list.push_back(entries[i].ToJson(static_cast<std::int64_t>(i) + 1, true, true));
                break;
            }
    return {list};
}

} // namespace brindle::server
