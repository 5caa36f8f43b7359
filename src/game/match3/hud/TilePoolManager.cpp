/*
 * Lends out copies of board templates and takes them back for reuse. The typed getters map a
 * block, cover or element to a pool id, and GetObjectPoolById makes that pool on first request. A
 * pool keeps its copies in two lists, idle and out, as Refs, since a copy may be destroyed along
 * with its parent. Release finds the pool that has a copy out, looking also among the pools
 * retired by a table reload.
 */
#include "game/match3/hud/TilePoolManager.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRPuzzlePoolGroup.h"
#include "game/tables/rows/DRPuzzlePoolInfo.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr std::string_view kNoPool = "None";

double Now() { return Clock::Instance().RealTime(); }

// Drops the entries whose copy was destroyed elsewhere (with the screen it stood on).
void Prune(std::vector<Ref<Node>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Node>& ref) { return !ref.TryGet(); }), list.end());
}
} // namespace

BoardObjectPool::BoardObjectPool(std::string prefab, int size, bool resident) : initialSize(size), Resident(resident), m_prefab(std::move(prefab)) {}

void BoardObjectPool::Dispose() {
    // Purge brings lent copies back under the holder, so it must run before the holder is
    // destroyed.
    Purge();
    if (Node* holder = m_holder.TryGet()) holder->Destroy();
    m_holder = Ref<Node>();
}

Node& BoardObjectPool::Holder() {
    if (Node* holder = m_holder.TryGet()) return *holder;
    // A persistent root keeps idle copies alive across scenes, and being inactive it keeps them
    // out of sight. It is made again if it has been destroyed.
    Node& holder = World::Instance().Persistent().CreateRoot("TilePool " + m_prefab);
    holder.SetActive(false);
    m_holder = Ref<Node>(holder);
    return holder;
}

Node* BoardObjectPool::CreateInstance() {
    auto prototype = TemplateLibrary::Instance().Load(m_prefab);
    if (!prototype) return nullptr;
    Node& copy = Instantiate(prototype->Prototype(), &Holder());
    return &copy;
}

// Filling waits for the first GetObject, so a pool that is looked up but not used makes no copies.
void BoardObjectPool::InitInstance() {
    if (isInitial) return;
    isInitial = true;
    LastUseTime = Now();
    for (int i = 0; i < initialSize; ++i)
        if (Node* copy = CreateInstance()) {
            copy->SetActive(false);
            m_idle.emplace_back(*copy);
        }
}

// Lends the copy returned last, or makes a new one when none is idle, so the pool has no upper
// limit: with 2 idle copies a third request creates one, and 3 are idle once all are back. Null
// means the template could not be loaded.
Node* BoardObjectPool::GetObject(Node& parent) {
    InitInstance();
    Prune(m_idle);
    Node* copy = nullptr;
    if (!m_idle.empty()) {
        // Prune has just removed dead entries, so this one is alive.
        copy = m_idle.back().TryGet();
        m_idle.pop_back();
    } else {
        copy = CreateInstance();
    }
    if (!copy) return nullptr;
    // Moved under its parent before it is switched on, so it becomes active in its final place.
    copy->SetParent(&parent, false);
    copy->SetActive(true);
    m_out.emplace_back(*copy);
    LastUseTime = Now();
    return copy;
}

bool BoardObjectPool::ReturnObject(Node* object) {
    if (!object) return false;
    auto out = std::find_if(m_out.begin(), m_out.end(), [object](const Ref<Node>& ref) { return ref.TryGet() == object; });
    // This check keeps a copy from entering the idle list twice, which would lend it to two users
    // at once.
    if (out == m_out.end()) return false;   // already back, or not ours
    m_out.erase(out);
    object->SetActive(false);
    object->SetParent(&Holder(), false);
    m_idle.emplace_back(*object);
    return false;
}

void BoardObjectPool::Reset() {
    // Needed for the loop to end: a dead entry would pass null to ReturnObject, which returns
    // without removing it.
    Prune(m_out);
    while (!m_out.empty()) ReturnObject(m_out.back().TryGet());
}

int BoardObjectPool::OutCount() {
    Prune(m_out);
    return int(m_out.size());
}

// True only while the copy is out; an idle copy of this pool gives false.
bool BoardObjectPool::Made(const Node* copy) const {
    return copy && std::any_of(m_out.begin(), m_out.end(), [copy](const Ref<Node>& ref) { return ref.TryGet() == copy; });
}

bool BoardObjectPool::NeedPurge() const {
    const bool out = std::any_of(m_out.begin(), m_out.end(), [](const Ref<Node>& ref) { return ref.TryGet() != nullptr; });
    // Idle time counts from the last GetObject or the first filling, not from the last return.
    return !Resident && !out && !m_idle.empty() && isInitial && Now() - LastUseTime > MAX_CLEAR_POOL_TIME;
}

void BoardObjectPool::Purge() {
    // Takes lent copies back first, so those still in use are destroyed too.
    Reset();
    for (const Ref<Node>& ref : m_idle)
        if (Node* copy = ref.TryGet()) copy->Destroy();
    m_idle.clear();
    // Makes the next GetObject fill the pool again.
    isInitial = false;
}

// ---- The manager ------------------------------------------------------------------------------

TilePoolManager& TilePoolManager::Check() {
    static TilePoolManager manager;
    return manager;
}

// The result may be null. A pool pointer outlives OnReloadTable, because the pool only moves to
// the retired list, but not the PurgeIdle that disposes of it.
BoardObjectPool* TilePoolManager::GetObjectPoolById(int poolId) {
    if (auto cached = m_pools.find(poolId); cached != m_pools.end()) return cached->second.get();
    std::unique_ptr<BoardObjectPool> pool;
    if (auto row = DataTables::Main().GetDataRow<DRPuzzlePoolInfo>(poolId); row && !row->Prefab().empty() && row->Prefab() != kNoPool) {
        const std::string prefab = kTemplateFolder + row->Prefab();
        if (TemplateLibrary::Instance().Exists(prefab)) pool = std::make_unique<BoardObjectPool>(prefab, kInitialSize, true);
    }
    // "None", a missing row and a missing template are cached too, so the table is read once.
    return (m_pools[poolId] = std::move(pool)).get();
}

BoardObjectPool* TilePoolManager::GetObjectPoolGroupByType(int groupType, int typeIdx) {
    const auto* table = DataTables::Main().GetDataTable<DRPuzzlePoolGroup>();
    if (!table || typeIdx < 0) return nullptr;
    for (const auto& row : table->GetAllDataRows()) {
        if (row->Type() != groupType) continue;
        // The first row of the type decides: with 3 pools listed, indexes 0 to 2 are valid and 3
        // gives null without trying later rows.
        if (typeIdx >= int(row->Pools().size())) return nullptr;
        return GetObjectPoolById(row->Pools()[size_t(typeIdx)]);
    }
    return nullptr;
}

BoardObjectPool* TilePoolManager::GetSpecialBlockPool(SpecialBlockType type) {
    if (type == SpecialBlockType::Hairdryer) return GetObjectPoolById(HairdryerPool);
    // Both forms of the hole share one pool, so the user of the copy sets which one it shows.
    if (type == SpecialBlockType::RatHole || type == SpecialBlockType::RatHoleEmpty) return GetObjectPoolById(RatHoleTilePool);
    return GetObjectPoolGroupByType(SpecialBlocks, int(type));
}

BoardObjectPool* TilePoolManager::GetMovableBlockPool(MovableBlockType type) {
    if (type == MovableBlockType::RingBox1 || type == MovableBlockType::RingBox2) return GetObjectPoolById(RingBoxPool);
    return GetObjectPoolGroupByType(MovableBlocks, int(type));
}

// Chain and ice cube use one pool for both of their levels; covers not named here come from the
// group table.
BoardObjectPool* TilePoolManager::GetCoverPool(CoverType type) {
    switch (type) {
    case CoverType::Chain:
    case CoverType::Chain2: return GetObjectPoolById(ChainPool);
    case CoverType::IceCube:
    case CoverType::IceCube2: return GetObjectPoolById(IceCubePool);
    case CoverType::Cloud: return GetObjectPoolById(CloudPool);
    case CoverType::NailPolish: return GetObjectPoolById(NailPolishPool);
    default: return GetObjectPoolGroupByType(Covers, int(type));
    }
}

BoardObjectPool* TilePoolManager::GetElementPool(ElementType type) {
    switch (type) {
    case ElementType::Board:
    case ElementType::Board2:
    case ElementType::Board3:
    case ElementType::Grass:
    case ElementType::Grass2: return GetObjectPoolById(ElementWithRigPool);
    case ElementType::Rug: return GetObjectPoolById(ElementRugPool);
    // Unlike blocks and covers, elements have no group table to fall back on.
    default: return nullptr;
    }
}

void TilePoolManager::Release(Node* copy) {
    if (!copy) return;
    for (auto& [id, pool] : m_pools)
        if (pool && pool->Made(copy)) {
            pool->ReturnObject(copy);
            return;
        }
    for (auto& pool : m_retired)
        if (pool->Made(copy)) {
            pool->ReturnObject(copy);
            return;
        }
    // No pool has this node out, so it is destroyed. That includes a copy released a second time,
    // whose idle entry is then dropped by Prune.
    copy->Destroy();
}

void TilePoolManager::PurgeIdle() {
    for (auto& [id, pool] : m_pools)
        if (pool && pool->NeedPurge()) pool->Purge();
    // A pool of an older table goes once its last copy is back.
    std::erase_if(m_retired, [](const std::unique_ptr<BoardObjectPool>& pool) {
        // OutCount prunes first, so copies destroyed elsewhere do not keep a retired pool alive.
        if (pool->OutCount() > 0) return false;
        pool->Dispose();
        return true;
    });
}

// Copies may still stand on the board, so their pools are retired rather than destroyed and
// Release can still find them.
void TilePoolManager::OnReloadTable() {
    for (auto& [id, pool] : m_pools)
        if (pool) m_retired.push_back(std::move(pool));
    // Also forgets the cached nulls, so ids without a pool are looked up again in the new table.
    m_pools.clear();
}

} // namespace brindle
