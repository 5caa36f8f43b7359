/*
 * Runs one visit to an NPC album, from building its book to clearing up after it. OnOpen has the
 * book made, lets the subclass supply rigs and pages, and sets the first page's content itself.
 * After that the book's OnFlip drives UpdateContent each time a turn lands. The buttons turn pages
 * through AutoFlip while drags go straight to PageBook, so page swaps are logged in two places.
 */
#include "game/makeover/albums/NpcAlbumBook.h"

#include "game/core/EventManager.h"
#include "game/makeover/albums/PageBook.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRChangeAlbums4Npc.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

using PhotoBook::AutoFlip;
using PhotoBook::BookUtility;
using PhotoBook::FlipMode;
using PhotoBook::PageBook;

namespace {
constexpr int kSwapBack = 1, kSwapNext = 2;
constexpr int kAlbumTab = 3;

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}
} // namespace

NpcAlbumBook::NpcAlbumBook() {
    // The handlers run on a click, after construction is over, so the virtual Save and Profile
    // calls reach the subclass.
    HandleClick("LeftBtn", [this](Node*) { OnClick_LeftBtn(); });
    HandleClick("RightBtn", [this](Node*) { OnClick_RightBtn(); });
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
    HandleClick("SaveBtn", [this](Node*) { OnClick_SaveBtn(); });
    HandleClick("SetProfileBtn", [this](Node*) { OnClick_SetProfileBtn(); });
}

void NpcAlbumBook::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    blockFlip = false;
    PageBook* book = BookUtility::OpenBook(bookParent.TryGet(), bookTemplate.TryGet(), bookPro, bookFlip);
    if (!book) return;
    // OpenBook sets both refs before it returns a book, so flip needs no null check below.
    AutoFlip* flip = bookFlip.TryGet();

    albumId = m_Params ? m_Params->GetIntParams("AlbumId") : 0;
    const int setId = m_Params ? m_Params->GetIntParams("SetId") : -1;
    albumInfo = StaticDataManager::Instance().GetChangeAlbumInfo4Npc(albumId);
    if (Label* title = GetRef<Label>("Title"); title && albumInfo) title->SetText(BookUtility::AlbumTitle(albumInfo->NameLocalId(), albumInfo->Name()));

    m_stages.DestroyAll();
    MakeRigs();
    const Node* front = frontTemplate.TryGet();
    const Node* back = backTemplate.TryGet();
    if (albumInfo && front && back) MakePages(*book, *front, *back);
    book->Init();
    // Init raises no OnFlip, so the opening page needs this direct call.
    UpdateContent(book->currentPaper);

    // The book holds this callback, so it keeps a Ref and not a bare pointer: a turn that lands
    // after the dialog is gone then does nothing.
    Ref<NpcAlbumBook> self(*this);
    book->OnFlip = [self] {
        NpcAlbumBook* dialog = self.TryGet();
        if (PageBook* b = dialog ? dialog->bookPro.TryGet() : nullptr) dialog->UpdateContent(b->currentPaper);
    };
    book->OnFlipByUser = [](int mode) {
        GLog::albums_page("albums_page_swap", std::to_string(mode == static_cast<int>(FlipMode::RightToLeft) ? kSwapNext : kSwapBack));
    };
    // Their pages hold no set, so the lookup finds none and the book opens at its first page.
    if (const int idx = BookUtility::GetPaperIndexByData(*book, setId); idx > 0) flip->StartOpenFlipping(idx);
    GLog::albums_page("albums_enter", std::to_string(albumId));
}

void NpcAlbumBook::OnClose(bool isShutdown, const UserData& userData) {
    // Marks are cleared before the two events go out, so whoever answers them reads the new state.
    MarkPending();
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageUpdate, {std::any(kAlbumTab)});
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
    if (PageBook* book = bookPro.TryGet()) book->ReleasePagerRenderTexture();
    m_stages.DestroyAll();
    ForgetRigs();
    for (auto& texture : rTexture) texture.reset();
    rTexture4Save.reset();
    BaseDialog::OnClose(isShutdown, userData);
}

void NpcAlbumBook::UpdateContent(int paper) {
    UpdateHero(paper);
    UpdateBottom(paper);
}

void NpcAlbumBook::UpdateBottomBtns(bool show) {
    Show(GetRef("BottomBar"), show);
    Show(GetRef("SaveBtn"), show);
    Show(GetRef("SetProfileBtn"), show);
}

void NpcAlbumBook::OnClick_LeftBtn() {
    if (blockFlip) return;
    if (AutoFlip* flip = bookFlip.TryGet()) flip->FlipLeftPage();
    // A button's turn runs through PageFlipper, which does not raise OnFlipByUser, so the button
    // logs its own swap.
    GLog::albums_page("albums_page_swap", std::to_string(kSwapBack));
}

void NpcAlbumBook::OnClick_RightBtn() {
    if (blockFlip) return;
    if (AutoFlip* flip = bookFlip.TryGet()) flip->FlipRightPage();
    GLog::albums_page("albums_page_swap", std::to_string(kSwapNext));
}

void NpcAlbumBook::OnClick_CloseBtn() { Close(); }

} // namespace brindle
