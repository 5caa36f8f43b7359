#include "game/playerdata/OneCommit.h"

#include "game/playerdata/ProxyManager.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"

namespace brindle {

OneCommit::OneCommit(std::string_view what) : m_what(what) { KeyValueStore::Instance().HoldCommits(); }

OneCommit::~OneCommit() {
    ProxyManager::Instance().FlushAll();
    if (!KeyValueStore::Instance().ReleaseCommits()) Log::Warning("{}: the commit failed; it is retried with the next one", m_what);
}

} // namespace brindle
