// Holds the settings store's commits for a scope and ends by writing every waiting save in one
// commit: an action's price, what it buys, the board and any owe land together or not at all.
#pragma once

#include "game/playerdata/ProxyManager.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"

namespace brindle {

class MergeCommit {
public:
    MergeCommit() { KeyValueStore::Instance().HoldCommits(); }
    ~MergeCommit() {
        ProxyManager::Instance().FlushAll();
        if (!KeyValueStore::Instance().ReleaseCommits()) Log::Warning("merge: the commit failed; it is retried with the next one");
    }
    MergeCommit(const MergeCommit&) = delete;
    MergeCommit& operator=(const MergeCommit&) = delete;
};

} // namespace brindle
