// Puts the drawing order of an effect's pieces around the canvas they sit in: pieces authored
// below zero stay below the canvas in their order, the others follow above it without gaps, and
// the canvas's own order is left free. A later refresh starts from the orders the last one wrote.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace brindle {

class Graphic;

class UIEffectDepth : public Component {
public:
    int m_ManualDepth = 0;
    int baseDepth = 0;

    void Refresh();
    void AutoSorting();
    void ManualDepth(int manualDepth);
    // The pieces it orders (collected when it starts).
    const std::vector<Ref<Graphic>>& Renderers() const { return m_renderers; }
    void Collect();

    std::string_view TypeName() const override { return "UIEffectDepth"; }

protected:
    void OnStart() override;

private:
    std::vector<Ref<Graphic>> m_renderers;
};

} // namespace brindle
