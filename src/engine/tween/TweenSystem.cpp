#include "engine/tween/TweenSystem.h"

#include "engine/core/Errors.h"
#include "engine/time/Clock.h"

namespace brindle {

TweenSystem& TweenSystem::Instance() {
    static TweenSystem system;
    return system;
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    if (!m_installed) {
        m_installed = true;
        World::Instance().AddSystem(SystemOrder::Tweens, this);
    }
    tween->createdFrame = Clock::Instance().FrameCount();
    m_tweens.push_back(std::move(tween));
}

void TweenSystem::Update() {
    // By index: callbacks may add tweens (they wait for the next frame) or end any tween.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        std::shared_ptr<TweenCore> tween = m_tweens[i];   // kept alive while it runs
        if (tween->Ended() || tween->nested) continue;
        if (!Guarded("tween", [&] { Step(*tween); })) tween->Finish(false);
    }
    std::erase_if(m_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->Ended() || t->nested; });
}

void TweenSystem::Step(TweenCore& tween) {
    const Clock& clock = Clock::Instance();
    if (tween.paused || tween.createdFrame == clock.FrameCount()) return;
    // A dead target or owner ends the tween quietly: its node is gone, so is the need.
    if ((tween.target && !tween.target->alive) || (tween.owner && !tween.owner->alive)) {
        tween.Finish(false);
        return;
    }
    double step = tween.realTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    if (tween.delayElapsed < tween.delay) {
        tween.delayElapsed += step;
        if (tween.delayElapsed + kTweenTimeEpsilon < tween.delay) return;
        step = tween.delayElapsed - tween.delay;   // what is left of the frame after the delay
        tween.delayElapsed = tween.delay;
    }
    tween.elapsed += step;
    if (!tween.Endless() && tween.elapsed + kTweenTimeEpsilon >= tween.Span()) {
        tween.elapsed = tween.Span();
        tween.Goto(tween.elapsed);
        tween.Finish(true);   // no-op when a callback of the last step already ended it
    } else {
        tween.Goto(tween.elapsed);
    }
}

void TweenSystem::ForEach(const std::function<void(TweenCore&)>& visit) {
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count && i < m_tweens.size(); ++i) {
        std::shared_ptr<TweenCore> tween = m_tweens[i];
        if (!tween->Ended() && !tween->nested) visit(*tween);
    }
}

size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    for (const auto& t : m_tweens) n += (!t->Ended() && !t->nested) ? 1 : 0;
    return n;
}

} // namespace brindle
