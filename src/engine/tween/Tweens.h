// Control of running tweens by what they belong to: kill or complete every top-level tween of a
// target object or with an id. Killing runs OnKill, completing jumps to the end and runs
// OnComplete. Tweens inside a sequence go with their sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brindle {

class Object;

namespace Tweens {

// Each returns how many tweens it ended.
int KillTarget(const Object& target);
int KillTarget(uint64_t instanceId);
int KillId(int id);
int KillId(std::string_view id);
int CompleteTarget(const Object& target);
int CompleteTarget(uint64_t instanceId);
int CompleteId(int id);
int CompleteId(std::string_view id);
void KillAll();

bool IsTweening(const Object& target);
size_t ActiveCount();

} // namespace Tweens
} // namespace brindle
