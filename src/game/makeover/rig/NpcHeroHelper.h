// The light rig of an NPC hero: dressed only from the skin ids its caller gives (her base look,
// then the pieces the player bought or gave her), with no saved look, pose skin, queue or task
// actions. Given a `heroParent` it loads the hero's template there on every Init and dresses it
// through the skin composer, its own `heroCamera` drawing her for the screens that picture her;
// a stage that carries its renderer already (the event screens' figures) sets `rig` instead and
// is dressed in place at once. In both, one piece a body type shows: a later one replaces an
// earlier one, as the characters' rigs draw each piece on slots of its own.
#pragma once

#include "game/makeover/rig/SkinHelper.h"

#include "engine/object/Ref.h"
#include "engine/rig/RigSkin.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Camera;
class DRSkinInfo;
class RigRenderer;
class Template;
class ZuvodaSkinManager;

class NpcHeroHelper : public Component {
public:
    static constexpr std::string_view kIdle = "Idle";
    static constexpr int kHeroLayer = 6;

    std::string_view TypeName() const override { return "NpcHeroHelper"; }

    RigSkin rootSkin;
    RigDataPtr skeleton;
    Ref<ZuvodaSkinManager> skinManager;
    SkinHelper skinHelper;
    Ref<Node> heroParent;
    int heroLayerId = kHeroLayer;
    Ref<Camera> heroCamera;
    // The renderer that shows her: set by a stage that carries it, or the loaded template's.
    Ref<RigRenderer> rig;

    // Builds hero `heroId` in `baseSkins` then `exchangedSkins` and runs `complete` once she stands.
    void Init(int heroId, std::vector<int> baseSkins, std::vector<int> exchangedSkins, std::function<void()> complete);
    // Composes the look (does not show it).
    void InitSkins(const std::vector<int>& baseSkins, const std::vector<int>& exchangedSkins);
    void RefreshSkins();
    // One more piece, in its body type's place; RefreshSkins shows it.
    void AddSkin(int skinId);
    void AddSkin(const DRSkinInfo& skinInfo, bool isGray);
    void AddSkinByPath(const std::string& skinPath, bool isGray);
    // All tracks cleared, `animationName` played once, `complete` at its end.
    void PlayAnimation(const std::string& animationName, std::function<void()> complete);
    // Plays `animation` once, then idles, when her rig has it.
    void PlayThenIdle(std::string_view animation);
    // A face worn over the look (her rig's skin name); empty for the look's own.
    void SetFace(std::string face) { m_face = std::move(face); }
    // A body pose worn under the look of a figure dressed in place (a saved look holds none).
    void SetPose(std::string pose) { m_pose = std::move(pose); }
    int HeroId() const { return m_heroId; }
    const std::vector<int>& Worn() const { return m_extra; }

private:
    void Build(int heroId, const Template& asset, std::function<void()> complete);
    // The rows of the look, one a body type, the last given winning, in the order types first came.
    std::vector<std::shared_ptr<const DRSkinInfo>> Look() const;
    void DressInPlace();
    int m_heroId = 0;
    std::vector<int> m_base;
    std::vector<int> m_extra;
    std::string m_face;
    std::string m_pose;
};

} // namespace brindle
