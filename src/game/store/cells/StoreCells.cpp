/*
 * Fills the store's smaller cells: section titles, a tips strip that unfolds, the offerwall
 * button, a gem pack banner and a row of gift pages with position dots. SetData fills each cell
 * except the tips strip, which is driven by Show and Hide. The gem banner keeps its product row
 * between the fill and the click, then buys it and opens the claim. StoreCellPage copies a page
 * template for each item and lets each StoreCellPageView draw its own dots.
 */
#include "game/store/cells/StoreCells.h"

#include "game/core/AssetUtility.h"
#include "game/services/GLog.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreLinks.h"
#include "game/store/StoreUtils.h"
#include "game/store/cells/StoreCellParts.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/ui/RouterManger.h"

#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace brindle {

using namespace StoreCellParts;

BRINDLE_REGISTER_COMPONENT(StoreCellTitle, "StoreCellTitle", [](FieldList<StoreCellTitle>& f) {
    f.Add("title", &StoreCellTitle::title).Add("bgImg", &StoreCellTitle::bgImg);
});
BRINDLE_REGISTER_COMPONENT(StoreCellGemTips, "StoreCellGemTips", [](FieldList<StoreCellGemTips>&) {});
BRINDLE_REGISTER_COMPONENT(StoreCellOfferwall, "StoreCellOfferwall", [](FieldList<StoreCellOfferwall>& f) {
    f.Add("btn", &StoreCellOfferwall::btn);
});
BRINDLE_REGISTER_COMPONENT(StoreCellBannerGems, "StoreCellBannerGems", [](FieldList<StoreCellBannerGems>& f) {
    f.Add("tempReward", &StoreCellBannerGems::tempReward).Add("layoutRoot", &StoreCellBannerGems::layoutRoot)
        .Add("m_title", &StoreCellBannerGems::m_title).Add("m_price", &StoreCellBannerGems::m_price)
        .Add("m_hotTxt", &StoreCellBannerGems::m_hotTxt).Add("coverImage", &StoreCellBannerGems::coverImage)
        .Add("btnPurchase", &StoreCellBannerGems::btnPurchase);
});
BRINDLE_REGISTER_COMPONENT(StoreCellPageView, "StoreCellPageView", [](FieldList<StoreCellPageView>& f) {
    f.Add("img", &StoreCellPageView::img).Add("btn", &StoreCellPageView::btn).Add("txt", &StoreCellPageView::txt)
        .Add("dotParent", &StoreCellPageView::dotParent).Add("dotTemp", &StoreCellPageView::dotTemp)
        .Add("dotSprites", &StoreCellPageView::dotSprites);
});
BRINDLE_REGISTER_COMPONENT(StoreCellPage, "StoreCellPage", [](FieldList<StoreCellPage>& f) {
    f.Add("parentTf", &StoreCellPage::parentTf).Add("pageTemp", &StoreCellPage::pageTemp);
});

void StoreCellTitle::SetData(const std::string& name, const std::string& titleBg, const std::string&, bool isCustomBg) {
    SetText(title, name);
    // A titleBg of "3" asks for "Store/PackIcon_3"; a name that does not resolve leaves the
    // current background.
    if (isCustomBg) SetSprite(bgImg, "Store/PackIcon_" + titleBg);
}

// The tween starts from the strip's current scale, and Hide leaves that flat at y = 0, so after a
// Hide the strip unfolds vertically. The node has to be active before the tween starts, since an
// inactive owner would keep it from running; complete is called when the tween ends.
void StoreCellGemTips::Show(std::function<void()> complete) {
    Node& strip = GetNode();
    strip.SetActive(true);
    auto tween = Tween::Scale(Ref<Node>(strip), Vec3(1.f), kShowSeconds).SetOwner(*this);
    if (complete) tween.OnComplete(std::move(complete));
}

void StoreCellGemTips::Hide(std::function<void()> complete) {
    Node& strip = GetNode();
    strip.SetActive(false);
    strip.SetLocalScale(Vec3(1.f, 0.f, 1.f));
    // The strip is inactive, so a tween owned by it would never run: the layout follows at once.
    if (complete) complete();
}

void StoreCellOfferwall::SetData() {
    ReplaceClick(btn, [] {
        LumoSDK::Ads().ShowOfferwall();
        GLog::offerwall_click("store");
    });
}

void StoreCellBannerGems::SetData(int, int goodsID, int) {
    // The slot list is bound to its template and root on the first fill only; later fills just
    // change its count.
    if (!initial) {
        slotList.Init(tempReward.TryGet(), layoutRoot.TryGet());
        initial = true;
    }
    // Stored before the check on purpose of order: for an unknown id m_IAP becomes null, so
    // handlers left from an earlier fill reach OnClickPurchase and stop there instead of buying
    // the previous pack.
    m_IAP = StoreUtils::GetItemIAP(goodsID);
    if (!m_IAP) return;
    SetText(m_title, RowName(m_IAP->NameLocalId(), m_IAP->Name()));
    SetText(m_price, DRExcelExtend::GetPrize(*m_IAP));
    SetText(m_hotTxt, TagText(m_IAP->Tag()));
    const std::vector<ItemData> rewards = StoreUtils::GetItems(m_IAP->Rewards());
    // The count is set before the loop so that there is a slot for each reward index.
    slotList.SetCount(static_cast<int>(rewards.size()));
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i)
        if (RewardItemCell* cell = slotList[i]) cell->Refresh(&rewards[i]);
    // The cover and the button start the same purchase, so a tap on either one buys the pack.
    ReplaceClick(coverImage, [this] { OnClickPurchase(); });
    ReplaceClick(btnPurchase, [this] { OnClickPurchase(); });
}

void StoreCellBannerGems::OnClickPurchase() {
    // The local copy is what the success callback captures, so the claim shows the pack that was
    // bought even if the banner has since been refilled or removed.
    const auto row = m_IAP;
    if (!row) return;
    LumoIAPManager::Instance().BuyProductID(
        row, IAPSourceType::shop,
        [row](const std::string&) {
            RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(row->Rewards(), ClaimRewardType::Purchase, true,
                                                                              SceneType::OTHER, false, 0, kGemsSource,
                                                                              SourceNum(row->PrizeValue())));
        },
        nullptr, 0, true);
}

// idx counts from zero. With total 3 and idx 1 the dots take entries 0, 1, 0 of dotSprites, so the
// list must name the ordinary dot first and the current one second.
void StoreCellPageView::SetData(int idx, int total) {
    Node* dots = dotParent.TryGet();
    const Node* temp = dotTemp.TryGet();
    if (!dots || !temp) return;
    // Old dots go before new ones are copied, or a second fill would double them. The template is
    // spared because the copies below are made from it.
    for (size_t i = dots->ChildCount(); i-- > 0;)
        if (&dots->Child(i) != temp) dots->Child(i).DestroyImmediate();
    for (int j = 0; j < total; ++j) {
        Node& dot = Instantiate(*temp, dots);
        dot.SetActive(true);
        if (auto* image = dot.GetComponent<Image>()) SetSprite(Ref<Image>(*image), Pick(dotSprites, j == idx ? 1 : 0));
    }
}

void StoreCellPage::SetData(std::shared_ptr<const StoreBannerPageData> data) {
    Node* root = parentTf.TryGet();
    const StoreCellPageView* temp = pageTemp.TryGet();
    if (!root || !temp || !data) return;
    for (size_t i = root->ChildCount(); i-- > 0;)
        if (&root->Child(i) != &temp->GetNode()) root->Child(i).DestroyImmediate();
    const auto* table = DataTables::Main().GetDataTable<DRChangeNpcGift>();
    const int total = static_cast<int>(data->items.size());
    for (int i = 0; i < total; ++i) {
        // A missing table or row leaves the page with the template's picture and text, but the
        // page is still created, so page positions keep matching the indexes in data->items.
        const auto row = table ? table->GetDataRow(data->items[i]) : nullptr;
        Node& page = Instantiate(temp->GetNode(), root);
        page.SetActive(true);
        auto* view = page.GetComponent<StoreCellPageView>();
        if (!view) continue;
        if (row) {
            // The picture is loaded synchronously, so it is in place before the fill returns.
            if (Image* picture = view->img.TryGet()) picture->SetSprite(AssetUtility::LoadSpriteSync(row->Image(), Vec2(0.5f)));
            SetText(view->txt, std::to_string(row->Gems()));
        }
        view->SetData(i, total);
        // Each handler shares ownership of the data, which therefore outlives this call, and
        // passes its own index so that the gift page opens at the tapped item.
        ReplaceClick(view->btn, [data, i] { StoreLinks::OpenNpcGiftPage(data, i); });
    }
}

} // namespace brindle
