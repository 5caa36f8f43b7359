// Rigs by asset path ("rigs/toffee/toffee.rig" in the content package), loaded once and shared.
// The content build puts each rig's rasterised parts beside its file as "<picture>.png"; a rig
// whose pictures are all absent still loads (with a warning) so rules can play it undrawn.
#pragma once

#include "engine/rig/RigData.h"

#include <string_view>

namespace brindle {

class RigLibrary {
public:
    // The rig at that package path; null (logged) when missing or faulty.
    static RigDataPtr Get(std::string_view path);
    // Forgets every loaded rig (live rigs keep theirs).
    static void Clear();
};

} // namespace brindle
