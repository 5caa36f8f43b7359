// Loads one effect into a screen: a copy of a template (given directly, or by asset id) under
// the loader, ordered above its canvas by a UIDepth and scaled by m_BaseScale.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace brindle {

class UIDepth;

class UIEffectLoader : public Component {
public:
    int m_EffectAssetId = 0;
    Ref<Node> m_EffectTemp;   // takes precedence over the id
    bool m_AutoStart = true;
    int m_Order = 0;
    bool m_ScreenAdaptation = true;
    float m_BaseScale = 1.f;
    Vec3 m_EulerAngles{0.f};

    void LoadEffect();
    void ClearEffect();
    void ChangeEffect(int effectId);
    void Reload();

    Node* MainPartical() const { return m_main.TryGet(); }
    UIDepth* EffectDepth() const { return m_depth.TryGet(); }
    bool Loaded() const { return m_loaded; }
    std::string_view TypeName() const override { return "UIEffectLoader"; }

protected:
    void OnStart() override {
        if (m_AutoStart) LoadEffect();
    }

private:
    Ref<Node> m_main;
    Ref<UIDepth> m_depth;
    bool m_loaded = false;
};

} // namespace brindle
