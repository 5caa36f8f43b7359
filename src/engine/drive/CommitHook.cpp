/*
 * Holds one process-wide listener, which AboutToCommit calls directly, so the write waits until it
 * returns; without one nothing happens.
 */
#include "engine/drive/CommitHook.h"

namespace brindle::CommitHook {

namespace {
Callback& Listener() {
    static Callback listener;
    return listener;
}
} // namespace

void Set(Callback callback) { Listener() = std::move(callback); }

void AboutToCommit(std::string_view file, const std::vector<std::string>& keys) {
    if (Listener()) Listener()(file, keys);
}

} // namespace brindle::CommitHook
