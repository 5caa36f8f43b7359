/*
 * Draws the pass's ladder and turns a tap on a reward into a claim. On opening, the dialog copies
 * the pass's rows, applies the skin, then gives the last row to the final bonus and the others to
 * level cells. Its click callback travels down to the reward widgets, so a tap comes back as a
 * level and a track, is checked against the activity and ends in a redraw. The widgets keep no
 * claim state of their own: they ask the activity at each refresh. Purchase and flight callbacks
 * reach the dialog through a Ref, since it may be gone by then.
 */
#include "game/store/pass/GamePassDialog.h"

#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UnlockFlowManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/Grants.h"
#include "game/services/GLog.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/OfferFormParts.h"
#include "game/store/StoreUtils.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRGamePass.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/ui/EffectManager.h"
#include "game/ui/FlyParams.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "framework/GameFramework.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/rig/RigRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(GamePassSkin, "GamePassSkin", [](FieldList<GamePassSkin>& f) {
    f.Add("activityId", &GamePassSkin::activityId).Add("leftBgColor", &GamePassSkin::leftBgColor)
        .Add("rightBgColor", &GamePassSkin::rightBgColor).Add("fontColor", &GamePassSkin::fontColor)
        .Add("titleOutline", &GamePassSkin::titleOutline);
});
BRINDLE_REGISTER_COMPONENT(GamePassReward, "GamePassReward", [](FieldList<GamePassReward>& f) {
    f.Add("isPurchase", &GamePassReward::isPurchase).Add("background", &GamePassReward::background).Add("icon", &GamePassReward::icon)
        .Add("lockedImg", &GamePassReward::lockedImg).Add("completed", &GamePassReward::completed).Add("claimBtn", &GamePassReward::claimBtn)
        .Add("vfx", &GamePassReward::vfx).Add("liuguangVfx", &GamePassReward::liuguangVfx).Add("glow", &GamePassReward::glow)
        .Add("num", &GamePassReward::num).Add("buttonImg", &GamePassReward::buttonImg);
});
BRINDLE_REGISTER_COMPONENT(GamePassCell, "GamePassCell", [](FieldList<GamePassCell>& f) {
    f.Add("rewardFree", &GamePassCell::rewardFree).Add("rewardPurchased", &GamePassCell::rewardPurchased).Add("lvText", &GamePassCell::lvText)
        .Add("beatDesc", &GamePassCell::beatDesc).Add("lvImg", &GamePassCell::lvImg).Add("prograssImg", &GamePassCell::prograssImg)
        .Add("leftline", &GamePassCell::leftline).Add("rightline", &GamePassCell::rightline).Add("sparateline", &GamePassCell::sparateline)
        .Add("lockSparatorLine", &GamePassCell::lockSparatorLine).Add("lineObj", &GamePassCell::lineObj);
});
BRINDLE_REGISTER_COMPONENT(GamePassFinalBonus, "GamePassFinalBonus", [](FieldList<GamePassFinalBonus>& f) {
    f.Add("prograss", &GamePassFinalBonus::prograss).Add("icon", &GamePassFinalBonus::icon).Add("lockedImg", &GamePassFinalBonus::lockedImg)
        .Add("completedImg", &GamePassFinalBonus::completedImg).Add("claimBtn", &GamePassFinalBonus::claimBtn).Add("num", &GamePassFinalBonus::num)
        .Add("area", &GamePassFinalBonus::area).Add("claimButton", &GamePassFinalBonus::claimButton);
});
// No fields to bind: the dialog looks its nodes up by name with GetRef, so renaming a node in the
// form means changing the string used here.
BRINDLE_REGISTER_COMPONENT(GamePassDialog, "GamePassDialog", [](FieldList<GamePassDialog>&) {});
BRINDLE_REGISTER_COMPONENT(GamePassExplain, "GamePassExplain", [](FieldList<GamePassExplain>&) {});

namespace {

constexpr int kEpicGrade = 2, kClassicalGrade = 1;
constexpr int kFirstMergeItem = 60000, kLastMergeItem = 699999;
// ShowIcon compares these by position, so a reward listing the same three ids in another order
// shows its first item's icon instead.
constexpr int kTickets[] = {531, 532, 533};
constexpr const char* kSource = "rewarded";
const Color kLightText{1.f, 1.f, 1.f, 1.f};
const Color kGrayText{0.55f, 0.53f, 0.62f, 1.f};

// Null when there is no activity manager. Callers ask again each time instead of keeping the
// pointer, including inside callbacks that run later.
GamePassActivity* Pass() { return ActivityManager::HasInstance() ? ActivityManager::GamePass() : nullptr; }

void SetActive(const Ref<Node>& node, bool on) {
    if (Node* n = node.TryGet()) n->SetActive(on);
}

// An unknown sprite name leaves the picture already on the image, so a pass without art of its own
// keeps what the template shows.
void SetSprite(Image* image, const std::string& name) {
    if (image && Sprites::Exists(name)) image->SetSprite(Sprites::Find(name));
}

// Widgets are refreshed many times, so the previous handler is removed before the new one is
// added; otherwise one tap would run the action once per refresh. A handle of -1 means nothing has
// been added yet. A missing button leaves the handle as it was.
void Listen(const Ref<Button>& button, int& handle, const Object& owner, std::function<void()> action) {
    Button* b = button.TryGet();
    if (!b) return;
    if (handle >= 0) b->onClick.Remove(handle);
    handle = b->onClick.Add(owner, std::move(action));
}

// Art is chosen by activity id: "line_normal" with id 7 gives "GamePass/line_normal_7".
std::string PassSprite(const char* name, int id) { return fmt::format("GamePass/{}_{}", name, id); }

// The picture of a reward: an outfit's own, the three match tickets as one, else the item's icon.
void ShowIcon(Image& image, const std::vector<ItemData>& items) {
    // Callers must pass a non-empty list, as front() is read below without a check.
    const bool tickets = items.size() == 3 && items[0].id == kTickets[0] && items[1].id == kTickets[1] && items[2].id == kTickets[2];
    if (tickets) return SetSprite(&image, "GamePass/ticket_group");
    const ItemData& first = items.front();
    if (first.IsSkinItem()) {
        // An outfit with a row ends here even if its sprite is missing, and then the old picture
        // stays. Only an outfit without a row falls through to the item icon.
        if (const auto skin = first.DRSkinInfo()) return SetSprite(&image, "ChapterSkinIcon/" + skin->SpriteName());
    }
    ItemIcons::Show(image, first.id);
}

} // namespace

// ---- Skins ---------------------------------------------------------------------------------------

const GamePassSkin* GamePassSkin::Find(const Node* skins, int activityId) {
    // Null `skins` leaves the list empty and ends in the same warning as an id without a record.
    // Callers must handle null.
    std::vector<GamePassSkin*> all;
    if (skins) skins->GetComponentsInChildren(all, true);
    for (const GamePassSkin* skin : all)
        if (skin->activityId == activityId) return skin;
    Log::Warning("GamePass: no skin record for pass {}; the template's colours stay", activityId);
    return nullptr;
}

// ---- A reward ------------------------------------------------------------------------------------

Node* GamePassReward::Icon() const {
    const Image* image = icon.TryGet();
    return image ? &image->GetNode() : nullptr;
}

// Redraws the widget for one level and track. The level and the action are stored before anything
// can return early, so a tap reports the latest level even when the slot has been given another
// row. isPurchase is a field of the widget, not an argument: it decides which track the activity
// is asked about.
void GamePassReward::RefreshUI(const std::string& rewards, int lv, OnClick onClick, int grade) {
    level = lv;
    m_OnClickAction = std::move(onClick);
    const GamePassActivity* pass = Pass();
    const auto model = pass ? pass->PassModel() : nullptr;
    // The pass's guide only points and talks, so level 0 stays tappable while it runs.
    Listen(buttonImg, m_listener, *this, [this] { OnClickBtn(); });
    const auto items = StoreUtils::GetItems(rewards);
    // A level may have nothing on a track; the whole widget is then hidden. It is switched back on
    // here when a later refresh brings items.
    GetNode().SetActive(!items.empty());
    if (items.empty() || !pass || !model) return;
    if (Image* image = icon.TryGet()) {
        ShowIcon(*image, items);
        const bool card = items.front().IsCardItem();
        // The size is set in both cases because a widget that showed a card may show a plain item
        // next.
        image->GetNode().SetSizeDelta(card ? Vec2(110.f, 114.f) : Vec2(136.f, 136.f));
    }
    // Only the first item's amount is written, also for a reward of several items.
    if (Label* text = num.TryGet()) text->SetText(items.front().StyleNum());
    const bool claimable = pass->CanClaimed(lv, isPurchase);
    const bool claimed = pass->HasClaimed(lv, isPurchase);
    const int current = pass->GetCurrentLv();
    SetActive(claimBtn, claimable);
    SetActive(vfx, claimable);
    // Depends on the level reached and not on the purchase, so the paid track shows this effect
    // before the pass is bought.
    SetActive(liuguangVfx, !claimed && current >= lv);
    // The free reward glows when it can be taken; the paid one as soon as it is reached.
    SetActive(glow, isPurchase ? !claimed && current >= lv : claimable);
    // The lock marks the unbought track, not an unreached level: after the purchase it disappears
    // from all paid rewards at once.
    SetActive(lockedImg, isPurchase && !model->Purchased);
    SetActive(completed, claimed);
    // The sprite number is one above the grade: grade 1 uses grade2 and grade 2 uses grade3. Any
    // other value falls back to grade1.
    SetSprite(background.TryGet(), grade == kClassicalGrade ? "GamePass/grade2" : grade == kEpicGrade ? "GamePass/grade3" : "GamePass/grade1");
}

// Whether the reward can be claimed is not decided here; the dialog's OnClickReward checks it.
void GamePassReward::OnClickBtn() {
    if (m_OnClickAction) m_OnClickAction(level, isPurchase);
}

// ---- A level cell --------------------------------------------------------------------------------

void GamePassCell::RefreshUI(std::shared_ptr<const DRGamePass> row, GamePassReward::OnClick onClick, Color beatColor) {
    m_drPass = std::move(row);
    const GamePassActivity* pass = Pass();
    if (!m_drPass || !pass) return;
    const int lv = m_drPass->Lv();
    const int current = pass->GetCurrentLv();
    // Counts all rows, the final bonus included. Levels start at 0, so the last regular cell is
    // level count - 2 and the bonus is count - 1.
    const int count = static_cast<int>(pass->UsingPass().size());
    if (GamePassReward* free = rewardFree.TryGet()) free->RefreshUI(m_drPass->FreeReward(), lv, onClick, m_drPass->FreeGrade());
    // The paid side has no grade of its own in this call; it takes the epic background on every
    // level.
    if (GamePassReward* paid = rewardPurchased.TryGet()) paid->RefreshUI(m_drPass->PurchaseReward(), lv, onClick, kEpicGrade);
    if (Label* text = lvText.TryGet()) {
        text->SetText(std::to_string(lv));
        text->SetColor(current < lv ? kGrayText : kLightText);
    }
    SetSprite(lvImg.TryGet(), current < lv ? "GamePass/level-gray" : "GamePass/level");
    const bool here = lv == current;
    // The dividing line belongs to the current level's cell, but not to the last regular one,
    // which has no regular level after it. lineObj below takes the opposite condition, so a cell
    // shows one or the other.
    SetActive(lockSparatorLine, here && current < count - 2);
    if (Label* text = beatDesc.TryGet()) {
        const std::string format = LocalizationUtils::GetString(581, "Level {0}");
        // The format comes from the localization table at run time, hence fmt::runtime. The number
        // is the next level: at current level 3 the text reads "Level 4" with the fallback format.
        text->SetText(fmt::format(fmt::runtime(format), current + 1));
        text->SetColor(beatColor);
    }
    SetActive(lineObj, !here || current == count - 2);
    if (Image* fill = prograssImg.TryGet()) {
        float amount = lv < current ? 1.f : 0.f;
        // The current cell starts half full and adds the progress to the next level. At level 3 a
        // RemainCount of 1 gives 1 / 4 + 0.5 = 0.75; from 2 upwards the clamp below holds it at 1.
        // Levels already passed are full, later ones empty, and the last regular level is full as
        // soon as it is reached.
        if (here) amount = current < count - 2 ? static_cast<float>(pass->RemainCount(lv)) / static_cast<float>(current + 1) + 0.5f : 1.f;
        fill->SetFillAmount(std::clamp(amount, 0.f, 1.f));
    }
    const int id = m_drPass->ActivityId();
    SetSprite(leftline.TryGet(), PassSprite("line_separator", id));
    SetSprite(rightline.TryGet(), PassSprite("line_separator", id));
    SetSprite(sparateline.TryGet(), PassSprite("line_normal", id));
}

// ---- The final bonus -----------------------------------------------------------------------------

Node* GamePassFinalBonus::Icon() const {
    const Image* image = icon.TryGet();
    return image ? &image->GetNode() : nullptr;
}

// The bonus exists on the paid track only, so each query to the activity passes true. Without a
// row or a model the old display stays and no listeners are attached.
void GamePassFinalBonus::RefreshUI(std::shared_ptr<const DRGamePass> row, GamePassReward::OnClick onClick) {
    m_DRPass = std::move(row);
    m_OnClickAction = std::move(onClick);
    const GamePassActivity* pass = Pass();
    const auto model = pass ? pass->PassModel() : nullptr;
    if (!m_DRPass || !model) return;
    const int lv = m_DRPass->Lv();
    SetActive(lockedImg, !model->Purchased);
    SetActive(completedImg, pass->HasClaimed(lv, true));
    SetActive(claimBtn, pass->CanClaimed(lv, true));
    const auto items = StoreUtils::GetItems(m_DRPass->PurchaseReward());
    if (Image* image = icon.TryGet(); image && !items.empty()) ShowIcon(*image, items);
    // An empty reward clears the number but leaves the icon as it was.
    if (Label* text = num.TryGet()) text->SetText(items.empty() ? std::string() : items.front().StyleNum());
    // Full once the level before the bonus is reached: for a bonus at level 30 that is current
    // level 29, the same moment the last regular cell fills.
    if (Image* fill = prograss.TryGet()) fill->SetFillAmount(pass->GetCurrentLv() < lv - 1 ? 0.f : 1.f);
    // The claim button and the area around it run the same action; the button also writes a log
    // entry. The handler looks the activity up again, since the `pass` above belongs to this
    // refresh only.
    Listen(claimButton, m_claimListener, *this, [this] {
        if (m_OnClickAction && m_DRPass) m_OnClickAction(m_DRPass->Lv(), true);
        const GamePassActivity* now = Pass();
        if (now && now->ActivityInfo) GLog::acvity_pass(now->ActivityInfo->Id(), now->ActivityInfo->Name(), "completed");
    });
    Listen(area, m_areaListener, *this, [this] {
        if (m_OnClickAction && m_DRPass) m_OnClickAction(m_DRPass->Lv(), true);
    });
}

// ---- The pass screen -----------------------------------------------------------------------------

GamePassDialog::GamePassDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("ActivateBtn", [this](Node*) { OnBuy(); });
    HandleClick("TipsBtn", [](Node*) {
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), GamePassExplain::FormId, GuiParams::AsUserData(GuiParams::Create()), true, false);
    });
}

void GamePassDialog::OnInit(const UserData& userData) {
    GuiForm::OnInit(userData);
    // The cells are made from the one named GamePassCell and live under Content, which
    // SnapToCurrent later moves.
    gamePassSlots.Init(GetRef<GamePassCell>("GamePassCell"), GetRef("Content"));
}

// Compares the row's level rather than the slot index, and skips slots that have no row yet. The
// final bonus is not a slot, so its level returns null.
GamePassCell* GamePassDialog::Cell(int lv) const {
    for (int i = 0; i < gamePassSlots.SlotCount(); ++i)
        if (GamePassCell* cell = gamePassSlots.GetSlot(i); cell && cell->Row() && cell->Row()->Lv() == lv) return cell;
    return nullptr;
}

void GamePassDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    const GamePassActivity* pass = Pass();
    const auto model = pass ? pass->PassModel() : nullptr;
    OfferForm::Show(*this, "ActivateBtn", model && !model->Purchased);
    OfferForm::Show(*this, "TopBar", false);
    // A copy, so the ladder on screen and the index used by OnClickReward stay in step while the
    // dialog is open.
    m_UsingPass = pass ? pass->UsingPass() : std::vector<std::shared_ptr<const DRGamePass>>{};
    // The order of the tests matters: without a pass the list is empty, so `pass` is not
    // dereferenced. Closing here comes before the timer starts and before UpdateSkin, which needs
    // m_ActivityInfo.
    if (m_UsingPass.empty() || !pass->ActivityInfo) {
        Close(true);
        return;
    }
    m_ActivityInfo = pass->ActivityInfo;
    m_ItemIAP = pass->PassProduct();
    Ref<GamePassDialog> self(*this);
    m_timer = Timer::Repeat(*this, 1.f, [self] {
        if (GamePassDialog* dialog = self.TryGet()) dialog->RefreshTime();
    });
    // Fills the countdown now instead of leaving it to the timer.
    RefreshTime();
    const std::string name = GamePassActivity::PassName(*m_ActivityInfo);
    OfferForm::SetText(*this, "TitleText", name);
    OfferForm::SetText(*this, "GoldPass", LocalizationUtils::GetString(5807, "Gold Pass"));
    OfferForm::SetText(*this, "PriceText", m_ItemIAP ? DRExcelExtend::GetPrize(*m_ItemIAP) : std::string());
    // Must come before RefreshUI, which hands the m_beatColor set here to the cells.
    UpdateSkin();
    RefreshUI(true);
}

void GamePassDialog::RefreshTime() {
    const GamePassActivity* pass = Pass();
    if (!pass) return;
    OfferForm::SetText(*this, "SubTitle", TimeUtils::TimeFormat(pass->RemainTime(), TimeFormatType::DD_HH, "{0}d {1}h", false, true));
}

// Dresses the form for the running pass. Colours come from the skin record and may be absent; the
// sprites are named by the activity id and are set either way.
void GamePassDialog::UpdateSkin() {
    const int id = m_ActivityInfo->Id();
    // Loads the figure only into an empty root, so a repeated call adds no second one. OnClose
    // empties the root again.
    if (Node* root = GetRef("RigRoot"); root && root->ChildCount() == 0) {
        if (auto figure = PoolManager::LoadTemplate(id + GamePassActivity::kFigureAssetBase)) {
            // The reference is taken before the move, because `figure` no longer holds the node
            // afterwards.
            Node& placed = *figure;
            root->AdoptChild(std::move(figure));
            if (auto* rig = placed.GetComponentInChildren<RigRenderer>(true)) rig->Play("Idle", true);
        }
    }
    if (const GamePassSkin* skin = GamePassSkin::Find(GetRef("Skins"), id)) {
        if (auto* left = GetRef<Image>("Left")) left->SetColor(skin->leftBgColor);
        if (auto* right = GetRef<Image>("Right")) right->SetColor(skin->rightBgColor);
        if (auto* title = GetRef<Label>("TitleText")) title->SetOutline(skin->titleOutline, 5.f);
        m_beatColor = skin->fontColor;
    }
    OfferForm::SetSprite(*this, "ProgressBg", PassSprite("prograss_bg", id));
    OfferForm::SetSprite(*this, "CenterBg", PassSprite("center_bg", id));
    OfferForm::SetSprite(*this, "Timers", PassSprite("count_down", id));
    OfferForm::SetSprite(*this, "lineLf", PassSprite("line_separator", id));
    OfferForm::SetSprite(*this, "lineRf", PassSprite("line_separator", id));
}

// Redraws all cells and the bonus from the rows copied at opening. `localTo` also scrolls to the
// current level; refreshes after a claim or a purchase pass false so that the player's scroll
// position stays.
void GamePassDialog::RefreshUI(bool localTo) {
    try {
        const GamePassActivity* pass = Pass();
        if (!pass || m_UsingPass.empty()) return;
        const int count = static_cast<int>(m_UsingPass.size());
        Ref<GamePassDialog> self(*this);
        auto onClick = [self](int lv, bool paid) {
            if (GamePassDialog* dialog = self.TryGet()) dialog->OnClickReward(lv, paid);
        };
        // The last row goes to the final bonus: 31 rows make 30 cells, and a single row makes
        // none.
        gamePassSlots.SetCount(count - 1);
        for (int i = 0; i < count - 1; ++i)
            if (GamePassCell* cell = gamePassSlots.GetSlot(i)) {
                const auto& row = m_UsingPass[static_cast<std::size_t>(i)];
                cell->GetNode().SetName(fmt::format("Level_{}", row->Lv()));
                cell->RefreshUI(row, onClick, m_beatColor);
            }
        if (auto* bonus = GetRef<GamePassFinalBonus>("FinalBonus")) {
            // The bonus is moved under Content so that it scrolls with the cells, and only when it
            // is not there already.
            if (Node* content = GetRef("Content"); content && bonus->GetNode().Parent() != content) bonus->GetNode().SetParent(content, false);
            // Repeated on each refresh, because cells added by SetCount could otherwise end up
            // behind the bonus.
            bonus->GetNode().SetAsLastSibling();
            bonus->RefreshUI(m_UsingPass.back(), onClick);
        }
        if (localTo) StartRoutine(SnapToCurrent());
    } catch (const std::exception& error) {
        // A refresh never takes the screen down; the next one redraws it.
        Log::Warning("GamePass: refresh failed: {}", error.what());
    }
}

Routine GamePassDialog::SnapToCurrent() {
    // Waits a frame after the cells were set up before reading the content's size; the pass and
    // the nodes are looked up only after the wait.
    co_await NextFrame();
    const GamePassActivity* pass = Pass();
    auto* scroll = GetRef<ScrollRect>("ScrollView");
    Node* content = GetRef("Content");
    if (!pass || !scroll || !content || !scroll->Viewport()) co_return;
    const int current = pass->GetCurrentLv();
    // Levels 0 and 1 are near the top, so the content is left where it is.
    if (current < 2) co_return;
    const int count = static_cast<int>(m_UsingPass.size());
    const float room = std::max(0.f, content->Size().y - scroll->Viewport()->Size().y);
    // At level 5 of 31 rows the target is 5 * 250 = 1250, cut to `room` so the view does not run
    // past the end. The inner max keeps the upper bound at 2 or more: with 3 rows count - 2 is 1,
    // and std::clamp requires the low bound not to exceed the high one.
    const float y = std::clamp(static_cast<float>(std::clamp(current, 2, std::max(2, count - 2))) * kCellHeight, 0.f, room);
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

void GamePassDialog::OnBuy() {
    if (!m_ItemIAP || !m_ActivityInfo) return;
    Ref<GamePassDialog> self(*this);
    LumoIAPManager::Instance().BuyProductID(
        m_ItemIAP, IAPSourceType::dialog,
        [self](const std::string& productId) {
            // The activity is told first and whether or not the dialog still exists; the redraw
            // then reads the purchased state from it.
            if (GamePassActivity* pass = Pass()) pass->OnNotifyPurchase(productId);
            if (GamePassDialog* dialog = self.TryGet()) {
                OfferForm::Show(*dialog, "ActivateBtn", false);
                dialog->RefreshUI(false);
            }
        },
        nullptr, m_ActivityInfo->Id(), true);
}

// Gives the node a reward flies from. A level without a cell, such as the last one, uses the bonus
// icon, and null is possible when that is absent too.
Node* GamePassDialog::RewardIcon(int lv, bool needPurchase) const {
    if (GamePassCell* cell = Cell(lv)) {
        const auto& reward = needPurchase ? cell->rewardPurchased : cell->rewardFree;
        if (const GamePassReward* widget = reward.TryGet()) return widget->Icon();
    }
    const auto* bonus = GetRef<GamePassFinalBonus>("FinalBonus");
    return bonus ? bonus->Icon() : nullptr;
}

void GamePassDialog::OnClickReward(int lv, bool needPurchase) {
    GamePassActivity* pass = Pass();
    // The callback can come from any reward on screen, claimable or not, so the check is made
    // here. The level is also the index into m_UsingPass, which holds only if the rows are in
    // level order starting at 0.
    if (!pass || !pass->CanClaimed(lv, needPurchase) || lv >= static_cast<int>(m_UsingPass.size())) return;
    const DRGamePass& row = *m_UsingPass[static_cast<std::size_t>(lv)];
    const std::string& rewardStr = needPurchase ? row.PurchaseReward() : row.FreeReward();
    const auto items = StoreUtils::GetItems(rewardStr);
    // Leaves before DoClaimed, so a level without items on this track is not marked.
    if (items.empty()) return;
    const bool finalBonus = lv == static_cast<int>(m_UsingPass.size()) - 1;
    Ref<GamePassDialog> self(*this);
    // No redraw happens until the flight ends on this path, which is why the claim sign is hidden
    // by hand below.
    if (items.size() == 1 && !items.front().IsCardItem() && !finalBonus) {
        // Marked and owed in one commit; the flight settles it (a kill meanwhile pays it at the
        // next start, once).
        if (GamePassCell* cell = Cell(lv))
            if (GamePassReward* widget = (needPurchase ? cell->rewardPurchased : cell->rewardFree).TryGet()) SetActive(widget->claimBtn, false);
        pass->DoClaimed(lv, needPurchase);
        // Paid like the several-item claim: the pass's rewards never fill the piggy bank.
        const GrantId grant = Grants::Owe(items, kSource, true);
        const ItemData item = items.front();
        const bool mergeItem = item.id >= kFirstMergeItem && item.id <= kLastMergeItem;
        auto* bar = GetRef<HomeTopBar>("TopBar");
        // Merge items do not fly to the top bar, so it stays hidden for them and null is passed as
        // the bar below.
        OfferForm::Show(*this, "TopBar", !mergeItem);
        Node* from = RewardIcon(lv, needPurchase);
        // Coins and energy fly as the other rewards' flights do, a few icons for the amount, not one
        // icon each: a level's 250 coins once took twenty seconds to land, the top bar over Close.
        std::vector<FlyObject> flies{FlyObject{item.id, from ? Ref<Node>(*from) : Ref<Node>(), FlyParams::GetFlyNum(item.id, item.num)}};
        EffectManager::Instance().ShowRewardEffects(
            std::move(flies),
            [self, grant] {
                // Settled before the dialog is looked up, so the reward is paid even if the screen
                // was closed during the flight.
                Grants::Settle(grant);
                if (GamePassDialog* dialog = self.TryGet()) {
                    dialog->RefreshUI(false);
                    OfferForm::Show(*dialog, "TopBar", false);
                }
            },
            mergeItem ? nullptr : bar, true, true);
        return;
    }
    // Several items, a card or the final bonus: the claim dialog shows the owe (cards drawn
    // first) and settles it.
    pass->DoClaimed(lv, needPurchase);
    // ChangeCardItem runs before the owe is recorded, so the record holds its result and not the
    // raw list. The grant id goes along in the URL as text, which ties the claim dialog to this
    // very owe.
    const GrantId grant = Grants::Owe(GrantRecord{StoreUtils::ChangeCardItem(items), true, kSource, 0, {}});
    RouterManger::Instance().Goto(RouterManger::GetDlgClaimRewardsURL(rewardStr, ClaimRewardType::Reward, true, SceneType::OTHER, false, 0,
                                                                      kSource, 0, std::to_string(grant)),
                                  [self] {
                                      if (GamePassDialog* dialog = self.TryGet()) dialog->RefreshUI(false);
                                  });
    // Shows the level as claimed at once; the callback given to Goto redraws again later.
    RefreshUI(false);
}

// The timer stops before the form closes. At shutdown the method ends after the base call, so the
// unlock flow and the event run only on a normal close.
void GamePassDialog::OnClose(bool isShutdown, const UserData& userData) {
    m_timer.Cancel();
    if (Node* root = GetRef("RigRoot")) root->DestroyChildren();
    GuiForm::OnClose(isShutdown, userData);
    if (isShutdown) return;
    UnlockFlowManager::Instance().OnLegendEndUnlockFunction();
    EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
}

// ---- The explanation -----------------------------------------------------------------------------

void GamePassExplain::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const GamePassActivity* pass = Pass();
    // Without a running pass the title keeps the template's text.
    if (pass && pass->ActivityInfo) OfferForm::SetText(*this, "Title", GamePassActivity::PassName(*pass->ActivityInfo));
}

void GamePassExplain::OnClickMask(Node&) { Close(); }

} // namespace brindle
