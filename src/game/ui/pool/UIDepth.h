// Puts an effect's drawing order at the enclosing canvas's order plus an offset: as a canvas of
// its own that overrides sorting (isUI), or by setting the order of every piece under it.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class UIDepth : public Component {
public:
    int order = 0;
    bool isUI = true;

    void Refresh();
    bool IsRefreshed() const { return m_isRefresh; }
    std::string_view TypeName() const override { return "UIDepth"; }

protected:
    void OnStart() override { Refresh(); }

private:
    bool m_isRefresh = false;
};

// Adds a base to the drawing order of every shown piece under it, once, when it starts.
class EffectLayer : public Component {
public:
    int baseLayer = 0;
    std::string_view TypeName() const override { return "EffectLayer"; }

protected:
    void OnStart() override;
};

} // namespace brindle
