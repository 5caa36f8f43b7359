/*
 * Maps asset ids to pools and passes spawns and returns on to them. Pool settings come from the
 * component's own list first, then from the table; PoolValues owns the pools, while Pools holds
 * plain pointers to the live ones. Spawn makes a pool live on demand, Init does so ahead of time
 * for resident pools, and Update takes idle ones out again. A pool taken out stays configured, so
 * a later Spawn loads and fills it anew.
 */
#include "game/ui/pool/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRUIPool.h"
#include "game/ui/pool/PoolPrefabBase.h"

namespace brindle {

BRINDLE_REGISTER_RECORD(PoolConfig, "PoolConfig", [](FieldList<PoolConfig>& f) {
    f.Add("assetId", &PoolConfig::assetId).Add("count", &PoolConfig::count).Add("resident", &PoolConfig::resident).Add("name", &PoolConfig::name);
});
BRINDLE_REGISTER_COMPONENT(PoolManager, "PoolManager", [](FieldList<PoolManager>& f) {
    f.Add("toggle", &PoolManager::toggle).Add("pools", &PoolManager::pools);
});

namespace {
PoolManager::TemplateLoader& Loader() {
    static PoolManager::TemplateLoader loader;
    return loader;
}
Ref<PoolManager>& TheInstance() {
    static Ref<PoolManager> instance;
    return instance;
}
} // namespace

void PoolManager::SetTemplateLoader(TemplateLoader loader) { Loader() = std::move(loader); }

std::unique_ptr<Node> PoolManager::LoadTemplate(int assetId) {
    if (Loader()) return Loader()(assetId);
    // Without an installed loader, the effects the kit ships: template "ui/effects/<id>".
    std::vector<TemplateError> errors;
    // Asset id 12 loads "ui/effects/12". The caller owns the detached clone, apart from the
    // library's prototype; when loading fails the collected errors are dropped and null is
    // returned.
    auto loaded = TemplateLibrary::Instance().Load("ui/effects/" + std::to_string(assetId), errors);
    return loaded ? CloneDetached(loaded->Prototype()) : nullptr;
}

PoolManager* PoolManager::Check() {
    if (auto* existing = TheInstance().TryGet()) return existing;
    std::vector<TemplateError> errors;
    PoolManager* made = nullptr;
    if (auto loaded = TemplateLibrary::Instance().Load("ui/effects/PoolManager", errors)) {
        Node& node = loaded->Instantiate(nullptr);
        made = node.GetComponent<PoolManager>();
        if (!made) made = &node.AddComponent<PoolManager>();
    } else {
        made = &World::Instance().Launcher().CreateRoot("PoolManager").AddComponent<PoolManager>();
    }
    made->GetNode().DontDestroyOnLoad();
    TheInstance() = made;
    return made;
}

PoolManager* PoolManager::Instance() { return TheInstance().TryGet(); }

void PoolManager::OnCreate() {
    for (const PoolConfig& c : pools) Configure(c.assetId, c.count, c.resident, c.name);
    ConfigureFromTable();
}

void PoolManager::ConfigureFromTable() {
    const auto* table = DataTables::Main().GetDataTable<DRUIPool>();
    if (!table) return;
    // Ids already configured by the component's list win over the table, because OnCreate takes
    // that list first.
    for (const auto& row : table->GetAllDataRows())
        if (ConfiguredIndex(row->Id()) < 0) Configure(row->Id(), row->Count(), row->Resident(), row->Name());
}

void PoolManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying another one leaves
    // Instance() intact.
    if (TheInstance().TryGet() == this) TheInstance().Reset();
}

// Appends to all three lists together, because an index found in PoolKeys is also used in
// PoolValues and PoolInfo. No template is loaded here.
void PoolManager::Configure(int assetId, int count, bool resident, std::string name) {
    auto pool = std::make_unique<PrefabPool>();
    pool->AssetId = assetId;
    pool->Count = count;
    pool->Resident = resident;
    PoolValues.push_back(std::move(pool));
    PoolKeys.push_back(assetId);
    PoolInfo.push_back(std::move(name));
}

int PoolManager::ConfiguredIndex(int assetId) const {
    for (size_t i = 0; i < PoolKeys.size(); ++i)
        if (PoolKeys[i] == assetId) return static_cast<int>(i);
    return -1;
}

void PoolManager::Init() {
    // Made before the tables had loaded, the manager takes their pools now.
    ConfigureFromTable();
    for (size_t i = 0; i < PoolValues.size(); ++i) {
        PrefabPool& pool = *PoolValues[i];
        // A count of 1 or less leaves even a resident pool to its first Spawn. Live pools are
        // skipped because initialising again would empty their Free and Used lists.
        if (pool.Count <= 1 || !pool.Resident || Pools.Contains(PoolKeys[i])) continue;
        PoolInfoDictionary[PoolKeys[i]] = PoolInfo[i];
        if (pool.Initialize(GetNode(), *this, false)) Pools.Set(PoolKeys[i], &pool);
    }
}

// Returns null for an id that was never configured, for a template that does not load, or when no
// copy can be made. A pool enters Pools only after it has initialised, so a failed load is tried
// again at the next call.
PoolPrefabBase* PoolManager::Spawn(int assetId) {
    PrefabPool** live = Pools.Find(assetId);
    if (!live) {
        const int index = ConfiguredIndex(assetId);
        if (index < 0) return nullptr;
        PoolInfoDictionary[assetId] = PoolInfo[index];
        PrefabPool& pool = *PoolValues[index];
        if (!pool.Initialize(GetNode(), *this, false)) return nullptr;
        live = &Pools.Set(assetId, &pool);
    }
    return (*live)->New(*this);
}

void PoolManager::Despawn(PoolPrefabBase* inst) {
    if (!inst) return;
    // The pool is found through the copy's own AssetId; when no live pool has that id, the copy is
    // left as it is.
    if (PrefabPool** live = Pools.Find(inst->AssetId)) (*live)->Delete(*inst, *this, GetNode());
}

PoolPrefabBase* PoolManager::Peek(int assetId) const {
    PrefabPool* const* live = Pools.Find(assetId);
    return live ? (*live)->Peek() : nullptr;
}

PrefabPool* PoolManager::CreatePool(PoolPrefabBase& ppb, int poolSize, bool keepAsPrefabSource) {
    while (Pools.Contains(ppb.AssetId)) ppb.AssetId = ++HashKeyIndex;
    auto pool = std::make_unique<PrefabPool>();
    pool->AssetId = ppb.AssetId;
    // Registration waits until the pool has filled, so a failure leaves the lists unchanged.
    if (!pool->Initialize(&ppb, poolSize, GetNode(), *this, keepAsPrefabSource)) return nullptr;
    PrefabPool* raw = pool.get();
    Pools.Set(ppb.AssetId, raw);
    PoolKeys.push_back(ppb.AssetId);
    PoolValues.push_back(std::move(pool));
    PoolInfo.push_back(ppb.GetNode().Name());
    return raw;
}

std::vector<int> PoolManager::GetResidentKeys() const {
    std::vector<int> keys;
    for (size_t i = 0; i < PoolValues.size(); ++i)
        if (PoolValues[i]->Count > 1 && PoolValues[i]->Resident) keys.push_back(PoolKeys[i]);
    return keys;
}

int PoolManager::GetTotalCount() const {
    int total = 0;
    for (const auto& pool : PoolValues) total += pool->TotalCount();
    return total;
}

void PoolManager::Purge() {
    for (auto& pool : PoolValues) pool->Purge();
}

void PoolManager::Clear() {
    // The plain pointers go before the pools they point to are destroyed. The parallel lists are
    // then emptied together to keep their indexes matched.
    Pools.Clear();
    PoolValues.clear();
    PoolKeys.clear();
    PoolInfo.clear();
}

void PoolManager::Update() {
    toggle -= Clock::Instance().DeltaTime();
    if (toggle > 0.f) return;
    toggle = 5.f;
    for (size_t i = 0; i < Pools.Size(); ++i) {
        auto& [id, pool] = Pools.At(i);
        if (!pool->NeedPurge()) continue;
        pool->Purge();
        // The key is copied because id refers to the entry that Erase removes.
        const int key = id;
        Pools.Erase(key);
        PoolInfoDictionary.erase(key);
        // Erasing changes the list being walked, so the loop ends here. A zero toggle lets the
        // next Update search again at once instead of after 5 seconds.
        toggle = 0.f;   // check again next frame
        return;
    }
}

} // namespace brindle
