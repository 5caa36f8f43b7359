/*
 * Fills the pages of a photo book and the skin cards on them. BookUtility::GenPapers hands a page
 * its item through SetData, together with its arrow flags, index and page count. A change set's
 * page also counts its skins, picks the reward picture, and either shows its photo or builds a
 * grid of cards. UpdateProgress relies on the counts SetData stored, so it has to come after it. A
 * render texture can be given to a page and taken away again separately from this data.
 */
#include "game/makeover/albums/PaperContent.h"

#include "game/core/AssetTable.h"
#include "game/makeover/albums/ChangeAlbumUtils.h"
#include "game/store/StoreUtils.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/tables/ItemData.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/tables/rows/DRChangeSets.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SkinCardCell, "SkinCardCell", [](FieldList<SkinCardCell>& f) {
    using C = SkinCardCell;
    // The registered names are separate strings, so renaming a member leaves its registered name
    // as it was, and a new member needs its own Add.
    f.Add("skinImg", &C::skinImg).Add("bgImg", &C::bgImg).Add("bgNameImg", &C::bgNameImg).Add("skinName", &C::skinName)
        .Add("goNew", &C::goNew).Add("goStar", &C::goStar).Add("bgSprite0", &C::bgSprite0).Add("bgSprite1", &C::bgSprite1)
        .Add("bgNameSprite0", &C::bgNameSprite0).Add("bgNameSprite1", &C::bgNameSprite1);
});
BRINDLE_REGISTER_COMPONENT(PaperContent4Npc, "PaperContent4Npc", [](FieldList<PaperContent4Npc>& f) {
    using C = PaperContent4Npc;
    f.Add("bgPaper", &C::bgPaper).Add("paperSprite0", &C::paperSprite0).Add("paperSprite1", &C::paperSprite1)
        .Add("rawImage", &C::rawImage).Add("pageNumTxt", &C::pageNumTxt).Add("lArrow", &C::lArrow).Add("rArrow", &C::rArrow)
        .Add("bgImg", &C::bgImg);
});
BRINDLE_REGISTER_COMPONENT(PaperContent4NpcDress, "PaperContent4NpcDress", [](FieldList<PaperContent4NpcDress>& f) {
    using C = PaperContent4NpcDress;
    f.Add("bgPaper", &C::bgPaper).Add("paperSprite0", &C::paperSprite0).Add("paperSprite1", &C::paperSprite1)
        .Add("rawImage", &C::rawImage).Add("pageNumTxt", &C::pageNumTxt).Add("lArrow", &C::lArrow).Add("rArrow", &C::rArrow)
        .Add("bgImg", &C::bgImg);
});
BRINDLE_REGISTER_COMPONENT(PaperContent, "PaperContent", [](FieldList<PaperContent>& f) {
    using C = PaperContent;
    // Beyond what the two NPC pages register, this page has the progress bar, the two reward icons
    // and the card grid with its template.
    f.Add("bgPaper", &C::bgPaper).Add("paperSprite0", &C::paperSprite0).Add("paperSprite1", &C::paperSprite1)
        .Add("rawImage", &C::rawImage).Add("progressTxt", &C::progressTxt).Add("pageNumTxt", &C::pageNumTxt)
        .Add("lArrow", &C::lArrow).Add("rArrow", &C::rArrow).Add("bgImg", &C::bgImg).Add("iconCoinMore", &C::iconCoinMore)
        .Add("iconCoin", &C::iconCoin).Add("gridParentTF", &C::gridParentTF).Add("cardTemplate", &C::cardTemplate)
        .Add("progressSlider", &C::progressSlider).Add("progressGo", &C::progressGo);
});

namespace {

// Joined directly to a sprite name, so the trailing slash has to stay.
constexpr const char* kSkinIconFolder = "ChapterSkinIcon/";
// Grade 2 takes the first backdrop, grade 1 the second and every other grade the third. Both NPC
// pages use the first whatever their data.
constexpr int kEpicPage = 41004, kClassicalPage = 41005, kNormalPage = 41006;

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}

void SetSprite(Image* image, const std::string& name) {
    // An empty name leaves the picture already on the image in place.
    if (image && !name.empty()) image->SetSprite(Sprites::Find(name));
}

// The grade's backdrop picture of a page, by its asset id.
void ShowBackdrop(Image* bg, int assetId) {
    if (!bg) return;
    // An asset id without an entry keeps the current backdrop.
    if (const auto info = AssetTable::AssetInfoByAssetID(assetId)) bg->SetSprite(Sprites::Find(info->ResourceDir() + "/" + info->NameWithoutExtension()));
}

} // namespace

// ---- Card --------------------------------------------------------------------------------------

void SkinCardCell::SetData(const DRSkinInfo& skinInfo, SkinCardState state) {
    // NewUnlock shares the unlocked look, star included, and differs only by the goNew mark.
    const bool locked = state == SkinCardState::Lock;
    SetSprite(skinImg.TryGet(), kSkinIconFolder + (locked ? skinInfo.AlbumDefaultSprite() : skinInfo.SpriteName()));
    if (Label* label = skinName.TryGet())
        label->SetText(LocalizationUtils::GetString(std::to_string(kSkinNameKeyBase + skinInfo.Id()), skinInfo.AlbumName()));
    Show(goNew.TryGet(), state == SkinCardState::NewUnlock);
    Show(goStar.TryGet(), !locked);
    SetSprite(bgImg.TryGet(), locked ? bgSprite0 : bgSprite1);
    SetSprite(bgNameImg.TryGet(), locked ? bgNameSprite0 : bgNameSprite1);
}

// ---- Page --------------------------------------------------------------------------------------

int PaperContent::GetBgAssetId(int grade) { return grade == 2 ? kEpicPage : grade == 1 ? kClassicalPage : kNormalPage; }

// A null set is stored, but the widgets, counts and hasCompleted keep their earlier values.
void PaperContent::SetData(const std::shared_ptr<const DRChangeSets>& set, bool showLArrow, bool showRArrow, int idx, int count) {
    data = set;
    if (!set) return;
    // The last page has its own paper: with 5 pages, idx 4 gets paperSprite1 and the label "5/5".
    SetSprite(bgPaper.TryGet(), idx + 1 == count ? paperSprite1 : paperSprite0);
    ShowBackdrop(bgImg.TryGet(), GetBgAssetId(set->Grade()));
    Show(lArrow.TryGet(), showLArrow);
    Show(rArrow.TryGet(), showRArrow);
    if (Label* label = pageNumTxt.TryGet()) label->SetText(fmt::format("{}/{}", idx + 1, count));

    // curPre is where the bar starts and cur is where UpdateProgress takes it. Both must be set
    // before that call, as their difference decides whether anything is animated.
    curPre = static_cast<int>(ChangeAlbumUtils::GetChangeSetUnlockSkin(*set, false, true).size());
    cur = static_cast<int>(ChangeAlbumUtils::GetChangeSetUnlockSkin(*set, true, true).size());
    total = ChangeAlbumUtils::GetChangeSetTotalSkinNum(set.get(), true);
    Show(progressGo.TryGet(), total != curPre);
    ShowProgress(static_cast<float>(curPre));

    // The reward's picture: a merge-board item when it holds one (the last one), else coins.
    const auto items = StoreUtils::GetItems(set->Rewards(), false);
    // Exactly one of the two icons is shown. An amount equal to kManyCoins still counts as few,
    // and a merge item changes the picture on both icons, not which one is visible.
    bool many = false;
    const ItemData* mergeItem = nullptr;
    for (const auto& item : items) {
        if (item.id == kCoins && item.num > kManyCoins) many = true;
        // Points into items, which stays alive and unchanged until the sprite is set below.
        if (item.IsMergeItem()) mergeItem = &item;
    }
    Show(iconCoinMore.IsValid() ? &iconCoinMore->GetNode() : nullptr, many);
    Show(iconCoin.IsValid() ? &iconCoin->GetNode() : nullptr, !many);
    if (mergeItem)
        for (Image* icon : {iconCoinMore.TryGet(), iconCoin.TryGet()})
            if (icon) icon->SetSprite(RewardSprites::Find(ItemData::GetSprite(mergeItem->id)));

    const auto owned = ChangeAlbumUtils::GetChangeSetUnlockSkin(*set, false, true);
    const auto pending = ChangeAlbumUtils::GetPendingExSkins(set->Id());
    const auto all = ChangeAlbumUtils::GetChangeSetTotalSkin(set.get(), true);
    auto contains = [](const auto& list, int id) {
        for (const auto& skin : list)
            if (skin->Id() == id) return true;
        return false;
    };
    Node* grid = gridParentTF.TryGet();
    // Cards from an earlier SetData go first, or they would pile up. Walking backwards keeps the
    // remaining indices valid if a child leaves the list at once, and the template is spared
    // because the new cards are cloned from it.
    if (grid)
        for (std::size_t i = grid->ChildCount(); i-- > 0;)
            if (&grid->Child(i) != cardTemplate.TryGet()) grid->Child(i).Destroy();
    // A set without skins would pass the size test as 0 >= 0, so it is excluded and gets the empty
    // grid instead of the photo.
    if (owned.size() >= all.size() && !all.empty()) {
        Show(rawImage.IsValid() ? &rawImage->GetNode() : nullptr, true);
        Show(grid, false);
        hasCompleted = true;
        return;
    }
    Show(rawImage.IsValid() ? &rawImage->GetNode() : nullptr, false);
    Show(grid, true);
    hasCompleted = false;
    const Node* card = cardTemplate.TryGet();
    if (!grid || !card) return;
    for (const auto& skin : all) {
        Node& node = Instantiate(*card, grid);
        node.SetActive(true);
        // Owned is tested before pending, so a skin found in both lists shows as Unlock without
        // the new mark.
        const SkinCardState state = contains(owned, skin->Id())     ? SkinCardState::Unlock
                                    : contains(pending, skin->Id()) ? SkinCardState::NewUnlock
                                                                    : SkinCardState::Lock;
        if (SkinCardCell* cell = node.GetComponent<SkinCardCell>()) cell->SetData(*skin, state);
    }
}

void PaperContent::ShowProgress(float owned) {
    // A total of zero gives an empty bar instead of a division by zero. With 3 of 12 the bar
    // stands at 0.25 and the text reads "3/12".
    if (Image* bar = progressSlider.TryGet()) bar->SetFillAmount(total > 0 ? owned / static_cast<float>(total) : 0.f);
    if (Label* label = progressTxt.TryGet()) label->SetText(fmt::format("{}/{}", static_cast<int>(owned), total));
}

void PaperContent::UpdateProgress(std::function<void(bool)> complete) {
    // With nothing new to show, the callback runs at once, before this method returns; otherwise
    // it waits for the count to end. Its argument tells whether the set is full.
    if (curPre == cur) {
        if (complete) complete(curPre == total);
        return;
    }
    // New pieces fill the bar; the text counts along with it.
    Ref<PaperContent> self(*this);
    // Copied so that the completion can still report its result after the page is gone.
    const int to = cur;
    const int all = total;
    Tween::Count(static_cast<float>(curPre), static_cast<float>(cur), kProgressSeconds, [self](float value) {
        // Rounding down makes bar and text move in whole pieces: 3.7 still shows 3.
        if (PaperContent* page = self.TryGet()) page->ShowProgress(std::floor(value));
    })
        .SetOwner(*this)
        .OnComplete([self, to, all, complete] {
            PaperContent* page = self.TryGet();
            if (page) {
                // Sets the exact end value, since a last step just below it would have been
                // rounded down to one piece less.
                page->ShowProgress(static_cast<float>(to));
                if (to == all) Show(page->progressGo.TryGet(), false);
            }
            if (complete) complete(to == all);
        });
}

// Only stores the set without reading it, so a null one still gets its paper, arrows and page
// number.
void PaperContent4Npc::SetData(const std::shared_ptr<const DRChangeNpcGift>& set, bool showLArrow, bool showRArrow, int idx, int count) {
    data = set;
    SetSprite(bgPaper.TryGet(), idx + 1 == count ? paperSprite1 : paperSprite0);
    ShowBackdrop(bgImg.TryGet(), kEpicPage);
    Show(lArrow.TryGet(), showLArrow);
    Show(rArrow.TryGet(), showRArrow);
    if (Label* label = pageNumTxt.TryGet()) label->SetText(fmt::format("{}/{}", idx + 1, count));
}

void PaperContent4NpcDress::SetData(const std::shared_ptr<const ChangeJsonConfigModel>& set, bool showLArrow, bool showRArrow, int idx,
                                    int count) {
    data = set;
    SetSprite(bgPaper.TryGet(), idx + 1 == count ? paperSprite1 : paperSprite0);
    ShowBackdrop(bgImg.TryGet(), kEpicPage);
    Show(lArrow.TryGet(), showLArrow);
    Show(rArrow.TryGet(), showRArrow);
    if (Label* label = pageNumTxt.TryGet()) label->SetText(fmt::format("{}/{}", idx + 1, count));
}

// The page keeps its own reference to the texture while the image shows it. Passing null clears
// the image and hasRT as well.
void PhotoPage::SetRenderTexture(RenderTexturePtr texture) {
    renderTexture = std::move(texture);
    hasRT = renderTexture != nullptr;
    if (RawImage* image = rawImage.TryGet()) image->texture = renderTexture ? renderTexture->GetTexture() : nullptr;
}

void PhotoPage::ReleaseRenderTexture() {
    // The image lets go before the page drops its reference, so it never points at a texture that
    // has just been freed. A second call changes nothing.
    if (RawImage* image = rawImage.TryGet()) image->texture = nullptr;
    renderTexture.reset();
    hasRT = false;
}

} // namespace brindle
