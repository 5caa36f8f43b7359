#include "GameServices.h"

#include "game/core/boot/GameBoot.h"
#include "game/match3/flow/PuzzleScene.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"

#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"

namespace brindle::bench {

void AttachOfflineGameServices(const std::string& dataFolder) {
    DataFolder::SetPath(dataFolder);
    KeyValueStore::Attach();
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
