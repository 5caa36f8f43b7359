/*
 * The first call of Instance builds the persistent node and its rater; later calls go through a
 * reference that may have become empty.
 */
#include "game/services/rate/RateManager.h"

#include "game/services/rate/RateAndroid.h"

#include "engine/platform/WebLink.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace brindle {

RateManager& RateManager::Instance() {
    static RateManager manager;
    return manager;
}

RateManager::RateManager() {
    Node& node = World::Instance().Persistent().CreateRoot(std::string(kNodeName));
    auto& android = node.AddComponent<RateAndroid>();
    rater = Ref<RateAndroid>(android);
    // Without this the rater has no review service and its Show does nothing.
    android.Init();
}

IRate* RateManager::Rater() const { return rater.TryGet(); }

void RateManager::Show() {
    if (IRate* r = Rater()) r->Show();
}

void RateManager::JumpToReview(const std::string& args) { WebLink::Open(std::string(kMarketLink) + args); }

} // namespace brindle
