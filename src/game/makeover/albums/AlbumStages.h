// The rigs of the album books: each stands on a stage of its own outside the interface, with a
// camera that draws it into a page's texture. The stages belong to the dialog that made them and
// go when it closes.
#pragma once

#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"

#include <functional>
#include <vector>

namespace brindle {

class HeroHelper;
class Node;
class NpcHeroHelper;

class AlbumStages {
public:
    static constexpr int kStageAssetId = 6090;
    static constexpr int kNpcStageAssetId = 6091;
    static constexpr float kAlbumOrthoSize = 640.f;

    // A rig on a new stage; with `texture`, a page-sized texture its camera draws into.
    Ref<HeroHelper> NewRig(const char* name, RenderTexturePtr* texture);
    // An NPC rig on a new stage, her own camera drawing into `texture` when given.
    Ref<NpcHeroHelper> NewNpcRig(const char* name, RenderTexturePtr* texture);
    void DestroyAll();
    static void PointCamera(HeroHelper& hero, const RenderTexturePtr& texture);
    static void PointCamera(NpcHeroHelper& hero, const RenderTexturePtr& texture);
    // Frames the rig for an album photo: the hero row's album position when it has one.
    static void FrameForAlbum(HeroHelper& hero, int heroId);
    // Builds the hero in `defaults`, then puts each of `pieces` on in place of the piece before of
    // its body type (and of those it cannot be worn with), idles and shows it.
    static void Dress(HeroHelper& hero, int heroId, int poseId, std::vector<int> defaults, std::vector<int> pieces,
                      std::function<void()> ready);

private:
    std::vector<Ref<Node>> m_stages;
};

} // namespace brindle
