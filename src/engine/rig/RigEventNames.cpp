/*
 * Keeps one process-wide list of (rig, event) pairs that code waits for and compares it with a
 * loaded rig. Check looks only at pairs whose rig name equals data.name exactly.
 */
#include "engine/rig/RigEventNames.h"

#include "engine/rig/RigData.h"

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

namespace {

// The list is built on first use because Declare may run while other files' static objects are
// still being initialised, before a namespace-scope vector here would exist.
std::vector<std::pair<std::string, std::string>>& Names() {
    static std::vector<std::pair<std::string, std::string>> names;
    return names;
}

} // namespace

void RigEventNames::Declare(std::string rig, std::string event) {
    auto pair = std::make_pair(std::move(rig), std::move(event));
    if (std::find(Names().begin(), Names().end(), pair) == Names().end()) Names().push_back(std::move(pair));
}

const std::vector<std::pair<std::string, std::string>>& RigEventNames::Declared() { return Names(); }

std::vector<std::string> RigEventNames::Check(const RigData& data) {
    std::vector<std::string> faults;
    for (const auto& [rig, event] : Names())
        if (rig == data.name && !data.HasEvent(event))
            faults.push_back(fmt::format("{}: code waits for event '{}' that no animation of rig '{}' fires",
                                         data.sourcePath, event, rig));
    return faults;
}

} // namespace brindle
