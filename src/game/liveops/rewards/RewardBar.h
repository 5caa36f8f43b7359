// The claim dialogs' own currency bar as a target of the reward flight. The flight outlives the
// dialog, so the target holds the bar by reference and answers nothing once it is gone.
#pragma once

#include "game/home/HomeTopBar.h"
#include "game/ui/EffectManager.h"

#include "engine/object/Ref.h"

namespace brindle {

class RewardBar final : public CurrencyGroup {
public:
    explicit RewardBar(HomeTopBar* bar) : m_bar(bar ? Ref<HomeTopBar>(*bar) : Ref<HomeTopBar>()) {}
    using ICurrencyGroup::GetItemTransform;
    Node* GetItemTransform(int itemId) const override {
        HomeTopBar* bar = m_bar.TryGet();
        return bar ? bar->GetItemTransform(itemId) : nullptr;
    }
    Node* userIcon() const override {
        HomeTopBar* bar = m_bar.TryGet();
        return bar ? bar->userIcon() : nullptr;
    }

private:
    Ref<HomeTopBar> m_bar;
};

} // namespace brindle
