// Keeps the shared base hero skeleton (template 6000) loaded for the whole run, so every rig can
// take skins it lacks from it, and answers the hero rows. It is also the parent of the stages
// on which hero rigs stand outside the interface canvases.
#pragma once

#include "game/core/SceneSingleton.h"

#include "engine/object/Ref.h"
#include "engine/rig/RigData.h"

#include <memory>
#include <string_view>

namespace brindle {

class DRHeroInfo;
class RigRenderer;

class HeroManager : public SceneSingleton<HeroManager> {
public:
    static constexpr std::string_view kNodeName = "HeroManager";
    static constexpr const char* TAG = "HeroManager";
    static constexpr int kBaseHeroAssetId = 6000;
    // Stages stand this far apart, so that a stage's camera never sees another stage's rig.
    static constexpr float kStageSpacing = 20000.f;

    std::string_view TypeName() const override { return "HeroManager"; }

    bool hasInited = false;
    Ref<RigRenderer> baseSkeletonAnim;

    void Init();
    RigDataPtr GetSkeletonData() const;
    static std::shared_ptr<const DRHeroInfo> GetHeroInfo(int heroId);
    // A new empty node under the manager at its own place in the world, for one rig stage.
    Node& NewStageRoot(std::string_view name);

private:
    int m_stageCount = 0;
};

} // namespace brindle
