/*
 * Gives the server's records their JSON form through the shared field-list macro and reads them
 * from text, reporting unreadable input as false.
 */
#include "game/playerdata/ServerRecords.h"

#include "game/playerdata/SaveJson.h"

namespace brindle {

BRINDLE_SAVE_FIELDS(ClientApplication, id, platform, distributionUrl, currentVersion, packageName, description, name)
BRINDLE_SAVE_FIELDS(ScoreShouldShowData, version, shouldShow)
BRINDLE_SAVE_FIELDS(ScoreConfigData, ios, android)
BRINDLE_SAVE_FIELDS(CurTimeData, timestamp)
BRINDLE_SAVE_FIELDS(PurchasedCount, itemId, purchasedNum)

namespace {
// The reason for a failure is dropped. Members are read in listed order, so a wrong kind in a
// later one leaves earlier ones already overwritten.
template <class T> bool Read(std::string_view json, T& record) {
    std::string error;
    return SaveJson::FromText(json, record, error);
}
} // namespace

bool ClientApplication::FromJson(std::string_view json) { return Read(json, *this); }
bool ScoreConfigData::FromJson(std::string_view json) { return Read(json, *this); }
bool CurTimeData::FromJson(std::string_view json) { return Read(json, *this); }

bool ReadPurchasedCounts(std::string_view json, std::vector<PurchasedCount>& out) {
    try {
        const auto j = SaveJson::Json::parse(json);
        if (!j.is_array()) return false;
        // The whole list is converted before the assignment, so one bad entry leaves out as it
        // was.
        out = j.get<std::vector<PurchasedCount>>();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace brindle
