// Named callbacks that fill the properties sent with analytics events. Callbacks added under one
// name are chained and all run, entries in the order they were first added.
#pragma once

#include "device/analytics/AnalyticsValue.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brindle {

using AnalyticsPropAction = std::function<void(AnalyticsParams&)>;

class AnalyticsPropHandler {
public:
    // Gives a handle for RemovePropHandler.
    int AddPropHandler(const std::string& key, AnalyticsPropAction action);
    // Unchains one callback; the entry goes once nothing is left under its key.
    void RemovePropHandler(const std::string& key, int handle);
    void Handle(AnalyticsParams& params) const;
    void Dispose() { m_handlers.Clear(); }
    size_t Count() const { return m_handlers.Size(); }

private:
    OrderedMap<std::string, std::vector<std::pair<int, AnalyticsPropAction>>> m_handlers;
    int m_nextHandle = 1;
};

} // namespace brindle
