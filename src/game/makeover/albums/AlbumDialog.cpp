/*
 * Shows an album as a book whose pages are photos of dressed heroes, and takes the player from a
 * completed set to its reward. OnOpen builds the rigs and the papers, and each flip then runs
 * UpdateHero and UpdateBottom for the paper in view. UpdateHero draws the page and its neighbours
 * and chooses between a reveal, an automatic claim and nothing; the first two end in
 * OnClick_ClaimBtn, which owes the reward and flips on to the next target set. Two flags lock the
 * book meanwhile, blockFlip for the reveal or fly and blockFlipWhenReward for the claim. Routines
 * and callbacks hold the dialog by Ref, since it may close before they finish.
 */
#include "game/makeover/albums/AlbumDialog.h"

#include "game/core/AssetUtility.h"
#include "game/core/EventManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/TaskActivity.h"
#include "game/makeover/albums/ChangeAlbumUtils.h"
#include "game/makeover/albums/PageBook.h"
#include "game/makeover/albums/PaperContent.h"
#include "game/makeover/rig/CameraHelper.h"
#include "game/makeover/rig/HeroHelper.h"
#include "game/makeover/rig/HeroManager.h"
#include "game/makeover/rig/SkinHelper.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRChangeAlbums.h"
#include "game/tables/rows/DRChangeSets.h"
#include "game/tables/rows/DRHeroInfo.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/ui/EffectManager.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/EffectPool.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/Layers.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(AlbumDialog, "AlbumDialog", [](FieldList<AlbumDialog>& f) {
    using C = AlbumDialog;
    f.Add("bookParent", &C::bookParent).Add("bookTemplate", &C::bookTemplate).Add("frontTemplate", &C::frontTemplate)
        .Add("backTemplate", &C::backTemplate).Add("revealImg", &C::revealImg).Add("revealImgOrigin", &C::revealImgOrigin)
        .Add("revealClip", &C::revealClip).Add("goFx01", &C::goFx01).Add("goFx02", &C::goFx02);
});

using PhotoBook::AutoFlip;
using PhotoBook::BookUtility;
using PhotoBook::FlipMode;
using PhotoBook::PageBook;

namespace {

// The swap direction as it is written to the page log, by the buttons and by the player's own
// flips.
constexpr int kSwapBack = 1, kSwapNext = 2;
constexpr int kDefaultPose = 2;
// Holds the same four skins that GetDefaultSkins returns for kDefaultPose, in another order.
const std::vector<int> kFallbackSkins = {100009, 100002, 100005, 100004};

// A missing node is skipped, so callers can pass a TryGet or GetRef result straight in.
void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}

// The log text for a set; "0" stands for a page without one.
std::string SetIdText(const DRChangeSets* set) { return set ? std::to_string(set->Id()) : std::string("0"); }

} // namespace

AlbumDialog::AlbumDialog() {
    HandleClick("LeftBtn", [this](Node*) { OnClick_LeftBtn(); });
    HandleClick("RightBtn", [this](Node*) { OnClick_RightBtn(); });
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
    HandleClick("ClaimBtn", [this](Node*) { OnClick_ClaimBtn(); });
    HandleClick("SaveBtn", [this](Node*) { OnClick_SaveBtn(); });
    HandleClick("SetProfileBtn", [this](Node*) { OnClick_SetProfileBtn(); });
}

// The outfit worn before the makeover, by pose. Poses 3 and 4 share one list, 5 and 6 differ in
// their first skin, and a pose not listed, kDefaultPose among them, gets the last list.
std::vector<int> AlbumDialog::GetDefaultSkins(int poseId) {
    switch (poseId) {
    case 1: return {100001, 100010, 100011, 100005};
    case 3:
    case 4: return {100006, 100007, 100008, 100005};
    case 5: return {100016, 100015, 100014, 100005};
    case 6: return {100017, 100015, 100014, 100005};
    default: return {100009, 100002, 100004, 100005};
    }
}

// ---- Rigs --------------------------------------------------------------------------------------

// Dresses a rig in the whole set: the set's hero in the look before the makeover, then every
// piece of the set. A set whose hero has no row is drawn on hero 6001 in the fallback outfit.
void AlbumDialog::DressRig(HeroHelper& hero, const DRChangeSets& set) {
    const auto info = HeroManager::GetHeroInfo(set.HeroID());
    if (!info) {
        const auto fallback = HeroManager::GetHeroInfo(kFallbackHero);
        AlbumStages::Dress(hero, kFallbackHero, fallback ? fallback->PoseId() : kDefaultPose, kFallbackSkins, {}, nullptr);
        return;
    }
    std::vector<int> pieces;
    // The pieces go to Dress apart from the default skins, so the pose's outfit stays the base
    // that the set is put on.
    for (const auto& skin : ChangeAlbumUtils::GetChangeSetTotalSkin(&set, false)) pieces.push_back(skin->Id());
    AlbumStages::Dress(hero, set.HeroID(), info->PoseId(), GetDefaultSkins(info->PoseId()), std::move(pieces), nullptr);
}

// Callers must test the result for null: UpdateHero also asks for the papers before and after the
// current one, and the book itself may be gone.
PaperContent* AlbumDialog::Page(int paper) const {
    const PageBook* book = bookPro.TryGet();
    return book ? book->GetPagerContent<PaperContent>(paper) : nullptr;
}

void AlbumDialog::SetBlockFlip(bool block) {
    blockFlip = block;
    // The book answers to the player only when both locks are open. SetBlockFlip(false) during a
    // claim clears its own flag but leaves the book still, because blockFlipWhenReward is set.
    if (PageBook* book = bookPro.TryGet()) book->interactable = !block && !blockFlipWhenReward;
}

// ---- Opening and closing -----------------------------------------------------------------------

void AlbumDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // State from an earlier opening is cleared before the book is built, or a lock left over would
    // carry into this one.
    blockFlip = blockFlipWhenReward = false;
    mergeItem.reset();
    PageBook* book = BookUtility::OpenBook(bookParent.TryGet(), bookTemplate.TryGet(), bookPro, bookFlip);
    if (!book) return;
    AutoFlip* flip = bookFlip.TryGet();

    albumId = m_Params ? m_Params->GetIntParams("AlbumId") : 0;
    const int setId = m_Params ? m_Params->GetIntParams("SetId") : -1;
    albumInfo = StaticDataManager::Instance().GetChangeAlbumInfo(albumId);
    if (Label* title = GetRef<Label>("Title"); title && albumInfo) title->SetText(BookUtility::AlbumTitle(albumInfo->NameLocalId(), albumInfo->Name()));

    // The rigs: three for the pages in reach, one for the saved picture, two for the reveal.
    m_stages.DestroyAll();
    const char* names[] = {"AlbumPage0", "AlbumPage1", "AlbumPage2"};
    // UpdateHero relies on this order: rig 0 draws the current paper, rig 1 the next and rig 2 the
    // previous.
    for (std::size_t i = 0; i < 3; ++i) heroHelper[i] = m_stages.NewRig(names[i], &rTexture[i]);
    heroHelper4Save = m_stages.NewRig("AlbumSave", &rTexture4Save);
    heroHelper4Reveal = m_stages.NewRig("AlbumReveal", &rTexture4Reveal);
    heroHelper4RevealOrigin = m_stages.NewRig("AlbumRevealOrigin", &rTexture4RevealOrigin);
    // The reveal's two images are tied to their textures once here; later reveals change only what
    // the rigs wear.
    if (RawImage* image = revealImg.TryGet(); image && rTexture4Reveal) image->texture = rTexture4Reveal->GetTexture();
    if (RawImage* image = revealImgOrigin.TryGet(); image && rTexture4RevealOrigin) image->texture = rTexture4RevealOrigin->GetTexture();

    const Node* front = frontTemplate.TryGet();
    const Node* back = backTemplate.TryGet();
    if (albumInfo && front && back) {
        const auto& sets = StaticDataManager::Instance().AlbumSets;
        const auto found = sets.find(albumId);
        // An album without an entry in AlbumSets gives an empty list of rows, not a failed lookup.
        const ChangeAlbumUtils::SetRows rows = found == sets.end() ? ChangeAlbumUtils::SetRows{} : found->second;
        BookUtility::GenPapers<PaperContent>(*book, *front, *back, rows);
    }
    // The papers must exist before this point, because the two updates below look up the content
    // of the current paper.
    book->Init();
    UpdateHero(book->currentPaper);
    UpdateBottom(book->currentPaper);
    Show(GetRef("RevealPanel"), false);

    Ref<AlbumDialog> self(*this);
    // Every flip leads back to the same pair of updates as the opening, so a page reached by hand,
    // by button or by automatic flip is drawn the same way.
    book->OnFlip = [self] {
        AlbumDialog* dialog = self.TryGet();
        PageBook* b = dialog ? dialog->bookPro.TryGet() : nullptr;
        if (!b) return;
        dialog->UpdateHero(b->currentPaper);
        dialog->UpdateBottom(b->currentPaper);
    };
    book->OnFlipByUser = [](int mode) {
        GLog::albums_page("albums_page_swap", std::to_string(mode == static_cast<int>(FlipMode::RightToLeft) ? kSwapNext : kSwapBack));
    };
    const int idx = BookUtility::GetPaperIndexByData(*book, setId);
    // Paper 0 is where the book opens, so only a higher index needs a flip; a set that is not
    // found leaves the book at its start.
    if (idx > 0) flip->StartOpenFlipping(idx);
    GLog::albums_page("albums_enter", std::to_string(albumId));
}

void AlbumDialog::OnClose(bool isShutdown, const UserData& userData) {
    // The routines stop first, since they use the pages and rigs that are taken down below.
    m_reveal.Stop();
    m_autoClaim.Stop();
    // New pieces still pending are recorded for the whole album, whether or not their pages were
    // seen. This comes before the events, so listeners that read the save find them marked.
    MarkPendingSkins();
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageUpdate, {std::any(3)});
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
    if (PageBook* book = bookPro.TryGet()) book->ReleasePagerRenderTexture();
    m_stages.DestroyAll();
    heroHelper4Save = heroHelper4Reveal = heroHelper4RevealOrigin = Ref<HeroHelper>();
    for (auto& texture : rTexture) texture.reset();
    rTexture4Save.reset();
    BaseDialog::OnClose(isShutdown, userData);
}

// ---- Pages -------------------------------------------------------------------------------------

void AlbumDialog::UpdateContent(int paper) {
    UpdateHero(paper);
    UpdateBottom(paper);
}

void AlbumDialog::UpdateHero(int paper) {
    // A reveal or automatic claim belongs to the page it was started on, so neither may run on
    // once another page is drawn.
    m_reveal.Stop();
    m_autoClaim.Stop();
    // Draws one paper with one rig. A page that already has its picture is left alone, so going
    // back to it needs no new dressing. With paper 3 in view, rig 0 draws 3, rig 1 draws 4 and rig
    // 2 draws 2.
    auto render = [this](int index, std::size_t rig) {
        PaperContent* page = Page(index);
        HeroHelper* hero = heroHelper[rig].TryGet();
        if (!page || !page->data || page->hasRT || !hero) return;
        auto texture = RenderTexture::Create(PaperContent::kPageTextureWidth, PaperContent::kPageTextureHeight, RenderTexture::kDepth24,
                                             "album page");
        // The page takes over the texture. The local pointer has been moved from, so the camera is
        // aimed through page->renderTexture.
        page->SetRenderTexture(std::move(texture));
        AlbumStages::PointCamera(*hero, page->renderTexture);
        DressRig(*hero, *page->data);
    };
    PaperContent* current = Page(paper);
    if (current && current->data) {
        render(paper, 0);
        // There is a single rig for saving, so it is dressed again each time to match the page in
        // view.
        if (HeroHelper* save = heroHelper4Save.TryGet()) {
            AlbumStages::PointCamera(*save, rTexture4Save);
            DressRig(*save, *current->data);
        }
        // Locked before UpdateProgress, whose callback decides when to unlock: at once, after the
        // reveal, or when the claim effect lands.
        SetBlockFlip(true);
        Ref<AlbumDialog> self(*this);
        // Read before UpdateProgress so that the callback can tell a set that has just become
        // complete from one that already was.
        const bool completedBefore = current->hasCompleted;
        const int setId = current->data->Id();
        current->UpdateProgress([self, paper, completedBefore, setId](bool isDone) {
            AlbumDialog* dialog = self.TryGet();
            if (!dialog) return;
            const bool rewarded = ChangeAlbumUtils::HasChangeSetRewarded(setId);
            // Just completed and unclaimed plays the reveal; complete earlier and still unclaimed
            // goes straight to the automatic claim; an unfinished or already rewarded set only
            // unlocks the book.
            if (!completedBefore && isDone && !rewarded) {
                dialog->m_reveal = dialog->StartRoutine(dialog->IPlayReveal(paper, [self] {
                    if (AlbumDialog* d = self.TryGet()) {
                        // Unlocked before the claim, which then sets its own lock; the other way
                        // round the flag would outlive the reveal.
                        d->SetBlockFlip(false);
                        d->OnClick_ClaimBtn();
                    }
                }));
            } else if (completedBefore && isDone && !rewarded) {
                dialog->m_autoClaim = dialog->StartRoutine(dialog->IPlayAutoClaimReward());
            } else {
                dialog->SetBlockFlip(false);
            }
        });
    }
    // The neighbours are drawn ahead of time, so a flip in either direction already has a picture
    // to show.
    render(paper + 1, 1);
    render(paper - 1, 2);
}

void AlbumDialog::UpdateBottom(int paper) {
    PaperContent* page = Page(paper);
    if (!page || !page->data) {
        UpdateBottomBtns(false, false);
        return;
    }
    const auto& set = *page->data;
    // While new pieces wait to be shown, the bar stays hidden even for a complete set. The reveal
    // marks them as seen and then sets the buttons itself.
    if (ChangeAlbumUtils::HasPendingExSkins(set.Id())) UpdateBottomBtns(false, false);
    else UpdateBottomBtns(ChangeAlbumUtils::HasChangeSetCompleted(set.Id(), true, false), ChangeAlbumUtils::HasChangeSetRewarded(set.Id()));
    UpdateClaimGiftIcon(set);
}

// An incomplete set shows no bar at all; a complete one shows either the claim button or, once
// rewarded, the save and profile buttons, never both groups.
void AlbumDialog::UpdateBottomBtns(bool completed, bool rewarded) {
    Show(GetRef("BottomBar"), completed);
    Show(GetRef("ClaimBtn"), completed && !rewarded);
    Show(GetRef("SaveBtn"), completed && rewarded);
    Show(GetRef("SetProfileBtn"), completed && rewarded);
}

void AlbumDialog::UpdateClaimGiftIcon(const DRChangeSets& set) {
    // Cleared first, so a set without a merge item does not keep the last page's. Such a set
    // leaves the gift's picture as it was, and the automatic claim uses kGems for its effect.
    mergeItem.reset();
    // The loop does not stop at a match: with two merge items among the rewards, the later one is
    // kept.
    for (const auto& item : StoreUtils::GetItems(set.Rewards(), false))
        if (item.IsMergeItem()) mergeItem = item.id;
    if (Image* gift = GetRef<Image>("ClaimGift"); gift && mergeItem) gift->SetSprite(RewardSprites::Find(ItemData::GetSprite(*mergeItem)));
}

void AlbumDialog::CheckAndAutoFlip(const std::vector<std::shared_ptr<const DRChangeSets>>& targetSetList) {
    PageBook* book = bookPro.TryGet();
    AutoFlip* flip = bookFlip.TryGet();
    if (!book || !flip || targetSetList.empty()) return;
    const int target = BookUtility::GetPaperIndexByData(*book, targetSetList.front()->Id());
    if (target < 0) return;
    // StartFlipping takes a distance, not a paper number: from paper 2 to target 5 it gets 3, and
    // from 2 to 1 it gets -1.
    flip->StartFlipping(target - book->currentPaper, nullptr);
}

// Covers the whole album and runs on closing; MarkPendingSkinsBySet does the same for one set
// after its reveal.
void AlbumDialog::MarkPendingSkins() {
    UserProxy* user = ProxyManager::userProxy();
    if (!user) return;
    for (const auto& skin : ChangeAlbumUtils::GetAlbumPendingExSkins(albumId)) user->AddDoneExSkin(skin->Id());
}

void AlbumDialog::MarkPendingSkinsBySet(int setId) {
    UserProxy* user = ProxyManager::userProxy();
    if (!user) return;
    for (const auto& skin : ChangeAlbumUtils::GetPendingExSkins(setId)) user->AddDoneExSkin(skin->Id());
}

// ---- Reveal and claim --------------------------------------------------------------------------

Routine AlbumDialog::IPlayReveal(int paper, std::function<void()> complete) {
    SetBlockFlip(true);
    co_await Wait(kRevealDelay);
    // Looked up only after the wait, and again after the sweep, because a page pointer must not be
    // trusted across a pause.
    PaperContent* page = Page(paper);
    if (!page || !page->data) co_return;
    // From here on UpdateHero sees the set as complete before, so a second pass chooses the
    // automatic claim and does not repeat the reveal.
    page->hasCompleted = true;
    // The piece grid and the page's own photo make way for the panel, which shows both looks
    // itself.
    Show(page->gridParentTF.TryGet(), false);
    if (RawImage* photo = page->rawImage.TryGet()) photo->GetNode().SetActive(false);
    Show(GetRef("RevealPanel"), true);
    // Keeps the set alive through the waits, even if the page goes away.
    const auto set = page->data;
    // The flag is shared because the sweep sets it from its own routine while this one polls it.
    // If PlayReveal has no rig it sets the flag at once, and the wait ends without a sweep.
    auto done = std::make_shared<bool>(false);
    PlayReveal(set, [done] { *done = true; });
    co_await Until([done] { return *done; });
    SetBlockFlip(false);
    Show(GetRef("RevealPanel"), false);
    page = Page(paper);
    if (page)
        if (RawImage* photo = page->rawImage.TryGet()) photo->GetNode().SetActive(true);
    // The new pieces are seen before the claim, so they are saved in the claim's own commit.
    MarkPendingSkinsBySet(set->Id());
    if (complete) complete();
    // The reward state is asked again because the callback above may have claimed the set; the
    // buttons then change from claim to save and profile.
    UpdateBottomBtns(page && page->hasCompleted, ChangeAlbumUtils::HasChangeSetRewarded(set->Id()));
}

void AlbumDialog::SetRevealClip(float shown) {
    // The finished look shows above the sweep line, the look before below it: the one clip keeps
    // the top share `shown`, the other the rest, so neither look shows around the other.
    Node* clip = revealClip.TryGet();
    Node* panel = clip ? clip->Parent() : nullptr;
    if (!clip || !panel) return;
    // With a panel 800 high and a share of 0.25, the finished look gets 200 and the look before
    // gets 600; the two always add up to the panel's height.
    const float share = std::clamp(shown, 0.f, 1.f);
    clip->SetSizeDelta({clip->SizeDelta().x, share * panel->Size().y});
    if (Node* below = panel->FindChild("BeforeClip")) below->SetSizeDelta({below->SizeDelta().x, (1.f - share) * panel->Size().y});
}

void AlbumDialog::PlayReveal(std::shared_ptr<const DRChangeSets> setInfo, std::function<void()> complete) {
    HeroHelper* after = heroHelper4Reveal.TryGet();
    HeroHelper* before = heroHelper4RevealOrigin.TryGet();
    if (!setInfo || !after || !before) {
        // The callback must run here too, because IPlayReveal waits for it and would otherwise
        // never go on.
        if (complete) complete();
        return;
    }
    Show(revealImg.IsValid() ? &revealImg->GetNode() : nullptr, true);
    Show(revealImgOrigin.IsValid() ? &revealImgOrigin->GetNode() : nullptr, true);
    DressRig(*after, *setInfo);
    // The look before: the same hero in the pose's outfit before the makeover.
    const auto info = HeroManager::GetHeroInfo(setInfo->HeroID());
    const int poseId = info ? info->PoseId() : kDefaultPose;
    // A hero without a row falls back to the same hero as in DressRig, so both halves of the
    // picture show one figure.
    AlbumStages::Dress(*before, info ? setInfo->HeroID() : kFallbackHero, poseId, info ? GetDefaultSkins(poseId) : kFallbackSkins, {},
                       nullptr);
    // Both effects run for the length of the sweep; ISweep turns them off.
    Show(goFx01.TryGet(), true);
    Show(goFx02.TryGet(), true);
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kRevealSound);
    m_reveal = StartRoutine(ISweep(std::move(complete)));
}

Routine AlbumDialog::ISweep(std::function<void()> complete) {
    // The sweep line runs from the top of the photo to its bottom; above it the new look shows.
    float elapsed = 0.f;
    // Starts with the old look filling the photo, so the finished one does not flash up before the
    // first frame.
    SetRevealClip(0.f);
    while (elapsed < kRevealSweepSeconds) {
        co_await NextFrame();
        elapsed += Clock::Instance().DeltaTime();
        // Capped at 1, so a long last frame cannot carry the line past the bottom edge.
        const float share = std::min(1.f, elapsed / kRevealSweepSeconds);
        SetRevealClip(share);
        // On a panel 800 high the line's y goes from 400 at share 0 through 0 at one half to -400
        // at 1, keeping level with the edge between the two clips.
        if (Node* line = goFx01.TryGet(); line && revealClip.IsValid())
            if (Node* panel = revealClip->Parent())
                line->SetAnchoredPosition({line->AnchoredPosition().x, panel->Size().y * (0.5f - share)});
    }
    Show(goFx01.TryGet(), false);
    Show(goFx02.TryGet(), false);
    // Leaves the finished look whole before the callback runs.
    SetRevealClip(1.f);
    if (complete) complete();
}

// Claims a set that was completed before but never rewarded, such as one left before its claim.
// The book stays locked until the effect ends.
Routine AlbumDialog::IPlayAutoClaimReward() {
    co_await Wait(kRevealDelay);
    Image* gift = GetRef<Image>("ClaimGift");
    EffectPool* fly = gift ? EffectPool::SpawnOver(kMedalFlyEffect, GetNode(), 2) : nullptr;
    // Without the gift icon or the effect the claim is made directly, so the reward does not
    // depend on an animation.
    if (!fly) {
        SetBlockFlip(false);
        OnClick_ClaimBtn();
        co_return;
    }
    Ref<AlbumDialog> self(*this);
    // The effect carries the set's merge item, or kGems when UpdateClaimGiftIcon found none.
    fly->AttachImageInfo({kClaimFlyIcon, kClaimFlyIcon}, mergeItem.value_or(kGems))
        .AttachScale(1.f, 1.3f, 0.1f, {})
        .AttachFly(gift->GetNode().WorldPosition(), Vec3(0.f), kClaimFlySeconds,
                   [self] {
                       if (AlbumDialog* dialog = self.TryGet()) {
                           dialog->SetBlockFlip(false);
                           dialog->OnClick_ClaimBtn();
                       }
                   },
                   Ease::InQuart)
        .AttachAutoDestory(kClaimFlyLife);
}

// ---- Buttons -----------------------------------------------------------------------------------

void AlbumDialog::OnClick_LeftBtn() {
    // The button goes through AutoFlip and not through the book's interactable flag, so it has to
    // test both locks itself. A refused click is not logged.
    if (blockFlip || blockFlipWhenReward) return;
    if (AutoFlip* flip = bookFlip.TryGet()) flip->FlipLeftPage();
    GLog::albums_page("albums_page_swap", std::to_string(kSwapBack));
}

void AlbumDialog::OnClick_RightBtn() {
    if (blockFlip || blockFlipWhenReward) return;
    if (AutoFlip* flip = bookFlip.TryGet()) flip->FlipRightPage();
    GLog::albums_page("albums_page_swap", std::to_string(kSwapNext));
}

void AlbumDialog::OnClick_CloseBtn() { Close(); }

void AlbumDialog::OnClick_ClaimBtn() {
    PageBook* book = bookPro.TryGet();
    PaperContent* page = book ? Page(book->currentPaper) : nullptr;
    if (!page || !page->data) return;
    const auto set = page->data;
    // Asked again: the button and the fly may both come to claim.
    if (ChangeAlbumUtils::HasChangeSetRewarded(set->Id())) return;
    // The set is marked as rewarded before anything else happens, so a second call stops at the
    // check above and owes nothing twice.
    ChangeAlbumUtils::AddRewardChangeSet(set->Id());
    // The reward is owed here and the grant's id travels in the address, which ties the claim
    // dialog to this one debt.
    const GrantId grant = Grants::Owe(StoreUtils::GetItems(set->Rewards(), false), "album_set");
    // A lock of its own is needed because UpdateContent in the callback below may call
    // SetBlockFlip(false), which would otherwise free the book before the automatic flip.
    blockFlipWhenReward = true;
    book->interactable = false;
    // Remembered for the callback, so the page that was claimed is the one refreshed.
    const int paper = book->currentPaper;
    Ref<AlbumDialog> self(*this);
    const std::string url = RouterManger::GetDlgClaimRewardsURL(set->Rewards(), ClaimRewardType::Reward, true, SceneType::ALBUM, false,
                                                                0, "", 0, std::to_string(grant));
    RouterManger::Instance().Goto(url, [self, paper] {
        AlbumDialog* dialog = self.TryGet();
        if (!dialog) return;
        // The set now counts as rewarded, so this pass starts no second claim and brings up the
        // save and profile buttons.
        dialog->UpdateContent(paper);
        dialog->StartRoutine(dialog->ICheckAndAutoFlip([self](bool) {
            if (AlbumDialog* d = self.TryGet()) {
                d->blockFlipWhenReward = false;
                // The claim's lock is gone, but the book stays still if blockFlip is set again for
                // another reveal or claim effect.
                if (PageBook* b = d->bookPro.TryGet()) b->interactable = !d->blockFlip;
            }
        }));
        // Counted once per claim and without waiting for the flip, since StartRoutine does not
        // hold up this callback.
        if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(TaskActivity::TaskType::AlbunmPage, 1);
    });
    GLog::albums_page("albums_page_claim", SetIdText(set.get()));
}

// Looks for the album's next target sets after a claim. The callback runs on both ways out, true
// after a flip was requested and false without a target, because it is what releases the claim's
// lock.
Routine AlbumDialog::ICheckAndAutoFlip(std::function<void(bool)> startFlipCB) {
    const auto targets = ChangeAlbumUtils::GetAlbumTargetChangeSet(albumId, true);
    if (targets.empty()) {
        if (startFlipCB) startFlipCB(false);
        co_return;
    }
    co_await Wait(kAutoFlipWait);
    CheckAndAutoFlip(targets);
    // Comes after the flip has been asked for, not when it has ended.
    if (startFlipCB) startFlipCB(true);
}

void AlbumDialog::OnClick_SaveBtn() {
    HeroHelper* save = heroHelper4Save.TryGet();
    CameraHelper* helper = save ? save->cameraHelper.TryGet() : nullptr;
    PageBook* book = bookPro.TryGet();
    PaperContent* page = book ? Page(book->currentPaper) : nullptr;
    // Without the save rig and its camera helper there is nothing to capture, and the click is not
    // logged either.
    if (!helper) return;
    // The name carries the time in whole seconds, so two saves within one second get the same
    // name.
    const std::string fileName = fmt::format("Zezar-{}.png", Clock::Instance().UtcSeconds());
    const std::string setText = SetIdText(page ? page->data.get() : nullptr);
    // The toast waits for the file: a failed write tells nothing and logs the path.
    helper->StartRoutine(helper->CapturePNG2Dev(fileName, rTexture4Save ? Ref<RenderTexture>(*rTexture4Save) : Ref<RenderTexture>(), false,
                                                [fileName](bool written) {
                                                    if (written) UIManager::Toast(LocalizationUtils::GetString(337, "Completed. You could check in your phone gallery."));
                                                    else Log::Warning("album photo not written: {}", CameraHelper::GetPngFilePath4Dev(fileName));
                                                }));
    // Logged when the capture starts, so it counts requests and not files written.
    GLog::albums_page("albums_page_save", setText);
}

void AlbumDialog::OnClick_SetProfileBtn() {
    PageBook* book = bookPro.TryGet();
    PaperContent* page = book ? Page(book->currentPaper) : nullptr;
    if (!page || !page->data) return;
    const int setId = page->data->Id();
    if (UserProxy* user = ProxyManager::userProxy()) user->SetProfileChangeSet(setId);
    // The static value is set before the event goes out, so a listener that reads it gets the new
    // set and not the old picture.
    UserProxy::UserImageRemote = std::to_string(setId);
    EventManager::Instance().NotifyEvent(Constant::Event::UserImageChanged);
    GLog::albums_page("albums_page_profile", std::to_string(setId));
}

} // namespace brindle
