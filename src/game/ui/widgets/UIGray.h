// Greys an image out (or every active image under it) with the one shared grey material, and
// back to each image's own material.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace brindle {

class UIGray : public Component {
public:
    bool GrayChild = false;

    bool IsGray() const { return m_isGray; }
    void SetIsGray(bool value) {
        if (value == m_isGray) return;
        m_isGray = value;
        SetGray(value);
    }
    void SetGray(bool isGray);
    // Made on first use from the grey-out shader; shared by all.
    static const MaterialPtr& GrayMaterial();

    std::string_view TypeName() const override { return "UIGray"; }

protected:
    void OnStart() override { SetGray(m_isGray); }

private:
    BRINDLE_FIELDS(UIGray);
    friend class UIGrayGroup;
    bool m_isGray = false;
};

} // namespace brindle
