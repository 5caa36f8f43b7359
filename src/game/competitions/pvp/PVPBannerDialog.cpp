/*
 * Shows the knockout's prizes by place and, when opened with a winning rank, pays that place out.
 * OnOpen picks the stage and fills the cells; without a claim the play and close buttons are
 * usable at once. With a claim they stay hidden while Claim lights the cell, finds or creates the
 * owed grants and sends the icons flying. Claimed then settles the grants, and FollowUp brings the
 * buttons back and moves the banner on to the current stage. The pooled currency bar is borrowed
 * in OnOpen and handed back in OnClose.
 */
#include "game/services/rate/ScoreGuideDialog.h"
#include "game/competitions/pvp/PVPBannerDialog.h"

#include "game/competitions/DialogFit.h"
#include "game/competitions/discover/DiscoverUtils.h"
#include "game/competitions/MatchActivity.h"
#include "game/competitions/MatchMedalManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/competitions/pvp/PvpRewards.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/ui/EffectManager.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

namespace brindle {

// Each string ties a member to a field name, so renaming one here without the layout leaves that
// Ref empty. The helpers below then skip the part quietly.
BRINDLE_REGISTER_COMPONENT(PVPRewardCell, "PVPRewardCell", [](FieldList<PVPRewardCell>& f) {
    f.Add("Title", &PVPRewardCell::Title).Add("Win", &PVPRewardCell::Win).Add("Crown", &PVPRewardCell::Crown)
        .Add("Medal", &PVPRewardCell::Medal).Add("diamondRwd", &PVPRewardCell::diamondRwd).Add("starRwd", &PVPRewardCell::starRwd)
        .Add("tokenRwd", &PVPRewardCell::tokenRwd).Add("treasureRwd", &PVPRewardCell::treasureRwd)
        .Add("diamondNum", &PVPRewardCell::diamondNum).Add("starNum", &PVPRewardCell::starNum)
        .Add("tokenNum", &PVPRewardCell::tokenNum).Add("treasureNum", &PVPRewardCell::treasureNum)
        .Add("treasureIcon", &PVPRewardCell::treasureIcon).Add("tokenIcon", &PVPRewardCell::tokenIcon);
});
BRINDLE_REGISTER_COMPONENT(PVPBannerDialog, "PVPBannerDialog", [](FieldList<PVPBannerDialog>&) {});

namespace {

void Show(const Ref<Node>& node, bool show) {
    if (Node* n = node.TryGet()) n->SetActive(show);
}

void SetText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.TryGet()) l->SetText(std::move(text));
}

// Returns the first match, or null. The pointer leads into the caller's list and is good only
// while that list is alive and unchanged.
const ItemData* Find(const std::vector<ItemData>& items, int id) {
    for (const ItemData& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

bool KnockoutMedalEarned(int target) { return MatchMedalManager::Instance().HasUnlockMatchMedal(MatchMedalType::Knockout, target); }

} // namespace

// ---- A place ----------------------------------------------------------------------------------

void PVPRewardCell::Refresh(int index, const std::vector<ItemData>& items, bool rewardPending) {
    // Kept because Claim later reads the second item's id from it to choose the icon that flies.
    rewardsData = items;
    // Indexes past 3 share the last title, so a longer table cannot read beyond the keys.
    SetText(Title, LocalizationUtils::GetString(kTitleKeys[std::clamp(index, 0, 3)], ""));
    if (Image* win = Win.TryGet()) {
        // While a reward is pending the first place gives up its badge, leaving DoLight to put one
        // on the place actually won.
        const bool first = index == 0 && !rewardPending;
        win->GetNode().SetActive(first);
        if (first && Sprites::Exists("Discover/first")) win->SetSprite(Sprites::Find("Discover/first"));
    }
    // Coins, with the knockout star medal's bonus beside them in plum, readable on the white card.
    if (const ItemData* coins = Find(items, PvpRewards::kCoins)) {
        Show(starRwd, true);
        // The bonus is the difference the medal makes: if 100 coins become 120, the text reads 100
        // and a coloured +20. With no difference the medal is hidden and the plain number is
        // shown.
        const int bonus = PvpRewards::CoinsWithMedal(coins->num) - coins->num;
        Show(Medal, bonus > 0);
        SetText(starNum, bonus > 0 ? fmt::format("{}<color=#7B4BB7>+{}</color>", coins->num, bonus) : fmt::format("  {}", coins->num));
    } else {
        Show(starRwd, false);
    }
    const ItemData* gems = Find(items, 2);
    Show(diamondRwd, gems != nullptr);
    if (gems) SetText(diamondNum, std::to_string(gems->num));
    // The NPC gift event's token while that event runs.
    tokenId = NPCGiftActivity::RunningCurrency();
    // Cells count from 0 and places from 1, hence the + 1. With no running event the amount is 0
    // and the slot is hidden.
    const int tokens = tokenId > 0 ? PvpRewards::EventTokens(index + 1) : 0;
    Show(tokenRwd, tokens > 0);
    if (tokens > 0) {
        SetText(tokenNum, std::to_string(tokens));
        if (Image* icon = tokenIcon.TryGet()) ItemIcons::Show(*icon, tokenId);
    }
    Show(Crown, index == 0);
    // The treasure goes by position, not by id: it is the second item of the list, so a place with
    // a single item has none.
    const bool treasure = items.size() > 1;
    Show(treasureRwd, treasure);
    if (treasure) {
        SetText(treasureNum, items[1].StyleNum());
        if (Image* icon = treasureIcon.TryGet()) ItemIcons::Show(*icon, items[1].id);
    }
}

void PVPRewardCell::DoLight() {
    // Turns on the badge that Refresh hid for the claim, with its own sprite, and grows it from
    // 0.6 to full size in 0.3 seconds.
    if (Image* win = Win.TryGet()) {
        win->GetNode().SetActive(true);
        if (Sprites::Exists("Discover/secondRank")) win->SetSprite(Sprites::Find("Discover/secondRank"));
        win->GetNode().SetLocalScale(Vec3(0.6f));
        Tween::Scale(Ref<Node>(win->GetNode()), Vec3(1.f), 0.3f).SetOwner(*this);
    }
}

std::vector<Ref<Node>> PVPRewardCell::GetActiviteReward() const {
    std::vector<Ref<Node>> shown;
    // Reads back what Refresh left switched on, so only prizes this place really shows are
    // returned. ActiveSelf looks at the slot's own switch, whatever its parents' state.
    for (const Ref<Node>* slot : {&diamondRwd, &starRwd, &tokenRwd, &treasureRwd})
        if (Node* node = slot->TryGet(); node && node->ActiveSelf()) shown.push_back(*slot);
    return shown;
}

// ---- The banner -------------------------------------------------------------------------------

PVPBannerDialog::PVPBannerDialog() {
    HandleClick("PlayBtn", [this](Node*) {
        // The buttons are hidden during a claim as well; this test also stops a click that arrives
        // through another route.
        if (m_claiming) return;
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("From", m_Params ? m_Params->GetIntParams("From") : 0);
        bag->AddValue("Rank", m_rank);
        // The banner stays when the pre-match dialog cannot open, so Play never leaves the player nowhere.
        if (UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::PVPCollectTargetDialog, GuiParams::AsUserData(bag)))
            Close();
    });
    HandleClick("CloseBtn", [this](Node*) {
        if (m_claiming) return;
        // Opened from home, the banner simply closes and home is still there. From any other
        // source the player is first taken back to the main screen.
        if (m_Params && m_Params->GetIntParams("From") != static_cast<int>(MatchSource::Home)) ThreeMatchUtils::BackToMain(false);
        Close();
    });
}

void PVPBannerDialog::GrantFirstTicket() {
    ActivityProxy* activities = ProxyManager::activity();
    // Without the activity data nothing is marked or granted, so a later opening can still give
    // the ticket.
    if (!activities || activities->IsHasDoThingMask(kFirstTicketBit)) return;
    // The bit waits for the owe's commit: the free ticket is given exactly once, kill or not.
    activities->SetDothingMask(kFirstTicketBit);
    Grants::Settle(Grants::Owe({ItemData(kTicket, 1)}, "pvp_first_ticket", false, "ticket"));
}

void PVPBannerDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    GrantFirstTicket();
    if (PoolManager* pools = PoolManager::Instance())
        if (auto* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyBar)) {
            // The bar hangs on the panel if the layout has one, else on the dialog itself. The Ref
            // is kept so that ReturnBar can give it back to the pool.
            bar->GetNode().SetName("CasualCurrency");
            bar->InitialCurrency(GetRef("Panel") ? GetRef("Panel") : &GetNode(), std::vector<int>{kGems, kCoins, kTicket}, true);
            m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
        }
    DialogFit::BelowBar(GetNode());
    // -1 means no rank was passed. OnClose relies on this to tell a plain visit from the end of a
    // match.
    m_rank = m_Params && m_Params->HasKey("Rank") ? m_Params->GetIntParams("Rank") : -1;
    const int top = PvpRewards::TopNumber();
    MatchProxy* match = ProxyManager::matchProxy();
    // A rank of 0 or one below the last paid place is no claim: the banner opens as a plain prize
    // list.
    const bool claim = m_rank >= 1 && m_rank <= top;
    // A claim uses the stage that was played, passed in as Level, because the current stage may
    // have risen already. m_Params needs no test here, as a rank of 1 or more can only have come
    // from it.
    const int stage = claim ? m_Params->GetIntParams("Level") : (match ? match->Model().CurrentPVPLevel : 1);
    m_DRMatch = match ? match->GetPVPMatch(stage) : nullptr;
    // Emptied first so that a reopened dialog does not list its cells twice. The order of the
    // children is the order of the places: cell 0 is place 1.
    m_cells.clear();
    if (Node* list = GetRef("Cells"))
        for (size_t i = 0; i < list->ChildCount(); ++i)
            if (PVPRewardCell* cell = list->Child(i).GetComponent<PVPRewardCell>()) m_cells.emplace_back(*cell);
    FillCells(m_DRMatch.get(), claim);
    if (Label* title = GetRef<Label>("Stage")) title->SetText(Format(LocalizationUtils::GetString(kStageKey, "Stage {0}"), stage));
    // Buttons are hidden and m_claiming is set before the routine starts, so the dialog cannot be
    // left by them until FollowUp reverses both.
    ShowButtons(!claim);
    m_claiming = claim;
    if (claim) StartRoutine(Claim(m_rank, m_DRMatch));
    GLog::page_open("match3_knockout_rewards");
    if (match && match->Model().CurrentPVPLevel == 1 &&
        (TutorialManager::Instance().WeakGuideStatus() & static_cast<unsigned>(kPvpGuideFinished)) == 0)
        TutorialManager::Instance().SetInt_PVPPuzzleGuide(kGuideBanner);
}

void PVPBannerDialog::FillCells(const DRDiscoverMatch* stage, bool rewardPending) {
    const int top = PvpRewards::TopNumber();
    for (size_t i = 0; i < m_cells.size(); ++i) {
        PVPRewardCell* cell = m_cells[i].TryGet();
        if (!cell) continue;
        // A null stage hides all the cells, and so does a cell index past the number of paid
        // places.
        const bool shown = stage && static_cast<int>(i) < top;
        cell->GetNode().SetActive(shown);
        if (shown) cell->Refresh(static_cast<int>(i), PvpRewards::PlaceList(*stage, static_cast<int>(i) + 1), rewardPending);
    }
}

void PVPBannerDialog::ShowButtons(bool show) {
    for (const char* tag : {"PlayBtn", "CloseBtn"})
        if (Node* button = GetRef(tag)) button->SetActive(show);
}

Routine PVPBannerDialog::Claim(int place, std::shared_ptr<const DRDiscoverMatch> stage) {
    co_await Wait(kStepSeconds);
    // OnOpen starts this with a place of at least 1, so the index is not negative. A layout with
    // too few cells gives null, and the claim goes on without a light or flying icons.
    PVPRewardCell* cell = place - 1 < static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(place - 1)].TryGet() : nullptr;
    if (cell) cell->DoLight();
    co_await Wait(kStepSeconds);
    // The match end owed the place with the stage's rise; a banner opened on a place without one owes it now.
    std::vector<GrantId> owes = Grants::OwedWithTag(PvpRewards::kOweTag);
    // A new grant is made only when none is waiting under this tag, otherwise the same place would
    // be paid twice.
    if (owes.empty() && stage) {
        std::vector<ItemData> items = PvpRewards::ClaimList(*stage, place);
        if (!items.empty()) owes.push_back(Grants::Owe(std::move(items), "pvp_place", false, PvpRewards::kOweTag));
    }
    std::vector<FlyObject> flies;
    if (cell)
        for (const Ref<Node>& slot : cell->GetActiviteReward()) {
            // Matches the slot to its item by comparing nodes. The last branch is the treasure,
            // taken from the second item of the cell's list, with coins as the fallback if that
            // list is shorter.
            const int itemId = slot.TryGet() == cell->diamondRwd.TryGet() ? kGems
                               : slot.TryGet() == cell->starRwd.TryGet() ? kCoins
                               : slot.TryGet() == cell->tokenRwd.TryGet() ? cell->tokenId
                               : cell->rewardsData.size() > 1 ? cell->rewardsData[1].id : kCoins;
            flies.push_back({itemId, slot, 1});
        }
    Ref<PVPBannerDialog> self(*this);
    // The callback holds the Ref and its own copy of the grant ids instead of the dialog, so it
    // can still run after the banner has gone.
    EffectManager::Instance().ShowRewardEffects(std::move(flies), [self, owes] { Claimed(self, owes); }, m_CasualCurrency.TryGet(), true);
}

// Static because the banner may no longer exist. Settling does not depend on it, so the prizes are
// paid even then; the ClaimedCallback and the follow-up need a living banner.
void PVPBannerDialog::Claimed(Ref<PVPBannerDialog> self, std::vector<GrantId> owes) {
    PVPBannerDialog* banner = self.TryGet();
    if (banner && banner->m_Params)
        if (GuiParamsDelegate claimed = banner->m_Params->GetDelegage("ClaimedCallback")) claimed({});
    for (GrantId owe : owes) Grants::Settle(owe);
    if (banner) banner->StartRoutine(banner->FollowUp());
}

Routine PVPBannerDialog::FollowUp() {
    co_await Wait(kFollowUpSeconds);
    m_claiming = false;
    ShowButtons(true);
    MatchProxy* match = ProxyManager::matchProxy();
    // Read afresh instead of reusing the claimed stage: after a win the banner now advertises the
    // prizes of the stage to be played next.
    const int current = match ? match->Model().CurrentPVPLevel : 1;
    m_DRMatch = match ? match->GetPVPMatch(current) : nullptr;
    // With nothing pending any more, the first place gets its badge back and the cell lit by the
    // claim loses its own, unless it is the first.
    FillCells(m_DRMatch.get(), false);
    if (Label* title = GetRef<Label>("Stage")) title->SetText(Format(LocalizationUtils::GetString(kStageKey, "Stage {0}"), current));
    // The store rating is offered after the stage-2 claim.
    if (current == kRatingStage) ScoreGuideDialog::Show(nullptr);
    if (m_Params && m_Params->GetBoolParams("IsTutorial")) TutorialManager::Instance().SetInt_PVPPuzzleGuide(kGuideRewardClaimed);
    // Asked about the current stage number, not the claimed one, and the same number is passed to
    // the form as its target.
    if (KnockoutMedalEarned(current)) {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("Type", static_cast<int>(MatchMedalType::Knockout));
        bag->AddValue("Target", current);
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), 10656, GuiParams::AsUserData(bag));
    }
}

void PVPBannerDialog::ReturnBar() {
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    // Emptying the Ref makes a second call harmless, so the bar cannot be given to the pool twice.
    m_CasualCurrency.Reset();
}

void PVPBannerDialog::OnClose(bool isShutdown, const UserData& userData) {
    // The bar sits under this dialog's nodes, so it goes back to the pool before the base class
    // closes the dialog.
    ReturnBar();
    // Covers every visit that carried a rank, including 0 and places without a prize, not just the
    // claims.
    if (m_rank >= 0) {
        // A race the knockout's coins finished shows its outcome on the way home.
        if (MatchActivity* match = ActivityManager::Match()) match->CheckTussleDialog();
        EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
    }
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
