// Answers of the game server that the saves keep: the latest client, the rating-prompt switch,
// the server clock and purchase counts. Each reads itself from the envelope's payload text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct ClientApplication {
    std::string id, platform, distributionUrl;
    int currentVersion = 0;
    std::string packageName, description, name;
    bool FromJson(std::string_view json);
};

struct ScoreShouldShowData {
    int version = 0;
    bool shouldShow = false;
};

struct ScoreConfigData {
    ScoreShouldShowData ios;
    ScoreShouldShowData android;
    bool FromJson(std::string_view json);
};

struct CurTimeData {
    int64_t timestamp = 0;   // milliseconds
    bool FromJson(std::string_view json);
};

struct PurchasedCount {
    int itemId = 0;
    int purchasedNum = 0;
};
// The list answered by "/user/purchases"; false for another shape.
bool ReadPurchasedCounts(std::string_view json, std::vector<PurchasedCount>& out);

} // namespace brindle
