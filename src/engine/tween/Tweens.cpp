/*
 * Ends or looks up running tweens by target or id. The kill and complete functions pass a matching
 * rule to EndAll, which walks the live top-level tweens through TweenSystem::ForEach and finishes
 * those that match.
 */
#include "engine/tween/Tweens.h"

#include "engine/object/Ref.h"
#include "engine/tween/TweenSystem.h"

#include <string>

namespace brindle::Tweens {

namespace {

template <class Match>
int EndAll(Match match, bool complete) {
    int ended = 0;
    // ForEach skips tweens that have ended, so one ended by an earlier tween's callback is not
    // counted here. Tweens added by such callbacks are not visited either.
    TweenSystem::Instance().ForEach([&](TweenCore& tween) {
        if (!match(tween)) return;
        if (complete) tween.CompleteNow();
        else tween.Finish(false);
        ++ended;
    });
    return ended;
}

auto ByTarget(uint64_t id) {
    // Compares the id held in the life token, so a match does not need the target to be alive.
    return [id](const TweenCore& t) { return t.target && t.target->id == id; };
}
auto ByInt(int id) {
    // intId is 0 by default; without the flag, id 0 would match tweens that were never given a
    // number.
    return [id](const TweenCore& t) { return t.hasIntId && t.intId == id; };
}
auto ByText(std::string_view id) {
    // An empty key matches nothing, since stringId starts empty and tweens without a text id would
    // otherwise match.
    return [key = std::string(id)](const TweenCore& t) { return !key.empty() && t.stringId == key; };
}

} // namespace

int KillTarget(const Object& target) { return KillTarget(target.InstanceId()); }
int KillTarget(uint64_t instanceId) { return EndAll(ByTarget(instanceId), false); }
int KillId(int id) { return EndAll(ByInt(id), false); }
int KillId(std::string_view id) { return EndAll(ByText(id), false); }
int CompleteTarget(const Object& target) { return CompleteTarget(target.InstanceId()); }
int CompleteTarget(uint64_t instanceId) { return EndAll(ByTarget(instanceId), true); }
int CompleteId(int id) { return EndAll(ByInt(id), true); }
int CompleteId(std::string_view id) { return EndAll(ByText(id), true); }
void KillAll() { EndAll([](const TweenCore&) { return true; }, false); }

bool IsTweening(const Object& target) {
    bool found = false;
    const auto match = ByTarget(target.InstanceId());
    TweenSystem::Instance().ForEach([&](TweenCore& t) { found = found || match(t); });
    return found;
}

size_t ActiveCount() { return TweenSystem::Instance().ActiveCount(); }

} // namespace brindle::Tweens
