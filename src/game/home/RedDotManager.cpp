/*
 * Decides how badge objects look from the current state of the game. UpdatePerSecond copies the
 * registry and hands each record that is still current to UpdateRedDot, which picks one rule by
 * the badge's kind. The rule asks m_sources, and in two cases the data tables, then switches the
 * badge or its child nodes on or off and writes counts. A child node that a rule needs but can't
 * find raises MissingBadgePart, which UpdateRedDot catches, so one badly built badge costs a
 * warning and the pass goes on.
 */
#include "game/home/RedDotManager.h"

#include "game/core/EngineExtensions.h"
#include "game/store/StoreUtils.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRChangeAlbums.h"
#include "game/tables/rows/DRItemAd.h"

#include "engine/core/Log.h"
#include "engine/text/Label.h"

#include <stdexcept>
#include <vector>

namespace brindle {

namespace {

// The entrance constants and kTreasureOfferId and kCorePlayerInboxId are compared with the badge's
// own id, the type constants with the type in that activity's row. Equal numbers in different
// groups are therefore unrelated: 8 is both a pass type and a goods id.
constexpr int kChestEntranceId = 6;
constexpr int kVipEntranceId = 21;
constexpr int kTaskEntranceId = 32;
constexpr int kCorePlayerInboxId = 33;
constexpr int kTreasureOfferId = 34;
constexpr int kMatchEventType = 19;
constexpr int kNewbieGiftType = 2;
constexpr int kNpcGiftType = 15;
constexpr int kGamePassType = 8;
constexpr int kChestItems[] = {401, 402, 403};
constexpr int kStoreFreeGoodsId = 8;
constexpr int kStoreFreeGroup = 9;
constexpr int kAdvertCellGoodsId = 1;

// A badge object that lacks a part its kind needs is an authoring fault of that view.
class MissingBadgePart : public std::runtime_error {
public:
    // Local to this file, so the handler in UpdateRedDot catches just this fault and lets other
    // exceptions through.
    explicit MissingBadgePart(std::string_view name)
        : std::runtime_error("the badge object has no part \"" + std::string(name) + "\"") {}
};

// Throws instead of returning null, so callers can use the result without a check.
Node& Part(Node& redot, std::string_view name) {
    Node* part = EngineExtensions::FindInChildren(redot, name);
    if (!part) throw MissingBadgePart(name);
    return *part;
}

void SetCount(Node& textPart, int count) {
    auto* label = textPart.GetComponent<Label>();
    if (!label) throw MissingBadgePart(std::string(textPart.Name()) + " text");
    label->SetText(std::to_string(count));
}

// "Number" on with its "ReddotText" showing n.
void ShowNumber(Node& redot, int n) {
    // Both nodes are looked up before anything is switched on, so a badge lacking "ReddotText"
    // throws with "Number" still as the caller left it, which is off.
    Node* number = redot.Find("Number");
    if (!number) throw MissingBadgePart("Number");
    Node* text = number->Find("ReddotText");
    if (!text) throw MissingBadgePart("Number/ReddotText");
    number->SetActive(true);
    SetCount(*text, n);
}

} // namespace

RedDotManager::RedDotManager() : m_sources(std::make_unique<RedDotSources>()) {}

std::string RedDotManager::GetKey(RedDotType type, int redotId) {
    std::string key(RedDotTypeName(type));
    key += '_';
    key += std::to_string(redotId);
    return key;
}

void RedDotManager::Register(RedDotType type, int redotId, Node* redot, std::any param) {
    // A fresh record is made even when the key exists. UpdatePerSecond compares record pointers,
    // so this is how it notices that a badge was registered again during a pass.
    auto data = std::make_shared<RedDotData>();
    data->type = type;
    data->redotId = redotId;
    data->redotGo = Ref<Node>(redot);
    data->param = std::move(param);
    m_redotDic.Set(GetKey(type, redotId), std::move(data));
}

void RedDotManager::Unregister(RedDotType type, int redotId) { m_redotDic.Erase(GetKey(type, redotId)); }

const RedDotData* RedDotManager::GetRedDotData(RedDotType type, int redotId) const {
    const auto* found = m_redotDic.Find(GetKey(type, redotId));
    return found ? found->get() : nullptr;
}

void RedDotManager::SetSources(std::unique_ptr<RedDotSources> sources) {
    // m_sources is never left null, which the rules rely on when they dereference it unchecked.
    m_sources = sources ? std::move(sources) : std::make_unique<RedDotSources>();
}

void RedDotManager::UpdatePerSecond() {
    // An evaluation may register or unregister badges (a view refreshed, an entrance pooled), so
    // the pass walks a copy and checks each key still holds the record it copied.
    std::vector<std::pair<std::string, std::shared_ptr<RedDotData>>> snapshot(m_redotDic.begin(), m_redotDic.end());
    for (const auto& [key, data] : snapshot) {
        // Comparing the pointer as well as the key matters: a badge replaced mid-pass has the same
        // key but a new record, and the copied one may refer to an old object. The replacement
        // waits for the next pass.
        const auto* current = m_redotDic.Find(key);
        if (!current || *current != data) continue;
        if (!data->redotGo.IsValid()) {
            Log::Warning("Red dot {} lost its badge object without unregistering; removed", key);
            // Erasing from the registry is harmless to this loop, which iterates over the copy;
            // the copy's shared pointer also keeps the record alive until the pass ends.
            m_redotDic.Erase(key);
            continue;
        }
        UpdateRedDot(*data);
    }
}

void RedDotManager::UpdateRedDot(const RedDotData& itemValue) {
    Node* redot = itemValue.redotGo.TryGet();
    if (!redot || redot->IsDestroying()) return;
    // Merge entrances are exempt because they are evaluated outside the home procedure too.
    if (itemValue.type != RedDotType::MergeHomeEntrance && !m_sources->IsAtHome()) return;
    try {
        switch (itemValue.type) {
            case RedDotType::AlbumCell: UpdateAlbumCell(*redot, itemValue.redotId); break;
            case RedDotType::HomeEntrance: UpdateHomeEntrance(*redot, itemValue.redotId); break;
            case RedDotType::StoreTab: UpdateStoreTab(*redot, itemValue.redotId); break;
            case RedDotType::StoreCell: UpdateStoreCell(*redot, itemValue.redotId); break;
            case RedDotType::AlbumCellNpc: UpdateAlbumCellNpc(*redot, itemValue.redotId); break;
            case RedDotType::AlbumSubTab: UpdateAlbumSubTab(*redot, itemValue.redotId); break;
            case RedDotType::MergeHomeEntrance: UpdateMergeHomeEntrance(*redot, itemValue.redotId); break;
        }
    } catch (const MissingBadgePart& e) {
        Log::Warning("Red dot {}: {}", GetKey(itemValue.type, itemValue.redotId), e.what());
    }
}

void RedDotManager::UpdateAlbumCell(Node& redot, int albumId) {
    // A completed set takes precedence and always shows 1, whatever else is pending: with a
    // completed set and 4 pending outfits the badge reads 1, and with no such set it reads 4.
    if (m_sources->AlbumHasCompletedUnrewardedSet(albumId)) {
        redot.SetActive(true);
        Node& text = Part(redot, "ReddotText");
        text.SetActive(true);
        SetCount(text, 1);
        return;
    }
    const int pending = m_sources->AlbumPendingExtraOutfits(albumId);
    if (pending <= 0) {
        redot.SetActive(false);
        return;
    }
    redot.SetActive(true);
    Node& text = Part(redot, "ReddotText");
    text.SetActive(true);
    SetCount(text, pending);
}

void RedDotManager::UpdateHomeEntrance(Node& redot, int activityId) {
    Node* number = redot.Find("Number");
    if (!number) throw MissingBadgePart("Number");
    Node& dot = Part(redot, "Reddot");
    // Both marks are cleared first, so a branch below only has to switch on what applies, and
    // returning without doing so leaves the entrance unmarked. At most one of the two is lit per
    // evaluation.
    number->SetActive(false);
    dot.SetActive(false);
    const RedDotSources& s = *m_sources;

    if (activityId == kChestEntranceId) {
        int chests = 0;
        // Negative counts are clamped so that they can't cancel real chests: counts of 2, -1 and 1
        // give 3, not 2. With no chests, a spending tier above 0 suppresses the advert dot through
        // the empty branch, and otherwise one showable advert is enough to light it.
        for (int item : kChestItems) chests += std::max(0, s.ItemCount(item));
        if (chests >= 1) ShowNumber(redot, chests);
        else if (s.SpendingTier() > 0) {}
        else if (s.CanShowAdOfItem(401) || s.CanShowAdOfItem(402) || s.CanShowAdOfItem(403)) dot.SetActive(true);
        return;
    }
    // An id without a row yields an empty optional, which equals none of the type constants, so it
    // falls through to the checks by id. The order counts: a row whose type matches returns before
    // the later id cases are reached.
    const std::optional<int> type = s.ActivityType(activityId);
    if (type == kMatchEventType) {
        if (s.MatchEventWon()) ShowNumber(redot, 1);
        return;
    }
    if (type == kNewbieGiftType) {
        if (s.NewbieGiftClaimable()) dot.SetActive(true);
        return;
    }
    if (activityId == kVipEntranceId) {
        if (s.VipCanClaim()) dot.SetActive(true);
        return;
    }
    if (type == kNpcGiftType) {
        if (const int n = s.NpcGiftPoints(); n >= 1) ShowNumber(redot, n);
        return;
    }
    if (type == kGamePassType) {
        if (const int n = s.GamePassPoints(); n >= 1) ShowNumber(redot, n);
        return;
    }
    switch (activityId) {
        case kTreasureOfferId:
            if (s.TreasureOfferWaiting()) ShowNumber(redot, 1);
            break;
        case kCorePlayerInboxId: {
            // A core player sees a number, and only when the inbox is enabled and has at least 1
            // point; with 0 points nothing is lit. Any other player gets the plain dot whenever
            // the inbox is enabled, whatever the points.
            const bool enabled = s.CorePlayerInboxEnabled();
            const bool core = s.IsCorePlayer();
            const int n = s.CorePlayerInboxPoints();
            if (n >= 1 && core && enabled) ShowNumber(redot, n);
            else if (enabled && !core) dot.SetActive(true);
            break;
        }
        case kTaskEntranceId:
            // Points win over chests: the plain dot appears only when there are no points and
            // either the daily or the other chest can be claimed.
            if (const int n = s.TaskPoints(); n >= 1) ShowNumber(redot, n);
            else if (s.TaskChestClaimable(true) || s.TaskChestClaimable(false)) dot.SetActive(true);
            break;
        default: break;
    }
}

void RedDotManager::UpdateStoreTab(Node& redot, int tabIndex) {
    if (tabIndex != 0) {
        redot.SetActive(false);
        return;
    }
    // The flag, not the pointer, records that the lookup was made, so a missing row is not
    // searched for again every second. The group refresh shares this guard and also runs once per
    // registry.
    if (!m_storeFreeItemLooked) {
        m_storeFreeItemLooked = true;
        m_storeFreeItemInfo = StoreUtils::GetItemAd(kStoreFreeGoodsId);
        m_sources->RefreshMergeStoreGroup(kStoreFreeGroup);
    }
    // Without the advert-goods row there is nothing free to claim.
    const int left = m_storeFreeItemInfo
                         ? m_sources->MergeStoreItemLeftTimes(kStoreFreeGroup, kStoreFreeGoodsId, m_storeFreeItemInfo->MaxTimes())
                         : 0;
    redot.SetActive(left > 0);
    if (left > 0) Part(redot, "Num").SetActive(true);
}

void RedDotManager::UpdateStoreCell(Node& redot, int goodsId) {
    // Goods other than 1 are switched off without asking about adverts, since the && stops at the
    // id.
    redot.SetActive(goodsId == kAdvertCellGoodsId &&
                    (m_sources->AdIsFreeShow(kAdvertCellGoodsId) || m_sources->CanShowAd(kAdvertCellGoodsId)));
}

void RedDotManager::UpdateAlbumCellNpc(Node& redot, int npcAlbumId) {
    if (m_sources->NpcAlbumHasPending(npcAlbumId)) {
        redot.SetActive(true);
        // The source answers only yes or no here, so there is no count to show and the text is
        // hidden.
        Part(redot, "ReddotText").SetActive(false);
    } else {
        redot.SetActive(false);
    }
}

void RedDotManager::UpdateAlbumSubTab(Node& redot, int tabId) {
    bool on = false;
    if (tabId == 0) {
        // Tab 0 uses the same two tests as UpdateAlbumCell, so the tab lights when at least one
        // album cell would; the first hit ends the search. Ids other than 0 and 1 leave the tab
        // off.
        for (const auto& album : StaticDataManager::Instance().GetChangeAlbums()) {
            if (!album) continue;
            if (m_sources->AlbumHasCompletedUnrewardedSet(album->Id()) || m_sources->AlbumPendingExtraOutfits(album->Id()) > 0) {
                on = true;
                break;
            }
        }
    } else if (tabId == 1) {
        on = m_sources->AnyNpcAlbumPending();
    }
    redot.SetActive(on);
}

void RedDotManager::UpdateMergeHomeEntrance(Node& redot, int activityId) {
    Node* number = redot.Find("Number");
    if (!number) throw MissingBadgePart("Number");
    number->SetActive(false);
    // Unlike in UpdateHomeEntrance, a missing "Reddot" is tolerated, because no rule here lights
    // it; only the "Number" part is required.
    if (Node* dot = EngineExtensions::FindInChildren(redot, "Reddot")) dot->SetActive(false);
    const std::optional<int> type = m_sources->ActivityType(activityId);
    if (type == kNpcGiftType) {
        if (const int n = m_sources->NpcGiftPoints(); n >= 1) ShowNumber(redot, n);
    } else if (type == kGamePassType) {
        if (const int n = m_sources->GamePassPoints(); n >= 1) ShowNumber(redot, n);
    }
}

} // namespace brindle
