/*
 * Walks the player through a queue of stakes, one per press of the close button, and carries out
 * the quit only when that button is pressed with the queue empty. OnOpen takes the stakes, the two
 * delegates and the optional boosters from the parameters, and ShowNextStake then moves the front
 * stake from the queue to the screen. If boosters were passed, an advert, gems or a pack can pay
 * for another try; each route owes the boosters first and then runs the play delegate. m_Paying
 * blocks the close and paying buttons while an advert is running.
 */
#include "game/match3/boosters/StayContinueDialog.h"

#include "game/match3/boosters/BuyMoreStepDialog.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/LumoAdManager.h"
#include "game/store/LumoIAPManager.h"
#include "game/competitions/MatchActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/CollectActivity.h"
#include "game/liveops/LaterActivities.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DRMatchActivity.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <any>

namespace brindle {

namespace {
constexpr std::string_view kStreakKey = "144";
constexpr std::string_view kCollectKey = "145";
constexpr std::string_view kWinnersShareKey = "624";
constexpr std::string_view kSlotKey = "625";
constexpr Color kStakeTint{0.7647059f, 0.8392157f, 1.f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr float kPanelHeightWithOffer = 1120.f, kPanelHeightPlain = 880.f;
// ShowNextStake hides every block named here before it shows one, so a new stake's block must be
// added or it stays up behind the next stake.
const char* const kStakeBlocks[] = {"ContinueWin", "Collection", "ZidorSlot", "WinnerShare"};
// showPerson picks from this list by bare index, 0 for the streak and 1 for the collection, so the
// order matters.
const char* const kPersons[] = {"Puzzle/person_streak", "Puzzle/person_collect"};

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(std::string(key)); }
} // namespace

StayContinueDialog::StayContinueDialog() {
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
    HandleClick("PlayBtn", [this](Node*) { OnClick_PlayBtn(); });
    HandleClick("AdBtn", [this](Node*) { OnClick_AdBtn(); });
    HandleClick("GemsBtn", [this](Node*) { OnClick_GemsBtn(); });
    HandleClick("PurchaseBtn", [this](Node*) { OnClick_PurchaseBtn(); });
}

void StayContinueDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // The paying mark, stakes, delegates and boosters are all set afresh, so nothing from a former
    // opening carries over.
    m_Paying = false;
    activityTypes = m_Params && m_Params->HasKey("Activitys") ? m_Params->GetAnyParams<std::vector<ActivityType>>("Activitys")
                                                              : std::vector<ActivityType>{};
    m_OnAdGame = m_Params && m_Params->HasKey("OnAdGame") ? m_Params->GetDelegage("OnAdGame") : GuiParamsDelegate{};
    m_OnQuitGame = m_Params && m_Params->HasKey("OnQuitGame") ? m_Params->GetDelegage("OnQuitGame") : GuiParamsDelegate{};
    // Whether the key is present decides the layout, not what the list holds: an empty list still
    // shows the offer, a missing key hides it.
    m_Boosters.reset();
    if (m_Params && m_Params->HasKey("Boosters")) m_Boosters = m_Params->GetAnyParams<std::vector<PuzzleBoosterType>>("Boosters");
    // With no stake to name, the dialog closes at once and runs neither delegate.
    if (activityTypes.empty()) {
        Close(true);
        return;
    }
    ShowNextStake();
    m_PurchaseIAP = StepOffer::ShowPack(*this);

    // Without the moves offer the panel closes up under the stake, so no empty band stands above its button.
    if (Node* panel = GetRef("Panel")) panel->SetSizeDelta({panel->SizeDelta().x, m_Boosters ? kPanelHeightWithOffer : kPanelHeightPlain});
    if (Node* plain = GetRef("Btn")) plain->SetActive(!m_Boosters);
    if (Node* offer = GetRef("BtnWithStep")) offer->SetActive(m_Boosters.has_value());
    if (!m_Boosters) return;
    const bool advert = StepOffer::AdvertPays();
    // The price is kept as a member so that the gems button charges the same sum the label shows.
    m_ShouldCostGems = StepOffer::GemPrice(advert);
    if (Label* price = GetRef<Label>("GmesNum")) price->SetText(std::to_string(m_ShouldCostGems));
    // The advert and the gems stand in for each other: one of the two buttons is shown, never
    // both. The pack is a separate choice beside them.
    if (Node* ad = GetRef("AdBtn")) ad->SetActive(advert);
    if (Node* gems = GetRef("GemsBtn")) gems->SetActive(!advert);
    if (Node* pack = GetRef("PurchaseBtn")) pack->SetActive(StepOffer::PackOffered() && m_PurchaseIAP != nullptr);
    StepOffer::ShowRewards(*this, *m_Boosters);
}

// Takes the front stake off the queue before showing it, so activityTypes holds only what is still
// to come. With {Collect, ContinueWin}, opening shows Collect and leaves one, the first close
// shows ContinueWin and leaves none, and the second close quits.
void StayContinueDialog::ShowNextStake() {
    for (const char* block : kStakeBlocks)
        if (Node* node = GetRef(block)) node->SetActive(false);
    if (activityTypes.empty()) return;
    const ActivityType stake = activityTypes.front();
    activityTypes.erase(activityTypes.begin());
    Image* fg = GetRef<Image>("Fg");
    // The tint and the person are put back to their defaults for each stake, since the one before
    // may have turned Fg white or left its person showing.
    if (fg) fg->SetColor(kStakeTint);
    Image* person = GetRef<Image>("PersonImg");
    if (person) person->GetNode().SetActive(false);
    auto showPerson = [person](int index) {
        if (!person) return;
        person->SetSprite(Sprites::Find(kPersons[index]));
        person->GetNode().SetActive(true);
    };
    const auto run = PuzzleMatchData::MatchData();
    switch (stake) {
    case ActivityType::Collect:
        if (Node* node = GetRef("Collection")) node->SetActive(true);
        showPerson(1);
        if (Label* num = GetRef<Label>("CollectNum")) num->SetText(std::to_string(run ? run->CollectItemNum : 0));
        // The icon changes only if the event names a sprite that can be found; otherwise the image
        // keeps what it had.
        if (const CollectActivity* collect = ActivityManager::CollectActivity())
            if (Image* icon = GetRef<Image>("CollectIcon"))
                if (SpritePtr sprite = Sprites::Find(collect->GetCollectSprite())) icon->SetSprite(std::move(sprite));
        if (Label* desc = GetRef<Label>("CollectDesc")) desc->SetText(Text(kCollectKey));
        break;
    case ActivityType::ContinueWin: {
        if (Node* node = GetRef("ContinueWin")) node->SetActive(true);
        showPerson(0);
        // The run keeps the streak it started with; entering a never-won level cleared the saved one.
        const MatchProxy* match = ProxyManager::matchProxy();
        const int saved = match ? match->Model().ContinueWinCnt : 0;
        // The larger of the two streaks wins, so a saved 0 with a run streak of 2 shows the gift
        // for 2. The lower bound of 1 keeps the sprite number from being 0 when both are empty.
        const int streak = std::clamp(std::max(saved, run ? run->continueWinCnt : 0), 1, MatchProxy::kMaxContinueWin);
        if (Image* box = GetRef<Image>("BoosterBox")) box->SetSprite(Sprites::Find(Format("Puzzle/staycontinue_booster{0}", streak)));
        if (Label* desc = GetRef<Label>("ContinueWinDesc")) desc->SetText(Text(kStreakKey));
        break;
    }
    case ActivityType::WinnersShare:
        if (Node* node = GetRef("WinnerShare")) node->SetActive(true);
        if (fg) fg->SetColor(kWhite);
        // The stages this round has passed of its goal, and the prize pool the player would leave.
        if (const MatchActivity* match = ActivityManager::Match(); match && match->IsWinnerShare()) {
            const auto model = match->MatchData();
            const auto row = model ? model->activity() : nullptr;
            if (Label* num = GetRef<Label>("WinnerShareNum"))
                num->SetText(Format("{0}/{1}", std::max(0, match->GetFinishActivityCount()), row ? row->GoalNum() : 0));
            const auto prize = match->GetTotalReward();
            if (Label* target = GetRef<Label>("WinnerTarget")) target->SetText(prize ? prize->StyleNum() : std::string());
        }
        if (Label* desc = GetRef<Label>("WinnerShareDesc")) desc->SetText(Text(kWinnersShareKey));
        break;
    case ActivityType::ZidorSlot:
        if (Node* node = GetRef("ZidorSlot")) node->SetActive(true);
        if (fg) fg->SetColor(kWhite);
        if (Label* desc = GetRef<Label>("ZidorSlotDesc")) desc->SetText(Text(kSlotKey));
        break;
    default: break;
    }
}

void StayContinueDialog::OnClick_CloseBtn() {
    if (m_Paying) return;
    if (!activityTypes.empty()) {
        ShowNextStake();
        return;
    }
    // The delegate is copied out first, because no member is read once Close has run.
    GuiParamsDelegate quit = m_OnQuitGame;
    Close(true);
    if (quit) quit({});
}

// Runs neither delegate, so the quit is dropped and nothing is paid.
void StayContinueDialog::OnClick_PlayBtn() { Close(true); }

// The common end of the three paid routes. The boosters must already be owed when it is called, as
// the play delegate runs from here.
void StayContinueDialog::Continue() {
    m_Paying = false;
    GuiParamsDelegate play = m_OnAdGame;
    Close(true);
    if (play) play({});
}

void StayContinueDialog::OnClick_AdBtn() {
    if (m_Paying || !m_Boosters) return;
    // Set before the advert is asked for, so a second press cannot start another payment; the
    // closed and failed callbacks clear it again.
    m_Paying = true;
    const auto run = PuzzleMatchData::MatchData();
    // The advert may outlast the dialog, so the callbacks hold a handle they must test, plus
    // copies of the boosters and the delegate. A reward is then honoured even if the dialog is
    // gone.
    Ref<StayContinueDialog> self(*this);
    const std::vector<PuzzleBoosterType> rewards = *m_Boosters;
    const GuiParamsDelegate play = m_OnAdGame;
    LumoAdManager::Instance().showRewardedAD(
        Format("{0}{1}", StepOffer::kAdPlacement, run ? run->TryAgainTimes : 0), {}, {},
        // An advert closed unwatched sends no failure: the buttons work again once it is gone.
        [self](const std::string&, const std::optional<AdInfo>&) {
            if (StayContinueDialog* dialog = self.TryGet()) dialog->m_Paying = false;
        },
        [self, rewards, play](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
            StepOffer::OweTryBoosters(rewards);
            // Continue runs the play delegate itself; without this return it would run twice.
            if (StayContinueDialog* dialog = self.TryGet()) return dialog->Continue();
            if (play) play({});
        },
        [self](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) {
            if (StayContinueDialog* dialog = self.TryGet()) dialog->m_Paying = false;
        });
}

void StayContinueDialog::OnClick_GemsBtn() {
    // PayGems stands last so that gems are taken only after the other tests pass, and a refused
    // payment leaves the dialog as it was.
    if (m_Paying || !m_Boosters || !StepOffer::PayGems(m_ShouldCostGems)) return;
    StepOffer::OweTryBoosters(*m_Boosters);
    Continue();
}

void StayContinueDialog::OnClick_PurchaseBtn() {
    if (m_Paying || !m_Boosters || !m_PurchaseIAP) return;
    // As with the advert, the handle and the copies let a purchase that completes after the dialog
    // has gone still give its boosters and resume play.
    Ref<StayContinueDialog> self(*this);
    const std::vector<PuzzleBoosterType> rewards = *m_Boosters;
    const GuiParamsDelegate play = m_OnAdGame;
    LumoIAPManager::Instance().BuyProductID(
        m_PurchaseIAP, IAPSourceType::dialog,
        [self, rewards, play](const std::string& productId) {
            StepOffer::OweTryBoosters(rewards);
            StepOffer::OnPackBought(productId);
            if (StayContinueDialog* dialog = self.TryGet()) return dialog->Continue();
            if (play) play({});
        },
        nullptr, AddStepActivity::kActivityRow, true);
}

// No fields are bound here, since the nodes are looked up by name through GetRef.
BRINDLE_REGISTER_COMPONENT(StayContinueDialog, "StayContinueDialog", [](FieldList<StayContinueDialog>&) {});

} // namespace brindle
