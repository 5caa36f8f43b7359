/*
 * Makes, hands out and takes back copies of one template. Initialize fills Free; New moves a copy
 * from Free to Used, or makes one when none is left, and Delete moves it back. Both lists hold
 * Refs, so a copy destroyed elsewhere reads as null. New and Delete stamp LastUseTime, from which
 * NeedPurge judges idleness.
 */
#include "game/ui/pool/PrefabPool.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/pool/PoolPrefabBase.h"

#include <algorithm>

namespace brindle {

namespace {
double Now() { return Clock::Instance().RealTime(); }
} // namespace

void PrefabPool::AdoptLoadedTemplate(std::unique_ptr<Node> prototype) {
    m_loaded = std::move(prototype);
    PrefabSource = m_loaded ? m_loaded->GetComponent<PoolPrefabBase>() : nullptr;
}

bool PrefabPool::Initialize(Node& root, PoolManager& ppm, bool keepAsPrefabSource) {
    if (!PrefabSource) AdoptLoadedTemplate(PoolManager::LoadTemplate(AssetId));
    return Initialize(PrefabSource.TryGet(), Count, root, ppm, keepAsPrefabSource);
}

bool PrefabPool::Initialize(PoolPrefabBase* ppb, int count, Node& root, PoolManager& ppm, bool keepAsPrefabSource) {
    PrefabSource = ppb;
    LastUseTime = Now();
    // A missing template fails the call, while a count of zero or less succeeds with no copies,
    // leaving New to make them on demand.
    if (!ppb) return false;
    Free.clear();
    Used.clear();
    Free.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        if (PoolPrefabBase* copy = MakeCopy(&root, ppm)) Free.emplace_back(copy);
    // A loaded prototype stays detached because m_loaded owns it; only a source object supplied by
    // the caller is moved under the root.
    if (keepAsPrefabSource && !m_loaded) ppb->GetNode().SetParent(&root, false);
    return true;
}

PoolPrefabBase* PrefabPool::MakeCopy(Node* parent, PoolManager& ppm) {
    PoolPrefabBase* source = PrefabSource.TryGet();
    if (!source) {
        Log::Error("Pool PrefabSource is null");
        return nullptr;
    }
    Node& copy = Instantiate(source->GetNode(), parent);
    auto* pooled = copy.GetComponent<PoolPrefabBase>();
    if (!pooled) {
        Log::Error("Pool instance is null: {}", ToString());
        copy.Destroy();
        return nullptr;
    }
    // PoolManager::Despawn finds the pool by this id.
    pooled->AssetId = source->AssetId;
    pooled->OnInit(ppm);
    return pooled;
}

PoolPrefabBase* PrefabPool::New(PoolManager& ppm) {
    LastUseTime = Now();
    PoolPrefabBase* inst = nullptr;
    while (!Free.empty() && !inst) {   // a copy destroyed behind the pool's back is skipped
        inst = Free.back().TryGet();
        Free.pop_back();
    }
    // Count is no upper limit: an empty Free list leads to an extra copy, which joins the pool
    // when it is returned.
    if (!inst) inst = MakeCopy(ppm.GetNode().Parent(), ppm);
    if (!inst) return nullptr;
    Used.emplace_back(inst);
    // Raised before OnSpawn, so work started in that hook records the generation of the new use.
    ++inst->m_generation;
    inst->m_spawned = true;
    inst->OnSpawn(ppm);
    return inst;
}

PoolPrefabBase* PrefabPool::Peek() const {
    for (const auto& f : Free)
        if (auto* p = f.TryGet()) return p;
    for (const auto& u : Used)
        if (auto* p = u.TryGet()) return p;
    return PrefabSource.TryGet();
}

void PrefabPool::Delete(PoolPrefabBase& inst, PoolManager& ppm, Node& root) {
    // A copy comes back once; a second return of the same use is ignored.
    auto it = std::find(Used.begin(), Used.end(), Ref<PoolPrefabBase>(inst));
    if (it == Used.end() || !inst.m_spawned) return;
    LastUseTime = Now();
    // Cleared before the hook runs, so a return of the same copy from inside OnDeSpawn stops at
    // the check above.
    inst.m_spawned = false;
    inst.OnDeSpawn(ppm);
    Free.emplace_back(inst);
    Used.erase(it);
    inst.GetNode().SetParent(&root, false);
}

// Copies still handed out are not touched. With the template forgotten too, the next Initialize by
// asset id has to load it again.
void PrefabPool::Purge() {
    for (auto& f : Free)
        if (auto* p = f.TryGet()) p->GetNode().Destroy();
    Free.clear();
    PrefabSource.Reset();
    m_loaded.reset();
}

bool PrefabPool::NeedPurge() const {
    // Idle time must exceed 40 seconds: exactly 40 does not count. One copy still in use, or an
    // empty Free list, also holds the purge back.
    return !Resident && Used.empty() && !Free.empty() && Now() - LastUseTime > PoolManager::MAX_CLEAR_POOL_TIME;
}

std::string PrefabPool::ToString() const {
    const PoolPrefabBase* source = PrefabSource.TryGet();
    // For a source named "Spark" with two copies used and three free this gives "Spark T5-U2:F3".
    return Format("{0} T{1}-U{2}:F{3}", source ? source->GetNode().Name() : std::string(), TotalCount(), UsedCount(),
                  FreeCount());
}

} // namespace brindle
