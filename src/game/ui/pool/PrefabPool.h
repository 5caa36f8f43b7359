// One pool of copies of one template. Idle copies are a stack (the last returned is the next
// handed out); copies handed out are tracked until they come back. A pool is filled when it is
// initialised and may be purged (copies destroyed, template forgotten) to give memory back.
#pragma once

#include "engine/object/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Node;
class PoolManager;
class PoolPrefabBase;

class PrefabPool {
public:
    Ref<PoolPrefabBase> PrefabSource;
    int Count = 10;
    int AssetId = 0;
    bool Resident = false;
    double LastUseTime = 0;
    std::vector<Ref<PoolPrefabBase>> Free;
    std::vector<Ref<PoolPrefabBase>> Used;

    // Loads the template of AssetId when none is set, then fills Count copies.
    bool Initialize(Node& root, PoolManager& ppm, bool keepAsPrefabSource);
    bool Initialize(PoolPrefabBase* ppb, int count, Node& root, PoolManager& ppm, bool keepAsPrefabSource);
    // A copy, told OnSpawn; null (with a logged error) when neither a free copy nor a template exists.
    PoolPrefabBase* New(PoolManager& ppm);
    PoolPrefabBase* Peek() const;
    void Delete(PoolPrefabBase& inst, PoolManager& ppm, Node& root);
    void Purge();

    bool NeedPurge() const;
    int FreeCount() const { return static_cast<int>(Free.size()); }
    int UsedCount() const { return static_cast<int>(Used.size()); }
    int TotalCount() const { return FreeCount() + UsedCount(); }
    std::string ToString() const;   // "{name} T{total}-U{used}:F{free}"

    // A template loaded by asset id is a detached prototype the pool keeps.
    void AdoptLoadedTemplate(std::unique_ptr<Node> prototype);

private:
    PoolPrefabBase* MakeCopy(Node* parent, PoolManager& ppm);
    std::unique_ptr<Node> m_loaded;
};

} // namespace brindle
