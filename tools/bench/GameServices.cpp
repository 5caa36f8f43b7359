#include "GameServices.h"

#include "game/core/boot/GameBoot.h"
#include "game/match3/flow/PuzzleScene.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"

#include "engine/asset/WorkerPool.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"

namespace brindle::bench {

void AttachOfflineGameServices(const std::string& dataFolder) {
    DataFolder::SetPath(dataFolder);
    KeyValueStore::Attach();
    // As the game's own start does: answers of loads made on the workers (the heroine's rig at
    // home among them) come only through the pool's system.
    WorkerPool::Attach();
    Http::Attach();
    Http::SetOffline(true);
    RequestManager::Attach();
    ProxyManager::Attach();
}

void StartGame() {
    PuzzleScene::Register();
    GameBoot::Start([] {});
}

} // namespace brindle::bench
