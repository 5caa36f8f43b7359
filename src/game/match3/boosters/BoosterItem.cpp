/*
 * Drives one pre-level booster button through its states: add, count, selected and unlimited.
 * UpdateUI works out the state from the remaining unlimited time, the stock and the previous
 * state, then shows the matching node. OnClick sets the wanted state first and lets UpdateUI
 * confirm or correct it, while SetMask records the choice in the player's save under this item's
 * index. A purchase made from the button comes back through a callback that refreshes and selects
 * the item.
 */
#include "game/match3/boosters/BoosterItem.h"

#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/GuiParams.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <any>

namespace brindle {

namespace {
constexpr int kHour = 3600;
} // namespace

void BoosterItem::Describe(FieldList<BoosterItem>& f) {
    f.Add("index", &BoosterItem::index)
        .Add("type", &BoosterItem::type, BoardNames::PuzzleBoosterType)
        .Add("type4Time", &BoosterItem::type4Time, BoardNames::PuzzleBoosterType)
        .Add("timeGo", &BoosterItem::timeGo)
        .Add("addGo", &BoosterItem::addGo)
        .Add("numGo", &BoosterItem::numGo)
        .Add("selectedGo", &BoosterItem::selectedGo)
        .Add("unlimitedGo", &BoosterItem::unlimitedGo)
        .Add("numTxt", &BoosterItem::numTxt)
        .Add("timeTxt", &BoosterItem::timeTxt)
        .Add("boosterBgSprite", &BoosterItem::boosterBgSprite)
        .Add("boosterBgSpriteSelected", &BoosterItem::boosterBgSpriteSelected)
        .Add("normalTrans", &BoosterItem::normalTrans)
        .Add("lockTrans", &BoosterItem::lockTrans);
}
BRINDLE_REGISTER_COMPONENT(BoosterItem, "BoosterItem");

void BoosterItem::OnCreate() {
    if (Image* bg = GetNode().GetComponent<Image>()) boosterBg = Ref<Image>(*bg);
    if (Button* button = GetNode().GetComponent<Button>()) {
        boosterBtn = Ref<Button>(*button);
        // Cleared first so that one tap runs OnClick once, whatever handlers the button already
        // had.
        button->onClick.Clear();
        button->onClick.Add(*this, [this] { OnClick(); });
    }
}

// Forgets the state but not the choice saved by SetMask, so the next UpdateUI starts afresh from
// the stock.
void BoosterItem::OnDisable() { boosterStatus = BoosterStatus::None; }

// Without a match save the booster counts as locked.
bool BoosterItem::IsUnlock() const {
    const MatchProxy* match = ProxyManager::matchProxy();
    return match && match->Model().CurrentLevel >= GameFramework::Instance().Config().GetInt("Puzzle.OutBoosterStage", 0);
}

// Shows one state node and hides the others, except that the time node stays on together with the
// unlimited one. Nodes that are not set are skipped.
void BoosterItem::ShowOnly(Node* shown, bool selectedLook) {
    for (const Ref<Node>& ref : {timeGo, addGo, numGo, selectedGo, unlimitedGo})
        if (Node* node = ref.TryGet()) node->SetActive(node == shown || (node == timeGo.TryGet() && shown == unlimitedGo.TryGet()));
    if (Image* bg = boosterBg.TryGet()) bg->SetSprite(Sprites::Find((selectedLook ? boosterBgSpriteSelected : boosterBgSprite).path));
}

// Running unlimited time wins over everything, then an existing selection, then the stock. With 2
// in stock and no time left, a fresh item shows "2", or the selected look if autoSelected is set;
// with none in stock it shows the add node.
void BoosterItem::UpdateUI(bool autoSelected) {
    const UserProxy* user = ProxyManager::userProxy();
    const int remain = user ? user->GetTimelimitItem(int(type4Time)) : 0;
    const int count = BoosterHelper::GetNum(type);
    const bool unlocked = IsUnlock();
    if (Node* normal = normalTrans.TryGet()) normal->SetActive(unlocked);
    if (Node* lock = lockTrans.TryGet()) lock->SetActive(!unlocked);
    // Needs stock, so an empty booster is not selected by this flag.
    if (count > 0 && autoSelected) boosterStatus = BoosterStatus::Selected;
    if (remain >= 1) {
        boosterStatus = BoosterStatus::Unlimited;
        ShowOnly(unlimitedGo.TryGet(), true);
        UpdateRemainTime(remain);
        return;
    }
    // An item already selected keeps its selection here even with no stock left.
    if (count <= 0 && boosterStatus != BoosterStatus::Selected) {
        boosterStatus = BoosterStatus::Add;
        ShowOnly(addGo.TryGet(), false);
    } else if (boosterStatus == BoosterStatus::Selected) {
        ShowOnly(selectedGo.TryGet(), true);
    } else {
        // Also the way out of the unlimited state once its time has run out and there is stock.
        boosterStatus = BoosterStatus::Num;
        ShowOnly(numGo.TryGet(), false);
        if (Label* num = numTxt.TryGet()) num->SetText(std::to_string(count));
    }
}

// Minutes and seconds up to and including one hour, hours added above it: 75 gives "01:15", 3600
// gives "60:00" and 3601 gives "01:00:01". Negative times read as "00:00".
std::string BoosterItem::RemainText(int remainTime) {
    const int t = std::max(0, remainTime);
    if (t <= kHour) return fmt::format("{:02}:{:02}", t / 60, t % 60);
    return fmt::format("{:02}:{:02}:{:02}", t / kHour, t % kHour / 60, t % 60);
}

// Changes only the text; leaving the unlimited state when the time is up takes a call to UpdateUI.
void BoosterItem::UpdateRemainTime(int remainTime) {
    if (Label* time = timeTxt.TryGet()) time->SetText(RemainText(remainTime));
}

void BoosterItem::SetMask(bool selected) {
    if (CommonProxy* common = ProxyManager::common()) common->SetBoosterStatus(index, selected);
}

void BoosterItem::OnClick() {
    // A locked item returns before the click sound as well.
    if (!IsUnlock()) return;
    switch (boosterStatus) {
    case BoosterStatus::Selected:
        // Set before UpdateUI, which would otherwise keep the selected look. If the stock is
        // empty, UpdateUI turns this into the add state.
        boosterStatus = BoosterStatus::Num;
        UpdateUI(false);
        SetMask(false);
        break;
    case BoosterStatus::Add: {
        // The purchase can finish after this item is gone, so the callback holds a Ref and checks
        // it instead of capturing this.
        Ref<BoosterItem> self(*this);
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("ItemId", int(type));
        bag->AddDelegage("BuyCB", [self](const std::vector<std::any>&) {
            if (BoosterItem* item = self.TryGet()) {
                item->UpdateUI(true);
                item->SetMask(true);
            }
        });
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kPurchaseForm, GuiParams::AsUserData(std::move(bag)));
        break;
    }
    case BoosterStatus::Num:
        // Set first because UpdateUI(false) does not select by itself; it only keeps a selection
        // it finds.
        boosterStatus = BoosterStatus::Selected;
        UpdateUI(false);
        SetMask(true);
        break;
    // Unlimited boosters have nothing to toggle, so a tap only plays the sound.
    default: break;
    }
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kClickSound);
}

} // namespace brindle
