/*
 * Fills and serves the friends' outfit book: a page is photographed by an `NpcHeroHelper` rig
 * whose camera draws straight into the page's own texture. `MakeRigs` asks `m_stages` for three
 * page rigs and a fourth kept for saving, and `MakePages` turns the album's set list into papers.
 * `UpdateHero` then dresses the rigs for the current paper and its two neighbours. Both button
 * handlers work on the book's `currentPaper`, and saving redraws the fourth rig into a larger
 * temporary picture. `albumInfo` must be set before `MakePages` runs, because it is dereferenced
 * there without a check.
 */
#include "game/makeover/albums/AlbumNpcDialog.h"

#include "game/core/EventManager.h"
#include "game/makeover/albums/ChangeAlbumUtils.h"
#include "game/makeover/albums/PageBook.h"
#include "game/makeover/albums/PaperContent.h"
#include "game/makeover/rig/CameraHelper.h"
#include "game/makeover/rig/NpcHeroHelper.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRChangeAlbums4Npc.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

#include <filesystem>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(AlbumNpcDialog, "AlbumNpcDialog", [](FieldList<AlbumNpcDialog>& f) {
    using C = AlbumNpcDialog;
    // The four nodes are inherited from `NpcAlbumBook` but registered here under this component's
    // own name.
    f.Add("bookParent", &C::bookParent).Add("bookTemplate", &C::bookTemplate).Add("frontTemplate", &C::frontTemplate)
        .Add("backTemplate", &C::backTemplate);
});

using PhotoBook::BookUtility;
using PhotoBook::PageBook;

// Null means there is no such page or no book yet, so callers test the result before using it.
PaperContent4Npc* AlbumNpcDialog::Page(int paper) const {
    const PageBook* book = bookPro.TryGet();
    return book ? book->GetPagerContent<PaperContent4Npc>(paper) : nullptr;
}

// The idle animation starts from `Init`'s callback, because it needs the dressed friend to be
// there. The callback holds a `Ref` and looks the rig up again, so a rig destroyed in the meantime
// is skipped instead of reached through a dangling reference.
void AlbumNpcDialog::DressNpc(NpcHeroHelper& hero, const PaperContent4Npc& page) {
    if (!page.data) return;
    Ref<NpcHeroHelper> rig(hero);
    hero.Init(page.data->HeroId(), page.data->BaseSkin(), page.data->SkinList(), [rig] {
        if (NpcHeroHelper* h = rig.TryGet()) h->PlayAnimation(std::string(NpcHeroHelper::kIdle), nullptr);
    });
}

// The index is the rig's role in `UpdateHero`: 0 draws the current paper, 1 the next and 2 the
// previous. Each rig has its own texture, so no two cameras start out on the same target.
void AlbumNpcDialog::MakeRigs() {
    const char* names[] = {"AlbumNpcPage0", "AlbumNpcPage1", "AlbumNpcPage2"};
    for (std::size_t i = 0; i < 3; ++i) heroHelper[i] = m_stages.NewNpcRig(names[i], &rTexture[i]);
    heroHelper4Save = m_stages.NewNpcRig("AlbumNpcSave", &rTexture4Save);
}

void AlbumNpcDialog::MakePages(PageBook& book, const Node& front, const Node& back) {
    BookUtility::GenPapers<PaperContent4Npc>(book, front, back, ChangeAlbumUtils::GetNpcSetList(*albumInfo));
}

// On paper 4, rig 0 serves page 4, rig 1 page 5 and rig 2 page 3, so a flip either way lands on a
// page already photographed. At the ends of the book, `paper - 1` or `paper + 1` relies on `Page`
// giving null.
void AlbumNpcDialog::UpdateHero(int paper) {
    auto render = [this](int index, std::size_t rig) {
        PaperContent4Npc* page = Page(index);
        NpcHeroHelper* hero = heroHelper[rig].TryGet();
        // A page with `hasRT` set keeps its picture, so coming back to it neither redresses a rig
        // nor replaces the texture.
        if (!page || !page->data || page->hasRT || !hero) return;
        page->SetRenderTexture(RenderTexture::Create(PaperContent::kPageTextureWidth, PaperContent::kPageTextureHeight,
                                                     RenderTexture::kDepth24, "album npc page"));
        // The page must have its new texture before this line, as the camera is aimed at whatever
        // `renderTexture` holds now.
        AlbumStages::PointCamera(*hero, page->renderTexture);
        DressNpc(*hero, *page);
    };
    if (PaperContent4Npc* current = Page(paper)) {
        render(paper, 0);
        // This stands outside the `hasRT` test on purpose: the save rig is shared by all pages, so
        // it has to be redressed for the current one even when that page's own picture is already
        // done.
        if (NpcHeroHelper* save = heroHelper4Save.TryGet()) {
            AlbumStages::PointCamera(*save, rTexture4Save);
            DressNpc(*save, *current);
        }
    }
    render(paper + 1, 1);
    render(paper - 1, 2);
}

void AlbumNpcDialog::UpdateBottom(int paper) { UpdateBottomBtns(Page(paper) != nullptr); }

// Pending outfits are keyed by `ItemIapId`, not by the `SetId` used for the profile and the log.
void AlbumNpcDialog::MarkPendingNpcSkins() {
    UserProxy* user = ProxyManager::userProxy();
    if (!user || !albumInfo) return;
    for (const auto& gift : ChangeAlbumUtils::GetNpcSetList(*albumInfo))
        if (user->IsPendingNpcSkin(gift->ItemIapId())) user->RemovePendingNpcSkin(gift->ItemIapId());
}

void AlbumNpcDialog::OnClick_SaveBtn() {
    NpcHeroHelper* save = heroHelper4Save.TryGet();
    PageBook* book = bookPro.TryGet();
    PaperContent4Npc* page = book ? Page(book->currentPaper) : nullptr;
    if (!save || !save->heroCamera.IsValid() || !page || !page->data) return;
    const std::string fileName = fmt::format("Zezar-{}.png", Clock::Instance().UtcSeconds());
    // The toast follows the written file; a failed write is logged and toasts nothing.
    StartRoutine(CapturePNG2Dev(save->heroCamera, fileName, rTexture4Save ? Ref<RenderTexture>(*rTexture4Save) : Ref<RenderTexture>(),
                                [fileName](bool written) {
                                    if (written) UIManager::Toast(LocalizationUtils::GetString(337, "Completed. You could check in your phone gallery."));
                                    else Log::Warning("album photo not written: {}", CameraHelper::GetPngFilePath4Dev(fileName));
                                }));
    GLog::albums_page("albums_page_save", std::to_string(page->data->SetId()));
}

// Renders once into a picture of its own, waits for the PNG, passes a written file on to the
// gallery step and only then calls `written`. With no camera at the start it ends at once and
// `written` is not called.
Routine AlbumNpcDialog::CapturePNG2Dev(Ref<Camera> MainCamera, std::string fileName, Ref<RenderTexture> originRenderTexture,
                                       std::function<void(bool)> written) {
    Camera* camera = MainCamera.TryGet();
    if (!camera) co_return;
    const std::string path = CameraHelper::GetPngFilePath4Dev(fileName);
    std::error_code ec;
    // The `error_code` overload reports a failure without throwing, so the routine carries on to
    // the write.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    RenderTexturePtr picture = RenderTexture::Create(static_cast<int>(CameraHelper::initWidth), static_cast<int>(CameraHelper::initHeight),
                                                     RenderTexture::kDepth32, "album npc save");
    camera->targetTexture = Ref<RenderTexture>(*picture);
    co_await EndOfFrame();
    // The camera is looked up again after each wait, since the rig can be destroyed while the
    // routine is suspended.
    if (Camera* cam = MainCamera.TryGet()) cam->Render();
    // Two flags are needed: `done` ends the wait on success and failure alike, while `ok` decides
    // the gallery step and the result. They are shared pointers because the write callback may run
    // after this routine's frame is gone.
    auto done = std::make_shared<bool>(false);
    auto ok = std::make_shared<bool>(false);
    picture->SavePngAsync(path, [done, ok, path](bool savedOk, const std::string& error) {
        *done = true;
        *ok = savedOk;
        if (!savedOk) Log::Warning("capture '{}' not written: {}", path, error);
    });
    co_await Until([done] { return *done; });
    if (*ok) co_await StartRoutine(CameraHelper::OnSaveImages2Dev(path)).Finished();
    Log::Info("==> capture 2 dev : {}", path);
    // The camera has to leave the picture before the reset below frees it, or it would keep a
    // target that no longer exists.
    if (Camera* cam = MainCamera.TryGet()) cam->targetTexture = originRenderTexture;
    // The picture's texture is freed once it is written.
    picture.reset();
    co_await NextFrame();
    if (written) written(*ok);
}

// The id is stored before the event goes out, so listeners that read `UserImageRemote` find the
// new one.
void AlbumNpcDialog::OnClick_SetProfileBtn() {
    PageBook* book = bookPro.TryGet();
    PaperContent4Npc* page = book ? Page(book->currentPaper) : nullptr;
    if (!page || !page->data) return;
    const int id = page->data->SetId();
    if (UserProxy* user = ProxyManager::userProxy()) user->SetProfileChangeSet(id);
    UserProxy::UserImageRemote = std::to_string(id);
    EventManager::Instance().NotifyEvent(Constant::Event::UserImageChanged);
    GLog::albums_page("albums_page_profile", std::to_string(id));
}

} // namespace brindle
