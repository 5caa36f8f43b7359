// The chemical reaction event: registered under its kind with no behaviour of its own, so that
// its route and dialog stand; it keeps every base answer, its kind included.
#pragma once

#include "game/liveops/AbstractActivity.h"

namespace brindle {

class ChemicalReactionActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    void Initial() override {}
    void Activate() override {}
    void Close() override {}
};

} // namespace brindle
