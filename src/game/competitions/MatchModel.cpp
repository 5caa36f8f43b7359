/*
 * Writes the match event's state to JSON and reads it back, and finds the table row for an event's
 * round. The four smaller records get their conversions from a macro, while MatchModel and the
 * fieldless balloon record have theirs written out. Row lookups go through the activity proxy's
 * table at each call and keep no cache.
 */
#include "game/competitions/MatchModel.h"

#include "game/competitions/MatchModelJson.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/rows/DRMatchActivity.h"

namespace brindle {

BRINDLE_SAVE_FIELDS(WinnersShare, StartStage, LeftActor, SusStages)
BRINDLE_SAVE_FIELDS(ZidorSlot, StartStage, RwStage, ShowOpenGuide, LastStage)
BRINDLE_SAVE_FIELDS(TusslePlayer, Id, IconId, Progress, FinishTime, Name, HisProgress)
BRINDLE_SAVE_FIELDS(MultTussle, players, YouFinishTime, StartTime, alreadyShowPlayer, Settled)

inline void to_json(SaveJson::Json& j, const BallonMia&) { j = SaveJson::Json::object(); }
inline void from_json(const SaveJson::Json& j, BallonMia&) {
    // There are no fields whose reading could fail, so without this test a value of the wrong kind
    // would pass as a valid record.
    if (!j.is_object()) throw std::runtime_error("BallonMia must be an object");
}

void to_json(SaveJson::Json& j, const MatchModel& record) {
    j = SaveJson::Json::object();
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BRINDLE_SAVE_WRITE_ONE, Enabled, Rounds, ActiveTime, ActivityId, EndTime, ZidorPTimes,
                                             IsComingOpen, IsWaitRound, WinnerShareTimes, Winner, Zidor, Tussle, Ballon))
}

void from_json(const SaveJson::Json& j, MatchModel& record) {
    if (!j.is_object()) throw std::runtime_error("MatchModel must be an object");
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BRINDLE_SAVE_READ_ONE, Enabled, Rounds, ActiveTime, ActivityId, EndTime, ZidorPTimes,
                                             IsComingOpen, IsWaitRound, WinnerShareTimes, Winner, Zidor, Tussle, Ballon))
}

TusslePlayer TusslePlayer::Clone() const {
    TusslePlayer copy;
    copy.Id = Id;
    copy.Progress = Progress;
    copy.FinishTime = FinishTime;
    copy.IconId = IconId;
    copy.Name = Name;
    return copy;
}

std::vector<std::shared_ptr<const DRMatchActivity>> MatchRoundRows(int activityId) {
    std::vector<std::shared_ptr<const DRMatchActivity>> rows;
    const ActivityProxy* proxy = ProxyManager::activity();
    const DataTable<DRMatchActivity>* table = proxy ? proxy->tableMatch() : nullptr;
    // Without a proxy or table the list is empty, so the lookups built on it return null.
    if (!table) return rows;
    for (const auto& row : *table)
        if (row->ActivityId() == activityId) rows.push_back(row);
    return rows;
}

std::shared_ptr<const DRMatchActivity> MatchRoundRow(int activityId, int round) {
    for (const auto& row : MatchRoundRows(activityId))
        if (row->Round() == round) return row;
    return nullptr;
}

std::shared_ptr<const DRMatchActivity> MatchModel::activity() {
    const auto rows = MatchRoundRows(ActivityId);
    std::shared_ptr<const DRMatchActivity> last;
    for (const auto& row : rows) {
        if (row->Round() == Rounds + 1) return row;
        // Keeps the highest round seen, so the fallback does not rely on the table's order.
        if (!last || row->Round() > last->Round()) last = row;
    }
    // This lookup can change the record. With rows for rounds 1 to 3 and Rounds at 5, round 6 is
    // not found, so Rounds becomes 2 and the next call matches round 3 directly. An event without
    // rows leaves Rounds alone and returns null.
    if (last) Rounds = last->Round() - 1;
    return last;
}

} // namespace brindle
