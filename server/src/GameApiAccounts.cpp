// Device activation, platform sign-in and sign-out, and public profiles.
#include "GameApi.h"

#include "Call.h"
#include "Crypto.h"
#include "Database.h"
#include "HttpError.h"

#include <httplib.h>

#include <chrono>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kMaxIdBytes = 128;
constexpr const char* kLoggedOut = "LOGGED_OUT";

void StoreNameAndEmail(Call& call, const std::string& playerId, const std::string& name, const std::string& email) {
    if (!name.empty()) call.db.Run("UPDATE players SET nickname = ? WHERE id = ?", name, playerId);
    if (!email.empty()) call.db.Run("UPDATE players SET email = ? WHERE id = ?", email, playerId);
}

} // namespace

Reply GameApi::Activation(Call& call) {
    const std::string deviceId = call.Text("deviceId", kMaxIdBytes);
    if (deviceId.empty()) throw HttpError(400, "\"deviceId\" is required");
    const std::string presented = call.request.get_header_value("Authorization");

    // A known device keeps its token, and only a caller presenting it may act for the
    // device: a device id is no secret, so it never earns a fresh token on its own.
    std::string token;
    std::string playerId;
    // The one exception: a device whose player data was just reset on request of its token
    // holder has wiped that token with its data, and gets a fresh one for the same player once.
    Statement known = call.db.Query("SELECT player_id, token_hash, token_reissue FROM devices WHERE id = ?", deviceId);
    if (known.Step()) {
        playerId = known.Text(0);
        const bool reissue = known.Int(2) != 0;
        if (!known.IsNull(1) && !(reissue && presented.empty())) {
            if (presented.empty() || !Crypto::SameBytes(Crypto::Sha256(presented), known.Text(1)))
                throw HttpError(401, "the device's token is required");
            token = presented;
        }
        if (reissue) call.db.Run("UPDATE devices SET token_reissue = 0 WHERE id = ?", deviceId);
    } else {
        playerId = NewPlayer(call);
        call.db.Run("INSERT INTO devices (id, player_id, updated_ms) VALUES (?, ?, ?)", deviceId, playerId, call.nowMs);
    }
    if (token.empty()) {
        token = Crypto::RandomHex(kTokenBytes);
        call.db.Run("UPDATE devices SET token_hash = ? WHERE id = ?", Blob{Crypto::Sha256(token)}, deviceId);
    }

    call.db.Run("UPDATE devices SET ta_id = ?, device_model = ?, device_name = ?, device_type = ?, device_system = ?, "
                "device_memory_mb = ?, pkg_name = ?, current_version = ?, channel = ?, lang = ?, country = ?, "
                "updated_ms = ? WHERE id = ?",
                call.Text("taId", kMaxIdBytes), call.Text("deviceModel"), call.Text("deviceName"), call.Text("deviceType"),
                call.Text("deviceSystem"), call.Int("deviceMemoryInMB"), call.Text("pkgName"), call.Text("currentVersion"),
                call.Text("channel"), call.Text("lang"), call.Text("country"), call.nowMs, deviceId);
    StoreNameAndEmail(call, playerId, call.Text("nickname"), call.Text("email"));
    KeepMatchResults(call, playerId);

    Json data;
    data["token"] = token;
    data["user"] = PlayerRecord(call, deviceId);
    return {data};
}

Reply GameApi::Login(Call& call) {
    const std::string platform = call.Text("platform");
    if (platform != "FACEBOOK" && platform != "APPLE") throw HttpError(400, "\"platform\" is FACEBOOK or APPLE");
    const std::string platformToken = call.Text("token");
    if (platformToken.empty()) throw HttpError(400, "\"token\" is required");

    // The platform token is one the sandbox identity service issued; it is good once.
    const std::string hash = Crypto::Sha256(platformToken);
    Statement issued = call.db.Query("SELECT platform, subject, expires_ms, token_hash FROM identity_tokens WHERE token_hash = ?", Blob{hash});
    if (!issued.Step() || !Crypto::SameBytes(issued.Text(3), hash)) throw HttpError(403, "the platform token is not valid");
    const std::string issuedPlatform = issued.Text(0);
    const std::string subject = issued.Text(1);
    const std::int64_t expires = issued.Int(2);
    call.db.Run("DELETE FROM identity_tokens WHERE token_hash = ?", Blob{hash});
    if (issuedPlatform != platform || expires < SystemMs()) throw HttpError(403, "the platform token is not valid");
    const std::string userIdentifier = call.Text("userIdentifier", kMaxIdBytes);
    if (!userIdentifier.empty() && userIdentifier != subject) throw HttpError(403, "the platform token is not valid");

    // Bind a new account to the caller's player, or move the caller to the account's.
    std::string accountPlayer;
    Statement account = call.db.Query("SELECT player_id FROM accounts WHERE platform = ? AND subject = ?", platform, subject);
    if (account.Step()) {
        accountPlayer = account.Text(0);
    } else {
        accountPlayer = call.playerId;
        call.db.Run("INSERT INTO accounts (platform, subject, player_id) VALUES (?, ?, ?)", platform, subject, accountPlayer);
    }
    const bool dataChanged = accountPlayer != call.playerId;
    if (dataChanged) call.db.Run("UPDATE devices SET player_id = ? WHERE id = ?", accountPlayer, call.deviceId);

    // Every other device of the account is signed out and continues as a fresh guest, so
    // none of them writes the account's saves any more. Their tokens stay valid.
    std::vector<std::string> others;
    for (Statement rows = call.db.Query("SELECT id FROM devices WHERE player_id = ? AND id <> ? ORDER BY id", accountPlayer, call.deviceId);
         rows.Step();)
        others.push_back(rows.Text(0));
    for (const std::string& other : others) {
        call.db.Run("INSERT INTO events (device_id, type, created_ms) VALUES (?, ?, ?)", other, kLoggedOut, call.nowMs);
        call.db.Run("UPDATE devices SET player_id = ? WHERE id = ?", NewPlayer(call), other);
    }
    StoreNameAndEmail(call, accountPlayer, call.Text("name"), call.Text("email"));
    KeepMatchResults(call, accountPlayer);

    Json saves = Json::array();
    for (const std::string& key : SaveKeys()) {
        Statement save = call.db.Query("SELECT value FROM saves WHERE player_id = ? AND key = ?", accountPlayer, key);
        if (save.Step()) saves.push_back(Json{{"key", key}, {"value", save.Text(0)}});
    }
    Json data;
    data["clientCustomData"] = std::move(saves);
    data["user"] = PlayerRecord(call, call.deviceId);
    data["dataChanged"] = dataChanged;
    return {data};
}

Reply GameApi::Logout(Call& call) {
    // Signing out is the game's own business; the device keeps its token and its player.
    call.Body();
    return {Json{{"auth_token", ""}}};
}

Reply GameApi::Profile(Call& call) {
    const std::string userId = call.Query("userId");
    if (userId.empty()) throw HttpError(400, "\"userId\" is required");
    // The invented players of the leaderboards have profiles too.
    EnsureRankBots(call);
    if (Json bot = BotProfile(call, userId); !bot.is_null()) return {bot};
    return {ProfileOf(call, userId)};
}

nlohmann::ordered_json GameApi::ProfileOf(Call& call, const std::string& playerId) {
    Statement player = call.db.Query("SELECT nickname, avatar FROM players WHERE id = ?", playerId);
    if (!player.Step()) throw HttpError(404, "no such player");

    // Grade and story episode come from the player's mirrored user save, when it reads.
    std::int64_t grade = 0;
    std::int64_t episode = 0;
    Statement save = call.db.Query("SELECT value FROM saves WHERE player_id = ? AND key = 'UserProxy'", playerId);
    if (save.Step()) {
        const nlohmann::json user = nlohmann::json::parse(save.Text(0), nullptr, false);
        if (user.is_object()) {
            if (auto found = user.find("Grade"); found != user.end() && found->is_number_integer()) grade = found->get<std::int64_t>();
            if (auto legend = user.find("LegendData"); legend != user.end() && legend->is_object())
                if (auto part = legend->find("PartID"); part != legend->end() && part->is_number_integer())
                    episode = part->get<std::int64_t>();
        }
    }

    Json profile;
    profile["id"] = playerId;
    profile["avatar"] = player.Text(1);
    profile["nickname"] = player.Text(0);
    const Json results = MatchResultsOf(call, playerId);
    profile["grade"] = grade;
    profile["matchStage"] = results["matchStage"];
    profile["episode"] = episode;
    profile["pvpWins"] = results["pvpWins"];
    profile["pvpLevel"] = results["pvpWins"].get<std::int64_t>() + 1;
    profile["coopLevel"] = results["coopLevel"];
    profile["shopaholicWins"] = results["shopaholicWins"];
    profile["endlessHighest"] = results["endlessHighest"];
    profile["badges"] = Json::array();
    profile["medals"] = Json::array();
    return profile;
}

} // namespace brindle::server
