// One counter of a currency bar: an item's icon (the cell's fly target) and its count. Mirroring
// the player's count, it follows each change by counting from the number it shows to the new one
// over 0.3 s, so two quick changes never make the number jump back; for a mini-game run it counts
// the run's winnings from 0 instead.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <cstdint>

namespace brindle {

class ClipAnimator;
class Label;
class Node;
class ParticleSystem;

class CasualCurrencyCell : public Component {
public:
    static constexpr float kCountSeconds = 0.3f;

    std::string_view TypeName() const override { return "CasualCurrencyCell"; }

    // Parts set by the template.
    Ref<Label> m_currenty;
    Ref<Node> m_icon;
    // Optional: the counter's bounce and the sparkle on its icon.
    Ref<ClipAnimator> punchAnimator;
    Ref<ParticleSystem> iconEff;
    // Least seconds between two plays of the icon effect.
    float CD = 0.3f;

    int CurrencyType() const { return m_type; }
    int ShownCount() const { return m_currentCurrencyCount; }
    bool UsingSystemValue() const { return m_usingSystemValue; }

    // Binds the cell to an item; mirroring the player's count, the count shows at once.
    void SetData(int itemId, bool usingSystemValue);
    // Unbinds it; a running count stops where it is.
    void ClearData();
    // Starts a mini-game run: shows 0 and stops mirroring.
    void OnRefresh();
    // The player's count changed (only while mirroring it).
    void OnCurrencyChange();
    // The mini-game's collected amount changed.
    void OnCurrencyCausalGameChange();
    // Bounces the icon's effect, at most once per CD seconds.
    void Punch(bool withEff);

private:
    void CountTo(int target);
    void Show(int count);

    int m_type = -1;
    int m_currentCurrencyCount = 0;
    bool m_usingSystemValue = false;
    float m_lastTimstemp = 0.f;
    TweenHandle m_tweener;
};

} // namespace brindle
