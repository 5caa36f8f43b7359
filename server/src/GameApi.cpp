/*
 * Answers the game's HTTP requests from a table of routes. Serve finds the route, lets the
 * switches refuse or fail the request, then runs the handler inside one locked database
 * transaction and wraps its reply in the envelope. Routes that need a token pass through
 * Authenticate first, which fills in the device and player the handler works for. An exception on
 * the way leaves the transaction uncommitted and becomes an error status. The bad-envelope and
 * slow switches act last, after the work has committed.
 */
#include "GameApi.h"

#include "Call.h"
#include "Crypto.h"
#include "Database.h"
#include "HttpError.h"
#include "Loopback.h"
#include "ServerConfig.h"
#include "ServerLog.h"
#include "Switches.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

// The body sent in place of an envelope while the bad-envelope switch is on.
constexpr const char* kNotAnEnvelope = "<html><body>Service temporarily unavailable</body></html>";

} // namespace

GameApi::GameApi(Database& db, const ServerConfig& config, Switches& switches)
    : m_db(db), m_config(config), m_switches(switches) {
    // Each row gives the method, the path, whether the path is a prefix, the access rule and the
    // handler. Find takes the first match, so an exact path that lies under a prefix of the same
    // method has to stand above it. The access rule also decides whether the switches apply: Token
    // and Open routes obey them, Page and Identity routes do not.
    m_routes = {
        {"PUT", "/activation", false, Access::Open, &GameApi::Activation},
        {"POST", "/login", false, Access::Token, &GameApi::Login},
        {"POST", "/user/logout", false, Access::Token, &GameApi::Logout},
        {"GET", "/user/profile", false, Access::Token, &GameApi::Profile},
        {"GET", "/rank-list", false, Access::Token, &GameApi::RankList},
        {"GET", "/pvp/players", false, Access::Token, &GameApi::PvpPlayers},
        {"POST", "/pvp/player-score-history", false, Access::Token, &GameApi::PvpScoreHistory},
        {"POST", "/shopaholic/win", false, Access::Token, &GameApi::FlipWin},
        {"POST", "/client-custom-data", false, Access::Token, &GameApi::SaveData},
        {"GET", "/client-custom-data", false, Access::Token, &GameApi::LoadData},
        {"POST", "/reset", false, Access::Token, &GameApi::Reset},
        {"POST", "/backdoor/reset", false, Access::Token, &GameApi::BackdoorReset},
        {"GET", "/events", false, Access::Token, &GameApi::Events},
        {"POST", "/events/ack", false, Access::Token, &GameApi::AckEvent},
        {"POST", "/shop/buy", false, Access::Token, &GameApi::Buy},
        {"GET", "/activities/op5/dynamic", false, Access::Token, &GameApi::Bundles},
        {"GET", "/activities/game-pass", false, Access::Token, &GameApi::GamePass},
        {"POST", "/activities/game-pass/status", false, Access::Token, &GameApi::GamePassStatus},
        {"GET", "/messages", false, Access::Token, &GameApi::Messages},
        {"POST", "/messages/user-interaction", false, Access::Token, &GameApi::MessageInteraction},
        {"GET", "/user/purchases", false, Access::Token, &GameApi::Purchases},
        {"GET", "/vip/count", false, Access::Token, &GameApi::VipCount},
        {"POST", "/user/ads/count", false, Access::Token, &GameApi::AdsCount},
        {"GET", "/universal/server/time", false, Access::Token, &GameApi::ServerTime},
        {"GET", "/version/latest", false, Access::Token, &GameApi::LatestVersion},
        {"GET", "/remote-config/evaluation-should-show", false, Access::Token, &GameApi::RatingPrompt},
        {"GET", "/analytics/event/definitions", false, Access::Token, &GameApi::ValueEvents},
        {"GET", "/hot-update/versions", false, Access::Open, &GameApi::HotUpdate},
        {"GET", "/content/", true, Access::Open, &GameApi::ContentFile},
        {"POST", "/images", false, Access::Token, &GameApi::UploadImage},
        {"GET", "/images/", true, Access::Open, &GameApi::GetImage},
        {"GET", "/story/ratings", false, Access::Token, &GameApi::Ratings},
        {"POST", "/story/ratings", false, Access::Token, &GameApi::Rate},
        {"GET", "/story/comments", false, Access::Token, &GameApi::Comments},
        {"POST", "/story/comments", false, Access::Token, &GameApi::Comment},
        {"GET", "/privacy", false, Access::Page, &GameApi::Privacy},
        {"GET", "/terms", false, Access::Page, &GameApi::Terms},
        {"GET", "/feedback", false, Access::Page, &GameApi::Feedback},
        {"GET", "/sandbox/identity/accounts", false, Access::Identity, &GameApi::IdentityAccounts},
        {"POST", "/sandbox/identity/tokens", false, Access::Identity, &GameApi::IdentityToken},
    };
}

const std::vector<std::string>& GameApi::SaveKeys() {
    static const std::vector<std::string> keys = {"UserProxy", "ActivityProxy", "MergeProxy"};
    return keys;
}

void GameApi::Install(httplib::Server& server) {
    // Every method reaches one dispatcher, after httplib has read the body and any
    // multipart parts, so the switches and the token check apply the same way everywhere.
    auto serve = [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); };
    // The patterns match every path, so an unknown one also reaches Serve and gets its 404 and its
    // log line.
    server.Get(".*", serve);
    server.Post(".*", serve);
    server.Put(".*", serve);
    server.Delete(".*", serve);
    server.Patch(".*", serve);
    // Serve already answers a std::exception from a handler; whatever escapes it ends here.
    server.set_exception_handler([](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        ServerLog::Error("{} {}: the handler failed outside its transaction", request.method, request.path);
        response.status = 500;
        response.set_content("internal error", "text/plain");
    });
}

void GameApi::SetPublicAddress(std::string address) {
    std::lock_guard lock(m_addressMutex);
    m_publicAddress = std::move(address);
}

// Returns a copy, because a reference would be read after the lock is gone, while SetPublicAddress
// may be replacing the text.
std::string GameApi::PublicAddress() const {
    std::lock_guard lock(m_addressMutex);
    return m_publicAddress;
}

// GET "/content/a/b" matches the "/content/" prefix, while "/login" has to match in full. The
// method counts too: GET "/login" finds nothing although POST does, so it ends as a 404.
const GameApi::Route* GameApi::Find(const std::string& method, const std::string& path) const {
    for (const Route& route : m_routes) {
        if (method != route.method) continue;
        if (route.prefix ? path.starts_with(route.path) : path == route.path) return &route;
    }
    return nullptr;
}

void GameApi::Serve(const httplib::Request& request, httplib::Response& response) {
    const auto started = std::chrono::steady_clock::now();
    const Route* route = Find(request.method, request.path);
    // One copy of the switches serves the whole request, so a change made meanwhile cannot apply
    // to half of it.
    const SwitchState switches = m_switches.Get();
    const bool governed = route && (route->access == Access::Token || route->access == Access::Open);

    auto refuse = [&](int status, const std::string& reason) {
        response.status = status;
        response.set_content(reason, "text/plain");
    };

    // The order of these tests decides which answer wins. An identity route called from another
    // machine looks just like an unknown path. Of the switches, the 403 one comes before the fail
    // one, and failPaths is matched against the full request path, so an entry of "/images/" alone
    // does not fail "/images/x".
    if (!route || (route->access == Access::Identity && !IsLoopbackAddress(request.remote_addr))) {
        refuse(404, "no such endpoint");
    } else if (governed && switches.forbidden) {
        refuse(403, "refused by the 403 switch");
    } else if (governed && switches.failPaths.contains(request.path)) {
        refuse(500, "failed by the fail switch");
    } else {
        Call call(request, m_db);
        // calendarMs replaces the system clock when it is above zero, and clockSeconds shifts
        // whichever is used. With calendarMs at 1000000 and clockSeconds at 1.5, nowMs is 1001500.
        call.nowMs = (switches.calendarMs > 0 ? switches.calendarMs : SystemMs()) + static_cast<std::int64_t>(switches.clockSeconds * 1000.0);
        call.whitelist = switches.whitelist;
        try {
            Reply reply;
            {
                // The mutex is declared before the transaction, so the commit or rollback finishes
                // before another thread gets the connection. Authenticate runs inside the same
                // transaction, so the device it finds cannot change before the handler uses it. A
                // throw from either skips Commit, and the destructor undoes the handler's writes.
                std::lock_guard lock(m_db.Mutex());
                Transaction transaction(m_db);
                if (route->access == Access::Token) Authenticate(call);
                reply = (this->*route->handler)(call);
                transaction.Commit();
            }
            // The database is free again by now, so building the text does not hold up other
            // requests. A raw reply is sent as it is, with its own content type and no envelope.
            if (reply.raw) {
                response.set_content(reply.body, reply.contentType);
            } else {
                Json envelope;
                envelope["data"] = std::move(reply.data);
                envelope["code"] = 0;
                envelope["message"] = "";
                // Taken from the call's clock, so the time the client sees agrees with the one the
                // handler used.
                envelope["time_unix"] = call.nowMs / 1000;
                response.set_content(envelope.dump(), "application/json");
            }
            // The bad-envelope test below reads this status, so that switch leaves refusals and
            // errors as they are.
            response.status = 200;
        } catch (const HttpError& e) {
            // A handler refuses by throwing HttpError, whose status and text go to the caller.
            // Other exceptions are logged, and the caller learns only that something failed.
            refuse(e.Status(), e.what());
        } catch (const std::exception& e) {
            ServerLog::Error("{} {}: {}", request.method, request.path, e.what());
            refuse(500, "internal error");
        }
    }

    // Pack files have no envelope to spoil.
    if (governed && switches.badEnvelope && response.status == 200 && !request.path.starts_with("/content/"))
        response.set_content(kNotAnEnvelope, "text/html");
    // The write above has committed; the answer leaves only after the slow switch's delay.
    if (governed && switches.slowSeconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(switches.slowSeconds));

    // The time includes the wait for the mutex and the slow switch's sleep. steady_clock keeps it
    // right when the system clock is set during the request.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    ServerLog::Info("{} {} {} {} ms", request.method, request.path, response.status, elapsed.count());
}

void GameApi::Authenticate(Call& call) const {
    // The header carries the token exactly as activation gave it: no scheme word, no trimming.
    if (call.request.get_header_value_count("Authorization") != 1) throw HttpError(401, "a token is required");
    const std::string& token = call.request.get_header_value("Authorization");
    if (token.empty()) throw HttpError(401, "a token is required");
    // The table is searched by digest. Blob matters here: SQLite never treats a TEXT value as
    // equal to a BLOB, so a digest bound as plain text would not match one stored as bytes.
    const std::string hash = Crypto::Sha256(token);
    Statement device = call.db.Query("SELECT id, player_id, token_hash FROM devices WHERE token_hash = ?", Blob{hash});
    if (!device.Step() || !Crypto::SameBytes(device.Text(2), hash)) throw HttpError(401, "the token is not known");
    // Both ids come from the stored row and not from anything else the request says, so a handler
    // that uses them acts for the token's owner.
    call.deviceId = device.Text(0);
    call.playerId = device.Text(1);
}

// The insert joins the transaction Serve opened for the call, so a handler that fails later leaves
// no stray player behind. The 12 random bytes make an id of 24 characters.
std::string GameApi::NewPlayer(Call& call) {
    const std::string id = Crypto::RandomHex(12);
    call.db.Run("INSERT INTO players (id, created_ms) VALUES (?, ?)", id, call.nowMs);
    return id;
}

nlohmann::ordered_json GameApi::PlayerRecord(Call& call, const std::string& deviceId) {
    // The column numbers below follow this SELECT list, counted from 0: p.id is 0 and p.is_legend
    // is 18. A column added in the middle shifts every number after it, so the two have to change
    // together.
    Statement row = call.db.Query(
        "SELECT p.id, d.id, d.ta_id, d.device_model, d.device_name, d.device_type, d.device_system, "
        "d.device_memory_mb, d.pkg_name, d.current_version, d.channel, d.lang, d.country, "
        "p.nickname, p.email, p.avatar, p.iap_level, p.is_core, p.is_legend "
        "FROM devices d JOIN players p ON p.id = d.player_id WHERE d.id = ?",
        deviceId);
    // The join gives no row when either the device or its player is missing, and both cases end in
    // the same 404.
    if (!row.Step()) throw HttpError(404, "no such device");
    Json record;
    record["id"] = row.Text(0);
    record["deviceId"] = row.Text(1);
    record["taId"] = row.Text(2);
    record["deviceModel"] = row.Text(3);
    record["deviceName"] = row.Text(4);
    record["deviceType"] = row.Text(5);
    record["deviceSystem"] = row.Text(6);
    record["deviceMemoryInMB"] = row.Int(7);
    record["pkgName"] = row.Text(8);
    record["currentVersion"] = row.Text(9);
    record["channel"] = row.Text(10);
    record["lang"] = row.Text(11);
    record["country"] = row.Text(12);
    record["nickname"] = row.Text(13);
    record["email"] = row.Text(14);
    record["avatar"] = row.Text(15);
    record["iapLevel"] = row.Int(16);
    // This comes from the switch as copied into the call, not from the database, so it changes for
    // every player at once.
    record["whitelist"] = call.whitelist;
    record["isCorePlayer"] = row.Int(17) != 0;
    record["isLegendPlayer"] = row.Int(18) != 0;
    // The highest competition results the player's activations and sign-ins reported.
    const Json results = MatchResultsOf(call, row.Text(0));
    // results is const, so operator[] cannot add a missing member: MatchResultsOf has to supply
    // all five names.
    for (const char* key : {"matchStage", "pvpWins", "endlessHighest", "coopLevel", "shopaholicWins"}) record[key] = results[key];
    return record;
}

} // namespace brindle::server
