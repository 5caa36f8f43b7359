// The photo book of an album of the event friends' outfits (form 10635): a page per outfit the
// player bought in the friends' events, the friend photographed in it on her own NPC rig. A page
// can be saved to the gallery and used as the profile picture; closing the book marks its outfits
// seen.
#pragma once

#include "game/makeover/albums/NpcAlbumBook.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <string>

namespace brindle {

class Camera;
class NpcHeroHelper;
class PaperContent4Npc;

class AlbumNpcDialog : public NpcAlbumBook {
public:
    static constexpr int kFormId = 10635;

    std::string_view TypeName() const override { return "AlbumNpcDialog"; }

    std::array<Ref<NpcHeroHelper>, 3> heroHelper;
    Ref<NpcHeroHelper> heroHelper4Save;

    void UpdateHero(int paper) override;
    void UpdateBottom(int paper) override;
    void MarkPendingNpcSkins();
    void OnClick_SaveBtn() override;
    void OnClick_SetProfileBtn() override;
    // Draws `MainCamera` into a 750 x 1624 picture saved to the gallery as `fileName`, then points
    // it back at `originRenderTexture`; `written` says whether the file was written.
    Routine CapturePNG2Dev(Ref<Camera> MainCamera, std::string fileName, Ref<RenderTexture> originRenderTexture,
                           std::function<void(bool)> written);

protected:
    void MakeRigs() override;
    void ForgetRigs() override { heroHelper4Save = Ref<NpcHeroHelper>(); }
    void MakePages(PhotoBook::PageBook& book, const Node& front, const Node& back) override;
    void MarkPending() override { MarkPendingNpcSkins(); }

private:
    PaperContent4Npc* Page(int paper) const;
    static void DressNpc(NpcHeroHelper& hero, const PaperContent4Npc& page);
};

} // namespace brindle
