// What the two books of the event friends (their bought outfits, 10635, and the friends the player
// dressed, 10638) share: the page-curl book built under `bookParent` from the album's pages, the
// album's name, the page buttons, the bottom bar of Save and Profile, the stages of their rigs,
// and on closing the album's "new" marks cleared and the album tab told. Each dialog dresses its
// own rigs and makes its own pages.
#pragma once

#include "game/makeover/albums/AlbumStages.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"

#include <array>
#include <memory>

namespace brindle {

class DRChangeAlbums4Npc;

namespace PhotoBook {
class AutoFlip;
class PageBook;
} // namespace PhotoBook

class NpcAlbumBook : public BaseDialog {
public:
    NpcAlbumBook();

    Ref<Node> bookParent, bookTemplate, frontTemplate, backTemplate;
    std::array<RenderTexturePtr, 3> rTexture;
    RenderTexturePtr rTexture4Save;
    Ref<PhotoBook::PageBook> bookPro;
    Ref<PhotoBook::AutoFlip> bookFlip;
    bool blockFlip = false;
    int albumId = 0;
    std::shared_ptr<const DRChangeAlbums4Npc> albumInfo;

    void UpdateContent(int paper);
    virtual void UpdateHero(int paper) = 0;
    virtual void UpdateBottom(int paper) = 0;
    void UpdateBottomBtns(bool show);

    void OnClick_LeftBtn();
    void OnClick_RightBtn();
    void OnClick_CloseBtn();
    virtual void OnClick_SaveBtn() = 0;
    virtual void OnClick_SetProfileBtn() = 0;

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    // The page rigs and the save rig on their stages.
    virtual void MakeRigs() = 0;
    virtual void ForgetRigs() = 0;
    // The album's pages into the book.
    virtual void MakePages(PhotoBook::PageBook& book, const Node& front, const Node& back) = 0;
    // Clears this album's "new" marks.
    virtual void MarkPending() = 0;
    AlbumStages m_stages;
};

} // namespace brindle
