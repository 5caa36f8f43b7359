// The device-local, mostly daily record shared by many features, stored under "CommonProxy":
// which pop-ups were shown today and this week, daily counters of adverts, energy sources and
// packs, today's speed-pack offer, leaderboard refresh times and flags learnt from the server.
// Date-times are device-local ISO 8601 texts.
#pragma once

#include "game/playerdata/LocalDate.h"
#include "game/playerdata/RawRecord.h"

#include "engine/core/OrderedMap.h"

#include <optional>
#include <string>
#include <vector>

namespace brindle {

// The home pop-up kinds.
enum class PopUpDialogType : int {
    None = -1, Op1 = 1, Vip = 2, PiggyBank = 3, Op5_1 = 4, Op5_2 = 5, WeWantU = 6,
    GamePass = 7, GamePassGuide = 8, NpcGift = 9, Match = 10, IAPPack = 11,
};

using BundlePackData = RawRecord;   // the store's bundle offers, kept whole
using BubbleData = RawRecord;       // the home screen's bubbles, kept whole

struct RankUpdateData {
    int rankType = 0;
    int ts = 0;
};

struct PopupData {
    int popupType = 0;
    std::string date{LocalDate::kLowest};
};

struct CommonDateTimeData {
    int key = 0;
    std::string date{LocalDate::kLowest};
    bool done = false;
};

struct CommonModel {
    int ClubNum = 0;
    int lastGamePassId = 0;
    std::optional<BundlePackData> Op5;
    std::optional<std::vector<BundlePackData>> OperatingGits;
    std::vector<int> RwTaskList;
    bool buyAddStep = false;
    bool buyedNBGift = false;
    int duplicatedSkinCnt = 0;
    int drawSkinCnt = 0;
    bool showWeWantU = false;
    int lastTaskId = 0;
    std::vector<RankUpdateData> lastUpdateRankTS;
    std::optional<CommonDateTimeData> speedPackData;
    int BoosterUsingStatus = 0;
    int AdsOneDay = 0;
    std::vector<int> Popuped;
    std::vector<PopupData> PopupedData;
    std::vector<BubbleData> BubbleLastest;
    OrderedMap<std::string, int> DailyPack;
    std::string ShowWelcomeBackDate{LocalDate::kLowest};
    std::vector<int> WinnerIds;
    int lastTotalCostGems = 0;
    std::string countryCode;
    OrderedMap<std::string, int> EnergyDayCount;
    OrderedMap<std::string, int> ADStrategyCount;
    // Inbox awards claimed on this device, kept until the server's record says so too.
    std::vector<std::string> claimedInboxIds;

    std::string ToJson() const;
    bool FromJson(std::string_view text, std::string& error);
};

} // namespace brindle
