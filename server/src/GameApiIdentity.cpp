// The sandbox identity service: the desktop sign-in sheet lists its accounts and asks for a
// platform token for the one the player picked; "/login" accepts each token once.
#include "GameApi.h"

#include "Call.h"
#include "Crypto.h"
#include "Database.h"
#include "HttpError.h"
#include "ServerConfig.h"

#include <chrono>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

// Issues short-lived platform tokens for the configured sandbox accounts. IdentityAccounts lists
// the accounts by platform; IdentityToken stores a token's hash with its account and expiry, and
// returns the plain token just this once. Login finds the row by the same hash and deletes it, so
// both must hash alike.
constexpr std::size_t kTokenBytes = 32;
constexpr std::int64_t kTokenLifetimeMs = 10 * 60 * 1000;

} // namespace

Reply GameApi::IdentityAccounts(Call&) {
    Json platforms = Json::object();
    for (const SandboxAccount& account : m_config.sandboxAccounts) {
        // The array is made on a platform's first account, so a platform without accounts has no
        // member at all.
        if (!platforms.contains(account.platform)) platforms[account.platform] = Json::array();
        platforms[account.platform].push_back(Json{{"id", account.id}, {"name", account.name}, {"email", account.email}});
    }
    return {platforms};
}

Reply GameApi::IdentityToken(Call& call) {
    const std::string platform = call.Text("platform");
    const SandboxAccount* account = m_config.FindAccount(platform, call.Text("account"));
    if (!account) throw HttpError(404, "no such sandbox account");

    // Login checks the expiry against SystemMs too; call.nowMs follows the clock switch and would
    // not match.
    const std::int64_t now = SystemMs();
    // Clears out expired tokens that were never redeemed.
    call.db.Run("DELETE FROM identity_tokens WHERE expires_ms < ?", now);
    const std::string token = Crypto::RandomHex(kTokenBytes);
    call.db.Run("INSERT INTO identity_tokens (token_hash, platform, subject, expires_ms) VALUES (?, ?, ?, ?)",
                Blob{Crypto::Sha256(token)}, account->platform, account->id, now + kTokenLifetimeMs);

    Json data;
    data["token"] = token;
    data["platform"] = account->platform;
    data["userIdentifier"] = account->id;
    data["name"] = account->name;
    data["email"] = account->email;
    return {data};
}

} // namespace brindle::server
