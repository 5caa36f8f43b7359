// The photo book of an album of the event friends' outfits (form 10635): a page per outfit the
// player bought in the friends' events, the friend photographed in it. A page can be saved to
// the gallery and used as the profile picture; closing the book marks its outfits seen.
#pragma once

#include "game/makeover/albums/AlbumStages.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace brindle {

class Camera;
class DRChangeAlbums4Npc;
class NpcHeroHelper;
class PaperContent4Npc;

namespace PhotoBook {
class AutoFlip;
class PageBook;
} // namespace PhotoBook

class AlbumNpcDialog : public BaseDialog {
public:
    static constexpr int kFormId = 10635;

    AlbumNpcDialog();
    std::string_view TypeName() const override { return "AlbumNpcDialog"; }

    Ref<Node> bookParent, bookTemplate, frontTemplate, backTemplate;
    std::array<Ref<NpcHeroHelper>, 3> heroHelper;
    std::array<RenderTexturePtr, 3> rTexture;
    Ref<NpcHeroHelper> heroHelper4Save;
    RenderTexturePtr rTexture4Save;
    Ref<PhotoBook::PageBook> bookPro;
    Ref<PhotoBook::AutoFlip> bookFlip;
    int albumId = 0;
    std::shared_ptr<const DRChangeAlbums4Npc> albumInfo;

    void UpdateContent(int paper);
    void UpdateHero(int paper);
    void UpdateBottom(int paper);
    void UpdateBottomBtns(bool show);
    void MarkPendingNpcSkins();
    // Draws `MainCamera` into a 750 x 1624 picture saved to the gallery as `fileName`, then points
    // it back at `originRenderTexture`; `written` says whether the file was written.
    Routine CapturePNG2Dev(Ref<Camera> MainCamera, std::string fileName, Ref<RenderTexture> originRenderTexture,
                           std::function<void(bool)> written);

    void OnClick_LeftBtn();
    void OnClick_RightBtn();
    void OnClick_CloseBtn();
    void OnClick_SaveBtn();
    void OnClick_SetProfileBtn();

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    PaperContent4Npc* Page(int paper) const;
    static void DressNpc(NpcHeroHelper& hero, const PaperContent4Npc& page);
    AlbumStages m_stages;
};

} // namespace brindle
