// Control of running tweens by what they belong to: kill or complete every top-level tween of a
// target object or with an id. Killing runs OnKill, completing jumps to the end and runs
// OnComplete. Tweens inside a sequence go with their sequence.
#pragma once

#include "engine/object/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brindle {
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

// By a Ref, even one whose object is already gone (its tweens may not have stepped since).
template <class T> int KillTarget(const Ref<T>& target) { return target.Token() ? KillTarget(target.Token()->id) : 0; }
template <class T> int CompleteTarget(const Ref<T>& target) { return target.Token() ? CompleteTarget(target.Token()->id) : 0; }

bool IsTweening(const Object& target);
size_t ActiveCount();

} // namespace Tweens
} // namespace brindle
