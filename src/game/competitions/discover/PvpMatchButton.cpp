/*
 * Shows the picked match mode as locked or open, names the prize, and lets the player change the
 * pick or start the mode. UpdateUI is the centre: it works out the open modes and the look from
 * the saved pick, the unlock flow and the story section, and choosing a drop-down row saves the
 * new pick and runs it again. The drop-down is built from the list UpdateUI left behind, so that
 * has to run first. The knockout's first unlock is handed to a global routine that moves the guide
 * step on when it ends.
 */
#include "game/competitions/discover/PvpMatchButton.h"

#include "game/competitions/SkillManager.h"
#include "game/competitions/discover/DiscoverUtils.h"
#include "game/core/CUtility.h"
#include "game/home/UnlockFlowManager.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/StoreUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/pool/UIEffectLoader.h"
#include "game/ui/widgets/UIGray.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(DropDownBtnCell, "DropDownBtnCell", [](FieldList<DropDownBtnCell>& f) {
    f.Add("line", &DropDownBtnCell::line).Add("text", &DropDownBtnCell::text).Add("selected", &DropDownBtnCell::selected)
        .Add("button", &DropDownBtnCell::button);
});
// The quoted names tie the template's values to the fields, so a name changed here has to change
// in the template as well, odd spellings such as drapDown included.
BRINDLE_REGISTER_COMPONENT(PvpMatchButton, "PvpMatchButton", [](FieldList<PvpMatchButton>& f) {
    f.Add("mainBtn", &PvpMatchButton::mainBtn).Add("lockedObject", &PvpMatchButton::lockedObject)
        .Add("unlockedObject", &PvpMatchButton::unlockedObject).Add("lockAnim", &PvpMatchButton::lockAnim)
        .Add("unlockText", &PvpMatchButton::unlockText).Add("buttonTitle", &PvpMatchButton::buttonTitle)
        .Add("subTitleText", &PvpMatchButton::subTitleText).Add("changeBtn", &PvpMatchButton::changeBtn)
        .Add("pvpDesc", &PvpMatchButton::pvpDesc).Add("redDot", &PvpMatchButton::redDot).Add("grayBtn", &PvpMatchButton::grayBtn)
        .Add("vfx", &PvpMatchButton::vfx).Add("drapDown", &PvpMatchButton::drapDown).Add("maskBtn", &PvpMatchButton::maskBtn)
        .Add("cellParent", &PvpMatchButton::cellParent).Add("cellTemplate", &PvpMatchButton::cellTemplate);
});

namespace {

constexpr int kLockedKey = 8;
constexpr int kUnlockAfterKey = 725;
constexpr int kWinKey = 9;
constexpr int kPvpStarMedal = 207;
constexpr int kCoins = 3;
constexpr std::string_view kIdle = "idle";
constexpr std::string_view kOpen = "open";

// A reference that is unset or whose node is gone is passed over, so callers need no check of
// their own.
void Show(const Ref<Node>& node, bool show) {
    if (Node* n = node.TryGet()) n->SetActive(show);
}

// Kept on the tutorial blackboard; UpdateUI compares it with kDiscoverStepBefore, and
// UnlockAnimation moves it to kDiscoverStepAfter.
int DiscoverStep() { return TutorialManager::Instance().GetIntVariable(BlackboardKey::Int_DiscoverStep); }

// The story has gone past the row's second unlock section.
bool PastStory(const DRActivityInfo& row) { return DiscoverUtils::CurrentSectionId() > row.Unlock2ByChange(); }

} // namespace

// ---- A drop-down row --------------------------------------------------------------------------

void DropDownBtnCell::UpdateUI(std::shared_ptr<const DRActivityInfo> row, std::function<void(std::shared_ptr<const DRActivityInfo>)> onSelect,
                               bool last, int selectedId) {
    // The row and the callback are kept for the later tap; a null row leaves the text as it was
    // and hides the selected mark.
    m_row = std::move(row);
    m_onSelect = std::move(onSelect);
    // The line divides this row from the next one, so the last row goes without.
    Show(line, !last);
    if (Label* l = text.TryGet(); l && m_row) l->SetText(DiscoverUtils::ActivityShortName(*m_row));
    Show(selected, m_row && m_row->Id() == selectedId);
    if (Button* b = button.TryGet()) {
        // Cleared first, so that filling the same row again leaves one handler and one tap selects
        // once.
        b->onClick.Clear();
        b->onClick.Add(*this, [this] { OnClickSelect(); });
    }
}

void DropDownBtnCell::OnClickSelect() {
    // The callback only hides the drop-down; the rows are destroyed at the next opening, so this
    // row still exists when the call returns.
    if (m_onSelect && m_row) m_onSelect(m_row);
}

// ---- The button -------------------------------------------------------------------------------

int PvpMatchButton::SelectedId() { return PrefsUtils::GetInt(kSelectedPref, kDefaultSelected); }

std::shared_ptr<const DRActivityInfo> PvpMatchButton::Selected() const {
    // The pick is read from the settings at each call rather than cached, so a newly saved pick
    // counts at once. Null when the table has no row for the saved id.
    return DataTables::Main().GetDataRow<DRActivityInfo>(SelectedId());
}

void PvpMatchButton::OnCreate() {
    // A configuration without the entries offers none.
    const std::string entries = GameFramework::Instance().Config().GetString(kEntriesKey, "");
    // The entries are parsed once here; which of them are open is worked out again by each
    // UpdateUI. With no entries the change button stays hidden and the drop-down does not open.
    m_entries = entries.empty() ? std::vector<int>{} : CUtility::Tools::SplitStringToInt(entries, ",");
    Show(drapDown, false);
    if (Button* mask = maskBtn.TryGet()) mask->onClick.Add(*this, [this] { OnClickMask(); });
    if (Button* b = mainBtn.TryGet()) b->onClick.Add(*this, [this] { OnClickPuzzle(); });
    if (Button* b = changeBtn.TryGet()) b->onClick.Add(*this, [this] { OnClickChange(); });
    // The template serves only as a source for copies and stays hidden; OnClickChange switches
    // each copy on.
    if (DropDownBtnCell* temp = cellTemplate.TryGet()) temp->GetNode().SetActive(false);
}

void PvpMatchButton::OnStart() { UpdateUI(); }

void PvpMatchButton::SetGray(bool gray) {
    Node* target = grayBtn.TryGet();
    if (!target) return;
    // The gray component is added on first use and reused afterwards, so repeated calls do not
    // stack several on one node.
    UIGray* grey = target->GetComponent<UIGray>();
    if (!grey) grey = &target->AddComponent<UIGray>();
    // The effect has to reach the children too, since it is set on the node that holds the
    // button's parts.
    grey->GrayChild = true;
    grey->SetIsGray(gray);
}

void PvpMatchButton::ShowLocked(const DRActivityInfo& row) {
    // Loops the closed lock; UnlockAnimation later replaces it with the opening, played once. This
    // method does not hide unlockedObject, so it relies on UpdateUI having hidden both looks
    // before.
    if (RigRenderer* lock = lockAnim.TryGet()) lock->Play(kIdle, true);
    Show(lockedObject, true);
    // The inner Format fills in the episode and the outer one stacks the two texts: with 12 in the
    // row and the built-in texts, the label reads Locked in size 35 and below it Unlock after
    // Episode 12.
    if (Label* l = unlockText.TryGet())
        l->SetText(Format("<size=35>{0}</size>\n{1}", LocalizationUtils::GetString(kLockedKey, "Locked"),
                          Format(LocalizationUtils::GetString(kUnlockAfterKey, "Unlock after Episode {0}"), row.UnlockByChange())));
    SetGray(true);
}

void PvpMatchButton::UpdateUI() {
    // Rebuilt from nothing at each refresh, in the order of the configuration; ids without a table
    // row and modes still closed drop out.
    canUseActivitys.clear();
    for (int id : m_entries)
        if (auto row = DataTables::Main().GetDataRow<DRActivityInfo>(id); row && DiscoverUtils::IsActivityUnlcok(row.get()))
            canUseActivitys.push_back(row);
    // With a single open mode there is nothing to change to, so the button needs at least two.
    if (Button* b = changeBtn.TryGet()) b->GetNode().SetActive(canUseActivitys.size() > 1);
    Show(pvpDesc, SelectedId() == DiscoverUtils::kPvpActivity);
    // Both looks are hidden first, then one branch below shows its own. Without a row for the pick
    // neither comes back and the subtitle keeps its old text.
    Show(lockedObject, false);
    Show(unlockedObject, false);

    const auto row = Selected();
    if (!row) return;
    // Tested before the general open check, which would also hold here and would skip the opening.
    // With 10 as the second unlock section, it applies from section 11 on, and only while the
    // guide step is still 1.
    if (row->Deeplink() == RouterManger::ACT_PVP && PastStory(*row) && DiscoverStep() == kDiscoverStepBefore) {
        // The knockout's first unlock: the lock opens once, even if the hub is left meanwhile.
        ShowLocked(*row);
        // The red dot waits for the end of the opening, where UnlockAnimation shows it.
        Show(redDot, false);
        Routines::StartGlobal(UnlockAnimation(Ref<PvpMatchButton>(*this)));
    } else if (UnlockFlowManager::Instance().HasEnable(row->Id()) || PastStory(*row)) {
        // Reached through the unlock flow or the story, the same two ways by which DiscoverUtils
        // counts a mode as open.
        Show(unlockedObject, true);
        SetGray(false);
        if (Label* title = buttonTitle.TryGet()) title->SetText(DiscoverUtils::ActivityShortName(*row));
    } else {
        ShowLocked(*row);
    }

    // The prize to win: the NPC gift token while that event runs, else the first stage's coins.
    Label* subtitle = subTitleText.TryGet();
    if (!subtitle) return;
    const std::string win = LocalizationUtils::GetString(kWinKey, "Win {0}");
    // Stays 0 when the proxy, the stage for the player's knockout level or its reward list is
    // missing, and the subtitle then shows 0. Otherwise the first item of the stage's first reward
    // counts.
    int coins = 0;
    if (MatchProxy* match = ProxyManager::matchProxy())
        if (auto stage = match->GetPVPMatch(match->GetPVPLevel()))
            if (auto items = StoreUtils::GetItems(stage->Rewards1(), false); !items.empty()) coins = items.front().num;
    // A star medal raises only a real coin prize, so the figure shown takes the player's skill
    // into account.
    if (coins > 0 && SkillManager::Instance().GetMaxMedalId(kPvpStarMedal) != 0)
        coins = SkillManager::Instance().GetRewardStar(coins, SceneType::PVP_MATCH);
    // While the NPC gift event runs the first place's tokens are the prize shown.
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    // A token of 0 stands for no running event. The one value picks both the number and the icon,
    // so the two cannot disagree.
    const int token = gift && gift->IsEnabled() ? gift->CurrencyId() : 0;
    subtitle->SetText(Format(win, token > 0 ? gift->GetPVPTokenCoins(0) : coins));
    std::vector<Image*> images;
    subtitle->GetNode().GetComponentsInChildren<Image>(images, true);
    // The icons sit beneath the subtitle's own node, and all of them get the same picture.
    for (Image* image : images) ItemIcons::Show(*image, token > 0 ? token : kCoins);
}

Routine PvpMatchButton::UnlockAnimation(Ref<PvpMatchButton> self) {
    // Owned by the application: the guide step moves on even when the button's screen is gone.
    if (PvpMatchButton* button = self.TryGet())
        if (RigRenderer* lock = button->lockAnim.TryGet()) lock->Play(kOpen, false);
    // The button is looked up again after each wait, since it may have gone in the meantime. The
    // two waits of 1.5 seconds put the change of look about 3 seconds after the lock starts to
    // open.
    co_await Wait(kUnlockStepSeconds);
    if (PvpMatchButton* button = self.TryGet())
        if (UIEffectLoader* effect = button->vfx.TryGet()) effect->Reload();
    co_await Wait(kUnlockStepSeconds);
    if (PvpMatchButton* button = self.TryGet()) button->SetGray(false);
    co_await EndOfFrame();
    if (PvpMatchButton* button = self.TryGet()) {
        // Does by hand what UpdateUI would do for an open mode, because the guide step still has
        // its old value here and UpdateUI would take the first-unlock branch again.
        Show(button->lockedObject, false);
        Show(button->unlockedObject, true);
        Show(button->redDot, true);
        if (auto row = button->Selected())
            if (Label* title = button->buttonTitle.TryGet()) title->SetText(DiscoverUtils::ActivityShortName(*row));
    }
    // Set outside the button checks, so it happens with or without a button; from here on UpdateUI
    // takes the ordinary open branch.
    TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_DiscoverStep, kDiscoverStepAfter);
    // Seen once for good: the hub's lesson asks this mark, since the guides' steps start afresh
    // with every run.
    if (UserProxy* user = ProxyManager::userProxy()) user->SetUnlockAnimationMask(DiscoverUtils::kPvpActivity, true);
}

void PvpMatchButton::OnClickChange() {
    Node* drop = drapDown.TryGet();
    // A tap while the drop-down is showing does nothing, so its rows are not rebuilt under the
    // player's finger.
    if (!drop || drop->ActiveSelf() || canUseActivitys.empty()) return;
    // The last opening's rows go first; the open modes or the pick may have changed since.
    for (const auto& cell : m_cells)
        if (DropDownBtnCell* c = cell.TryGet()) c->GetNode().Destroy();
    m_cells.clear();
    const DropDownBtnCell* temp = cellTemplate.TryGet();
    Node* parent = cellParent.TryGet();
    if (temp && parent) {
        const int selected = SelectedId();
        for (size_t i = 0; i < canUseActivitys.size(); ++i) {
            Node& copy = Instantiate(temp->GetNode(), parent);
            copy.SetActive(true);
            if (DropDownBtnCell* cell = copy.GetComponent<DropDownBtnCell>()) {
                // The last flag holds when i + 1 equals the size: of three modes the rows 0 and 1
                // keep their line and row 2 loses it.
                cell->UpdateUI(canUseActivitys[i], [this](std::shared_ptr<const DRActivityInfo> row) { OnSelectedPuzzleGame(std::move(row)); },
                               i + 1 == canUseActivitys.size(), selected);
                m_cells.emplace_back(*cell);
            }
        }
    }
    drop->SetActive(true);
    // Flattened to zero height before the tween, so it unfolds to full size over 0.2 seconds
    // instead of appearing at once.
    drop->SetLocalScale({1.f, 0.f, 1.f});
    Tween::Scale(Ref<Node>(*drop), Vec3(1.f), kDropSeconds).SetOwner(*this);
    // The one-shot vibration of a tap does nothing on this device.
}

void PvpMatchButton::OnClickPuzzle() {
    const auto row = Selected();
    if (!row) return;
    // The knockout opens only with the story, whatever else the unlock flow says.
    if (row->Deeplink() == RouterManger::ACT_PVP && !PastStory(*row)) return;
    // For the other modes either way of opening is enough; a mode that is still closed goes
    // nowhere, but the drop-down and the red dot are put away all the same.
    if (PastStory(*row) || UnlockFlowManager::Instance().HasEnable(row->Id())) {
        RouterManger::Instance().Goto(RouterManger::GetActPuzzle(row->Deeplink(), MatchSource::Home));
    }
    Show(drapDown, false);
    Show(redDot, false);
}

void PvpMatchButton::OnSelectedPuzzleGame(std::shared_ptr<const DRActivityInfo> row) {
    if (!row) return;
    // Saved before UpdateUI, which reads the pick back from the settings; the other way round the
    // button would show the old mode.
    PrefsUtils::SetInt(kSelectedPref, row->Id());
    UpdateUI();
    Show(drapDown, false);
}

// A tap beside the rows closes the drop-down and leaves the pick alone.
void PvpMatchButton::OnClickMask() { Show(drapDown, false); }

} // namespace brindle
