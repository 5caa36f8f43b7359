/*
 * Shows outfit offers as swipeable pages and sells them. UpdateUI builds a fresh page view from
 * templates for the item ids in the bag, and each NpcGiftPanel fills its page and passes its
 * confirm tap back to Buy. A successful purchase first records the outfit in the player's data and
 * then shows the claim, whose callback closes the dialog. The pages are built on each open and
 * destroyed on close.
 */
#include "game/liveops/NpcGiftDialog.h"

#include "game/liveops/NPCGiftActivity.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/cells/StoreCells.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/RouterManger.h"
#include "game/ui/widgets/PageView2.h"

#include "engine/io/KeyValueStore.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(NpcGiftPanel, "NpcGiftPanel", [](FieldList<NpcGiftPanel>&) {});
BRINDLE_REGISTER_COMPONENT(NpcGiftDialog, "NpcGiftDialog", [](FieldList<NpcGiftDialog>&) {});

namespace {

void SetText(Node* node, const std::string& text) {
    if (node)
        if (Label* label = node->GetComponent<Label>()) label->SetText(text);
}
// An unknown sprite name leaves the layout's picture in place, so the image is not blanked.
void SetPicture(Node* node, const std::string& name) {
    if (!node) return;
    if (Image* image = node->GetComponent<Image>())
        if (SpritePtr sprite = Sprites::Find(name)) image->SetSprite(std::move(sprite));
}

} // namespace

// ---- A page --------------------------------------------------------------------------------

void NpcGiftPanel::SetData(int idx, int total, const DRChangeNpcGift& row) {
    Node& root = GetNode();
    SetPicture(root.Find("Img"), row.BigImage());
    // If the product is not found, the button keeps the caption from the layout.
    if (const auto product = StoreUtils::GetItemIAP(row.ItemIapId())) SetText(root.Find("ConfirmBtn/Caption"), DRExcelExtend::GetPrize(*product));
    Node* tips = root.Find("Tips");
    // The tip is for offers that bring gems: 0 hides it, and its amount and skin icon are filled
    // in only when it shows.
    if (tips) tips->SetActive(row.Gems() > 0);
    if (row.Gems() > 0) {
        SetText(root.Find("Tips/Diamond"), fmt::format("{}", row.Gems()));
        SetPicture(root.Find("Tips/Skin"), row.SkinIcon());
    }
    UpdateDot(idx, total);
}

void NpcGiftPanel::SetConfirmClicked(std::function<void()> click) {
    Node* confirm = GetNode().Find("ConfirmBtn");
    Button* button = confirm ? confirm->GetComponent<Button>() : nullptr;
    if (!button) return;
    // Cleared first, so setting the handler again replaces the old one. Handlers piling up would
    // start several purchases with one tap.
    button->onClick.Clear();
    button->onClick.Add(*this, [click] {
        if (click) click();
    });
}

void NpcGiftPanel::UpdateDot(int idx, int total) {
    Node* dots = GetNode().Find("Dots");
    Node* dot = GetNode().Find("Dot");
    Node* current = GetNode().Find("DotOn");
    if (!dots || !dot || !current) return;
    // Old dots go first, so a second call does not add to them. The two templates have to lie
    // outside "Dots" to survive this. Page index 1 of 3 then gives Dot, DotOn, Dot.
    dots->DestroyChildren(true);
    for (int i = 0; i < total; ++i) {
        Node& copy = Instantiate(i == idx ? *current : *dot, dots);
        copy.SetActive(true);
        copy.SetName(fmt::format("Dot{}", i));
    }
}

// ---- The dialog --------------------------------------------------------------------------------

NpcGiftDialog::NpcGiftDialog() {
    // The left arrow goes back a page, wrapping from the first to the last; the right one on.
    HandleClick("LeftBtn", [this](Node*) {
        // The method is named for the way the pages move, not for the arrow: moving them right
        // brings in the previous one.
        if (PageView2* pages = Pages()) pages->MoveRight(true);
    });
    HandleClick("RightBtn", [this](Node*) {
        if (PageView2* pages = Pages()) pages->MoveLeft(true);
    });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

// Looked up on every use, because UpdateUI replaces the view and a kept pointer would go stale.
PageView2* NpcGiftDialog::Pages() const {
    Node* parent = GetRef("Parent");
    return parent ? parent->GetComponentInChildren<PageView2>() : nullptr;
}

void NpcGiftDialog::AddHeroData(const DRChangeNpcGift& row) { NPCGiftActivity::AddHeroData(row); }

void NpcGiftDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // "PageData" counts only as the store's page record.
    const auto pageData = m_Params ? m_Params->GetAnyParams<std::shared_ptr<const StoreBannerPageData>>("PageData") : nullptr;
    // Without a page record the list is empty and the view has no pages; without a bag the index
    // is 0.
    UpdateUI(pageData ? pageData->items : std::vector<int>{}, m_Params ? m_Params->GetIntParams("PageIdx") : 0);
}

void NpcGiftDialog::UpdateUI(const std::vector<int>& items, int pageIdx) {
    Node* parent = GetRef("Parent");
    Node* viewTemplate = GetRef("PageViewTemplate");
    Node* pageTemplate = GetRef("PageTemplate");
    if (!parent || !viewTemplate || !pageTemplate) return;
    // The previous view is removed before the new one is made, so that Pages finds the new one.
    parent->DestroyChildren(true);
    Node& view = Instantiate(*viewTemplate, parent);
    view.SetActive(true);
    Node* content = view.Find("Viewport/Content");
    if (!content) return;
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const auto row = DataTables::Main().GetDataRow<DRChangeNpcGift>(items[static_cast<size_t>(i)]);
        if (!row) continue;
        Node& page = Instantiate(*pageTemplate, content);
        page.SetActive(true);
        page.SetName(fmt::format("Page{}", i + 1));
        if (NpcGiftPanel* panel = page.GetComponent<NpcGiftPanel>()) {
            panel->SetData(i, count, *row);
            Ref<NpcGiftDialog> self(*this);
            // The row is captured as a shared pointer, so it stays valid as long as the button can
            // be tapped. The dialog is held through a Ref and checked on the tap.
            panel->SetConfirmClicked([self, row] {
                if (NpcGiftDialog* dialog = self.TryGet()) dialog->Buy(row);
            });
        }
    }
    if (PageView2* pages = view.GetComponent<PageView2>()) {
        // Refresh comes after the pages have been added, so the view can take them into account.
        // The bag's index counts from 0 and is shifted by one: 0 asks for 1, the number in the
        // name "Page1".
        pages->Refresh();
        pages->MoveTo(pageIdx + 1);
    }
}

// A missing row or unknown product ends here, before any purchase starts.
void NpcGiftDialog::Buy(std::shared_ptr<const DRChangeNpcGift> row) {
    const auto product = row ? StoreUtils::GetItemIAP(row->ItemIapId()) : nullptr;
    if (!product) return;
    Ref<NpcGiftDialog> self(*this);
    LumoIAPManager::Instance().BuyProductID(
        product, IAPSourceType::dialog,
        [self, row, product](const std::string&) {
            // The outfit is written here, committed with the purchase, as the resume path does:
            // a kill before the claim's tap keeps it.
            if (UserProxy* user = ProxyManager::userProxy()) {
                // None of these writes needs the dialog, so the outfit is recorded even if it
                // closed during the purchase. The row and product are held by the callback itself.
                AddHeroData(*row);
                user->AddBuyNpcSkin(row->ItemIapId());
                user->AddPendingNpcSkin(row->ItemIapId());
            }
            RouterManger::Instance().Goto(
                RouterManger::GetDlgClaimRewardsURL(product->Rewards(), ClaimRewardType::Purchase, true, SceneType::OTHER, false, 0, "", 0),
                [self] {
                    // The dialog closes only when the claim's callback runs. The bag update is
                    // sent even if the dialog has already gone.
                    if (NpcGiftDialog* dialog = self.TryGet()) dialog->Close();
                    EventManager::Instance().NotifyEvent(Constant::Event::ChestBagUpdate, {});
                });
        },
        nullptr, 0, true);
}

void NpcGiftDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialog::OnClose(isShutdown, userData);
    // The pages and their tap handlers go with the view, so nothing of this offer is left when the
    // dialog opens with other items.
    if (Node* parent = GetRef("Parent")) parent->DestroyChildren(true);
}

} // namespace brindle
