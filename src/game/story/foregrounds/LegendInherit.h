// The inherited looks of a part: the story characters who wear the player's own choices (the
// makeover's looks, an outfit chosen in the story) stand as rigs on a stage of their own, away
// from the interface, and a camera draws them into a picture that the character views show.
// LegendChangeHelper turns a saved look and a character's status into the rig's skins.
#pragma once

#include "game/story/assets/LegendRecords.h"

#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Camera;
class Node;
class SkinBaseManager;
struct HeroModel;

class LegendInherit final : public Component {
public:
    // Rig cameras draw numbered layers of their own, so nothing else sees the rigs.
    static constexpr int kRigLayer = 16;
    static constexpr int kSecondRigLayer = 17;
    static constexpr int kBackgroundLayer = 18;
    // The background rig is framed as the canvas, its root at the bottom centre.
    static constexpr int kBgTextureWidth = 750;
    static constexpr int kBgTextureHeight = 1624;
    static constexpr int kTextureWidth = 820;
    static constexpr int kTextureHeight = 1410;
    // The camera frames a standing figure of 1260 units, feet at 0, one unit a pixel.
    static constexpr float kCameraHeight = 640.f;
    static constexpr float kCameraDepth = -230.f;

    std::string_view TypeName() const override { return "LegendInherit"; }

    Ref<Camera> InheritCamera;
    Ref<Camera> InheritBgCamera;
    Ref<Node> inheritBgObj;
    std::map<int, Ref<Node>> inheritDic;
    bool hasDic = false;

    // Builds the rigs of a part's characters (a replayed step first destroys the earlier ones).
    void Init(const std::vector<std::shared_ptr<const LegendHero>>& inheritHeroList);
    // The rig background of the part's first scene that asks for one; later scenes are not looked at.
    void InitInheritBackground(const std::vector<std::shared_ptr<LegendScene>>& scenes);
    const TexturePtr& BgTexture() const;
    Node* GetByHeroId(int heroId) const;
    SkinBaseManager* ComposerOf(int heroId) const;
    // Shows the hero's rig (on this frame's picture already).
    void ShowByHeroId(int heroId);
    void HideAll(bool destroy);
    // The picture the camera draws the rigs into.
    const TexturePtr& RigTexture() const;
    RenderTexture* Target() const { return m_texture.get(); }

    void OnDestroy() override;

private:
    void EnsureStage();
    Ref<Node> m_stage;
    RenderTexturePtr m_texture;
    RenderTexturePtr m_bgTexture;
};

// What a re-skinning request carries (the status configuration of one expression).
struct LegendSkinRequest {
    std::string baseSkin;
    std::vector<std::string> addSkinList;
    std::vector<LegendInheritReplaceSkin> replaceSkinList;
    std::vector<std::string> removeBodyTypes;
    std::vector<std::string> limitedKeyWords;
    LegendHeroStatus status = LegendHeroStatus::normal;
    std::string skeletonAnim;
    std::string skeletonAnimIdle;
};

// What an inheritance request comes to: the look worn (none for the status dressing alone), the
// skins asked for, and whether there is anything to dress the rig with.
struct LegendInheritPlan {
    const HeroModel* look = nullptr;
    LegendSkinRequest request;
    bool dress = false;
};

class LegendChangeBase {
public:
    virtual ~LegendChangeBase() = default;
    virtual const HeroModel* GetHeroModel(int heroId) = 0;
    // Re-skins a character rig: base skin, added skins, the saved look, removals.
    virtual void UpdateLegendSkins(LegendInherit& plotInherit, int heroID, const HeroModel* heroModel, const LegendSkinRequest& request) = 0;
    // The same with the added skins last, over the saved look.
    virtual void UpdateLegendSkins2(LegendInherit& plotInherit, int heroID, const HeroModel* heroModel, const LegendSkinRequest& request) = 0;
};

class LegendChangeHelper final : public LegendChangeBase {
public:
    // Makes sure the base heroine skeleton, whose skins saved looks may name, is loaded.
    LegendChangeHelper();
    const HeroModel* GetHeroModel(int heroId) override;
    void UpdateLegendSkins(LegendInherit& plotInherit, int heroID, const HeroModel* heroModel, const LegendSkinRequest& request) override;
    void UpdateLegendSkins2(LegendInherit& plotInherit, int heroID, const HeroModel* heroModel, const LegendSkinRequest& request) override;
    // The first swap whose origin is the path gives its replacement; else the path itself.
    static std::string GetReplaceSkinPath(const std::string& skinPath, const std::vector<LegendInheritReplaceSkin>& replaceSkinList);

    // Dresses one rig's skin composer: the saved look under or over the request's skins, then the
    // animation (and its idle loop).
    static void Dress(SkinBaseManager& composer, const HeroModel* heroModel, const LegendSkinRequest& request, bool addLast);
    // The status's own outfit dresses her where her saved look has nothing; a dress in the saved
    // look takes her top and bottom off, so the status's pieces of those body types are left out.
    static std::vector<std::string> StatusSkinsOverLook(const std::vector<std::string>& statusSkins, const HeroModel* look);
    // A rig stage apart from the interface: the template under a new stage root, on `layer`, with
    // a camera framing the standing figure into `target`. Null when the template does not load.
    static Node* MakeStage(const std::string& rigTemplate, int layer, RenderTexture& target, float orthographicSize);

    // The request a foreground's status makes of its hero: that status's configuration, else
    // the normal one's.
    static const LegendHero::Status* StatusFor(const LegendHero& hero, LegendHeroStatus status);
    static LegendSkinRequest RequestFor(const LegendHero::Status* status, LegendHeroStatus wanted);
    // Decides a foreground's request and records on it whether the look could be worn
    // (`setInheritSucceed`). In the test mode no saved look is read and only the base skin of
    // the exact status counts.
    static LegendInheritPlan PlanFor(LegendChangeBase& composer, const LegendHero& hero, const LegendForeground& foreground);

private:
    void Update(LegendInherit& plotInherit, int heroID, const HeroModel* heroModel, const LegendSkinRequest& request, bool addLast);
};

} // namespace brindle
