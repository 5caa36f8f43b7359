#include "framework/ReferencePool.h"

namespace brindle {
namespace {

// Set once the pools are destroyed at exit: a record released later (one held by a longer-lived
// static, such as an open form's user data) is freed instead of filed into a destroyed pool.
bool g_poolsGone = false;

struct Pools {
    std::unordered_map<std::type_index, std::vector<std::unique_ptr<Reference>>> free;
    std::unordered_map<std::type_index, ReferencePool::TypeStats> stats;
    ~Pools() { g_poolsGone = true; }
};

Pools& ThePools() {
    static Pools pools;
    return pools;
}

} // namespace

std::vector<std::unique_ptr<Reference>>& ReferencePool::FreeList(std::type_index type) { return ThePools().free[type]; }

ReferencePool::TypeStats& ReferencePool::Stats(std::type_index type) { return ThePools().stats[type]; }

void ReferencePool::Release(std::unique_ptr<Reference> record) {
    if (!record || g_poolsGone) return;
    record->Clear();
    const Reference& cleared = *record;
    const std::type_index type = typeid(cleared);
    FreeList(type).push_back(std::move(record));
}

void ReferencePool::ClearAll() { ThePools().free.clear(); }

} // namespace brindle
