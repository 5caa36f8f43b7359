#include "game/playerdata/BaseProxy.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/time/Clock.h"

namespace brindle {

BaseProxy::BaseProxy(std::string proxyName) : m_proxyName(proxyName.empty() ? std::string(NAME) : std::move(proxyName)) {}

void BaseProxy::Save() { KeyValueStore::Instance().Flush(); }

std::optional<std::string> BaseProxy::StoredText(std::string_view name) {
    auto text = KeyValueStore::Instance().GetText(name);
    if (!text || text->empty() || *text == "{}") return std::nullopt;
    return text;
}

void BaseProxy::KeepDamagedAside(std::string_view name, const std::string& text, const std::string& why) {
    Log::Error("==> save {} is damaged ({}); kept as {}{}", name, why, name, kDamagedSuffix);
    auto& store = KeyValueStore::Instance();
    store.SetText(std::string(name) + std::string(kDamagedSuffix), text);
    store.Delete(name);
    store.Flush();
}

void BaseProxy::WriteNow(bool throughFreeze) {
    if (s_writesFrozen && !throughFreeze) return;
    const std::string text = Serialize();
    KeyValueStore::Instance().SetText(m_proxyName, text);
    BeforeCommit(text);
    BaseProxy::Save();
}

void BaseProxy::RequestDebouncedSave() {
    ++mSaveSyncFlag;
    m_deadline = Clock::Instance().RealTime() + SAVE_WAIT_TIME;
}

void BaseProxy::Tick(double realNow) {
    if (m_deadline >= 0 && realNow >= m_deadline - 1e-9) WriteDebounced();
}

void BaseProxy::FlushPendingSave() {
    if (m_deadline >= 0) WriteDebounced();
}

void BaseProxy::WriteDebounced() {
    m_deadline = -1;
    mSaveSyncFlag = 0;
    if (s_writesFrozen) return;
    const std::string text = Serialize();
    // Asked for with nothing changed (a count that did not move): the store holds this text
    // already, so nothing is written again; it is only sent again while the server lacks it.
    const bool changed = KeyValueStore::Instance().GetText(m_proxyName) != text;
    if (!changed && !HasUnsentText()) return;
    if (changed) {
        KeyValueStore::Instance().SetText(m_proxyName, text);
        BeforeCommit(text);
    }
    AfterDebouncedWrite(text);
    // Alone this commits at once; inside the registry's tick or a held scope, every save that
    // came due there commits together.
    BaseProxy::Save();
}

} // namespace brindle
