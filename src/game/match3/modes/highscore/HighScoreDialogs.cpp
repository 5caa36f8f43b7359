/*
 * Shows the stage rewards of the two score modes, starts their runs and offers the revive for a
 * watched ad. The banner opens either from outside, showing the saved progress, or from the board
 * with a final score. In the second case it saves the new best first, lights the newly reached
 * rows one by one in `Claim`, and opens the reward dialog, whose callback ends in `Finish`.
 * `m_claiming` keeps the buttons dead in between. The revive dialog stands apart: it reads the
 * current match data and calls the opener's delegate once the ad pays out.
 */
#include "game/match3/modes/highscore/HighScoreDialogs.h"

#include "game/competitions/discover/BuyDiscoverTicketDialog.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/match3/modes/highscore/ScoreModeRules.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoAdManager.h"
#include "game/tables/ItemData.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/store/StoreUtils.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HighScoreBannerDialog, "HighScoreBannerDialog", [](FieldList<HighScoreBannerDialog>&) {});
BRINDLE_REGISTER_COMPONENT(HighScoreReviveDialog, "HighScoreReviveDialog", [](FieldList<HighScoreReviveDialog>&) {});

namespace {
constexpr int kGems = 2, kCoins = 3;
constexpr int kCards[] = {404, 405, 406};
constexpr int kChests[] = {401, 402, 403};

void Show(Node* node, bool show) {
    if (node) node->SetActive(show);
}

// The order of `ids` decides, not the order of the items: with ids 404, 405, 406 and rewards 406
// then 404, the result is 404. The pointer leads into `items`, so that list must outlive its use.
const ItemData* FirstOf(const std::vector<ItemData>& items, std::initializer_list<int> ids) {
    for (int id : ids)
        for (const ItemData& item : items)
            if (item.id == id) return &item;
    return nullptr;
}

void SetSprite(Image* image, const std::string& name, bool sliced) {
    if (!image) return;
    // An unknown sprite name keeps the picture already shown; the image type is applied either
    // way.
    if (Sprites::Exists(name)) image->SetSprite(Sprites::Find(name));
    image->type = sliced ? ImageType::Sliced : ImageType::Simple;
    image->SetDirty();
}
} // namespace

// ---- A stage row ---------------------------------------------------------------------------------

void HighScoreRewardCell::Describe(FieldList<HighScoreRewardCell>& f) {
    f.Add("tagImg", &HighScoreRewardCell::tagImg).Add("Win", &HighScoreRewardCell::Win)
        .Add("m_Title", &HighScoreRewardCell::m_Title).Add("m_TargetScore", &HighScoreRewardCell::m_TargetScore)
        .Add("m_StarNum", &HighScoreRewardCell::m_StarNum).Add("m_BoxIcon", &HighScoreRewardCell::m_BoxIcon)
        .Add("m_RndItem", &HighScoreRewardCell::m_RndItem).Add("m_Diamond", &HighScoreRewardCell::m_Diamond)
        .Add("m_Box", &HighScoreRewardCell::m_Box).Add("m_Card", &HighScoreRewardCell::m_Card)
        .Add("m_CompletedTran", &HighScoreRewardCell::m_CompletedTran).Add("vfx", &HighScoreRewardCell::vfx);
}
BRINDLE_REGISTER_COMPONENT(HighScoreRewardCell, "HighScoreRewardCell");

void HighScoreRewardCell::RefreshUI(int index, const DRDiscoverMatch& drMatch, int claimMaxState, bool hasReward) {
    const int count = drMatch.RewardsCount();
    // Rows run from the highest stage down, while stages count up from zero. With 4 stages, row 0
    // shows stage 3 and row 3 shows stage 0.
    stage = count - 1 - index;
    const std::vector<ItemData> rewards = StoreUtils::GetItems(drMatch.GetRewardsAt(stage));
    if (Label* title = m_Title.TryGet()) title->SetText(Format(LocalizationUtils::GetString(kTitleKey, "Stage {0}"), index + 1));
    const std::vector<int>& scores = drMatch.ScoreStage();
    if (Label* target = m_TargetScore.TryGet())
        target->SetText(stage >= 0 && size_t(stage) < scores.size() ? std::to_string(scores[size_t(stage)]) : "");
    const ItemData* gems = FirstOf(rewards, {kGems});
    Show(m_Diamond.TryGet(), gems != nullptr);
    if (gems)
        if (Label* num = m_StarNum.TryGet()) num->SetText(std::to_string(gems->num));
    const ItemData* card = FirstOf(rewards, {kCards[0], kCards[1], kCards[2]});
    Show(m_Card.TryGet(), card != nullptr);
    if (card)
        if (Image* picture = m_RndItem.TryGet()) ItemIcons::Show(*picture, card->id);
    const ItemData* chest = FirstOf(rewards, {kChests[0], kChests[1], kChests[2]});
    Show(m_Box.TryGet(), chest != nullptr);
    if (chest)
        if (Image* picture = m_BoxIcon.TryGet()) ItemIcons::Show(*picture, chest->id);
    // The top row stands out while nothing is being claimed.
    if (Image* win = Win.TryGet()) {
        const bool top = index == 0 && !hasReward;
        win->GetNode().SetActive(top);
        if (top) SetSprite(win, "Puzzle/first", false);
    }
    // `claimMaxState` is a count and `stage` a zero-based index: with 2 stages reached, stages 0
    // and 1 are ticked and stage 2 is not.
    Show(m_CompletedTran.TryGet(), stage < claimMaxState);
    if (Image* tag = tagImg.TryGet())
        SetSprite(tag, drMatch.Type() == kHighScoreType ? fmt::format("Puzzle/icon_shop{}", count - index) : std::string("Puzzle/icon_flag"), false);
    // A burst left from an earlier `DoLight` must not linger on a freshly drawn row.
    if (UIEffectLoader* effect = vfx.TryGet()) effect->ClearEffect();
}

// Turns a row drawn as not yet reached into a reached one during the claim: the frame swells from
// 0.8 to full size in a quarter of a second, the tick appears and the burst plays. It changes only
// the display; the progress has been saved by then.
void HighScoreRewardCell::DoLight() {
    if (Image* win = Win.TryGet()) {
        win->GetNode().SetActive(true);
        SetSprite(win, "Puzzle/secondRank", true);
        win->GetNode().SetLocalScale(Vec3(0.8f));
        Tween::Scale(Ref<Node>(win->GetNode()), Vec3(1.f), 0.25f).SetOwner(*this);
    }
    Show(m_CompletedTran.TryGet(), true);
    if (UIEffectLoader* effect = vfx.TryGet()) effect->Reload();
}

// ---- The banner ------------------------------------------------------------------------------------

HighScoreBannerDialog::HighScoreBannerDialog() {
    HandleClick("PlayBtn", [this](Node*) {
        if (!m_claiming) Play();
    });
    HandleClick("CloseBtn", [this](Node*) {
        if (m_claiming) return;
        // Opened from the board, the banner has the finished run behind it, so closing also leads
        // back to the main screen.
        if (m_fromBoard) ThreeMatchUtils::BackToMain(false);
        Close(true);
    });
}

void HighScoreBannerDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    if (PoolManager* pools = PoolManager::Instance())
        if (auto* bar = pools->Spawn<CasualCurrencyGroup>(kCurrencyBar)) {
            bar->GetNode().SetName("CasualCurrency");
            bar->InitialCurrency(GetRef("Panel") ? GetRef("Panel") : &GetNode(), std::vector<int>{kGems, kCoins, ScoreModeRules::kTicket}, true);
            m_CasualCurrency = Ref<CasualCurrencyGroup>(*bar);
        }
    // `m_fromBoard` can be true only when `m_Params` is set, which is why the score further down
    // is read without another null test.
    m_fromBoard = m_Params && m_Params->GetIntParams("From") == static_cast<int>(MatchSource::Candy);
    m_mode = m_Params && m_Params->GetIntParams("puzzleMode") == static_cast<int>(PuzzleMode::Rush) ? PuzzleMode::Rush : PuzzleMode::HighScore;
    m_row = ScoreModeRules::CurrentRow(m_mode);
    // The banner picture and title of the mode.
    for (const char* tag : {"BannerHS", "TitleHS"}) Show(GetRef(tag), m_mode != PuzzleMode::Rush);
    for (const char* tag : {"BannerRush", "TitleRush"}) Show(GetRef(tag), m_mode == PuzzleMode::Rush);
    // Rebuilt at each opening in child order. `RefreshUI` and `Claim` both use the position in
    // this list as the row index, so the order of the children under "Layout" matters.
    m_cells.clear();
    if (Node* layout = GetRef("Layout"))
        for (size_t i = 0; i < layout->ChildCount(); ++i)
            if (HighScoreRewardCell* cell = layout->Child(i).GetComponent<HighScoreRewardCell>()) m_cells.emplace_back(*cell);
    m_claiming = false;
    if (!m_fromBoard) {
        RefreshUI(false, ScoreModeRules::SavedStage(m_mode));
        ShowControls(true);
        return;
    }
    ShowControls(false);
    const int score = m_Params->GetIntParams("currentScore");
    // The lights start from the best stage saved before this run...
    const int history = ScoreModeRules::SavedStage(m_mode);
    const int current = ScoreModeRules::StageOf(m_row.get(), score);
    // No stage beyond the saved best was reached, so there is nothing to light or pay; `Finish`
    // still tells the opener and brings the buttons back.
    if (history >= current) {
        Finish();
        return;
    }
    // ...and the new best is saved with the owe of its rewards before anything shows.
    const GrantId grant = ScoreModeRules::OweNewStages(m_mode, score);
    m_claiming = true;
    // Drawn with the old best although the new one is already saved, so that `Claim` has unlit
    // rows to light.
    RefreshUI(true, history);
    StartRoutine(Claim(history, current, grant));
}

// Draws the price line and the rows. With 3 free attempts and 1 used the text says 2 are left and
// the price is hidden; with 3 used the text is empty and the price of 1 shows. `Play` makes the
// same comparison, so a change to one must be made in the other.
void HighScoreBannerDialog::RefreshUI(bool hasReward, int reachedStage) {
    const int free = ScoreModeRules::FreeAttempts(m_mode);
    const int used = ScoreModeRules::UsedAttempts(m_mode);
    const bool freeLeft = used < free;
    Show(GetRef("GemsIcon"), !freeLeft);
    Show(GetRef("GemsNum"), !freeLeft);
    if (Label* num = GetRef<Label>("GemsNum")) num->SetText("1");
    if (Label* text = GetRef<Label>("TextRemainFree"))
        text->SetText(freeLeft ? Format(LocalizationUtils::GetString(kFreeKey, "{0} free today"), free - used) : std::string());
    for (size_t i = 0; i < m_cells.size(); ++i) {
        HighScoreRewardCell* cell = m_cells[i].TryGet();
        if (!cell) continue;
        // Rows beyond the table's reward count are hidden, and without a table row all of them
        // are.
        const bool shown = m_row && int(i) < m_row->RewardsCount();
        cell->GetNode().SetActive(shown);
        if (shown) cell->RefreshUI(int(i), *m_row, reachedStage, hasReward);
    }
}

void HighScoreBannerDialog::ShowControls(bool show) {
    for (const char* tag : {"CloseBtn", "PlayBtn", "TextRemainFree"}) Show(GetRef(tag), show);
}

// Ends the result display, reached directly from `OnOpen` when nothing new was won or from the
// reward dialog's callback. The flag is cleared before the buttons appear, since their handlers
// test it. The rows are then redrawn from the saved stage, which by now includes this run.
void HighScoreBannerDialog::Finish() {
    m_claiming = false;
    ShowControls(true);
    if (m_Params)
        if (GuiParamsDelegate claimed = m_Params->GetDelegage("OnClaimReward")) claimed({});
    RefreshUI(false, ScoreModeRules::SavedStage(m_mode));
}

// Lights the stages from `history` up to but not including `current`. With 4 stages, a history of
// 1 and a current of 3, it takes stages 1 and 2, which are rows 2 and 1, so the light climbs the
// list.
Routine HighScoreBannerDialog::Claim(int history, int current, GrantId grant) {
    co_await Wait(kClaimWait);
    const int count = m_row ? m_row->RewardsCount() : 0;
    for (int s = history; s < current; ++s) {
        const int index = count - 1 - s;
        // A stage without a cell in the layout lights nothing but still takes its step of waiting;
        // its reward is paid all the same.
        if (index >= 0 && size_t(index) < m_cells.size())
            if (HighScoreRewardCell* cell = m_cells[size_t(index)].TryGet()) cell->DoLight();
        co_await Wait(kLightStep);
    }
    // Covers the same span as the lights, so stages rewarded in earlier runs are not listed again.
    std::vector<ItemData> rewards = ScoreModeRules::Rewards(m_row.get(), history, current);
    ItemData::AttachItemOutline(rewards);
    // The callback may run after the banner has gone, so it holds a reference to test rather than
    // `this`.
    Ref<HighScoreBannerDialog> self(*this);
    GuiParamsRef bag = GuiParams::Create([self] {
        if (HighScoreBannerDialog* banner = self.TryGet()) banner->Finish();
    });
    bag->AddValue("Type", std::any(0));   // a plain reward list
    bag->AddValue("Rewards", rewards);
    // Ties the reward dialog to the owe saved in `OnOpen`; the key is left out when no owe was
    // made.
    if (grant != Grants::kNone) bag->AddValue("Grant", grant);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::ClaimRewardsDialog, GuiParams::AsUserData(bag));
}

// Starts another run in the banner's mode. The first attempts of the day cost nothing, later ones
// one ticket: with 3 free, the fourth is the first to be paid. Too few tickets open the ticket
// shop and leave the banner standing.
void HighScoreBannerDialog::Play() {
    // Copied because the entry callback counts the attempt even if the banner no longer exists.
    const PuzzleMode mode = m_mode;
    const int cost = ScoreModeRules::UsedAttempts(mode) >= ScoreModeRules::FreeAttempts(mode) ? 1 : 0;
    GLog::page_open(mode == PuzzleMode::Rush ? "match3_rush_rewards" : "match3_shopaholic_rewards");
    const UserProxy* user = ProxyManager::userProxy();
    if (!user || user->ItemCount(ScoreModeRules::kTicket) < cost) {
        BuyDiscoverTicketDialog::Open(ScoreModeRules::kTicket, {});
        return;
    }
    auto data = mode == PuzzleMode::Rush ? PuzzleMatchData::CreateRushMatchData() : PuzzleMatchData::CreateHighScoreMatchData();
    // Holds a number of tickets here, 0 or 1, despite its name.
    data->CostGems = cost;
    std::vector<ItemData> costItems;
    if (cost > 0) costItems.emplace_back(ScoreModeRules::kTicket, cost);
    const Ref<HighScoreBannerDialog> self(*this);
    // The attempt counts when the board is entered, a paid one too; the banner goes at once.
    const bool entered = ThreeMatchUtils::EnterMatch(costItems, [self, mode] {
        ScoreModeRules::CountAttempt(mode);
        if (HighScoreBannerDialog* banner = self.TryGet()) banner->Close(true);
    }, !m_fromBoard);
    if (!entered) Log::Warning("the {} run could not start: its board did not load", PuzzleMatchData::ModeFolder(mode));
}

void HighScoreBannerDialog::ReturnBar() {
    if (CasualCurrencyGroup* bar = m_CasualCurrency.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(bar);
    // With the reference cleared, a second call finds no bar and does nothing.
    m_CasualCurrency.Reset();
}

void HighScoreBannerDialog::OnClose(bool isShutdown, const UserData& userData) {
    ReturnBar();
    BaseDialog::OnClose(isShutdown, userData);
}

// ---- The revive ------------------------------------------------------------------------------------

HighScoreReviveDialog::HighScoreReviveDialog() {
    HandleClick("AddStepBtn", [this](Node*) {
        // The parameters and a reference to the dialog are captured by value because the ad can
        // outlast the dialog. The revive then still reaches the opener, and only the closing
        // depends on the dialog being there.
        const GuiParamsRef bag = m_Params;
        const Ref<HighScoreReviveDialog> self(*this);
        LumoAdManager::Instance().showRewardedAD(adKey, {}, {}, {}, [bag, self](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
            if (bag)
                if (GuiParamsDelegate revive = bag->GetDelegage("OnRevive")) revive({});
            if (HighScoreReviveDialog* dialog = self.TryGet()) dialog->Close();
        }, {});
    });
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

void HighScoreReviveDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const int score = m_Params ? m_Params->GetIntParams("Score") : 0;
    const auto data = PuzzleMatchData::MatchData();
    // The bar below is measured against the last score stage, and `back()` on an empty list is
    // undefined, so without stages the dialog closes at once.
    if (!data || !data->LevelDiscover || data->LevelDiscover->ScoreStage().empty()) {
        Close(true);
        return;
    }
    Show(GetRef("AddStep"), false);
    Show(GetRef("AddTime"), false);
    // Both extras are hidden and the ad key emptied before the mode sets its own, so nothing
    // carries over from an earlier opening in the other mode.
    adKey.clear();
    const auto config = [](std::string_view key) { return GameFramework::Instance().Config().GetInt(key, 0); };
    if (data->CandyMode == PuzzleMode::HighScore) {
        adKey = kHighScoreAd;
        Show(GetRef("AddStep"), true);
        if (Label* text = GetRef<Label>("TextStep")) text->SetText(Format("+{0}", config("HS.AddStepsAD")));
    } else if (data->CandyMode == PuzzleMode::Rush) {
        adKey = kRushAd;
        Show(GetRef("AddTime"), true);
        if (Label* text = GetRef<Label>("TextTime")) text->SetText(Format("+{0}s", config("Rush.AddTimeAD")));
    }
    const int max = data->LevelDiscover->ScoreStage().back();
    // The last stage's score is the full bar: 300 points of 1200 fill 0.25, and anything above
    // 1200 stays at 1. A maximum of zero or less gives an empty bar instead of a division by zero.
    const float fill = max > 0 ? std::clamp(float(score) / float(max), 0.f, 1.f) : 0.f;
    if (Image* process = GetRef<Image>("Process")) process->SetFillAmount(fill);
    if (Label* target = GetRef<Label>("TargetScore")) target->SetText(std::to_string(max));
    if (Label* reached = GetRef<Label>("Score")) reached->SetText(std::to_string(score));
    if (Node* effect = GetRef("ProcessEffect")) {
        // Places the glow at the end of the fill, measured from the middle of the bar: a fill of
        // 0.5 puts it at 0, and 0.25 a quarter of the span to the left. It is hidden when the bar
        // is empty or full.
        effect->SetAnchoredPosition({(fill - 0.5f) * kEffectSpan, 0.f});
        effect->SetActive(fill > 0.f && fill < 1.f);
    }
}

} // namespace brindle
