// The game server's endpoints: accounts and sign-in, save mirroring, server events, the
// purchase ledger, content answers, pictures, story ratings and comments, and the sandbox
// identity service that the desktop sign-in stand-in asks for platform tokens. Every game
// answer is the envelope {data, code, message, time_unix}; refusals are HTTP statuses.
#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace brindle::server {

class Database;
class Switches;
struct Call;
struct ServerConfig;

// What a handler answers: a payload for the envelope, or a page or picture sent as is.
struct Reply {
    Reply() = default;
    Reply(nlohmann::ordered_json payload) : data(std::move(payload)) {} // NOLINT: an answer converts implicitly

    nlohmann::ordered_json data;
    bool raw = false;
    std::string body;
    std::string contentType;

    static Reply Raw(std::string body, std::string contentType) {
        Reply reply;
        reply.raw = true;
        reply.body = std::move(body);
        reply.contentType = std::move(contentType);
        return reply;
    }
};

class GameApi {
public:
    GameApi(Database& db, const ServerConfig& config, Switches& switches);

    void Install(httplib::Server& server);
    // Seeds the invented leaderboard players, made the first time a leaderboard is asked for.
    void SetRankSeed(unsigned seed) { m_rankSeed = seed; }
    // The address that answers name for stored pictures, known once the listener is bound.
    void SetPublicAddress(std::string address);

    // The three save names the server keeps, in their mirroring order.
    static const std::vector<std::string>& SaveKeys();
    static constexpr std::size_t kMaxSaveBytes = 1024 * 1024;
    static constexpr std::size_t kMaxImageBytes = 8 * 1024 * 1024;

private:
    // Token: the device's token is required. Open: no token. Both obey the switches.
    // Page and Identity obey none; Identity answers loopback callers only.
    enum class Access { Token, Open, Page, Identity };
    using Handler = Reply (GameApi::*)(Call&);
    struct Route {
        const char* method;
        const char* path;
        bool prefix; // matches every path that begins with `path`
        Access access;
        Handler handler;
    };

    void Serve(const httplib::Request& request, httplib::Response& response);
    const Route* Find(const std::string& method, const std::string& path) const;
    void Authenticate(Call& call) const;
    std::string PublicAddress() const;

    // Accounts (GameApiAccounts.cpp)
    Reply ContentFile(Call& call);
    Reply Activation(Call& call);
    Reply Login(Call& call);
    Reply Logout(Call& call);
    Reply Profile(Call& call);
    // Saves and server events (GameApiSaves.cpp)
    Reply SaveData(Call& call);
    Reply LoadData(Call& call);
    Reply Reset(Call& call);
    Reply BackdoorReset(Call& call);
    // Lets the calling device's next activation without its token take a fresh one.
    static void AllowTokenReissue(Call& call);
    Reply Events(Call& call);
    Reply AckEvent(Call& call);
    // Purchase ledger and advert count (GameApiShop.cpp)
    Reply Buy(Call& call);
    Reply Bundles(Call& call);
    Reply GamePass(Call& call);
    Reply GamePassStatus(Call& call);
    Reply Messages(Call& call);
    Reply MessageInteraction(Call& call);
    Reply Purchases(Call& call);
    Reply VipCount(Call& call);
    Reply AdsCount(Call& call);
    // Configured content and pages (GameApiContent.cpp)
    Reply ServerTime(Call& call);
    Reply LatestVersion(Call& call);
    Reply RatingPrompt(Call& call);
    Reply ValueEvents(Call& call);
    Reply HotUpdate(Call& call);
    Reply Privacy(Call& call);
    Reply Terms(Call& call);
    Reply Feedback(Call& call);
    // Pictures (GameApiImages.cpp)
    Reply UploadImage(Call& call);
    Reply GetImage(Call& call);
    // Story (GameApiStory.cpp)
    Reply Ratings(Call& call);
    Reply Rate(Call& call);
    Reply Comments(Call& call);
    Reply Comment(Call& call);
    // Leaderboards and the players' competition results (GameApiRanks.cpp)
    Reply RankList(Call& call);
    Reply FlipWin(Call& call);
    static void KeepMatchResults(Call& call, const std::string& playerId);
    static nlohmann::ordered_json MatchResultsOf(Call& call, const std::string& playerId);
    void EnsureRankBots(Call& call) const;
    static nlohmann::ordered_json BotProfile(Call& call, const std::string& botId);
    // Knockout and co-op records (GameApiPvp.cpp)
    Reply PvpPlayers(Call& call);
    Reply PvpScoreHistory(Call& call);
    // Sandbox identity (GameApiIdentity.cpp)
    Reply IdentityAccounts(Call& call);
    Reply IdentityToken(Call& call);

    // Shared records
    static std::string NewPlayer(Call& call);
    static nlohmann::ordered_json PlayerRecord(Call& call, const std::string& deviceId);
    static nlohmann::ordered_json ProfileOf(Call& call, const std::string& playerId);
    static nlohmann::ordered_json EpisodeComments(Call& call, std::int64_t episode);

    Database& m_db;
    const ServerConfig& m_config;
    Switches& m_switches;
    unsigned m_rankSeed = 1;
    std::vector<Route> m_routes;
    mutable std::mutex m_addressMutex;
    std::string m_publicAddress;
};

} // namespace brindle::server
