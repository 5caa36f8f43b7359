// The save proxy "AdProxy" of goods paid for by watching an advert or given free a few times a
// day (free energy, free chests, free store items). For each row of the "ItemAd" table it keeps
// how often the goods were taken today and when last, and answers whether another free or advert
// claim is allowed now, the cool-down left and today's count. Free and advert claims share one
// counter and one cool-down: with FreeTimes 2 and MaxTimes 5 the first two claims of a day are
// free and the next three need an advert. Days and times follow the game clock; the counts roll
// over at the first use on a new day. It writes at once on every change and is never uploaded.
#pragma once

#include "game/playerdata/BaseProxy.h"

#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DRItemAd;

struct AdModel {
    OrderedMap<std::string, int32_t> showCntDic;    // today's claims per key
    OrderedMap<std::string, int32_t> showTimeDic;   // game-clock seconds of the last claim per key
    int32_t showCntUpdateTS = 0;                    // the day the counts belong to; 0 before first use

    std::string ToJson() const;
    bool FromJson(std::string_view text, std::string& error);
};

class AdProxy final : public BaseProxy {
public:
    static constexpr std::string_view kName = "AdProxy";
    static constexpr int kSecondsPerMinute = 60;

    explicit AdProxy(std::string proxyName = std::string(kName));

    const AdModel& Model() const { return m_model; }

    void OnRegister() override { OnReloadTable(); }
    void OnReloadTable() override;
    void Save() override { WriteNow(); }

    static std::string KeyOf(int itemAdId);

    void AddShowCount(int itemAdId, int count);
    void AddShowCount(const std::string& key, int count);
    // The row's MaxTimes and cool-down; false for an unknown row.
    bool CanShow(int itemAdId);
    // The same for the first row whose ItemId is that item; false when none has it.
    bool CanShowItem(int itemType);
    // The row's FreeTimes and cool-down; false for an unknown row.
    bool IsFreeShow(int itemAdId);
    // The core test; limitCD in seconds.
    bool CanShow(int itemAdId, int limitTimes, int64_t limitCD);
    int GetShowCount(int itemAdId);
    // The cool-down left as "MM:SS", empty when none.
    std::string GetLimitCD(int itemAdId) const;
    // How many of the row's item the player holds; 0 for an unknown row.
    int GetFreeNum4Chest(int itemAdId) const;

protected:
    std::string Serialize() const override { return m_model.ToJson(); }

private:
    std::shared_ptr<const DRItemAd> Row(int itemAdId) const;
    bool CountsAreToday(int32_t now) const;
    void NewDay(int32_t now);

    AdModel m_model;
    std::vector<std::shared_ptr<const DRItemAd>> m_rows;
};

} // namespace brindle
