/*
 * Fills a chest cell from its advert row and wires its buttons for buying with gems, for a free or
 * advert show and for opening chests already held. SetAdData does all the drawing and runs again
 * after a purchase, a show, an ended cooldown or the claim dialog's callback, so the cell follows
 * the stored counts. Purchases and shows credit the chest before OpenClaimChestDialog runs,
 * because that dialog spends it from the user's items. Flights and adverts can outlast the cell,
 * so their callbacks hold a Ref and check it.
 */
#include "game/store/chests/StoreCellChest.h"

#include "game/core/AssetUtility.h"
#include "game/core/EventManager.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/AdProxy.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/store/StoreDialogs.h"
#include "game/store/StorePage.h"
#include "game/store/StoreUtils.h"
#include "game/store/cells/StoreCellParts.h"
#include "game/store/chests/ChestAwards.h"
#include "game/store/chests/ClaimChestDialog.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRItemAd.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiForm.h"
#include "game/ui/GuiParams.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"
#include "game/ui/widgets/UIGray.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

using namespace StoreCellParts;

namespace {

constexpr EnumName kCellTypes[] = {{"Item", 0}, {"Banner", 1}, {"Banner4BagList", 2}, {"Item4BagList", 3}};

Node* NodeOf(const Ref<Button>& button) { return button ? &button->GetNode() : nullptr; }

// An empty name, "-1" and "-1.0" all mean that the row names no sprite, which sends the cover to
// BgImage instead.
bool IsEmptySprite(const std::string& name) { return name.empty() || name == "-1" || name == "-1.0"; }

// An HTML colour ("#RRGGBB"); the image keeps its own alpha.
void Tint(const Ref<Image>& image, const std::string& html) {
    Image* picture = image.TryGet();
    Color parsed;
    // A colour that doesn't parse leaves the image with the one it has.
    if (!picture || !Color::Parse(html, parsed)) return;
    picture->SetColor(parsed.WithAlpha(picture->GetColor().a));
}

// One shared callback for every multi-chest run: everything drawn goes to the claim dialog,
// which pays the owes the run made as the chests were spent.
void ClaimRun(const std::vector<ItemData>& rewards, const std::string& grants) {
    RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(StoreUtils::GetItems4RewardStr(rewards), ClaimRewardType::Reward,
                                                                      true, SceneType::OTHER, false, 0, "", 0, grants));
}

} // namespace

BRINDLE_REGISTER_COMPONENT(StoreCellChest, "StoreCellChest", [](FieldList<StoreCellChest>& f) {
    f.Add("leftBtn", &StoreCellChest::leftBtn).Add("rightBtn", &StoreCellChest::rightBtn)
        .Add("cellType", &StoreCellChest::cellType, EnumTable(kCellTypes)).Add("costNum", &StoreCellChest::costNum)
        .Add("costNumAd", &StoreCellChest::costNumAd).Add("costNum10", &StoreCellChest::costNum10).Add("titleTxt", &StoreCellChest::titleTxt)
        .Add("descTxt", &StoreCellChest::descTxt).Add("freeNum", &StoreCellChest::freeNum).Add("rewardImg", &StoreCellChest::rewardImg)
        .Add("buyBtnDiamond", &StoreCellChest::buyBtnDiamond).Add("buyBtnDiamond10", &StoreCellChest::buyBtnDiamond10)
        .Add("titleImg", &StoreCellChest::titleImg).Add("lightImg01", &StoreCellChest::lightImg01)
        .Add("lightImg02", &StoreCellChest::lightImg02).Add("coverImg", &StoreCellChest::coverImg).Add("buyBtn", &StoreCellChest::buyBtn)
        .Add("buyBtnAd", &StoreCellChest::buyBtnAd).Add("buyBtn10", &StoreCellChest::buyBtn10).Add("buyBtnFree", &StoreCellChest::buyBtnFree)
        .Add("redotAdGo", &StoreCellChest::redotAdGo);
});

void StoreCellChest::SetData(int type, int goods) {
    goodsID = goods;
    // The id is stored for every type, but only an advert row is drawn; for another type the cell
    // keeps its earlier look.
    if (type == kTypeAd) SetAdData(goods);
}

void StoreCellChest::UpdateUI() { SetAdData(goodsID); }

void StoreCellChest::SetAdData(int goods) {
    // An unknown id returns before anything on the cell is changed. The click handlers below
    // capture this pointer, which keeps the row alive for as long as a button may still use it.
    const auto info = StoreUtils::GetItemAd(goods);
    if (!info) return;
    goodsID = goods;
    UIGray* adGray = buyBtnAd ? buyBtnAd->GetNode().GetComponent<UIGray>() : nullptr;
    // The cell is filled repeatedly, so grey left by an earlier pass is taken off before the new
    // state is known.
    if (adGray) adGray->SetGray(false);

    const std::vector<ItemData> rewards = StoreUtils::GetItems(info->Rewards());
    if (!rewards.empty()) SetItemIcon(rewardImg, rewards.front().id, true);
    if (!info->Name().empty()) SetText(titleTxt, LocalizationUtils::GetString(info->NameLocalId(), info->Name()));
    if (!info->Desc().empty()) SetText(descTxt, LocalizationUtils::GetString(info->DescLocalId(), info->Desc()));
    Tint(titleImg, info->TitleBgColor());
    Tint(lightImg01, info->LightColor());
    Tint(lightImg02, info->LightColor());
    if (Image* cover = coverImg.TryGet()) {
        if (IsEmptySprite(info->BgSprite())) {
            // BgSprite takes precedence over BgImage, and with -1 here too the cover keeps its
            // present picture.
            if (info->BgImage() != -1) cover->SetSprite(AssetUtility::LoadSpriteSync(info->BgImage(), Vec2(0.5f)));
        } else {
            SetSprite(coverImg, "Store/" + info->BgSprite());
        }
    }

    AdProxy* ads = ProxyManager::adProxy();
    const int held = ads ? ads->GetFreeNum4Chest(goods) : 0;
    SetText(freeNum, std::to_string(held));

    const bool banner = cellType == StoreCellChestType::Banner || cellType == StoreCellChestType::Banner4BagList;
    Ref<StoreCellChest> self(*this);
    // Wired ahead of the branches, because more than one of them can show this button.
    ReplaceClick(buyBtnFree, [self, info] {
        if (StoreCellChest* cell = self.TryGet()) cell->OpenClaimChestDialog(*info);
    });
    if (banner && held >= 1) {
        SetActive(NodeOf(buyBtn), false);
        SetActive(NodeOf(buyBtnFree), true);
    } else {
        SetActive(NodeOf(buyBtn), true);
        SetActive(NodeOf(buyBtnFree), false);
        SetText(costNum, info->Diamond() >= 1 ? std::to_string(info->Diamond()) : std::string());
        ReplaceClick(buyBtn, [self, info] {
            if (StoreCellChest* cell = self.TryGet()) cell->BuyWithGems(info, 1, info->Diamond(), cell->buyBtnDiamond.TryGet());
        });
    }
    SetText(costNum10, info->Diamond10() >= 1 ? std::to_string(info->Diamond10()) : std::string());
    // A ten-chest price of 0 or less hides the button, and the line above has emptied its label.
    SetActive(NodeOf(buyBtn10), info->Diamond10() > 0);
    ReplaceClick(buyBtn10, [self, info] {
        if (StoreCellChest* cell = self.TryGet()) cell->BuyWithGems(info, kTenChests, info->Diamond10(), cell->buyBtnDiamond10.TryGet());
    });

    SetActive(redotAdGo, false);
    // Set again below only when GetLimitCD returns text, which then stands in place of the price.
    // The flag is what makes Update do its timed check.
    hasCD = false;
    if (info->MaxTimes() < 1) {
        SetActive(NodeOf(buyBtnAd), false);
    } else {
        SetText(costNumAd, LocalizationUtils::GetString(info->Prize(), info->Prize()));
        const std::string cd = ads ? ads->GetLimitCD(goods) : std::string();
        if (!cd.empty()) {
            SetText(costNumAd, cd);
            hasCD = true;
        }
        const bool grid = cellType == StoreCellChestType::Item || cellType == StoreCellChestType::Item4BagList;
        // A grid cell with a chest to open shows the free button in the advert button's place,
        // while buying with gems stays available beside it.
        if (grid && held >= 1) {
            SetActive(NodeOf(buyBtnAd), false);
            SetActive(NodeOf(buyBtnFree), true);
        } else {
            SetActive(NodeOf(buyBtnAd), true);
            SetActive(NodeOf(buyBtnFree), false);
            const ADStrategyActivity* strategy = ActivityManager::ADStrategy();
            // The free show is tested before the advert, so it needs neither CanShow nor the
            // advert strategy.
            if (ads && ads->IsFreeShow(goods)) {
                SetActive(redotAdGo, true);
                ReplaceClick(buyBtnAd, [self, info] {
                    if (StoreCellChest* cell = self.TryGet()) cell->OpenForFreeOrAdvert(info);
                });
            } else if (ads && ads->CanShow(goods) && strategy && strategy->HasADStrategy(ADStrategyType::ADOther)) {
                SetActive(redotAdGo, true);
                ReplaceClick(buyBtnAd, [self, info, goods] {
                    LumoSDK::Ads().showRewardedAD(fmt::format("{}{}", kAdPlacement, goods), {}, {}, {},
                                                  [self, info](const std::string&, const auto&, const auto&) {
                                                      // If the cell is gone when the advert ends, the show
                                                      // is still counted and the chest given; only the
                                                      // opening dialog is left out.
                                                      if (StoreCellChest* cell = self.TryGet()) cell->OpenForFreeOrAdvert(info);
                                                      else ChestAwards::GrantShownChest(*info);
                                                  },
                                                  [](const std::string&, const auto&, const auto&) {});
                });
            } else {
                SetActive(NodeOf(buyBtnAd), false);
                if (adGray) adGray->SetGray(true);
                // The handler of an earlier pass would otherwise stay on the button.
                ReplaceClick(buyBtnAd, nullptr);
            }
        }
    }

    for (const Ref<Node>* side : {&leftBtn, &rightBtn})
        if (Node* holder = side->TryGet()) {
            // Worked out last, when each button has its final state. ActiveSelf reads the child's
            // own flag, so a holder hidden by an earlier pass comes back as soon as one of its
            // children is switched on.
            bool any = false;
            for (size_t i = 0; i < holder->ChildCount(); ++i) any = any || holder->Child(i).ActiveSelf();
            holder->SetActive(any);
        }
}

void StoreCellChest::OpenForFreeOrAdvert(std::shared_ptr<const DRItemAd> info) {
    // Granting comes first: the dialog counts and spends what the user holds, and the redraw below
    // must read the new show count.
    ChestAwards::GrantShownChest(*info);
    OpenClaimChestDialog(*info);
    SetAdData(goodsID);
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
}

void StoreCellChest::BuyWithGems(std::shared_ptr<const DRItemAd> info, int count, int price, Node* icon) {
    UserProxy* user = ProxyManager::userProxy();
    // With no user, or when the cost is refused, nothing is granted and the player is pointed to
    // the gems instead.
    if (!user || !user->CostItem(kGems, price, false, "iap", 0)) return LackOfGems();
    UserProxy::consume_id = info->ItemId();
    // Spent and granted together: the flight only shows it and then opens the dialog.
    user->AddItem(info->ItemId(), count);
    Ref<StoreCellChest> self(*this);
    EffectManager::Instance().ShowConsumeFly(kGems, GemFlightBar(), icon, [self, info] {
        // If the cell is gone when the flight ends, the chests simply stay among the user's items.
        if (StoreCellChest* cell = self.TryGet()) {
            cell->OpenClaimChestDialog(*info);
            // The cell may show another row by now, so it redraws its current goodsID, while the
            // dialog opens the chest that was bought.
            cell->SetAdData(cell->goodsID);
        }
    }, kFlightIconSize);
}

void StoreCellChest::LackOfGems() {
    UIManager::Toast(NotEnoughGemsText());
    const bool inStore = IsInStoreTab();
    Ref<StorePage> page;
    if (inStore)
        if (StorePage* found = GetNode().GetComponentInParent<StorePage>()) page = Ref<StorePage>(*found);
    // Started globally rather than on the cell, so the delay runs on if the cell goes away. The
    // page is held as a Ref and checked after the wait; outside the store tab it is empty and
    // nothing scrolls.
    Routines::StartGlobal(GuiForm::DelayAction(kLackDelay, [inStore, page] {
        UIManager::LackOfGems(!inStore, 0.f);
        // The store tab's own route opens nothing: the store scrolls to its gems instead.
        if (StorePage* p = page.TryGet()) Routines::Start(*p, StoreScrollTo(page, 0));
    }));
}

void StoreCellChest::OpenClaimChestDialog(const DRItemAd& info) {
    GuiParamsRef bag = GuiParams::Create([self = Ref<StoreCellChest>(*this)] {
        if (StoreCellChest* cell = self.TryGet()) cell->UpdateUI();
    });
    bag->AddValue("ChestId", info.ItemId());
    // ClaimRun captures nothing of the cell, so a run can still be claimed after the cell has
    // gone.
    bag->AddValue("ClaimCB", ClaimChestDialog::ClaimCallback(&ClaimRun));
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::ClaimChestDialog, bag);
}

void StoreCellChest::Update() {
    if (!hasCD) return;
    _timeTick += Clock::Instance().DeltaTime();
    // The check comes once the sum passes one second: with frames of 0.4 seconds that is the
    // third, at 1.2, and the 0.2 left over is dropped.
    if (_timeTick <= 1.f) return;
    _timeTick = 0.f;
    if (!CooldownOver(goodsID, costNumAd)) return;
    // SetAdData returns early when the row is missing, so clearing the flag here ends the timed
    // check in that case too.
    hasCD = false;
    SetAdData(goodsID);
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
}

} // namespace brindle
