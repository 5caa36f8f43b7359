/*
 * Turns the JSON defaults file into a ServerConfig and answers price, tier and account lookups
 * from it. Load takes required members through Member, which throws when one is missing, and
 * treats "liveops" and "gamePass" as optional. It converts pass windows with UtcSeconds and sorts
 * the tiers, an order TierFor relies on. The lookups only read, so they need no lock as long as
 * nobody changes the loaded object.
 */
#include "ServerConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

// Returns a reference into the given object, which must outlive its use. A parent that is not an
// object gives the same error, so nested calls need no check of their own.
const Json& Member(const Json& object, const char* name, const std::filesystem::path& file) {
    if (!object.is_object() || !object.contains(name))
        throw std::runtime_error(fmt::format("{}: \"{}\" is missing", file.string(), name));
    return object.at(name);
}

// "2026-01-05T09:00:00Z" as Unix seconds.
std::optional<std::int64_t> UtcSeconds(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char z = 0;
    // sscanf returns the number of converted fields, so 7 means that all six numbers and the
    // closing letter were read.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 || z != 'Z') return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // Days from the civil date (the proleptic Gregorian calendar).
    y -= mo <= 2;
    // January and February now count to the previous year, which puts a leap day at the year's
    // end. An era is 400 years, or 146097 days; taking 399 off first makes negative years round
    // down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day within a year that starts on 1 March: 5 January has month index 10, so (153 * 10 + 2) /
    // 5 = 306, and 306 + 5 - 1 = 310.
    const std::int64_t doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 days lie between 1 March of year 0 and 1 January 1970, so the latter comes out as day
    // 0.
    const std::int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + h * 3600 + mi * 60 + s;
}

} // namespace

ServerConfig ServerConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // next check catches that as well.
    const Json root = Json::parse(text.str(), nullptr, false);
    if (!root.is_object()) throw std::runtime_error(fmt::format("{}: not a JSON object", file.string()));

    ServerConfig config;
    try {
        config.latestClient = Member(root, "latestClient", file);
        config.ratingPrompt = Member(root, "ratingPrompt", file);
        config.versionRecord = Member(root, "versionRecord", file);
        config.valueEvents = Member(root, "valueEvents", file);
        if (!config.valueEvents.is_array()) throw std::runtime_error(fmt::format("{}: \"valueEvents\" is not a list", file.string()));

        const Json& shop = Member(root, "shop", file);
        // JSON keys are text, so the row id is converted; a key such as "abc" ends in the
        // invalid_argument handler below.
        for (const auto& [id, cents] : Member(shop, "priceCents", file).items())
            config.priceCents[std::stoi(id)] = cents.get<std::int64_t>();
        config.defaultPriceCents = Member(shop, "defaultPriceCents", file).get<std::int64_t>();
        config.vipItemIds = Member(shop, "vipItemIds", file).get<std::vector<int>>();
        for (const Json& tier : Member(shop, "tiers", file))
            config.tiers.push_back({Member(tier, "level", file).get<int>(), Member(tier, "fromCents", file).get<std::int64_t>()});
        // On equal thresholds the lower level sorts first, so the higher one wins in TierFor.
        std::sort(config.tiers.begin(), config.tiers.end(), [](const SpendingTier& a, const SpendingTier& b) {
            return a.fromCents != b.fromCents ? a.fromCents < b.fromCents : a.level < b.level;
        });
        config.coreFromLevel = Member(shop, "coreFromLevel", file).get<int>();

        // Without this member bundles stays empty and messages keeps its default empty array.
        if (const auto liveops = root.find("liveops"); liveops != root.end()) {
            for (const Json& bundle : Member(*liveops, "bundles", file))
                config.bundles.push_back({Member(bundle, "id", file).get<int>(), Member(bundle, "fromSeconds", file).get<std::int64_t>(),
                                          Member(bundle, "toSeconds", file).get<std::int64_t>()});
            config.messages = Member(*liveops, "messages", file);
            if (!config.messages.is_array()) throw std::runtime_error(fmt::format("{}: \"liveops.messages\" is not a list", file.string()));
        }
        if (const auto passes = root.find("gamePass"); passes != root.end()) {
            for (const Json& pass : *passes) {
                const auto from = UtcSeconds(Member(pass, "from", file).get<std::string>());
                const auto to = UtcSeconds(Member(pass, "to", file).get<std::string>());
                if (!from || !to) throw std::runtime_error(fmt::format("{}: a \"gamePass\" window is not YYYY-MM-DDTHH:MM:SSZ", file.string()));
                config.gamePass.push_back({Member(pass, "id", file).get<int>(), *from, *to});
            }
        }
        for (const auto& [platform, accounts] : Member(root, "sandboxAccounts", file).items()) {
            for (const Json& account : accounts)
                config.sandboxAccounts.push_back({platform, Member(account, "id", file).get<std::string>(),
                                                  Member(account, "name", file).get<std::string>(),
                                                  Member(account, "email", file).get<std::string>()});
        }
    } catch (const nlohmann::json::exception& e) {
        // Values of the wrong type end here. Member throws std::runtime_error, which neither
        // handler catches, so its message passes through unchanged.
        throw std::runtime_error(fmt::format("{}: {}", file.string(), e.what()));
    } catch (const std::invalid_argument&) {
        throw std::runtime_error(fmt::format("{}: a price key is not a product row id", file.string()));
    }
    return config;
}

std::int64_t ServerConfig::PriceOf(int itemId) const {
    const auto found = priceCents.find(itemId);
    return found == priceCents.end() ? defaultPriceCents : found->second;
}

// Without purchases the result is 0 even if a tier starts at 0 cents. Otherwise the last tier
// reached wins: with tiers from 100, 500 and 2000 cents, a total of 700 gives the level of the 500
// tier.
int ServerConfig::TierFor(std::int64_t totalCents, std::int64_t purchaseCount) const {
    if (purchaseCount <= 0) return 0;
    int level = 0;
    for (const SpendingTier& tier : tiers)
        if (totalCents >= tier.fromCents) level = tier.level;
    return level;
}

// The pointer leads into sandboxAccounts, so it holds only while this object lives and the list is
// unchanged; null means that no entry matches both values.
const SandboxAccount* ServerConfig::FindAccount(const std::string& platform, const std::string& id) const {
    for (const SandboxAccount& account : sandboxAccounts)
        if (account.platform == platform && account.id == id) return &account;
    return nullptr;
}

} // namespace brindle::server
