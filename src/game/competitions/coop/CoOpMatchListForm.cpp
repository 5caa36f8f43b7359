/*
 * Shows the co-op floors as cards and carries a won floor's claim from owed to settled. Opening
 * builds the cards from the saved current floor and scrolls to it; when it was opened from Candy,
 * Claim then runs. Claim advances the floor and owes its rewards before it waits, fills the bar
 * and starts the flight, and Claimed settles the grant and rebuilds the cards. The static
 * ShowCostDiamonding blocks closing and playing from the owe until the grade check answers. Play
 * hands over to the partner search, or to the ticket dialog when tickets are short.
 */
#include "game/competitions/coop/CoOpMatchListForm.h"

#include "game/competitions/MatchMedalManager.h"
#include "game/competitions/SkillManager.h"
#include "game/competitions/discover/BuyDiscoverTicketDialog.h"
#include "game/core/AssetUtility.h"
#include "game/core/CUtility.h"
#include "game/core/EventManager.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/GradeManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/rewards/SmallRewardItem.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/ItemData.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/ui/EffectManager.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/widgets/UIGray.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr int kCoins = 3;
constexpr int kMedalCoopCoins = 210;
constexpr int kMedalCoopExp = 206;
constexpr int kNetworkErrorKey = 50605;

void Show(Node* node, bool show) {
    if (node) node->SetActive(show);
}
// The UIGray is added on first use and reused afterwards, so repeated refreshes don't stack
// components on a node.
void Gray(Node* node, bool gray) {
    if (!node) return;
    UIGray* grey = node->GetComponent<UIGray>();
    if (!grey) grey = &node->AddComponent<UIGray>();
    grey->GrayChild = true;
    grey->SetIsGray(gray);
}
// An unknown sprite name leaves the image as it was instead of blanking it.
void PuzzleSprite(Image* image, const std::string& name) {
    if (image && Sprites::Exists("Puzzle/" + name)) image->SetSprite(Sprites::Find("Puzzle/" + name));
}
MatchProxy* Match() { return ProxyManager::matchProxy(); }
// Floors count from 1, so without a match proxy the first floor passes as the current one.
int CurrentFloor() { return Match() ? Match()->Model().CurrentCoOpLevel : 1; }
} // namespace

// ---- A floor card --------------------------------------------------------------------------------

void CoopCard::Describe(FieldList<CoopCard>& f) {
    f.Add("m_Complete", &CoopCard::m_Complete).Add("m_Unlock", &CoopCard::m_Unlock).Add("m_Lock", &CoopCard::m_Lock)
        .Add("m_Got", &CoopCard::m_Got).Add("m_FloorTitle", &CoopCard::m_FloorTitle).Add("m_Outline", &CoopCard::m_Outline)
        .Add("m_Icon", &CoopCard::m_Icon).Add("m_RewardArea", &CoopCard::m_RewardArea).Add("m_Progracess", &CoopCard::m_Progracess)
        .Add("m_RewardGroup", &CoopCard::m_RewardGroup).Add("rewardItem1", &CoopCard::rewardItem1).Add("m_PlayBtn", &CoopCard::m_PlayBtn)
        .Add("m_TxtFloor", &CoopCard::m_TxtFloor).Add("m_TxtCostNum", &CoopCard::m_TxtCostNum);
}
BRINDLE_REGISTER_COMPONENT(CoopCard, "CoopCard");
BRINDLE_REGISTER_COMPONENT(CoOpMatchListForm, "CoOpMatchListForm", [](FieldList<CoOpMatchListForm>&) {});

namespace {
const std::vector<ItemData>& NoRewards() {
    static const std::vector<ItemData> none;
    return none;
}
} // namespace

void CoopCard::OnStart() {
    if (Node* play = m_PlayBtn.TryGet())
        if (Button* button = play->GetComponent<Button>()) {
            // Clearing first keeps one tap to one onPlay call, whatever listeners the button
            // already had.
            button->onClick.Clear();
            // onPlay is read at the tap, not here, so the form may set it after the card has
            // started.
            button->onClick.Add(*this, [this] {
                if (onPlay) onPlay(*this);
            });
        }
}

// Works on a fresh card and on one already shown: after a claim the same card goes from current to
// complete, so whatever an earlier state switched on has to be undone here.
void CoopCard::ScrollCellIndex(int index) {
    m_Level = index + 1;
    MatchProxy* match = Match();
    // A missing row is only logged. The card still appears with its floor number and state, but
    // with no reward slots.
    m_DRMatch = match ? match->GetCoopMatch(m_Level) : nullptr;
    if (!m_DRMatch) Log::Error("no co-op row for m_Level={}", m_Level);
    GetNode().SetName("CoopCard" + std::to_string(m_Level));
    if (Label* floor = m_TxtFloor.TryGet()) floor->SetText(Format(LocalizationUtils::GetString(kFloorKey, "Level {0}"), m_Level));
    // One reward slot per entry, made from the first.
    const std::vector<ItemData> rewards = m_DRMatch ? CoOpMatchListForm::FloorRewards(*m_DRMatch) : std::vector<ItemData>{};
    Node* templ = rewardItem1.TryGet();
    // The template itself serves as slot 0, so a floor with three rewards needs only two copies.
    if (templ && m_slots.empty()) m_slots.emplace_back(*templ->GetComponent<SmallRewardItem>());
    for (size_t i = 0; templ && i < rewards.size(); ++i) {
        if (i >= m_slots.size()) {
            Node& copy = Instantiate(*templ, templ->Parent());
            m_slots.emplace_back(*copy.GetComponent<SmallRewardItem>());
        }
        if (SmallRewardItem* slot = m_slots[i].TryGet()) {
            slot->GetNode().SetActive(true);
            slot->UpdateReward(rewards[i]);
        }
    }
    // Slots are never destroyed. If a card once showed three rewards and now has two, the third is
    // hidden and kept for a later refresh.
    for (size_t i = rewards.size(); i < m_slots.size(); ++i)
        if (SmallRewardItem* slot = m_slots[i].TryGet()) slot->GetNode().SetActive(false);

    // Marks and the play button go off together, and the branch below turns on just its own.
    // Without this a claimed card would keep its unlock mark and button beside the complete mark.
    for (const Ref<Node>* mark : {&m_Complete, &m_Unlock, &m_Lock, &m_Got}) Show(mark->TryGet(), false);
    Show(m_PlayBtn.TryGet(), false);
    // Only the current floor's card carries a charge; the reset takes it off a card whose floor
    // has since been passed.
    m_BaseCharge = 0;
    const int current = CurrentFloor();
    const auto icon = [this](const char* name) { PuzzleSprite(m_Icon.TryGet(), name); };
    if (m_Level == current) {
        Show(m_Unlock.TryGet(), true);
        icon("co_icon_unlock");
        m_BaseCharge = 1;
        if (Label* cost = m_TxtCostNum.TryGet()) cost->SetText(std::to_string(m_BaseCharge));
        Show(m_PlayBtn.TryGet(), true);
        PuzzleSprite(m_FloorTitle.TryGet(), "co_floor_pink");
        PuzzleSprite(m_Outline.TryGet(), "co_listoutline_pink");
        SetGray(false);
        // Must follow SetGray(false), which also clears the reward group. The current card is
        // coloured while its reward stays gray until it is won.
        Gray(m_RewardGroup.TryGet(), true);
        SetRewardArea("coop_reward_get", 0.3f);
        // Half full marks a floor in play, and it is also where Progress starts, so the claim's
        // fill begins without a jump.
        if (Image* bar = m_Progracess.TryGet()) bar->SetFillAmount(0.5f);
    } else if (m_Level < current) {
        Show(m_Complete.TryGet(), true);
        Show(m_Got.TryGet(), true);
        icon("co_icon_complete");
        PuzzleSprite(m_FloorTitle.TryGet(), "co_floor_yellow");
        PuzzleSprite(m_Outline.TryGet(), "co_listoutline_yellow");
        SetGray(false);
        Gray(m_RewardGroup.TryGet(), false);
        SetRewardArea("coop_reward_geted", 0.3f);
        if (Image* bar = m_Progracess.TryGet()) bar->SetFillAmount(1.f);
    } else {
        Show(m_Lock.TryGet(), true);
        icon("co_icon_lock");
        SetGray(true);
        SetRewardArea("coop_reward_geted", 1.f);
        if (Image* bar = m_Progracess.TryGet()) bar->SetFillAmount(0.f);
    }
}

const std::vector<ItemData>& CoopCard::Rewards() const {
    return NoRewards();
}

// Covers the reward group as well as the three images. A caller that wants the group in the other
// state has to set it after this call.
void CoopCard::SetGray(bool gray) {
    for (const Ref<Image>* part : {&m_Outline, &m_Icon, &m_FloorTitle})
        if (Image* image = part->TryGet()) Gray(&image->GetNode(), gray);
    Gray(m_RewardGroup.TryGet(), gray);
}

void CoopCard::SetRewardArea(const char* sprite, float alpha) {
    Image* area = m_RewardArea.TryGet();
    if (!area) return;
    PuzzleSprite(area, sprite);
    area->SetAlpha(alpha);
}

void CoopCard::DoProgress(float duration, std::function<void()> done) { StartRoutine(Progress(duration, std::move(done)), "progress"); }

// Time is counted in frames: t grows by a sixtieth per frame however long the frame took, so a
// duration of 1 gives about 60 steps. The bar is looked up again after each wait because it may
// have gone meanwhile.
Routine CoopCard::Progress(float duration, std::function<void()> done) {
    Image* bar = m_Progracess.TryGet();
    if (bar) bar->SetFillAmount(0.5f);
    bool lit = false;
    for (float t = 0.f; t < duration; t += 1.f / 60.f) {
        // Maps the elapsed share onto the upper half of the bar: with a duration of 1, t = 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75.
        const float fill = 0.5f + 0.5f * std::min(1.f, t / duration);
        if (Image* b = m_Progracess.TryGet()) b->SetFillAmount(fill);
        // The lit flag makes this happen once. With a duration of 1 the threshold of 0.74 is
        // passed at t = 29/60, where the fill is about 0.742, so the reward lights up roughly
        // halfway through.
        if (!lit && fill > kLitAt) {
            lit = true;
            SetRewardArea("coop_reward_get", 1.f);
            Gray(m_RewardGroup.TryGet(), false);
            SetGray(false);
        }
        co_await NextFrame();
    }
    // The loop's last fill can fall short of 1 (t = 59/60 gives about 0.99), so the full bar is
    // set here. A duration of zero or less skips the loop and comes straight to this line and to
    // done.
    if (Image* b = m_Progracess.TryGet()) b->SetFillAmount(1.f);
    if (done) done();
}

// Slots hidden by the last refresh are left out, so nothing flies from a reward the card isn't
// showing.
std::vector<Ref<Node>> CoopCard::RewardSlots() const {
    std::vector<Ref<Node>> shown;
    for (const Ref<SmallRewardItem>& slot : m_slots)
        if (SmallRewardItem* s = slot.TryGet(); s && s->GetNode().ActiveSelf()) shown.emplace_back(s->GetNode());
    return shown;
}

// ---- The list ---------------------------------------------------------------------------------------

int CoOpMatchListForm::CardCount(int floors, int current) { return std::max(0, std::min(floors, current + kCardsPastCurrent)); }

// Both the cards and OweFloor take their amounts from here, so a change to the sum reaches what is
// shown and what is owed together.
std::vector<ItemData> CoOpMatchListForm::FloorRewards(const DRDiscoverMatch& row) {
    std::vector<ItemData> items = StoreUtils::GetItems(row.Rewards1());
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    // The gift activity adds its currency as one more entry, three times CoopTokenCoins: a setting
    // of 2 adds 6. It is appended after the row's own items and needs a currency id above 0.
    if (gift && gift->IsEnabled() && gift->CurrencyId() > 0) items.emplace_back(gift->CurrencyId(), 3 * gift->CoopTokenCoins);
    const SkillManager& skills = SkillManager::Instance();
    // The medal changes only entries whose id is the coin id; the other items keep the row's
    // amount. Without the medal the coins stay as they are too.
    if (skills.GetMaxMedalId(kMedalCoopCoins) > 0)
        for (ItemData& item : items)
            if (item.id == kCoins) item.num = skills.GetRewardStar(item.num, SceneType::COOP_MATCH);
    return items;
}

GrantId CoOpMatchListForm::OweFloor(int floor, const std::function<void()>& onClaimReward) {
    MatchProxy* match = Match();
    const auto row = match ? match->GetCoopMatch(floor) : nullptr;
    // The items are worked out before the callback runs, so nothing the callback changes can alter
    // what this floor pays.
    std::vector<ItemData> items = row ? FloorRewards(*row) : std::vector<ItemData>{};
    ItemData::AttachItemOutline(items);
    items = StoreUtils::GetItemDataWithSkinFilter(items);
    // The floor's advance and the owe of what it pays are written in the same frame, so one
    // commit holds both: a kill in the flight pays once at the next start, the floor advanced.
    if (onClaimReward) onClaimReward();
    // Tested after the skin filter, because that can change the list. The floor has advanced by
    // now even when nothing is owed, so callers must be ready to carry kNone through to Settle.
    if (items.empty()) return Grants::kNone;
    return Grants::Owe(std::move(items), "coop_floor", false, std::string(kOweTag));
}

CoOpMatchListForm::CoOpMatchListForm() {
    HandleClick("CloseBtn", [this](Node*) {
        // During a claim the close button does nothing, so the player can't leave halfway through
        // the progress or the flight.
        if (ShowCostDiamonding) return;
        if (m_From != static_cast<int>(MatchSource::Home)) ThreeMatchUtils::BackToMain(false);
        Close();
    });
}

void CoOpMatchListForm::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    if (ActivityProxy* activities = ProxyManager::activity(); activities && !activities->IsHasDoThingMask(kFirstTicketBit)) {
        // The bit waits for the owe's commit: the free ticket is given exactly once.
        activities->SetDothingMask(kFirstTicketBit);
        Grants::Settle(Grants::Owe({ItemData(kTicket, 1)}, "coop_first_ticket", false, "ticket"));
    }
    if (PoolManager* pools = PoolManager::Instance())
        if (auto* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyBar)) {
            bar->GetNode().SetName("CasualCurrency");
            bar->InitialCurrency(GetRef("Panel") ? GetRef("Panel") : &GetNode(), std::vector<int>{2, kCoins, kTicket}, true);
            m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
        }
    m_From = m_Params ? m_Params->GetIntParams("From") : 0;
    // The flag is static and outlives a form. Resetting it on opening keeps a list that closed in
    // the middle of a claim from locking the next one; Claim raises it again below.
    ShowCostDiamonding = false;
    // Must come before the scroll, which works from the number of cards, and before Claim, which
    // advances the floor: the won card has to be drawn as current for its bar to fill from half.
    Build();
    ScrollToCurrent(0.f);
    GLog::page_open("match3_coop_map");
    // The tutorial mask goes up before the claim starts and comes down just before the rewards
    // fly.
    if (m_From == static_cast<int>(MatchSource::Candy)) {
        if (TutorialForm* mask = TutorialManager::Instance().tutorialForm()) mask->SetMaskByCode(true);
        StartRoutine(Claim(), "claim");
    }
}

// Safe to repeat: cards already made are refreshed in place and only the missing ones are cloned,
// so a risen current floor extends the list at its end.
void CoOpMatchListForm::Build() {
    Node* content = GetRef("Content");
    Node* templ = GetRef("CardTemplate");
    MatchProxy* match = Match();
    if (!content || !templ || !match) return;
    // The template stays hidden and is only copied from; cards are switched on below.
    templ->SetActive(false);
    // With 40 floors and current floor 3 this gives 8 cards; at floor 38 it stops at 40.
    const int count = CardCount(int(match->coOpMatches.size()), CurrentFloor());
    for (int i = 0; i < count; ++i) {
        if (size_t(i) >= m_cards.size()) {
            Node& copy = Instantiate(*templ, content);
            CoopCard* card = copy.GetComponent<CoopCard>();
            if (!card) continue;
            card->onPlay = [this](CoopCard& c) { Play(c); };
            m_cards.emplace_back(*card);
        }
        if (CoopCard* card = m_cards[size_t(i)].TryGet()) {
            card->GetNode().SetActive(true);
            card->ScrollCellIndex(i);
        }
    }
}

void CoOpMatchListForm::ScrollToCurrent(float seconds) {
    ScrollRect* scroll = GetRef<ScrollRect>("List");
    // With fewer than two cards there is nothing to scroll to.
    if (!scroll || m_cards.size() < 2) return;
    const int current = CurrentFloor();
    // Cards are indexed from 0, so current - 2 is the floor just before the current one, which
    // leaves a passed card in view. At floor 7 of 12 cards the target is 5 and the position 1 -
    // 5/11, about 0.55; floors 1 and 2 give the top.
    const int target = current > 2 ? current - 2 : 0;
    // The list runs downwards: 1 is the top, 0 the bottom.
    const float to = 1.f - std::clamp(float(target) / float(std::max<size_t>(1, m_cards.size() - 1)), 0.f, 1.f);
    if (seconds <= 0.f) {
        scroll->SetNormalizedPosition({0.f, to});
        return;
    }
    // The tween holds a Ref and checks it at each step, since the scroll view may be gone before
    // the time is up.
    const Ref<ScrollRect> ref(*scroll);
    Tween::Count(scroll->NormalizedPosition().y, to, seconds, [ref](float y) {
        if (ScrollRect* s = ref.TryGet()) s->SetNormalizedPosition({0.f, y});
    }).SetOwner(*this);
}

void CoOpMatchListForm::Play(CoopCard& card) {
    if (ShowCostDiamonding) return;
    const UserProxy* user = ProxyManager::userProxy();
    // Tickets are only counted here, not taken. The charge travels in the bag as "Tickets", and
    // the partner search passes it to EnterMatch as the cost.
    if (user && user->ItemCount(kTicket) >= card.BaseCharge()) {
        // The network is checked only once there are enough tickets, so a player short of them
        // gets the buying dialog even when offline.
        if (!CUtility::Net::NetReady()) {
            LumoSDK::ShowToastText(LocalizationUtils::GetString(kNetworkErrorKey, "Network error"));
            return;
        }
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("From", m_From);
        bag->AddValue("Tickets", card.BaseCharge());
        // The list stays when the search cannot open, so Play never leaves the player nowhere.
        if (UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::CoOpMatchPlayerDialog, GuiParams::AsUserData(bag)))
            Close(true);
        return;
    }
    MatchProxy* match = Match();
    const auto row = match ? match->GetCoopMatch(card.Level()) : nullptr;
    GLog::match3_coop_enter(row ? row->Level() : card.Level(), 1, 0, 1);
    BuyDiscoverTicketDialog::Open(kTicket, {});
}

Routine CoOpMatchListForm::Claim() {
    const auto data = PuzzleMatchData::MatchData();
    // Read before OweFloor, whose callback advances the floor. Afterwards the saved current floor
    // could no longer stand for the one just won.
    const int floor = data ? data->Level : CurrentFloor();
    // The floor's advance and its owe come first, in one commit, before anything is shown: the
    // ticket is spent already, so a kill in the wait, the progress or the flight must find the
    // floor won and its rewards owed at the next start. What follows only settles the owe.
    const GuiParamsDelegate onClaim = m_Params ? m_Params->GetDelegage("OnClaimReward") : GuiParamsDelegate{};
    const GrantId grant = OweFloor(floor, [onClaim] {
        if (onClaim) onClaim({});
    });
    // From here on, closing and playing are refused until the grade check in Claimed answers.
    ShowCostDiamonding = true;
    co_await Wait(kClaimDelay);
    CoopCard* card = nullptr;
    for (const Ref<CoopCard>& ref : m_cards)
        if (CoopCard* c = ref.TryGet(); c && c->Level() == floor) card = c;
    const Ref<CoOpMatchListForm> self(*this);
    // Runs after the bar has filled, so the form and the card are looked up afresh. The grant is
    // copied in, which lets the flight's callback settle it even when the form closed while the
    // icons were flying.
    auto claim = [self, floor, grant] {
        CoOpMatchListForm* list = self.TryGet();
        if (!list) return;   // the owe is settled at the next start
        if (TutorialForm* mask = TutorialManager::Instance().tutorialForm()) mask->SetMaskByCode(false);
        CoopCard* played = nullptr;
        for (const Ref<CoopCard>& ref : list->m_cards)
            if (CoopCard* c = ref.TryGet(); c && c->Level() == floor) played = c;
        // Without a card for the floor the list of flies is empty, but the effect call still goes
        // out because its callback is what leads to Claimed.
        std::vector<FlyObject> flies = played ? RewardFlies(played->RewardSlots()) : std::vector<FlyObject>{};
        EffectManager::Instance().ShowRewardEffects(std::move(flies), [self, grant] {
            if (CoOpMatchListForm* l = self.TryGet()) l->Claimed(grant);
            else Grants::Settle(grant);
        }, list->m_CasualCurrency.TryGet(), true);
    };
    // If the won floor has no card, there is no bar to wait for and the claim goes on at once.
    if (card) card->DoProgress(kProgressSeconds, claim);
    else claim();
}

std::vector<FlyObject> CoOpMatchListForm::RewardFlies(const std::vector<Ref<Node>>& slots) {
    std::vector<FlyObject> flies;
    // A slot that has gone is passed over, so there may be fewer flights than rewards. The grant
    // doesn't depend on them.
    for (const Ref<Node>& slot : slots)
        if (const SmallRewardItem* item = slot.TryGet() ? slot.TryGet()->GetComponent<SmallRewardItem>() : nullptr)
            flies.push_back({item->itemData().id, slot, FlyParams::GetFlyNum(item->itemData().id, item->itemData().num)});
    return flies;
}

void CoOpMatchListForm::Claimed(GrantId grant) {
    Grants::Settle(grant);
    // The first rebuild since the floor advanced: now the won card turns complete and the next one
    // becomes playable.
    Build();
    ScrollToCurrent(kScrollSeconds);
    // The floor's experience was added with its owe; the bar fills and a grade it reached comes
    // up only now that the coins have landed, as after a knockout's place. The list stays shut to
    // taps until the grade-up is answered, and the floor's new medal waits for it.
    const Ref<CoOpMatchListForm> self(*this);
    GradeManager::Instance().AddExpAndCheckUpgrade(0, ExpSceneType::COOP_MATCH, true, [self] {
        // Cleared before the form is checked, because the static flag must drop even if this list
        // no longer exists.
        ShowCostDiamonding = false;
        CoOpMatchListForm* list = self.TryGet();
        if (!list) return;
        // Read again here, so the medal check uses the floor reached by the claim and not the one
        // played.
        const int current = CurrentFloor();
        if (MatchMedalManager::Instance().HasUnlockMatchMedal(MatchMedalType::Coop, current)) list->StartRoutine(list->OpenMedal(current));
    }, kMedalCoopExp);
}

Routine CoOpMatchListForm::OpenMedal(int floor) {
    UIComponent& ui = GameFramework::Instance().UI();
    co_await EndOfFrame();
    // Holds the medal back while an exclusive dialog is up or another waits in the cache, so it
    // doesn't open over a grade-up.
    co_await Until([&ui] { return !UIComponentExtend::HasMutexUI(ui) && ui.CacheUIInfo.empty(); });
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Type", static_cast<int>(MatchMedalType::Coop));
    bag->AddValue("Target", floor);
    UIComponentExtend::OpenUIForm(ui, 10656, GuiParams::AsUserData(bag));
}

void CoOpMatchListForm::OnClose(bool isShutdown, const UserData& userData) {
    // The bar came from the pool and goes back there. Dropping the reference afterwards keeps this
    // form from touching a bar that may since be in use elsewhere.
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    m_CasualCurrency.Reset();
    if (m_From == static_cast<int>(MatchSource::Candy)) EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
    BaseDialog::OnClose(isShutdown, userData);
}

} // namespace brindle
