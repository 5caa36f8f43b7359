// Runs every top-level tween once a frame, after the components' updates. Internal to the tween
// library; game code uses Tween, TweenHandle and the Tweens functions.
#pragma once

#include "engine/scene/World.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class TweenSystem : public System {
public:
    static TweenSystem& Instance();

    // Takes a new top-level tween; it first moves on the next frame.
    void Add(std::shared_ptr<TweenCore> tween);
    void Update() override;

    // Visits the live top-level tweens (those made while visiting are not visited).
    void ForEach(const std::function<void(TweenCore&)>& visit);
    size_t ActiveCount() const;

private:
    void Step(TweenCore& tween);

    std::vector<std::shared_ptr<TweenCore>> m_tweens;
    bool m_installed = false;
};

} // namespace brindle
