#include "game/playerdata/MirroredProxy.h"

#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/io/KeyValueStore.h"

namespace brindle {

bool MirroredProxy::HasUnsentText() const { return !m_builtFromDamage && ProxyManager::IsUnsent(ProxyName()); }

void MirroredProxy::BeforeCommit(const std::string&) {
    // A record rebuilt over a damaged text stays on the device: the server's copy is preferred.
    if (m_builtFromDamage) return;
    ProxyManager::MarkUnsent(ProxyName());
    if (!m_successKey.empty()) PrefsUtils::SetBool(m_successKey, false);
}

void MirroredProxy::AfterDebouncedWrite(const std::string& text) {
    if (m_builtFromDamage) return;
    // Sent only once the text is committed: the server never holds what a crash took back from
    // the device. The commit and the answer may both come after the proxy is gone, so both
    // capture values only.
    KeyValueStore::Instance().AfterCommit([name = ProxyName(), text, successKey = m_successKey] {
        ProxyManager::SaveDataToServer(name, text, [name, text, successKey] {
            ProxyManager::ClearUnsentIfCurrent(name, text);
            if (!successKey.empty()) PrefsUtils::SetBool(successKey, true);
        });
    });
}

} // namespace brindle
