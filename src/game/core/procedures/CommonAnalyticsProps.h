// The properties every analytics event carries about the player: purchases, grade and purses
// from the user save, lifetime spending from the common save, and the merge board's shape from
// the merge save. Each group is filled only when its save exists, and a failure while filling
// keeps what was added before it.
#pragma once
#include "game/services/AnalyticsPropHandler.h"

namespace brindle {

class CommonAnalyticsProps {
public:
    // The one callback the splash hands to the analytics layer (made once, kept).
    static const AnalyticsPropAction& GetCommonPropAction();
    static void Fill(AnalyticsParams& props);
};

} // namespace brindle
