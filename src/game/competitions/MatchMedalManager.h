// The match medals: four milestone medals for each competitive mode (the stage ladder, knockout,
// endless, co-op and the flip game). A medal is claimable once its mode's counter reaches the
// threshold in its item row; claimed medals live only in the match save's DoneMedal list. When a
// stored match save loads, medals the server's player record shows as long passed are recorded
// without a dialog.
#pragma once

#include "game/core/Singleton.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/RequestManager.h"
#include "game/tables/ItemData.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brindle {

enum class MatchMedalType : int { None = 0, Stage = 1, Knockout = 2, Endless = 3, Coop = 4, Shopaholic = 5 };

struct MatchMedalData {
    MatchMedalType matchType = MatchMedalType::None;
    int itemId = 0;
    ItemData itemData;
    int condition = 0;   // the threshold
};

// One step of the medal dialog: the medal to claim and the one before it in its mode's list.
struct MatchMedalGroup {
    std::optional<MatchMedalData> last;
    MatchMedalData cur;
};

class MatchMedalManager : public Singleton<MatchMedalManager> {
public:
    static constexpr int kFirstMedal = 301;
    static constexpr int kLastMedal = 344;

    void Init();
    static MatchMedalType GetMatchMedalType(int itemId);
    static bool IsMatchMedal(int itemId) { return GetMatchMedalType(itemId) != MatchMedalType::None; }
    std::vector<MatchMedalData> GetMatchMedalList(MatchMedalType type) const;
    const std::vector<int>& GetDoneMatchMedal() const;
    bool HasUnlockMatchMedal(MatchMedalType type, int target) const;
    std::vector<MatchMedalGroup> GetUnlockMatchMedal(MatchMedalType type, int target) const;
    // The load-time record: medals whose threshold the server's counter passed are marked done.
    void InitMatchMedalOnce(MatchProxy::MatchModel& model) const;

    bool hasInited = false;
    std::vector<MatchMedalData> matchMedalDict;   // in item-table order
    std::optional<ReqActive> activationData;

private:
    void GenUnlockMatchMedalGroup(const std::vector<MatchMedalData>& list, std::vector<MatchMedalGroup>& result, int target) const;
};

} // namespace brindle
