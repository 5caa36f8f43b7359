// The registry of badges. A view registers its badge object under a kind and an id while it is
// shown and unregisters it when it goes away; once a second every badge is evaluated from the
// state of the game and its object, count and plain dot are switched to match. Views never
// compute their own badge. The registry keeps no saved state.
//
// The once-a-second pass walks a snapshot, so a badge registered, replaced or unregistered by
// code the pass itself runs cannot upset it: a key gone or registered again since the snapshot is
// skipped. A badge whose object was destroyed without unregistering is removed with a warning
// naming its key, and the pass goes on to the badges after it.
#pragma once

#include "game/core/Singleton.h"
#include "game/home/RedDotData.h"
#include "game/home/RedDotSources.h"

#include "engine/core/OrderedMap.h"

#include <memory>
#include <string>

namespace brindle {

class DRItemAd;

class RedDotManager : public Singleton<RedDotManager> {
public:
    RedDotManager();

    // "{kind name}_{id}", e.g. "HomeEntrance_21".
    static std::string GetKey(RedDotType type, int redotId);

    // Stores a new badge under the key, replacing the one there; evaluates nothing.
    void Register(RedDotType type, int redotId, Node* redot, std::any param = {});
    // Removes the key's badge; an absent key changes nothing.
    void Unregister(RedDotType type, int redotId);
    // The stored badge, or null.
    const RedDotData* GetRedDotData(RedDotType type, int redotId) const;
    size_t Count() const { return m_redotDic.Size(); }

    // Evaluates every stored badge once, in registration order.
    void UpdatePerSecond();
    // Evaluates one badge now. Home kinds are left as they look outside the home procedure.
    void UpdateRedDot(const RedDotData& itemValue);

    // Replaces where the rules read the game's state (null restores the game's own).
    void SetSources(std::unique_ptr<RedDotSources> sources);
    const RedDotSources& Sources() const { return *m_sources; }

private:
    void UpdateAlbumCell(Node& redot, int albumId);
    void UpdateHomeEntrance(Node& redot, int activityId);
    void UpdateStoreTab(Node& redot, int tabIndex);
    void UpdateStoreCell(Node& redot, int goodsId);
    void UpdateAlbumCellNpc(Node& redot, int npcAlbumId);
    void UpdateAlbumSubTab(Node& redot, int tabId);
    void UpdateMergeHomeEntrance(Node& redot, int activityId);

    OrderedMap<std::string, std::shared_ptr<RedDotData>> m_redotDic;
    std::unique_ptr<RedDotSources> m_sources;
    // The advert-goods row of goods 8, looked up on the first store-tab evaluation.
    std::shared_ptr<const DRItemAd> m_storeFreeItemInfo;
    bool m_storeFreeItemLooked = false;
};

} // namespace brindle
