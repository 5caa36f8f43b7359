/*
 * Fills and serves the book of friends dressed in the events' stories, using full `HeroHelper`
 * rigs instead of the lighter NPC ones. A page's data is a `ChangeJsonConfigModel`, which carries
 * the friend's id, pose and saved skins, and `_UpdateHero` hands these to a rig. `UpdateHero`
 * spreads the current paper and its neighbours over three page rigs, while a fourth rig stays
 * dressed as the current page for saving. Pending marks, log entries and the profile picture all
 * go by `heroAssetId`. `albumInfo` has to be set before `MakePages`, which dereferences it
 * unchecked.
 */
#include "game/makeover/albums/AlbumNpcDressDialog.h"

#include "game/core/EventManager.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/albums/ChangeAlbumUtils.h"
#include "game/makeover/albums/PageBook.h"
#include "game/makeover/albums/PaperContent.h"
#include "game/makeover/rig/CameraHelper.h"
#include "game/makeover/rig/HeroHelper.h"
#include "game/makeover/rig/HeroManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRChangeAlbums4Npc.h"
#include "game/tables/rows/DRHeroInfo.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

namespace brindle {

// The registered nodes are members of `NpcAlbumBook`, reached through this class.
BRINDLE_REGISTER_COMPONENT(AlbumNpcDressDialog, "AlbumNpcDressDialog", [](FieldList<AlbumNpcDressDialog>& f) {
    using C = AlbumNpcDressDialog;
    f.Add("bookParent", &C::bookParent).Add("bookTemplate", &C::bookTemplate).Add("frontTemplate", &C::frontTemplate)
        .Add("backTemplate", &C::backTemplate);
});

using PhotoBook::BookUtility;
using PhotoBook::PageBook;

// Gives null without a book or for a paper that has no page of this type, which `UpdateHero`
// counts on at both ends of the book.
PaperContent4NpcDress* AlbumNpcDressDialog::Page(int paper) const {
    const PageBook* book = bookPro.TryGet();
    return book ? book->GetPagerContent<PaperContent4NpcDress>(paper) : nullptr;
}

// Rebuilds the rig from nothing: the old hero is destroyed first, so no skin of the previous
// friend carries over to the next. `npcInfo` is only read during the call, and the callback keeps
// just a `Ref` to the rig, so it does nothing once that rig is gone.
void AlbumNpcDressDialog::_UpdateHero(HeroHelper& hero, const ChangeJsonConfigModel& npcInfo, bool frame) {
    // Framing moves the camera of a page rig to the friend's album position. The save rig passes
    // false and keeps the view its stage came with.
    if (frame) AlbumStages::FrameForAlbum(hero, npcInfo.heroAssetId);
    hero.DestroyHero();
    Ref<HeroHelper> rig(hero);
    // Her saved look of that step is what the makeover gave her. The stage's parent is emptied as
    // she is built; the hero template's own children are her rig and anchors, so they stay.
    hero.Init(npcInfo.heroAssetId, npcInfo.heroPoseId, npcInfo.heroInheritId, npcInfo.defaultSkin, npcInfo.extraSkins,
              npcInfo.replaceSkin,
              [rig] {
                  if (HeroHelper* h = rig.TryGet()) h->PlayAnimationWithCallbackBlock("Idle");
              },
              true, true, false, false);
}

// `NewRig` fills each `rTexture` entry and aims the rig's camera at it. A rig that could not be
// made stays an empty `Ref`, and `UpdateHero` then skips its page.
void AlbumNpcDressDialog::MakeRigs() {
    const char* names[] = {"AlbumNpcDressPage0", "AlbumNpcDressPage1", "AlbumNpcDressPage2"};
    for (std::size_t i = 0; i < 3; ++i) heroHelper[i] = m_stages.NewRig(names[i], &rTexture[i]);
    heroHelper4Save = m_stages.NewRig("AlbumNpcDressSave", &rTexture4Save);
}

// Only the save rig's reference is dropped here; the stages themselves belong to `m_stages`.
void AlbumNpcDressDialog::ForgetRigs() { heroHelper4Save = Ref<HeroHelper>(); }

void AlbumNpcDressDialog::MakePages(PageBook& book, const Node& front, const Node& back) {
    BookUtility::GenPapers<PaperContent4NpcDress>(book, front, back, ChangeAlbumUtils::GetNpcHeroList(*albumInfo));
}

// Going from paper 2 to 3, page 3 was already drawn by rig 1 and is skipped if its `hasRT` is
// still set. Rig 1 moves on to page 4, and rig 2 finds page 2 done as well, so a single flip
// normally costs one new page picture.
void AlbumNpcDressDialog::UpdateHero(int paper) {
    auto render = [this](int index, std::size_t rig) {
        PaperContent4NpcDress* page = Page(index);
        HeroHelper* hero = heroHelper[rig].TryGet();
        // The data test must come before `_UpdateHero`, which takes the model by reference and
        // cannot check for null itself.
        if (!page || !page->data || page->hasRT || !hero) return;
        // Each page gets a texture of its own, so its picture stays with it when the rig is aimed
        // at another page.
        page->SetRenderTexture(RenderTexture::Create(PaperContent::kPageTextureWidth, PaperContent::kPageTextureHeight,
                                                     RenderTexture::kDepth24, "album npc dress page"));
        AlbumStages::PointCamera(*hero, page->renderTexture);
        _UpdateHero(*hero, *page->data, true);
    };
    if (PaperContent4NpcDress* current = Page(paper)) {
        render(paper, 0);
        // Runs on each call, whether or not the page was skipped above, because the save rig must
        // match the paper in view. Its camera is also aimed back at `rTexture4Save`.
        if (HeroHelper* save = heroHelper4Save.TryGet(); save && current->data) {
            AlbumStages::PointCamera(*save, rTexture4Save);
            _UpdateHero(*save, *current->data, false);
        }
    }
    render(paper + 1, 1);
    render(paper - 1, 2);
}

// The buttons depend only on whether the paper has a page; there is no completed or claimed state
// as in `AlbumDialog`.
void AlbumNpcDressDialog::UpdateBottom(int paper) { UpdateBottomBtns(Page(paper) != nullptr); }

// Clears the mark for every friend in this album that still has one. Null entries in the list are
// skipped.
void AlbumNpcDressDialog::MarkPendingNpcHero() {
    UserProxy* user = ProxyManager::userProxy();
    if (!user || !albumInfo) return;
    for (const auto& file : ChangeAlbumUtils::GetNpcHeroList(*albumInfo))
        if (file && user->IsPendingNpcHero(file->heroAssetId)) user->RemovePendingNpcHero(file->heroAssetId);
}

// The capture is started on the camera helper, not on the dialog, and is told to hand the camera
// back to `rTexture4Save`. An empty `rTexture4Save` is passed on as an empty `Ref`.
void AlbumNpcDressDialog::OnClick_SaveBtn() {
    HeroHelper* save = heroHelper4Save.TryGet();
    CameraHelper* helper = save ? save->cameraHelper.TryGet() : nullptr;
    PageBook* book = bookPro.TryGet();
    PaperContent4NpcDress* page = book ? Page(book->currentPaper) : nullptr;
    // `helper` is null when either the save rig or its camera helper is gone, so this one test
    // covers both.
    if (!helper || !page || !page->data) return;
    const std::string fileName = fmt::format("Zezar-{}.png", Clock::Instance().UtcSeconds());
    // The toast follows the written file; a failed write is logged and toasts nothing.
    helper->StartRoutine(helper->CapturePNG2Dev(fileName, rTexture4Save ? Ref<RenderTexture>(*rTexture4Save) : Ref<RenderTexture>(), false,
                                                [fileName](bool written) {
                                                    if (written) UIManager::Toast(LocalizationUtils::GetString(337, "Completed. You could check in your phone gallery."));
                                                    else Log::Warning("album photo not written: {}", CameraHelper::GetPngFilePath4Dev(fileName));
                                                }));
    // Logged once the capture is started, so it counts requests to save and not files written.
    GLog::albums_page("albums_page_save", std::to_string(page->data->heroAssetId));
}

void AlbumNpcDressDialog::OnClick_SetProfileBtn() {
    PageBook* book = bookPro.TryGet();
    PaperContent4NpcDress* page = book ? Page(book->currentPaper) : nullptr;
    if (!page || !page->data) return;
    // The profile keeps the hero id here, not a set id.
    const int id = page->data->heroAssetId;
    // Without a user proxy nothing is stored for the player, but the shown image still changes
    // through `UserImageRemote` and the event.
    if (UserProxy* user = ProxyManager::userProxy()) user->SetProfileChangeSet(id);
    UserProxy::UserImageRemote = std::to_string(id);
    EventManager::Instance().NotifyEvent(Constant::Event::UserImageChanged);
    GLog::albums_page("albums_page_profile", std::to_string(id));
}

} // namespace brindle
