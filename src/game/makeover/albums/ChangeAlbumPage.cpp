/*
 * Turns album rows and the player's collection into cells, and a finished album into a claim.
 * UpdateUI waits for the end of the frame and hands the rows to the lists; a list then calls
 * ResetData and SetData on a cell, in that order, because ResetData needs the old row that SetData
 * overwrites. A hero cell reaches ClaimAlbumReward from its button or from the end of the medal
 * flight, and both stop at the same rewarded mark. Callbacks hold a Ref to their cell or page and
 * look it up when they run, since it may be gone by then.
 */
#include "game/makeover/albums/ChangeAlbumPage.h"

#include "game/home/RedDotManager.h"
#include "game/home/UIHomeForm.h"
#include "game/makeover/albums/ChangeAlbumUtils.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/Grants.h"
#include "game/store/StoreUtils.h"
#include "game/competitions/MedalToast.h"
#include "game/tables/ItemData.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRChangeAlbums.h"
#include "game/tables/rows/DRChangeAlbums4Npc.h"
#include "game/tables/rows/DRChangeSets.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/ui/EffectManager.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/widgets/ScrollViewNevigation.h"
#include "game/ui/widgets/UIGray.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ChangeAlbumCell, "ChangeAlbumCell", [](FieldList<ChangeAlbumCell>& f) {
    using C = ChangeAlbumCell;
    f.Add("title", &C::title).Add("progressTxt", &C::progressTxt).Add("progressSlider", &C::progressSlider)
        .Add("bgImg", &C::bgImg).Add("medalImg", &C::medalImg).Add("cellBtn", &C::cellBtn).Add("claimBtn", &C::claimBtn)
        .Add("redotGo", &C::redotGo).Add("lockIconGo", &C::lockIconGo).Add("lockTxtGo", &C::lockTxtGo)
        .Add("completedGo", &C::completedGo);
});
BRINDLE_REGISTER_COMPONENT(ChangeAlbumList, "ChangeAlbumList", [](FieldList<ChangeAlbumList>& f) {
    f.Add("tempCell", &ChangeAlbumList::tempCell).Add("listNvg", &ChangeAlbumList::listNvg);
});
BRINDLE_REGISTER_COMPONENT(ChangeAlbumCell4Npc, "ChangeAlbumCell4Npc", [](FieldList<ChangeAlbumCell4Npc>& f) {
    using C = ChangeAlbumCell4Npc;
    f.Add("title", &C::title).Add("bgImg", &C::bgImg).Add("cellBtn", &C::cellBtn).Add("redotGo", &C::redotGo)
        .Add("lockIconGo", &C::lockIconGo).Add("lockTxtGo", &C::lockTxtGo);
});
BRINDLE_REGISTER_COMPONENT(ChangeAlbumList4Npc, "ChangeAlbumList4Npc", [](FieldList<ChangeAlbumList4Npc>& f) {
    f.Add("tempCell", &ChangeAlbumList4Npc::tempCell).Add("listNvg", &ChangeAlbumList4Npc::listNvg);
});
BRINDLE_REGISTER_COMPONENT(ChangeAlbumPage, "ChangeAlbumPage", [](FieldList<ChangeAlbumPage>& f) {
    using C = ChangeAlbumPage;
    f.Add("albumList", &C::albumList).Add("albumList4Npc", &C::albumList4Npc).Add("albumArea", &C::albumArea)
        .Add("tabGo", &C::tabGo).Add("tabMain", &C::tabMain).Add("tabNpc", &C::tabNpc).Add("tabMainRedot", &C::tabMainRedot)
        .Add("tabNpcRedot", &C::tabNpcRedot).Add("tabMainImg", &C::tabMainImg).Add("tabNpcImg", &C::tabNpcImg);
});

namespace {

constexpr const char* kAlbumAtlas = "Album/";
constexpr int kMainTab = 0;
constexpr int kNpcTab = 1;
// Albums of this type open the NPC dress dialog; albums of other types open the plain NPC album
// dialog.
constexpr int kNpcHeroAlbumType = 1;
constexpr int kCoverLayerOrder = 2;
// The tab pictures are switched by alpha alone, 1 or 0, so their nodes stay active whichever tab
// is chosen.
const Color kTabShown{1.f, 1.f, 1.f, 1.f};
const Color kTabHidden{1.f, 1.f, 1.f, 0.f};

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}
// Switches the whole node the component sits on, not just the component; an empty reference is
// passed over.
template <class T> void Show(const Ref<T>& part, bool on) {
    if (T* p = part.TryGet()) p->GetNode().SetActive(on);
}
void Show(const Ref<Node>& part, bool on) { Show(part.TryGet(), on); }

// A text id below 1 means the row has no localized name, and the plain name from the table is
// used.
template <class Row> std::string AlbumName(const Row& album) {
    return album.NameLocalId() >= 1 ? LocalizationUtils::GetString(std::to_string(album.NameLocalId()), album.Name()) : album.Name();
}

// The cover: a web image when the row names one, else the album atlas picture; the template's
// picture stays when both are empty.
template <class Row> void ShowCover(Image& cover, const Row& album) {
    if (!album.CoverImageRemote().empty()) AsyncImage::Instance().SetAsyncImage(cover, album.CoverImageRemote(), true);
    else if (!album.CoverImage().empty()) cover.SetSprite(Sprites::Find(kAlbumAtlas + album.CoverImage()));
}

// The gray component is added the first time a cover needs it and reused afterwards, so refilling
// a cell does not pile up components.
void SetGray(Image& image, bool gray) {
    UIGray* grey = image.GetNode().GetComponent<UIGray>();
    if (!grey) grey = &image.GetNode().AddComponent<UIGray>();
    grey->SetIsGray(gray);
}

// Moves a rect's top edge to `top` units from its upper anchor, keeping its bottom edge.
void SetTopOffset(Node& rect, float top) {
    // The bottom edge is worked out from the old size before either value changes. With pivot 0.5,
    // y -600 and height 800 the bottom is -1000; a top of -264 then gives height 736 and y -1000 +
    // 368 = -632.
    const float pivot = rect.Pivot().y;
    const float bottom = rect.AnchoredPosition().y - rect.SizeDelta().y * pivot;
    const float height = top - bottom;
    rect.SetSizeDelta({rect.SizeDelta().x, height});
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, bottom + height * pivot});
}

// Old handlers are cleared first, so a cell filled again never runs the action of its earlier row.
// An empty action just leaves the button without a handler, which is how locked cells are made
// inert.
void Listen(Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.Clear();
    if (action) button->onClick.Add(*button, std::move(action));
}

} // namespace

// ---- Hero album cell ---------------------------------------------------------------------------

void ChangeAlbumCell::OnCreate() {
    // Empty actions strip whatever the buttons carried, so neither does anything until SetData
    // gives it a row to act on.
    Listen(cellBtn.TryGet(), {});
    Listen(claimBtn.TryGet(), {});
}

// The dot is registered under the album's id, so m_Data must still hold the row that SetData
// registered. It is kept here, and a later ResetData can still compare against it.
void ChangeAlbumCell::OnDisable() {
    if (m_Data) RedDotManager::Instance().Unregister(RedDotType::AlbumCell, m_Data->Id());
}

// Must run before SetData replaces m_Data, or the old album's registration could no longer be
// found. The dot is hidden only when the row changes; a refresh of the same album leaves it as it
// is until SetData registers it again.
void ChangeAlbumCell::ResetData(const AlbumRow& row) {
    if (!m_Data) return;
    RedDotManager::Instance().Unregister(RedDotType::AlbumCell, m_Data->Id());
    if (!row || row->Id() != m_Data->Id()) Show(redotGo, false);
}

void ChangeAlbumCell::SetData(const AlbumRow& row) {
    m_Data = row;
    if (!row) return;
    const int albumId = row->Id();
    // The two differ only in pending pieces: completed leaves them out, collectedAll counts them.
    // The claim goes by collectedAll and the completed mark by completed, so an album can be
    // claimed before its mark appears.
    const bool completed = ChangeAlbumUtils::HasAlbumCompleted(albumId, true);
    const bool collectedAll = ChangeAlbumUtils::HasAlbumCollectedAll(albumId, true);
    bool rewarded = ChangeAlbumUtils::HasAlbumRewarded(albumId);
    // A claimed album that gained a set it does not fully have gives its claim back.
    if (rewarded && !collectedAll) {
        ChangeAlbumUtils::RemoveRewardAlbum(albumId);
        // The local follows the saved state, so the rest of this pass already shows progress and
        // offers the claim again.
        rewarded = false;
    }
    // Owned and total both leave out make-up and both count set by set, so the bar can reach full.
    // With 3 of 12 pieces the label reads 3/12 and the fill is 0.25. Pending pieces count as
    // owned.
    const int owned = static_cast<int>(ChangeAlbumUtils::GetAlbumUnlockSkin(*row, true, true).size());
    const int total = ChangeAlbumUtils::GetAlbumTotalSkinNum(albumId, true);
    // One piece, even a pending one, is enough to open the album.
    const bool unlocked = owned > 0;

    if (Label* label = title.TryGet()) {
        label->GetNode().SetActive(true);
        label->SetText(AlbumName(*row));
    }
    Show(lockIconGo, !unlocked);
    Show(lockTxtGo, false);
    if (Image* cover = bgImg.TryGet()) {
        ShowCover(*cover, *row);
        SetGray(*cover, !unlocked);
    }
    // Progress, bar and medal belong to the time between the first piece and the claim; a locked
    // or claimed album hides all three.
    const bool showProgress = unlocked && !rewarded;
    Show(progressTxt, showProgress);
    // The bar is the fill's frame: it goes with the fill.
    if (Image* bar = progressSlider.TryGet()) Show(bar->GetNode().Parent(), showProgress);
    Show(medalImg, showProgress);
    if (Label* label = progressTxt.TryGet()) label->SetText(fmt::format("{}/{}", owned, total));
    // An album whose total is zero gets an empty bar instead of a division by zero.
    if (Image* bar = progressSlider.TryGet()) bar->SetFillAmount(total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.f);
    if (Image* medal = medalImg.TryGet()) medal->SetSprite(RewardSprites::Find(ItemData::GetSprite(row->Medal())));

    // The handlers share ownership of the row, so it stays valid for them whatever m_Data holds
    // later.
    const AlbumRow keep = row;
    Listen(cellBtn.TryGet(), unlocked ? std::function<void()>([keep] {
        // Looked up at the press rather than at the fill, so the dialog gets the set that is
        // waiting at that moment, or -1 when none is.
        const auto targets = ChangeAlbumUtils::GetAlbumTargetChangeSet(keep->Id(), true);
        const int setId = targets.empty() ? -1 : targets.front()->Id();
        RouterManger::Instance().Goto(RouterManger::GetDlgAlbumURL(keep->Id(), setId));
    })
                                      : std::function<void()>());
    Ref<ChangeAlbumCell> self(*this);
    // The two flags are copies from this fill. They only choose between claiming and showing the
    // medal; ClaimAlbumReward asks for the saved state again. A medal that is a merge item gets no
    // toast.
    Listen(claimBtn.TryGet(), [self, keep, collectedAll, rewarded] {
        ChangeAlbumCell* cell = self.TryGet();
        if (!cell) return;
        if (collectedAll && !rewarded) cell->ClaimAlbumReward();
        else if (!ItemData(keep->Medal(), 1).IsMergeItem()) MedalToast::Show(keep->Medal(), kMedalToastDelay, 0.f);
    });
    // A claimable album claims itself through the medal flight, without a press. The flag keeps
    // further fills during the delay from starting a second routine.
    if (collectedAll && !rewarded && !m_medalFlying) StartRoutine(DelayedMedalFly(albumId), "medalFly");
    Show(completedGo, rewarded && completed);
    // Pairs with the Unregister calls in ResetData and OnDisable, which use the same type and
    // album id.
    if (Node* dot = redotGo.TryGet()) RedDotManager::Instance().Register(RedDotType::AlbumCell, albumId, dot);
}

void ChangeAlbumCell::ClaimAlbumReward() {
    if (!m_Data) return;
    const AlbumRow album = m_Data;
    // Asked again here: the button and the medal fly may both come to claim.
    if (ChangeAlbumUtils::HasAlbumRewarded(album->Id())) return;
    // The mark is set before the dialog opens, so a second caller arriving meanwhile returns at
    // the check above.
    ChangeAlbumUtils::AddRewardAlbum(album->Id());
    // The grant's id travels to the claim dialog as text at the end of its URL, tying the dialog
    // to the rewards owed here.
    const GrantId grant = Grants::Owe(StoreUtils::GetItems(album->Rewards(), false), "album_reward");
    Ref<ChangeAlbumCell> self(*this);
    const std::string url = RouterManger::GetDlgClaimRewardsURL(album->Rewards(), ClaimRewardType::Reward, true, SceneType::OTHER,
                                                                false, 0, "", 0, std::to_string(grant));
    // Filling the cell again with the album now marked as rewarded takes away its progress and
    // medal.
    RouterManger::Instance().Goto(url, [self, album] {
        if (ChangeAlbumCell* cell = self.TryGet()) cell->SetData(album);
    });
}

Routine ChangeAlbumCell::DelayedMedalFly(int albumId) {
    m_medalFlying = true;
    co_await Wait(kMedalFlyDelay);
    // Cleared ahead of the checks, so that leaving early does not keep a later fill from trying
    // again.
    m_medalFlying = false;
    UIHomeForm* home = UIHomeForm::Current();
    Image* medal = medalImg.TryGet();
    // During the wait the player may have changed tabs or the list may have given this cell
    // another album, hence the comparison with albumId. Leaving here claims nothing: the album
    // stays claimable and its next fill starts a new flight.
    if (!home || home->CurrentHomeTab() != kAlbumTab || !medal || !m_Data || m_Data->Id() != albumId) co_return;
    if (!UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), kHomeForm)) co_return;
    EffectPool* fly = EffectManager::FlyEffect(kMedalFlyEffect);
    // The reward must not depend on the picture: without an effect to fly, the claim is made at
    // once.
    if (!fly) {
        ClaimAlbumReward();
        co_return;
    }
    Ref<ChangeAlbumCell> self(*this);
    // The medal flies from its place in the cell to the world origin and its callback makes the
    // claim. The effect lives 0.5 seconds against a flight of 0.45, so the life must stay the
    // longer of the two if either is tuned.
    fly->AttachUIVfx(kCoverLayerOrder, true, -1)
        .AttachImageInfo({kMedalFlyIcon, kMedalFlyIcon}, m_Data->Medal())
        .AttachScale(1.f, 1.3f, 0.1f, {})
        .AttachFly(medal->GetNode().WorldPosition(), Vec3(0.f), kMedalFlySeconds,
                   [self] {
                       if (ChangeAlbumCell* cell = self.TryGet()) cell->ClaimAlbumReward();
                   },
                   Ease::InQuart)
        .AttachAutoDestory(kMedalFlyLife);
}

// ---- NPC album cell ----------------------------------------------------------------------------

void ChangeAlbumCell4Npc::OnDisable() {
    if (m_Data) RedDotManager::Instance().Unregister(RedDotType::AlbumCellNpc, m_Data->Id());
}

// Unlike the hero cell, a refresh with the same album keeps its registration; only a different or
// empty row drops it and hides the dot.
void ChangeAlbumCell4Npc::ResetData(const NpcAlbumRow& row) {
    if (!m_Data) return;
    if (!row || row->Id() != m_Data->Id()) {
        RedDotManager::Instance().Unregister(RedDotType::AlbumCellNpc, m_Data->Id());
        Show(redotGo, false);
    }
}

void ChangeAlbumCell4Npc::SetData(const NpcAlbumRow& row) {
    m_Data = row;
    if (!row) return;
    // There is no progress here: one finished hero or one bought skin opens the album.
    const bool unlocked = ChangeAlbumUtils::CanNpcAlbumShow(*row);
    if (Label* label = title.TryGet()) {
        // A locked NPC album hides its name, where a locked hero album still shows it.
        label->GetNode().SetActive(unlocked);
        label->SetText(AlbumName(*row));
    }
    Show(lockIconGo, !unlocked);
    Show(lockTxtGo, !unlocked);
    if (Image* cover = bgImg.TryGet()) {
        // A locked album gets a cover of its own instead of a grayed picture, so its real cover is
        // not given away.
        if (unlocked) ShowCover(*cover, *row);
        else cover->SetSprite(Sprites::Find(kLockedCover));
    }
    const NpcAlbumRow keep = row;
    // A locked album passes an empty action, which clears the press left from an earlier row. The
    // -1 asks for no particular entry.
    Listen(cellBtn.TryGet(), unlocked ? std::function<void()>([keep] {
        RouterManger::Instance().Goto(keep->Type() == kNpcHeroAlbumType ? RouterManger::GetDlgAlbumNpcDressURL(keep->Id(), -1)
                                                                        : RouterManger::GetDlgAlbumNpcURL(keep->Id(), -1));
    })
                                      : std::function<void()>());
    if (Node* dot = redotGo.TryGet()) RedDotManager::Instance().Register(RedDotType::AlbumCellNpc, row->Id(), dot);
}

// ---- Page --------------------------------------------------------------------------------------

ChangeAlbumPage* ChangeAlbumPage::Current() { return s_current.TryGet(); }

void ChangeAlbumPage::OnCreate() {
    s_current = Ref<ChangeAlbumPage>(*this);
    // The lists are initialized here because OnStart asks for the first update, which hands them
    // their rows.
    if (ChangeAlbumList* list = albumList.TryGet()) list->Init();
    if (ChangeAlbumList4Npc* list = albumList4Npc.TryGet()) list->Init();
    Ref<ChangeAlbumPage> self(*this);
    Listen(tabMain.TryGet(), [self] {
        if (ChangeAlbumPage* page = self.TryGet()) page->SwitchTab(kMainTab);
    });
    Listen(tabNpc.TryGet(), [self] {
        if (ChangeAlbumPage* page = self.TryGet()) page->SwitchTab(kNpcTab);
    });
}

void ChangeAlbumPage::OnStart() { UpdateUI(true); }

void ChangeAlbumPage::OnEnable() {
    // Registered on enable and dropped on disable, so the tab dots are tracked only while the page
    // is enabled.
    if (Node* dot = tabMainRedot.TryGet()) RedDotManager::Instance().Register(RedDotType::AlbumSubTab, kMainTab, dot);
    if (Node* dot = tabNpcRedot.TryGet()) RedDotManager::Instance().Register(RedDotType::AlbumSubTab, kNpcTab, dot);
}

void ChangeAlbumPage::OnDisable() {
    RedDotManager::Instance().Unregister(RedDotType::AlbumSubTab, kMainTab);
    RedDotManager::Instance().Unregister(RedDotType::AlbumSubTab, kNpcTab);
}

void ChangeAlbumPage::OnDestroy() {
    // A newer page may have taken the slot in its own OnCreate before this one is destroyed; it
    // must not be cleared then.
    if (s_current.TryGet() == this) s_current = Ref<ChangeAlbumPage>();
}

// The routine runs under one name, so several calls within a frame end in one update, with the
// autoSwitch of the last call.
void ChangeAlbumPage::UpdateUI(bool autoSwitch) { ReplaceRoutine("update", UpdateAtEndOfFrame(autoSwitch)); }

Routine ChangeAlbumPage::UpdateAtEndOfFrame(bool autoSwitch) {
    co_await EndOfFrame();
    StaticDataManager& data = StaticDataManager::Instance();
    if (ChangeAlbumList* list = albumList.TryGet()) list->UpdateList(data.GetChangeAlbums());
    auto npcAlbums = data.GetChangeAlbums4Npc();
    // Taken before the rows are moved into the list, since the vector cannot be relied on
    // afterwards.
    const bool hasNpc = !npcAlbums.empty();
    if (hasNpc)
        if (ChangeAlbumList4Npc* list = albumList4Npc.TryGet()) list->UpdateList(std::move(npcAlbums));
    Show(tabGo, hasNpc);
    // The tab strip takes 100 units: the area starts at -264 below it and at -164 without it, its
    // bottom edge staying put.
    if (Node* area = albumArea.TryGet()) SetTopOffset(*area, hasNpc ? kAreaTopWithTabs : kAreaTopWithoutTabs);
    // With tabs present, a refresh without autoSwitch leaves the player on the chosen tab. Without
    // NPC albums the main tab is forced, since there would be no tab button to leave the NPC list
    // by.
    if (hasNpc && autoSwitch) SwitchTab(kMainTab);
    if (!hasNpc) SwitchTab(kMainTab);
}

// Any index other than the main one shows the NPC list.
void ChangeAlbumPage::SwitchTab(int idx) {
    const bool main = idx == kMainTab;
    Show(albumList, main);
    Show(albumList4Npc, !main);
    if (Image* image = tabMainImg.TryGet()) image->SetColor(main ? kTabShown : kTabHidden);
    if (Image* image = tabNpcImg.TryGet()) image->SetColor(main ? kTabHidden : kTabShown);
}

// Only the hero list is moved; the NPC list keeps its position.
void ChangeAlbumPage::ScrollToTop() {
    if (ChangeAlbumList* list = albumList.TryGet()) list->ScrollToTop();
}

} // namespace brindle
