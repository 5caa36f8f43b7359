// The one pool manager of the run: a pool per template, keyed by the template's asset id.
// Resident pools are filled once when start-up has preloaded; the others at their first spawn,
// and an idle non-resident pool gives its copies back after MAX_CLEAR_POOL_TIME seconds of real
// time without use, at most one pool per frame, checked every 5 s.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/ui/pool/PrefabPool.h"

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class PoolPrefabBase;

// One configured pool as the manager's template lists it.
struct PoolConfig {
    int assetId = 0;
    int count = 10;
    bool resident = false;
    std::string name;
};

class PoolManager : public Component {
public:
    static constexpr float MAX_CLEAR_POOL_TIME = 40.f;
    static inline int HashKeyIndex = INT_MIN;

    // Loads the template of an asset id as a detached prototype (null when it does not load).
    // Start-up installs the asset table's loader before the first Check; without one, the
    // template "ui/effects/<id>" is used.
    using TemplateLoader = std::function<std::unique_ptr<Node>(int assetId)>;
    static void SetTemplateLoader(TemplateLoader loader);
    static std::unique_ptr<Node> LoadTemplate(int assetId);

    // The manager, made on the first call from its template "ui/effects/PoolManager" (or bare
    // when there is none) and kept across scene changes.
    static PoolManager* Check();
    static PoolManager* Instance();

    // The configured pools: pool, asset id and display name at the same index.
    std::vector<std::unique_ptr<PrefabPool>> PoolValues;
    std::vector<int> PoolKeys;
    std::vector<std::string> PoolInfo;
    void Configure(int assetId, int count, bool resident, std::string name);
    // The pools the template configures; taken into the lists when the manager is made, before
    // the rows of the "UIPool" table (asset id, count, resident, name).
    std::vector<PoolConfig> pools;
    // Takes every "UIPool" row whose asset id has no pool yet; rows of an id already configured
    // are skipped, so calling it again changes nothing.
    void ConfigureFromTable();

    std::map<int, std::string> PoolInfoDictionary;
    OrderedMap<int, PrefabPool*> Pools;   // the live pools, in the order they went live
    float toggle = 5.f;

    void Init();
    PoolPrefabBase* Spawn(int assetId);
    template <class T> T* Spawn(int assetId) { return dynamic_cast<T*>(Spawn(assetId)); }
    void Despawn(PoolPrefabBase* inst);
    PoolPrefabBase* Peek(int assetId) const;
    bool IsInPool(int assetId) const { return Pools.Contains(assetId); }
    PrefabPool* CreatePool(PoolPrefabBase& ppb, int poolSize, bool keepAsPrefabSource);
    std::vector<int> GetResidentKeys() const;
    int GetTotalCount() const;
    void Purge();
    void Clear();

    std::string_view TypeName() const override { return "PoolManager"; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    int ConfiguredIndex(int assetId) const;
};

} // namespace brindle
