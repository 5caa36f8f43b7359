/*
 * Keeps at most one copy of an effect under its node. LoadEffect makes the copy and sets its
 * place, layer, rotation, order and scale; ClearEffect destroys it and drops the flag that blocks
 * another load, which is why ChangeEffect and Reload clear first.
 */
#include "game/ui/pool/UIEffectLoader.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/pool/UIDepth.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIEffectLoader, "UIEffectLoader", [](FieldList<UIEffectLoader>& f) {
    f.Add("effectAssetId", &UIEffectLoader::m_EffectAssetId)
        .Add("effectTemp", &UIEffectLoader::m_EffectTemp)
        .Add("autoStart", &UIEffectLoader::m_AutoStart)
        .Add("order", &UIEffectLoader::m_Order)
        .Add("screenAdaptation", &UIEffectLoader::m_ScreenAdaptation)
        .Add("baseScale", &UIEffectLoader::m_BaseScale)
        .Add("eulerAngles", &UIEffectLoader::m_EulerAngles);
});

void UIEffectLoader::LoadEffect() {
    if (m_loaded) return;
    // Holds a template fetched by id until the function ends, which keeps source valid while it is
    // copied; a template given directly is only borrowed.
    std::unique_ptr<Node> loaded;
    const Node* source = m_EffectTemp.TryGet();
    if (!source) {
        loaded = PoolManager::LoadTemplate(m_EffectAssetId);
        source = loaded.get();
    }
    // Without a template m_loaded stays false, so a later call tries again.
    if (!source) return;
    Node& copy = Instantiate(*source, &GetNode());
    copy.SetLocalPosition(Vec3(0.f));
    copy.SetLocalScale(Vec3(1.f));
    copy.SetActive(true);
    m_main = copy;
    m_loaded = true;
    copy.SetLayerRecursively(GetNode().GetLayer());
    copy.SetLocalEuler(m_EulerAngles);
    UIDepth* depth = copy.GetComponent<UIDepth>();
    if (!depth) depth = &copy.AddComponent<UIDepth>();
    // Both fields must be set before Refresh reads them. With isUI off, the order is written to
    // the graphics under the copy and no canvas is added for it.
    depth->order = m_Order;
    depth->isUI = false;
    depth->Refresh();
    m_depth = depth;
    // Particle scaling with the screen comes with the particle systems; the base scale applies
    // when the effect does not adapt to the screen.
    if (!m_ScreenAdaptation) copy.SetLocalScale(copy.LocalScale() * m_BaseScale);
}

void UIEffectLoader::ClearEffect() {
    if (Node* main = m_main.TryGet()) main->Destroy();
    m_main.Reset();
    m_depth.Reset();
    m_loaded = false;
}

// While m_EffectTemp is set, the new id is stored but the copy still comes from that template.
void UIEffectLoader::ChangeEffect(int effectId) {
    ClearEffect();
    m_EffectAssetId = effectId;
    LoadEffect();
}

void UIEffectLoader::Reload() {
    ClearEffect();
    LoadEffect();
}

} // namespace brindle
