/*
 * Ties the record's structs to the JSON helper and turns the whole record into text and back.
 */
#include "game/playerdata/CommonModel.h"

#include "game/playerdata/SaveJson.h"

namespace brindle {

BRINDLE_SAVE_FIELDS(RankUpdateData, rankType, ts)
BRINDLE_SAVE_FIELDS(PopupData, popupType, date)
BRINDLE_SAVE_FIELDS(CommonDateTimeData, key, date, done)
BRINDLE_SAVE_FIELDS(CommonModel, ClubNum, lastGamePassId, Op5, OperatingGits, RwTaskList, buyAddStep, buyedNBGift,
                    duplicatedSkinCnt, drawSkinCnt, showWeWantU, lastTaskId, lastUpdateRankTS, speedPackData,
                    BoosterUsingStatus, AdsOneDay, Popuped, PopupedData, BubbleLastest, DailyPack,
                    ShowWelcomeBackDate, WinnerIds, lastTotalCostGems, countryCode, EnergyDayCount, ADStrategyCount,
                    claimedInboxIds)

std::string CommonModel::ToJson() const { return SaveJson::ToText(*this); }

bool CommonModel::FromJson(std::string_view text, std::string& error) {
    // Parses into a fresh default record and moves it over this one only on success, so a refused
    // text leaves the current values untouched and no old field mixes with those read.
    CommonModel read;
    if (!SaveJson::FromText(text, read, error)) return false;
    *this = std::move(read);
    return true;
}

} // namespace brindle
