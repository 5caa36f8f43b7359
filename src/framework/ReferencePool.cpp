#include "framework/ReferencePool.h"

namespace brindle {
namespace {

struct Pools {
    std::unordered_map<std::type_index, std::vector<std::unique_ptr<Reference>>> free;
    std::unordered_map<std::type_index, ReferencePool::TypeStats> stats;
};

Pools& ThePools() {
    static Pools pools;
    return pools;
}

} // namespace

std::vector<std::unique_ptr<Reference>>& ReferencePool::FreeList(std::type_index type) { return ThePools().free[type]; }

ReferencePool::TypeStats& ReferencePool::Stats(std::type_index type) { return ThePools().stats[type]; }

void ReferencePool::Release(std::unique_ptr<Reference> record) {
    if (!record) return;
    record->Clear();
    const Reference& cleared = *record;
    const std::type_index type = typeid(cleared);
    FreeList(type).push_back(std::move(record));
}

void ReferencePool::ClearAll() { ThePools().free.clear(); }

} // namespace brindle
