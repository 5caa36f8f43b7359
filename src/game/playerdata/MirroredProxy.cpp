#include "game/playerdata/MirroredProxy.h"

#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/ProxyManager.h"

namespace brindle {

void MirroredProxy::BeforeCommit(const std::string&) {
    // A record rebuilt over a damaged text stays on the device: the server's copy is preferred.
    if (m_builtFromDamage) return;
    ProxyManager::MarkUnsent(ProxyName());
    if (!m_successKey.empty()) PrefsUtils::SetBool(m_successKey, false);
}

void MirroredProxy::AfterDebouncedWrite(const std::string& text) {
    if (m_builtFromDamage) return;
    // The answer may come after the proxy is gone: it captures values only.
    ProxyManager::SaveDataToServer(ProxyName(), text, [name = ProxyName(), text, successKey = m_successKey] {
        ProxyManager::ClearUnsentIfCurrent(name, text);
        if (!successKey.empty()) PrefsUtils::SetBool(successKey, true);
    });
}

} // namespace brindle
