/*
 * Shows the merge bag as lines of bagWidth places and lets the player take an item out or buy the
 * next place. Rebuild fills the lines, each line fills its places, and each place picks its look
 * by comparing its index with the number of unlocked places. Taking and buying change the player's
 * data first and then raise AddBagPlace, which makes the open dialog rebuild the whole grid. The
 * static isUsingGems is shared by the dialog and its places, and blocks closing and further
 * purchases while the paid gems are flying.
 */
#include "game/merge/dialogs/UIMergeBagDialog.h"

#include "game/core/EventManager.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/playerdata/OneCommit.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/ItemType.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRBagPlace.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/EffectManager.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace brindle {

namespace {
constexpr std::string_view kBoardFullKey = "1060";
constexpr float kGemFlySize = 60.f;
constexpr int kCurrencyDepth = 4;
constexpr int kClickSound = 2001;

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }
MergeProxy* Merge() { return ProxyManager::Merge(); }
// Counts unlocked places, not stored items: a place below this number may still be empty.
int BagSize() {
    const MergeProxy* merge = Merge();
    return merge ? static_cast<int>(merge->Model().Bags.size()) : 0;
}
// The table's row count sets both the size of the grid and the last place that can be bought.
int PlaceRows() {
    const auto* places = DataTables::Main().GetDataTable<DRBagPlace>();
    return places ? static_cast<int>(places->Count()) : 0;
}
} // namespace

void BagItem::Describe(FieldList<BagItem>& f) {
    f.Add("itemPnl", &BagItem::itemPnl)
        .Add("lockPnl", &BagItem::lockPnl)
        .Add("mergeIcon", &BagItem::mergeIcon)
        .Add("diamondIcon", &BagItem::diamondIcon)
        .Add("costItem", &BagItem::costItem)
        .Add("btnUnlock", &BagItem::btnUnlock);
}
BRINDLE_REGISTER_COMPONENT(BagItem, "BagItem");
void BagLine::Describe(FieldList<BagLine>&) {}
BRINDLE_REGISTER_COMPONENT(BagLine, "BagLine");
BRINDLE_REGISTER_COMPONENT(UIMergeBagDialog, "UIMergeBagDialog", [](FieldList<UIMergeBagDialog>&) {});

// ---- One place ---------------------------------------------------------------------------------

void BagItem::OnStart() {
    if (Button* unlock = btnUnlock.TryGet()) unlock->onClick.Add(*this, [this] { OnbtnUnlock(); });
    // The take button sits on the icon's own node, which SetData deactivates for an empty place.
    if (Image* icon = mergeIcon.TryGet())
        if (Button* take = icon->GetNode().GetComponent<Button>()) take->onClick.Add(*this, [this] { onClickPupToBoard(); });
}

// With 5 unlocked places, indexes 0 to 4 show their item, index 5 shows the price, and 6 onward
// show neither panel. Both panels are hidden first because this runs again on every rebuild, when
// a place may have changed from locked to open.
void BagItem::SetData(int index) {
    bagIndex = index;
    Node* item = itemPnl.TryGet();
    Node* lock = lockPnl.TryGet();
    if (item) item->SetActive(false);
    if (lock) lock->SetActive(false);
    const int unlocked = BagSize();
    if (index < unlocked) {
        if (item) item->SetActive(true);
        const MergeProxy* merge = Merge();
        const auto data = merge ? merge->GetItemFromBag(index) : nullptr;
        const auto row = data ? data->MergeCell() : nullptr;
        if (Image* icon = mergeIcon.TryGet()) {
            icon->GetNode().SetActive(row != nullptr);
            if (row) icon->SetSprite(Sprites::Find("MergeElement/" + row->Icon()));
        }
    } else if (index == unlocked && lock) {
        lock->SetActive(true);
        if (Label* cost = costItem.TryGet()) cost->SetText(Format("{0}", UIMergeBagDialog::PlacePrice(index)));
    }
}

void BagItem::onClickPupToBoard() {
    MergeProxy* merge = Merge();
    MergeGame* game = MergeGame::Instance();
    const auto data = merge ? merge->GetItemFromBag(bagIndex) : nullptr;
    if (!merge || !data) return;
    // The fly starts at the screen's bag button, taken into the board's own space.
    bool placed = false;
    if (game) {
        MergeUI* ui = game->mergeUI.TryGet();
        const Vec3 world = game->UiToBoard(ui ? ui->BagButtonPosition() : Vec3(0, 0, 0));
        const Node* root = game->tileRoot.TryGet();
        // The board decides whether the item fits. Without a tile root the world point is passed
        // unchanged, and without a board nothing is placed and the same toast appears.
        placed = game->PupToBoard(data, root ? root->InverseTransformPoint(world) : world);
    }
    if (!placed) {
        UIManager::Toast(Text(kBoardFullKey));
        return;
    }
    // The item leaves the bag only after the board has taken it, so a refusal above keeps it in
    // its place.
    merge->DeleteItemFromBag(bagIndex);
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kClickSound);
    EventManager::Instance().NotifyEvent(Constant::Event::AddBagPlace, {});
}

void BagItem::OnbtnUnlock() {
    if (UIMergeBagDialog::isUsingGems) return;
    MergeProxy* merge = Merge();
    UserProxy* user = ProxyManager::userProxy();
    // Only the next place is for sale, and never one past the table.
    if (!merge || !user || bagIndex != BagSize() || bagIndex >= PlaceRows()) return;
    const int price = UIMergeBagDialog::PlacePrice(bagIndex);
    if (!user->EnoughItem(ItemType::diamond, price)) {
        RouterManger::Instance().Goto("dlg/store/diamond_only");
        return;
    }
    // The gems and the new place land in one commit: a kill can lose neither without the other.
    bool paid = false;
    {
        OneCommit commit("merge");
        // A price below 1 counts as paid without calling CostItem. The place is added only when
        // payment succeeded, and the inner scope ends the commit before any effect starts.
        paid = price < 1 || user->CostItem(static_cast<int>(ItemType::diamond), price, false, "", 0);
        if (paid) merge->AddBagPlace();
    }
    if (!paid) {
        RouterManger::Instance().Goto("dlg/store/diamond_only");
        return;
    }
    // Set before the fly starts, so that even a done called at once leaves the flag false. The
    // callback captures nothing and so doesn't need this place to be alive; the grid shows the new
    // place only once it runs.
    UIMergeBagDialog::isUsingGems = true;
    auto done = [] {
        UIMergeBagDialog::isUsingGems = false;
        EventManager::Instance().NotifyEvent(Constant::Event::AddBagPlace, {});
    };
    auto* dialog = dynamic_cast<UIMergeBagDialog*>(UIComponentExtend::GetUIForm(GameFramework::Instance().UI(), UIMergeBagDialog::FormId));
    Node* target = diamondIcon ? &diamondIcon->GetNode() : &GetNode();
    EffectManager::Instance().ShowConsumeFly(static_cast<int>(ItemType::diamond), dialog ? dialog->CurrencyGroup() : nullptr, target, done,
                                             kGemFlySize);
}

// ---- One line ----------------------------------------------------------------------------------

void BagLine::SetData(BagItem* itemTemplate, int line) {
    lineIndex = line;
    // The list is set up only on the first call, while later rebuilds just refill its places.
    if (!initial) {
        // Each line copies the place template under itself (a copied line brings its own).
        Node* own = GetNode().Find("BagItem");
        BagItem* temp = own ? own->GetComponent<BagItem>() : nullptr;
        slotItems.Init(temp ? temp : itemTemplate, &GetNode(), true, false);
        initial = true;
    }
    slotItems.SetCount(UIMergeBagDialog::bagWidth);
    for (int j = 0; j < UIMergeBagDialog::bagWidth; ++j)
        if (BagItem* item = slotItems[j]) {
            // Places are numbered across the lines: the second place of the third line gets 2 *
            // bagWidth + 1.
            item->SetData(j + line * UIMergeBagDialog::bagWidth);
            item->GetNode().SetName(Format("BagItem{0}", j));
        }
}

// ---- The dialog ----------------------------------------------------------------------------------

UIMergeBagDialog::UIMergeBagDialog() {
    HandleClick("CloseBtn", [this](Node*) {
        if (!isUsingGems) Close();
    });
}

int UIMergeBagDialog::PlacePrice(int index) {
    // Row ids start at 1 while places start at 0, so place 0 reads row 1. A missing row gives a
    // price of 0.
    const auto row = DataTables::Main().GetDataRow<DRBagPlace>(index + 1);
    return row ? row->CostNum() : 0;
}

void UIMergeBagDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    slotLines.Init(GetRef<BagLine>("Line"), GetRef("Root"), true, true);
}

void UIMergeBagDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // The flag is static and outlives the dialog, so a value left true would block closing and
    // buying in the next one.
    isUsingGems = false;
    TutorialManager& guide = TutorialManager::Instance();
    // The guide is running when an element id of 0 or more is set and the GuideBag bit is still
    // clear. The gem bar is left out then; otherwise, once the bar is spawned, the id is reset to
    // -1.
    const bool guiding = guide.GetIntVariable(BlackboardKey::Int_MergeElementId) >= 0 &&
                         (guide.WeakGuideStatus() & static_cast<unsigned>(WeakGuideMask::GuideBag)) == 0;
    if (!guiding)
        if (PoolManager* pools = PoolManager::Check())
            if (auto* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyBarAsset)) {
                Node* parent = GetRef("Currency");
                bar->KeepLayout(parent ? parent : &GetNode(), {static_cast<int>(ItemType::diamond)}, true);
                bar->SetDepth(kCurrencyDepth);
                m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
                guide.SetVariableValue(BlackboardKey::Int_MergeElementId, -1);
            }
    // Both taking an item and buying a place raise this event.
    AddEventListener(Constant::Event::AddBagPlace, &UIMergeBagDialog::OnAddBagPlace, "bag");
    Rebuild();
    if (MergeGame* game = MergeGame::Instance()) game->OnMergeBagOpen();
}

void UIMergeBagDialog::OnAddBagPlace(const EventArgs&) { Rebuild(); }

void UIMergeBagDialog::Rebuild() {
    BagItem* itemTemplate = GetRef<BagItem>("BagItem");
    // Integer division keeps whole lines only, and a missing table gives 0 lines.
    const int lines = PlaceRows() / bagWidth;
    slotLines.SetCount(lines);
    for (int i = 0; i < lines; ++i)
        if (BagLine* line = slotLines[i]) {
            line->SetData(itemTemplate, i);
            line->GetNode().SetName(Format("Line{0}", i));
        }
}

void UIMergeBagDialog::OnClose(bool isShutdown, const UserData& userData) {
    if (MergeGame* game = MergeGame::Instance()) game->OnMergeBagClose();
    // The bar exists only if OnOpen spawned it. It goes back to the pool and the reference is
    // dropped, so CurrencyGroup can't hand out a bar that is already pooled.
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    m_CasualCurrency = Ref<CasualCurrencyGroup>();
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
