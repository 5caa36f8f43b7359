// The depth of one UI group: a canvas over its whole parent that sorts at depth x DepthFactor.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace brindle {

class Canvas;

class GuiGroupHelper : public Component {
public:
    static constexpr int DepthFactor = 10000;
    void SetDepth(int depth);
    int Depth() const { return m_Depth; }
    std::string_view TypeName() const override { return "GuiGroupHelper"; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    int m_Depth = 0;
    Ref<Canvas> m_CachedCanvas;
};

} // namespace brindle
