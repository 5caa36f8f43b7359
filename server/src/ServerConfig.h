// What the server answers that is content rather than state: the latest client, the rating
// prompt switch, the version record, the value-event rule sets, product prices and spending
// tiers, and the sandbox sign-in accounts. Read once from a JSON file at start.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace brindle::server {

struct SandboxAccount {
    std::string platform; // "FACEBOOK" or "APPLE"
    std::string id;       // the account's stable subject at its platform
    std::string name;
    std::string email;
};

struct SpendingTier {
    int level = 0;
    std::int64_t fromCents = 0; // total spent, in US cents, from which the tier applies
};

struct ServerConfig {
    nlohmann::ordered_json latestClient;  // "/version/latest"
    nlohmann::ordered_json ratingPrompt;  // "/remote-config/evaluation-should-show"
    nlohmann::ordered_json versionRecord; // "/hot-update/versions" without a content folder
    std::string contentDir;               // pack builder output, one folder per version; never written
    nlohmann::ordered_json valueEvents;   // "/analytics/event/definitions"

    std::map<int, std::int64_t> priceCents; // product row id -> price in US cents
    std::int64_t defaultPriceCents = 0;     // a product row without a price of its own
    std::vector<int> vipItemIds;            // product rows that make a player a VIP member
    std::vector<SpendingTier> tiers;        // ascending by fromCents
    int coreFromLevel = 0;                  // tier from which a player counts as a core player

    std::vector<SandboxAccount> sandboxAccounts;

    // "liveops": the bundles the server offers, each an activity row with the seconds after the
    // player's first activation during which it runs, and the inbox's messages (as the client
    // reads them, without the player's "read", "voted" and "claimed").
    struct BundleWindow {
        int id = 0;
        std::int64_t fromSeconds = 0;
        std::int64_t toSeconds = 0;
    };
    std::vector<BundleWindow> bundles;
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();

    // "gamePass": the passes in the order they are offered, each with its window in server time
    // (Unix seconds, from inclusive, to exclusive).
    struct PassWindow {
        int id = 0;
        std::int64_t fromSeconds = 0;
        std::int64_t toSeconds = 0;
    };
    std::vector<PassWindow> gamePass;

    // Throws std::runtime_error naming the file and the faulty member.
    static ServerConfig Load(const std::filesystem::path& file);

    std::int64_t PriceOf(int itemId) const;
    // The tier of a player with this total spend and purchase count (0 without purchases).
    int TierFor(std::int64_t totalCents, std::int64_t purchaseCount) const;
    const SandboxAccount* FindAccount(const std::string& platform, const std::string& id) const;
};

} // namespace brindle::server
