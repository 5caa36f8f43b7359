// The photo book of the friends the player dressed in the events' own stories (form 10638): a
// page per finished makeover of a friend, photographed in the look it gave her. A page can be
// saved to the gallery and used as the profile picture; closing the book marks them seen.
#pragma once

#include "game/makeover/albums/AlbumStages.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"

#include <array>
#include <memory>

namespace brindle {

class ChangeJsonConfigModel;
class DRChangeAlbums4Npc;
class HeroHelper;
class PaperContent4NpcDress;

namespace PhotoBook {
class AutoFlip;
class PageBook;
} // namespace PhotoBook

class AlbumNpcDressDialog : public BaseDialog {
public:
    static constexpr int kFormId = 10638;

    AlbumNpcDressDialog();
    std::string_view TypeName() const override { return "AlbumNpcDressDialog"; }

    Ref<Node> bookParent, bookTemplate, frontTemplate, backTemplate;
    std::array<Ref<HeroHelper>, 3> heroHelper;
    std::array<RenderTexturePtr, 3> rTexture;
    Ref<HeroHelper> heroHelper4Save;
    RenderTexturePtr rTexture4Save;
    Ref<PhotoBook::PageBook> bookPro;
    Ref<PhotoBook::AutoFlip> bookFlip;
    bool blockFlip = false;
    int albumId = 0;
    std::shared_ptr<const DRChangeAlbums4Npc> albumInfo;

    void UpdateContent(int paper);
    void UpdateHero(int paper);
    void UpdateBottom(int paper);
    void UpdateBottomBtns(bool show);
    void MarkPendingNpcHero();

    void OnClick_LeftBtn();
    void OnClick_RightBtn();
    void OnClick_CloseBtn();
    void OnClick_SaveBtn();
    void OnClick_SetProfileBtn();

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    PaperContent4NpcDress* Page(int paper) const;
    // Dresses the rig in the friend's saved look of that step; the page rigs take her album framing.
    static void _UpdateHero(HeroHelper& hero, const ChangeJsonConfigModel& npcInfo, bool frame);
    AlbumStages m_stages;
};

} // namespace brindle
