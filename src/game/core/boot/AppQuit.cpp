#include "game/core/boot/AppQuit.h"

#include "game/playerdata/ProxyManager.h"

#include "engine/io/KeyValueStore.h"

namespace brindle {

namespace {

std::function<void()>& QuitHandler() {
    static std::function<void()> handler;
    return handler;
}
int g_quitCount = 0;

} // namespace

void AppQuit::SetHandler(std::function<void()> quit) { QuitHandler() = std::move(quit); }

void AppQuit::Quit() {
    ++g_quitCount;
    // Every save that waits is written, then the store is committed, before the app ends.
    ProxyManager::Instance().FlushAll();
    KeyValueStore::Instance().Flush();
    if (QuitHandler()) QuitHandler()();
}

int AppQuit::QuitCount() { return g_quitCount; }

} // namespace brindle
