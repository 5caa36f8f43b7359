// Shows and plays a rig on a node, in the world (sorted like a sprite, with sprite mask
// interaction) or inside a canvas (as one UI graphic). Its rig advances on the game clock every
// frame it is enabled, whether or not anything is drawn, so rules can wait on its animations.
// One rig unit is one canvas unit; `scale` sizes it for the world.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rig/Rig.h"
#include "engine/rig/RigState.h"

#include <memory>
#include <optional>
#include <string_view>

namespace brindle {

class RigRenderer : public SpriteRenderer {
public:
    // Shows that rig in its default skin and setup pose; null shows nothing.
    void SetData(RigDataPtr data);
    const RigDataPtr& Data() const { return m_data; }

    // Null until data is set.
    Rig* GetRig() { return m_rig ? &*m_rig : nullptr; }
    RigState* State() { return m_state ? &*m_state : nullptr; }

    // Plays on track 0, replacing what plays there. Without data it logs an error and answers
    // an entry that completes on the next frame, like a missing animation.
    RigTrackEntryPtr Play(std::string_view animation, bool loop);
    RigTrackEntryPtr Queue(std::string_view animation, bool loop, float delay = 0.f);
    // Sets the root skin by name and puts the slots back in the setup pose.
    bool SetSkin(std::string_view skin);

    // Draws every part with this material instead of the rig's own (grey mode); null restores.
    void SetMaterialOverride(MaterialPtr material);
    const MaterialPtr& MaterialOverride() const { return m_override; }

    // What a template sets: the rig by package path, and the skin and animation it starts in.
    // They take effect when the renderer is first enabled without data.
    AssetRef rigAsset;
    std::string startSkin;
    std::string startAnimation;
    bool startLoop = true;

    // Rig units to node units.
    float scale = 1.f;
    // Seconds of rig time per second of game time, on top of the state's own time scale.
    float timeScale = 1.f;

    // Advances the rig by game seconds and delivers its notices (the rig system calls this).
    void Advance(float seconds);

    TexturePtr MainTexture() const override;

    // The rig shader: plain, except that parts flagged grey are drawn in greys.
    static MaterialPtr DefaultMaterial();

protected:
    void PopulateMesh(MeshBuffer& mesh) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RigDataPtr m_data;
    std::optional<Rig> m_rig;
    std::optional<RigState> m_state;
    std::shared_ptr<RigData> m_empty;
    MaterialPtr m_override;
};

} // namespace brindle
