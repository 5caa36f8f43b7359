// The event names code waits for, per rig ("gift" on a chest, "push" on a customer). Code that
// awaits an event declares it once at start-up, so the content check can prove that every rig
// of that name keys it: a wait for an event no animation fires would end only in an error.
//
//   const RigAwaits kGift{"chest", "gift"};   // at namespace scope, beside the waiting code
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle {

class RigData;

class RigEventNames {
public:
    static void Declare(std::string rig, std::string event);
    // (rig, event) pairs in the order they were declared, without repeats.
    static const std::vector<std::pair<std::string, std::string>>& Declared();
    // Faults, one a line, for events declared for this rig that none of its animations keys.
    static std::vector<std::string> Check(const RigData& data);
};

// Declares at static initialisation.
struct RigAwaits {
    RigAwaits(std::string rig, std::string event) { RigEventNames::Declare(std::move(rig), std::move(event)); }
};

} // namespace brindle
