/*
 * Keeps chains of callbacks by name and runs them over one parameter map, so a later callback sees
 * what earlier ones set.
 */
#include "game/services/AnalyticsPropHandler.h"

#include <algorithm>

namespace brindle {

int AnalyticsPropHandler::AddPropHandler(const std::string& key, AnalyticsPropAction action) {
    const int handle = m_nextHandle++;
    m_handlers[key].emplace_back(handle, std::move(action));
    return handle;
}

void AnalyticsPropHandler::RemovePropHandler(const std::string& key, int handle) {
    auto* chain = m_handlers.Find(key);
    if (!chain) return;
    std::erase_if(*chain, [&](const auto& entry) { return entry.first == handle; });
    if (chain->empty()) m_handlers.Erase(key);
}

void AnalyticsPropHandler::Handle(AnalyticsParams& params) const {
    // The live chains are walked, so a callback must not add or remove handlers while this runs.
    for (const auto& [key, chain] : m_handlers)
        for (const auto& [handle, action] : chain)
            if (action) action(params);
}

} // namespace brindle
