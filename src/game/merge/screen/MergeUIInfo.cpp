// The merge screen's info bar: the selected item's name, level and a line chosen by its kind and
// state, and up to three actions on it (break or pop a bubble, skip a cool-down or an opening for
// gems or an advert, open a box, sell or delete). Without a selection it offers to undo the last
// sale or deletion. A gem price and what it buys are written in one commit.
#include "game/merge/screen/MergeUI.h"

#include "game/core/GameManager.h"
#include "game/core/TimeUtils.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/OneCommit.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/merge/board/MergeConst.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/dialogs/MergeConfirmDialogs.h"
#include "game/merge/dialogs/UIMergeCellInfoDialog.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/ItemType.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItem.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace brindle {

namespace {
constexpr int kClickSound = 2001;
constexpr int kBreakSound = 2112;
// Shared by SkipPrice and by the advert limit in ShowTileInfo, which turns a gem limit into
// seconds; both have to count by the same rate.
constexpr int kSecondsPerGem = 60;
constexpr float kDescLargeFont = 23.f * 1.1f;
constexpr float kDescSmallFont = 21.f * 1.1f;
constexpr float kDescMargin = 16.f;
constexpr float kCaptionGap = 10.f;   // between the action row and its caption
constexpr float kEmptyDescInset = 16.f;
constexpr std::string_view kBuyText = "12820";    // "Buy"
constexpr std::string_view kSellText = "12821";   // "Sell"
constexpr std::string_view kSkipText = "12822";   // "Skip"
constexpr std::string_view kTapToProduce = "12801";

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }
void PlaySound(int id) { SoundExtension::PlaySound(GameFramework::Instance().Sound(), id); }
// Like SetText, accepts null, so callers can pass TryGet() directly and a widget absent from the
// form is skipped.
void Show(Button* button, bool on) {
    if (button) button->GetNode().SetActive(on);
}
void SetText(Label* label, const std::string& text) {
    if (label) label->SetText(text);
}
int64_t Now() { return GameManager::Instance().GetTimeStampOfSeconds(); }
// A guide's skip costs nothing: its "Free" takes the whole face in place of the gem and a count.
void ShowGemsPrice(Button* button, Label* count, bool free, const std::string& gems) {
    if (count) {
        count->SetText(gems);
        count->GetNode().SetActive(!free);
    }
    if (!button) return;
    if (Node* icon = button->GetNode().Find("Icon")) icon->SetActive(!free);
    if (Node* word = button->GetNode().Find("Free")) word->SetActive(free);
}

} // namespace

// Rounds up by adding 59 before the division: 60 s gives 119 / 60 = 1 gem, 61 s gives 120 / 60 =
// 2. Zero or a negative rest costs nothing.
int MergeUI::SkipPrice(int seconds) { return seconds <= 0 ? 0 : (seconds + kSecondsPerGem - 1) / kSecondsPerGem; }

// The data's Time is the start of the wait and the row gives its length: started at 1000 with a
// cool-down of 300, at 1240 there are 60 s left. The result is not clamped, so a wait that has run
// out but is still flagged gives 0 or less, which SkipPrice prices at 0.
int MergeUI::RemainingSeconds(const TileMovable& tile) {
    const auto row = tile.Row();
    const auto& data = tile.MergeData();
    if (!row || !data) return 0;
    if (data->IsColddown()) return static_cast<int>(data->Time + row->BColddown() - Now());
    if (data->IsOpening()) return static_cast<int>(data->Time + row->OpeningTime() - Now());
    return 0;
}

// The order of the tests matters: pick-one groups are answered before the group ranges are looked
// at, then come groups up to 100, those from 109 on, and last the ones between. In most pairs of
// keys the choice falls on whether the item is at its top level.
std::string MergeUI::DescKey(const TileMovable& tile, bool opening) {
    const auto row = tile.Row();
    const auto& data = tile.MergeData();
    if (!row || !data) return {};
    const int t = row->Group();
    const bool m = tile.IsMaxLv();
    if (MergeTypeUtils::IsPickOne(t)) return "1111";
    if (t <= 100) {
        // The bubble comes before the kind of item, so a collectable in a bubble gets the bubble's
        // line.
        if (data->IsBubble()) return "1058";
        if (MergeTypeUtils::IsCollect(t)) return m ? "1052" : "1051";
        return m ? "1053" : "1054";
    }
    if (t >= 109) {
        // An opened box with products left invites a tap; once PdNum is 0 it reads like a plain
        // item, by its level.
        if (data->IsOpend()) return data->PdNum > 0 ? std::string(kTapToProduce) : (m ? "1056" : "1055");
        if (data->IsOpening()) return m ? "1100" : "1098";
        // Only a box that is neither open nor opening gets here, so `opening` tells whether
        // another one blocks it.
        if (!opening) return m ? "1102" : "1103";
        return m ? "1101" : "1099";
    }
    // What remains are groups 101 to 108.
    if (t == static_cast<int>(MergeType::BagBox)) return m ? "1119" : "1118";
    if (m) return "1056";
    return DRExcelExtend::IsEmptyArray(row->BBuildIds()) ? "1120" : "1055";
}

bool MergeUI::AdvertMayReplaceGems() const {
    const ADStrategyActivity* ads = ActivityManager::ADStrategy();
    const MergeGame* game = MergeGame::Instance();
    // A guide keeps adverts out of the bar; with no board there is no guide to respect and the
    // strategy alone decides.
    return ads && ads->HasADStrategy(ADStrategyType::ADMerge) && !(game && game->IsTutorial());
}

// Covers the action buttons and their caption, not btnInfo, btnUndo or the timer; ShowTileInfo
// sets the undo and the timer itself.
void MergeUI::HideAllBtn() {
    for (Button* b : {btnBreakTile.TryGet(), btnOpenTile.TryGet(), btnDelTile.TryGet(), btnGems.TryGet(), btnSell.TryGet(), btnFree.TryGet()})
        Show(b, false);
    SetText(operatDes.TryGet(), "");
}

// Fills one of two faces: the empty bar, where delId names the last removed item, or the bar of
// the tile, where delId is not used. A tile lacking its row or its data is treated as no
// selection.
void MergeUI::ShowTileInfo(TileMovable* tile, int delId) {
    const auto row = tile ? tile->Row() : nullptr;
    if (!tile || !row || !tile->MergeData()) {
        if (Node* bar = info.TryGet()) bar->SetActive(false);
        if (Node* empty = infoEmpty.TryGet()) empty->SetActive(true);
        // An id below 1 means nothing to undo, and so does an id without a table row; the undo,
        // its icon, the caption and the layout below all follow `removed`.
        const auto removed = delId >= 1 ? DataTables::Main().GetDataRow<DRMergeCell>(delId) : nullptr;
        Show(btnUndo.TryGet(), removed != nullptr);
        if (Image* icon = delElement.TryGet()) {
            icon->GetNode().SetActive(removed != nullptr);
            if (removed) icon->SetSprite(Sprites::Find("MergeElement/" + removed->Icon()));
        }
        SetText(emptyDes.TryGet(), Text(removed ? "1039" : "1040"));
        // An item sold for 5 shows "-5" beside the undo. With a sell value under 1 the price node
        // is hidden and its old text does not matter.
        const bool takesCoins = removed && removed->SellValue() >= 1;
        if (Node* price = undoTrans.TryGet()) price->SetActive(takesCoins);
        if (takesCoins) SetText(delCoinValue.TryGet(), Format("-{0}", removed->SellValue()));
        if (Node* desc = emptyDes.TryGet() ? &emptyDes->GetNode() : nullptr) {
            // Beside the removed item's icon when there is something to undo.
            desc->SetSizeDelta({removed ? emptyDescShort : emptyDescLong, desc->SizeDelta().y});
            desc->SetAnchoredPosition({removed ? descLeft : kEmptyDescInset, desc->AnchoredPosition().y});
        }
        return;
    }
    // The branches below only switch buttons on, so the previous selection's buttons and caption
    // have to be cleared first.
    HideAllBtn();
    if (Node* bar = info.TryGet()) bar->SetActive(true);
    if (Node* empty = infoEmpty.TryGet()) empty->SetActive(false);
    MergeGame* game = MergeGame::Instance();
    const bool tutorial = game && game->IsTutorial();
    // Stays -1 when no box on the board is opening, or without a board; it decides both the open
    // button and the description.
    const int o = game ? game->FindOpeningCellIndex() : -1;
    const MergeCellData& data = *tile->MergeData();
    const int t = row->Group();
    const bool generator = MergeTypeUtils::IsNormalBuilder(t);
    const MergeProxy* merge = ProxyManager::Merge();
    const int reached = merge ? merge->GetMaxLevelByGroup(t) : 0;
    // Counts the buttons shown, and the row's width and the description's font come from it. A new
    // button here has to raise it too, or the row will be too narrow.
    int k = 0;
    bool countdown = false;
    // A masked tile gets no actions: k stays 0, so the row shrinks to zero width, while name, icon
    // and description are still filled in.
    if (tile->MaskLayer() == 0) {
        if (data.IsBubble()) {
            Show(btnBreakTile.TryGet(), true);
            Show(btnGems.TryGet(), true);
            k = 2;
            // The advert joins the gem button instead of replacing it, and only for a price
            // strictly below the limit.
            if (AdvertMayReplaceGems() && row->GemsValue() < MergeConst::LimitGemsChangeAd()) {
                Show(btnFree.TryGet(), true);
                ++k;
            }
            ShowGemsPrice(btnGems.TryGet(), gemsTxt.TryGet(), tutorial, Format("{0}", row->GemsValue()));
            SetText(operatDes.TryGet(), Text(kBuyText));
        } else if (row->SellValue() < 1) {
            // An item without a sell value can at most be deleted. A generator must be below the
            // highest level reached in its group: with 5 reached, one of level 4 may go but one of
            // level 5 stays. Items that have build ids, or that the table protects, get no button.
            // No caption is written here, so it stays empty.
            if ((!generator || row->Level() < reached) && DRExcelExtend::IsEmptyArray(row->BBuildIds()) && row->CanDel()) {
                Show(btnDelTile.TryGet(), true);
                k = 1;
            }
        } else if (!generator || row->Level() < reached) {
            Show(btnSell.TryGet(), true);
            k = 1;
            SetText(sellCoinTxt.TryGet(), Format("+{0}", row->SellValue()));
            SetText(operatDes.TryGet(), Text(kSellText));
        }
        // The waiting actions come on top of a sale or deletion. There is one caption for the
        // whole row and the last writer wins, so a sellable item that is cooling down reads
        // "Skip", not "Sell".
        if (!data.IsBubble()) {
            // Opening is offered only while no other box is opening.
            if (o < 0 && data.Waiting2Open()) {
                Show(btnOpenTile.TryGet(), true);
                SetText(openTxt.TryGet(), TimeUtils::TimeFormatSpecialBox(row->OpeningTime()));
                SetText(operatDes.TryGet(), Text(kSkipText));
                ++k;
            }
            if (data.IsOpening() || data.IsColddown()) {
                const int r = RemainingSeconds(*tile);
                Show(btnGems.TryGet(), true);
                ++k;
                ShowGemsPrice(btnGems.TryGet(), gemsTxt.TryGet(), tutorial, Format("{0}", SkipPrice(r)));
                // The limit is in gems and the rest in seconds, hence the factor: a limit of 5
                // would offer the advert up to 299 s and no longer at 300 s.
                if (AdvertMayReplaceGems() && r < MergeConst::LimitGemsChangeAd() * kSecondsPerGem) {
                    Show(btnFree.TryGet(), true);
                    ++k;
                }
                SetText(colddownTxt.TryGet(), TimeUtils::TimeFormatMerge(r));
                SetText(operatDes.TryGet(), Text(kSkipText));
                countdown = true;
            }
        }
    }
    // Set on each call, since HideAllBtn leaves the timer alone and an earlier selection may have
    // left it showing.
    if (Label* timer = colddownTxt.TryGet()) timer->GetNode().SetActive(countdown);
    const Vec2 button = countdown ? btnCountDownSize : btnNormalSize;
    if (Node* row_ = btnlayout.TryGet()) {
        // Three buttons with a running time, at the default sizes, make a row of 3 x 104 = 312 by
        // 92; two normal ones make 224 by 96.
        row_->SetSizeDelta({button.x * static_cast<float>(k), button.y});
        // The caption and the timer name the row, so they stand at its left end.
        const float left = row_->AnchoredPosition().x - button.x * static_cast<float>(k) - kCaptionGap;
        for (Node* text : {operatDes.TryGet() ? &operatDes->GetNode() : nullptr, colddownTxt.TryGet() ? &colddownTxt->GetNode() : nullptr})
            if (text) text->SetAnchoredPosition({left, text->AnchoredPosition().y});
    }
    if (Label* desc = infoDesc.TryGet()) desc->SetFontSize(k >= 3 ? kDescSmallFont : kDescLargeFont);
    SetText(infoName.TryGet(), Format("{0}(Lv.{1})", Text(row->Name()), row->Level()));
    if (Image* icon = infoIcon.TryGet()) icon->SetSprite(Sprites::Find("MergeElement/" + row->Icon()));
    std::string line = Text(DescKey(*tile, o >= 0));
    // The collect line is filled with the amount and the name of the item it turns into; an
    // unknown item leaves the name empty. Bubbles are left out because DescKey gave them a
    // different line.
    if (MergeTypeUtils::IsCollect(t) && !data.IsBubble()) {
        const auto item = DataTables::Main().GetDataRow<DRItem>(row->ChangeItem());
        line = Format(line, row->ChangeValue(), item ? Text(std::to_string(item->NameLocalId())) : std::string());
    }
    SetText(infoDesc.TryGet(), line);
    // The action row has a line of its own under the description, which keeps the bar's width.
    if (Label* desc = infoDesc.TryGet())
        if (const Node* bar = info.TryGet())
            desc->GetNode().SetSizeDelta({bar->GetRect().width - descLeft - kDescMargin, desc->GetNode().SizeDelta().y});
}

// ---- The buttons -------------------------------------------------------------------------------

void MergeUI::WireInfoButtons() {
    // Handlers are registered with this component as the owner and called through a member
    // pointer; a missing button is passed over.
    auto wire = [this](Button* button, void (MergeUI::*handler)()) {
        if (button) button->onClick.Add(*this, [this, handler] { (this->*handler)(); });
    };
    wire(btnInfo.TryGet(), &MergeUI::OnClickInfo);
    wire(btnBreakTile.TryGet(), &MergeUI::OnClickbtnBreakTile);
    wire(btnOpenTile.TryGet(), &MergeUI::OnClickbtnOpenTile);
    wire(btnDelTile.TryGet(), &MergeUI::OnClickbtnDelTile);
    wire(btnSell.TryGet(), &MergeUI::OnClickbtnSell);
    wire(btnGems.TryGet(), &MergeUI::OnClickbtnGems);
    wire(btnFree.TryGet(), &MergeUI::OnClickbtnFree);
    wire(btnUndo.TryGet(), &MergeUI::OnClickUndo);
}

void MergeUI::OnClickInfo() {
    PlaySound(kClickSound);
    MergeGame* game = MergeGame::Instance();
    TileMovable* tile = game ? game->SelectedTile() : nullptr;
    if (tile && tile->MergeData()) UIMergeCellInfoDialog::Open(tile->MergeData()->Id);
}

void MergeUI::OnClickbtnBreakTile() {
    PlaySound(kClickSound);
    MergeGame* game = MergeGame::Instance();
    TileMovable* tile = game ? game->SelectedTile() : nullptr;
    if (!tile || !tile->MergeData()) return;
    // The dialog answers later, when the board may already be gone, so the callback holds a Ref
    // and resolves it again instead of capturing the raw pointer.
    Ref<MergeGame> board(*game);
    UIMergeConfirmDialog::Open({tile->MergeData()->Id}, UIMergeConfirmDialog::UIMergeTipsType::BrokenTips, nullptr, [board](const std::string&) {
        MergeGame* g = board.TryGet();
        if (!g) return;
        g->OperaionTile(TileActionType::Break);
        PlaySound(kBreakSound);
    });
}

void MergeUI::OnClickbtnOpenTile() {
    PlaySound(kClickSound);
    if (MergeGame* game = MergeGame::Instance(); game && game->SelectedTile()) game->OperaionTile(TileActionType::OpenBox);
}

void MergeUI::OnClickbtnDelTile() { RemoveSelected(false); }
void MergeUI::OnClickbtnSell() { RemoveSelected(true); }

void MergeUI::RemoveSelected(bool sell) {
    PlaySound(kClickSound);
    MergeGame* game = MergeGame::Instance();
    TileMovable* tile = game ? game->SelectedTile() : nullptr;
    const auto row = tile ? tile->Row() : nullptr;
    if (!row) return;
    const TileActionType action = sell ? TileActionType::Sell : TileActionType::Del;
    Ref<MergeGame> board(*game);
    // One closure serves both paths, at once or after a confirmation. Because the second runs
    // later, it looks up the board and the selection anew and does nothing when either is missing.
    auto act = [board, action] {
        MergeGame* g = board.TryGet();
        if (!g || !g->SelectedTile()) return;
        // The item leaves and its coins are owed in the same commit.
        OneCommit commit("merge");
        g->OperaionTile(action);
    };
    // Ordinary items go without a question. For important ones the dialog gets texts for a sale or
    // for a deletion, and `act` runs as its callback.
    if (!DRExcelExtend::IsImportantItem(*row)) {
        act();
        return;
    }
    UIMergeSellConfirmDialog::Open(row->Id(), sell ? "1129" : "1146", sell ? "1128" : "1145", act);
}

// Two purchases share this button: popping a bubble, which asks for confirmation, and skipping a
// wait, which is paid at once. In both, a guide's step runs free and a short balance leads to the
// diamond store.
void MergeUI::OnClickbtnGems() {
    PlaySound(kClickSound);
    MergeGame* game = MergeGame::Instance();
    TileMovable* tile = game ? game->SelectedTile() : nullptr;
    const auto row = tile ? tile->Row() : nullptr;
    UserProxy* user = ProxyManager::userProxy();
    if (!row || !tile->MergeData() || !user) return;
    const MergeCellData& data = *tile->MergeData();
    Ref<MergeGame> board(*game);
    if (data.IsBubble()) {
        // Returns ahead of the balance check and the dialog, so a guide's step cannot stall on a
        // player without gems.
        if (game->IsTutorial()) {
            game->OperaionTile(TileActionType::BreakWithGems);
            return;
        }
        const int price = row->GemsValue();
        if (!user->EnoughItem(ItemType::diamond, price)) {
            RouterManger::Instance().Goto("dlg/store/diamond_only");
            return;
        }
        // The price is captured, so the amount shown in the dialog is the amount charged.
        UIDoubleConfirmGemDialog::Open(price, UIDoubleConfirmGemDialog::UIDoubleConfirmGemDialogType::Bubble, row->Id(), [board, price] {
            MergeGame* g = board.TryGet();
            UserProxy* u = ProxyManager::userProxy();
            // Time has passed since the click, so board, user and selection are looked up again,
            // and no gems are spent unless a bubble is selected now.
            if (!g || !u || !g->SelectedTile() || !g->SelectedTile()->MergeData() || !g->SelectedTile()->MergeData()->IsBubble()) return;
            // The balance is tested a second time because it may have dropped while the dialog was
            // open.
            if (!u->EnoughItem(ItemType::diamond, price)) {
                RouterManger::Instance().Goto("dlg/store/diamond_only");
                return;
            }
            // Lives until the callback returns and so spans both the pop and its payment.
            OneCommit commit("merge");
            g->OperaionTile(TileActionType::BreakWithGems);
            u->CostDiamond(price, true, "pop", 0);
            PlaySound(kBreakSound);
        }, nullptr);
        return;
    }
    // The button can still be showing when the wait is over; such a click does nothing and costs
    // nothing.
    if (!data.IsColddown() && !data.IsOpening()) return;
    if (game->IsTutorial()) {
        game->OperaionTile(TileActionType::CleanCd);
        return;
    }
    // Worked out at the click rather than read from the label: a bar drawn at 121 s shows 3 gems,
    // but a click at 120 s costs 2. It has to come before CleanCd, which acts on the very wait it
    // is measured from.
    const int price = SkipPrice(RemainingSeconds(*tile));
    if (!user->EnoughItem(ItemType::diamond, price)) {
        RouterManger::Instance().Goto("dlg/store/diamond_only");
        return;
    }
    OneCommit commit("merge");
    game->OperaionTile(TileActionType::CleanCd);
    // A wait that ran out just before the click has price 0: the skip still goes through and no
    // payment is booked.
    if (price > 0) user->CostDiamond(price, true, "skip", 0);
}

void MergeUI::OnClickbtnFree() {
    PlaySound(kClickSound);
    MergeGame* game = MergeGame::Instance();
    TileMovable* tile = game ? game->SelectedTile() : nullptr;
    if (!tile || !tile->MergeData()) return;
    const MergeCellData& data = *tile->MergeData();
    std::string placement;
    // The default suits both kinds of wait, so only the bubble branch changes it; the placement
    // differs for each of the three.
    TileActionType action = TileActionType::CleanCd;
    if (data.IsBubble()) {
        placement = "gm_rv_merge_open_bubble";
        action = TileActionType::BreakWithGems;
    } else if (data.IsColddown()) {
        placement = "gm_rv_merge_skip_recharging";
    } else if (data.IsOpening()) {
        placement = "gm_rv_merge_skip_opening";
    } else {
        return;
    }
    // The advert pays the tile it was shown for, even if the player selects another meanwhile;
    // a pooled tile reused for another item meanwhile (its generation moved on) is not that tile.
    Ref<TileMovable> target(*tile);
    Ref<MergeGame> board(*game);
    // Read before the advert starts and compared in the reward callback, since the Ref alone
    // cannot tell a reused tile from the original.
    const unsigned generation = tile->Generation();
    LumoAdManager::Instance().showRewardedAD(
        placement, {}, {}, {},
        [board, target, action, generation](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
            MergeGame* g = board.TryGet();
            TileMovable* t = target.TryGet();
            // The last test asks the board for the tile at this tile's own index, so one that has
            // left its cell gets nothing.
            if (!g || !t || !t->MergeData() || t->Generation() != generation || g->GetTile(t->tileIndex()) != t) return;
            OneCommit commit("merge");
            // OperaionTile takes only an action and no tile, so the paid tile has to be made the
            // selection first, whatever the player has picked since.
            g->SetSelectedTile(t);
            g->OperaionTile(action);
            // Counted here, in the reward callback and past the checks, so an advert that ends
            // without an action on the tile is not counted.
            if (CommonProxy* common = ProxyManager::common()) common->OnAdCount("ADMerge", 1);
            if (action == TileActionType::BreakWithGems) PlaySound(kBreakSound);
        },
        {});
}

void MergeUI::OnClickUndo() {
    PlaySound(kClickSound);
    MergeGame* game = MergeGame::Instance();
    // The undo belongs to the empty bar; with a tile selected the click is ignored.
    if (!game || game->SelectedTile()) return;
    OneCommit commit("merge");
    game->OperaionTile(TileActionType::Undo);
}

} // namespace brindle
