/*
 * Runs a memory card game as a chain of timed rounds. Opening the form parses the round times,
 * picks a study or normal round and starts a deal, which builds the shuffled board and then starts
 * the clock. Taps pass through a small queue that finds pairs; matched cards pay and leave, and
 * the round ends when the board is empty, the time is used up or the player quits. The state flags
 * for started, paused, finished, matching and preview decide together whether input counts. The
 * delayed steps are static routines holding a Ref to the form, and they take the pointer again
 * after each wait.
 */
#include "game/minigames/flip/UIFlipGame.h"
#include "game/competitions/MatchMedalManager.h"
#include "game/competitions/MatchActivity.h"

#include "game/home/CasualCurrencyGroup.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/TaskActivity.h"
#include "game/minigames/common/FlipBooster.h"
#include "game/minigames/common/MiniGameEntry.h"
#include "game/minigames/flip/BrandCell.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRUIForm.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIExtension.h"
#include "game/core/CUtility.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace brindle {

// The field list is empty, so nothing is bound here; the code reaches its nodes by tag through
// GetRef and checks the result for null before use.
BRINDLE_REGISTER_COMPONENT(UIFlipGame, "UIFlipGame", [](FieldList<UIFlipGame>&) {});

namespace {
constexpr int kFailedDialog = 10008, kFinishDialog = 10059, kBoosterShop = 10103, kConfirmDialog = 10060;
constexpr int kFailTypeFlip = 2;
constexpr int kQuitTitle = 511, kQuitDesc = 512, kQuitLeave = 513, kQuitStay = 85;
constexpr float kGrowSeconds = 0.3f, kGrowStagger = 0.05f;
constexpr float kMaxCardScale = 1.4f;
constexpr float kAfterRoundWait = 0.3f, kBannerSeconds = 1.2f, kTimesUpGrow = 0.5f;
constexpr int kStudyFont = 35, kClockFont = 26;
constexpr int kAddSeconds = 5;
constexpr float kAddGrow = 1.3f, kAddGrowSeconds = 0.1f, kAddHold = 0.8f, kAddFly = 0.6f, kAddShrink = 0.6f;
constexpr int kDiscoverGuideInFlip = 100, kDiscoverGuideAfterFlip = 31, kDiscoverTab = 5;
constexpr int kFlipGuideDone = 2, kFlipGuideStart = 0;
constexpr int kWinRetries = 3;

// Reads a comma list of whole numbers, skipping spaces before each one. A part that is empty, has
// no leading number or does not fit an int is dropped without leaving a gap, so "60, x,45" gives
// {60, 45} and 45 takes position 1. Callers use the position as a round or booster index.
std::vector<int> IntsOf(std::string_view text) {
    std::vector<int> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        int value = 0;
        if (!part.empty() && std::from_chars(part.data(), part.data() + part.size(), value).ec == std::errc()) values.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}

ConfigComponent& Config() { return GameFramework::Instance().Config(); }
// One tag per booster type, shared by the click handlers, the setup and the refresh, so all three
// reach the same button.
std::string BoosterTag(ItemType type) { return "Booster" + std::to_string(static_cast<int>(type)); }
// Task is the kind whose cards differ by picture, so it falls through to the plain name and the
// deal adds the pair's number to it.
std::string KindName(BrandCellType type) {
    switch (type) {
    case BrandCellType::Star: return "Star";
    case BrandCellType::Gem: return "Gem";
    case BrandCellType::Chest: return "Chest";
    case BrandCellType::TokenCoin: return "Token";
    case BrandCellType::Task: break;
    }
    return "Card";
}
} // namespace

UIFlipGame::UIFlipGame() {
    HandleClick("CloseBtn", [this](Node*) { OnClickClose(); });
    for (ItemType type : m_boosters)
        HandleClick(BoosterTag(type), [this, type](Node*) {
            if (FlipBooster* button = GetRef<FlipBooster>(BoosterTag(type))) button->OnClicked();
        });
}

float UIFlipGame::RealNow() const { return static_cast<float>(Clock::Instance().RealTime()); }

// A study round answers INT_MAX, so the clock cannot run it out. Otherwise the round picks its
// entry, clamped to the list, and the booster seconds are added: with times {60, 50, 40}, round 1
// and one use of the time booster, the total is 50 + 5 = 55. The clock and the display both ask
// again each time, so an extension counts at once.
int UIFlipGame::TotalTime() const {
    if (m_IsStudying) return INT_MAX;
    const int base = m_TimesConfig.empty() ? 0 : m_TimesConfig[static_cast<size_t>(std::clamp(m_CurrentRound, 0, static_cast<int>(m_TimesConfig.size()) - 1))];
    return base + m_ExtendTimes;
}

// ---- Opening and closing ------------------------------------------------------------------------

void UIFlipGame::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    MiniGameEntry::HideCoverBar(true);
    // While the NPC gift event runs its token takes the chest's place, on the bar as in the deck.
    const int token = NPCGiftActivity::RunningCurrency();
    m_CasualCurrency = MiniGameEntry::SpawnBar(GetRef("Panel"), {CasualGameManager::kGems, CasualGameManager::kCoins, token > 0 ? token : CasualGameManager::kChest}, false);
    EventSystem::Instance().SetMultiTouchEnabled(false);
    m_CurrentRound = 0;
    m_Duration = 0.f;
    m_GamePaused = false;
    m_lastRoundWon = false;
    // The number of entries is also the number of rounds: "60,50,40" gives three, and winning the
    // third ends the game.
    m_TimesConfig = IntsOf(Config().GetString("FlipGameTime", "60"));
    // A setting without a readable number still leaves one round of 60 seconds, so the list is not
    // empty once the form is open.
    if (m_TimesConfig.empty()) m_TimesConfig = {60};
    CasualGameManager::Instance().StartGame(CasualGameType::FlipBrand, m_CasualCurrency.TryGet());
    const ActivityProxy* activity = ProxyManager::activity();
    const bool guideDone = activity && activity->Model().FlipGuide;
    // While this flag is set the clock waits and the boosters of the first round are locked. It
    // must be set before the round starts and the boosters are set up, since both depend on it. A
    // missing activity proxy counts as a guide not yet done.
    IsTutorial = !guideDone;
    AddEventListener(Constant::Event::OnFlipGameBoosterChange, &UIFlipGame::OnFlipGameBoosterChange, "boosters");
    StartRound(!guideDone);
    SetupBoosters();
    if (TaskActivity* tasks = ActivityManager::Task()) tasks->DoTask(TaskActivity::TaskType::Shopaholic, 1);
}

void UIFlipGame::OnClose(bool isShutdown, const UserData& userData) {
    MiniGameEntry::HideCoverBar(false);
    m_timer.Stop();
    ClearBoard();
    CasualGameManager::Instance().EndGame();
    EventSystem::Instance().SetMultiTouchEnabled(true);
    MiniGameEntry::ReturnBar(m_CasualCurrency);
    GuiForm::OnClose(isShutdown, userData);
    // On shutdown the form has put back its cards, bar and touch setting, and stops there: the
    // guide step, the match dialog check and the events below are for a game that goes on.
    if (isShutdown) return;
    TutorialManager& guide = TutorialManager::Instance();
    if (guide.GetIntVariable(BlackboardKey::Int_DiscoverStep) == kDiscoverGuideInFlip) {
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageScrollTo, {std::any(kDiscoverTab)});
        guide.SetVariableValue(BlackboardKey::Int_DiscoverStep, kDiscoverGuideAfterFlip);
    }
    if (MatchActivity* match = ActivityManager::Match()) match->CheckTussleDialog();
    EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
}

void UIFlipGame::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    GuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (IsTutorial) {
        TutorialManager& guide = TutorialManager::Instance();
        // Without guides the card guide counts as done at once, so the clock never waits on it.
        if (TutorialManager::guidesOff || guide.GetIntVariable(BlackboardKey::Int_FlipStep) == kFlipGuideDone) {
            // The finished guide is recorded first, then the step is moved off its done value and
            // the flag dropped. Dropping the flag releases the clock, which waits on it, and keeps
            // this block from running again for this opening.
            if (ActivityProxy* activity = ProxyManager::activity()) activity->SetFlipGuide();
            guide.SetVariableValue(BlackboardKey::Int_FlipStep, -1);
            IsTutorial = false;
        }
    }
    // A wrong pair stays face up for two seconds after the last tap.
    if (currentClickCell.size() >= 2 && !m_IsMatching && RealNow() - lastClickBrandTime > kWrongPairSeconds) TurnQueueBack();
}

// ---- Rounds -------------------------------------------------------------------------------------

void UIFlipGame::ClearBoard() {
    // Hands the cards back to the pool without going through OnCardGone, so emptying the board
    // here does not count as winning the round. The click queue is emptied too, as it refers to
    // the same cards.
    PoolManager* pools = PoolManager::Instance();
    for (Ref<BrandCell>& ref : brandCells)
        if (BrandCell* cell = ref.TryGet(); cell && pools) pools->Despawn(cell);
    brandCells.clear();
    currentClickCell.clear();
}

void UIFlipGame::StartRound(bool study) {
    // Extra seconds belong to one round and do not carry over. The study flag and the grid must be
    // set before ShowTime and the deal below, which read them.
    m_ExtendTimes = 0;
    m_IsStudying = study;
    currentGrid = study ? studyGrid : normalGrid;
    if (Node* win = GetRef("WinBanner")) win->SetActive(false);
    if (Node* up = GetRef("TimesUp")) up->SetActive(false);
    m_Duration = 0.f;
    // With the started flag down, CanOperation refuses taps and boosters until the deal has
    // finished growing the cards and raises it again.
    m_GameStarted = m_GamePaused = m_GameFinished = m_IsMatching = false;
    m_UsingPreview = false;
    currentClickCell.clear();
    ShowTime();
    if (Node* layout = GetRef("BoosterLayout")) layout->SetActive(true);
    ReplaceRoutine("deal", Deal(Ref<UIFlipGame>(*this)));
}

// The form may be closed while this waits, so it works from a Ref and leaves quietly when the form
// is gone. The same pattern holds in the other static routines here.
Routine UIFlipGame::Deal(Ref<UIFlipGame> self) {
    UIFlipGame* form = self.TryGet();
    if (!form) co_return;
    form->ClearBoard();
    const CommonProxy* common = ProxyManager::common();
    FlipDeckRules rules;
    rules.pictureCount = common ? static_cast<int>(common->FlipIcon.size()) : 0;
    rules.starChance = Config().GetInt("FlipGameStarChance", 40);
    rules.chestChance = Config().GetInt("FlipGameChestChance", 70);
    rules.tokenCurrency = NPCGiftActivity::RunningCurrency();
    // The deck holds one entry per pair, not per card. The normal grid asks for 4 * 5 / 2 = 10
    // pairs and the study grid for 3 * 2 / 2 = 3.
    const std::vector<BrandData> deck = CasualGameManager::CreateBrandDatas(form->m_IsStudying, form->currentGrid.Pairs(), rules, Random::Stream("flip.deck"));
    Node* content = form->GetRef("Content");
    PoolManager* pools = PoolManager::Check();
    if (!content || !pools) co_return;
    for (size_t p = 0; p < deck.size(); ++p)
        for (int twin = 0; twin < 2; ++twin) {
            BrandCell* cell = pools->Spawn<BrandCell>(BrandCell::kAssetId);
            if (!cell) continue;
            cell->GetNode().SetParent(content, false);
            // Named by pair, so a script can find both cards of a pair: "Card3a", "Card3b", "Gema".
            const std::string kind = deck[p].type == BrandCellType::Task ? "Card" + std::to_string(p) : KindName(deck[p].type);
            cell->GetNode().SetName(kind + (twin == 0 ? "a" : "b"));
            // Both cards of a pair get the same type, pair number and picture index. The first
            // callback answers whether a tap is accepted, the second reports a card that has left
            // the board; both hold a Ref, so a card that outlives the form calls into nothing.
            cell->Init(deck[p].type, static_cast<int>(p), deck[p].index,
                       [self](BrandCell& c) { UIFlipGame* f = self.TryGet(); return f && f->OnPreClick(c); },
                       [self](BrandCell& c) {
                           if (UIFlipGame* f = self.TryGet()) f->OnCardGone(c);
                       });
            form->brandCells.emplace_back(*cell);
        }
    // The grid places children in sibling order, so the list is shuffled first and the cards are
    // then put last one by one. Afterwards list order and board order agree, and the growth below
    // sweeps over the board in step.
    CUtility::Math::ShuffleList(form->brandCells);
    for (Ref<BrandCell>& ref : form->brandCells)
        if (BrandCell* cell = ref.TryGet()) cell->GetNode().SetAsLastSibling();
    GridLayout* grid = content->GetComponent<GridLayout>();
    float cardScale = 1.f;
    if (grid) {
        // This sets the scaled cell and gap, so it has to come before the rebuild that places the
        // cards.
        cardScale = form->FitBoard(*content, *grid);
        grid->constraintCount = form->currentGrid.columns;
        // The previous deal left the grid switched off, so it must be switched on again before the
        // rebuild.
        grid->SetEnabled(true);
        LayoutGroup::ForceRebuild(*content);
        // The grid gave each card its scaled cell; the card keeps its own size and grows to the
        // scale instead, so its faces and picture grow with it. The places are final here, so
        // the grid stops now rather than sizing the cards again while they grow.
        grid->SetEnabled(false);
        for (Ref<BrandCell>& ref : form->brandCells)
            if (BrandCell* cell = ref.TryGet()) cell->GetNode().SetSizeDelta(form->m_cardCell);
    }
    for (size_t k = 0; k < form->brandCells.size(); ++k)
        if (BrandCell* cell = form->brandCells[k].TryGet())
            Tween::Scale(Ref<Node>(cell->GetNode()), cardScale, kGrowSeconds).SetEase(Ease::OutBack).SetDelay(kGrowStagger * static_cast<float>(k)).SetOwner(*cell);
    // Waits for the last card to finish: with 20 cards its delay is 19 * 0.05 = 0.95 and its
    // growth 0.3, so 1.25 seconds. The lower bound of 1 keeps the unsigned subtraction from
    // wrapping when the board is empty.
    co_await Wait(kGrowStagger * static_cast<float>(std::max<size_t>(form->brandCells.size(), 1) - 1) + kGrowSeconds);
    if (!(form = self.TryGet())) co_return;
    // Input opens and the clock starts after the cards stand at full size, so the dealing costs
    // the player no time.
    form->m_GameStarted = true;
    form->m_timer.Stop();
    form->m_timer = form->StartRoutine(Clock(self), "clock");
}

float UIFlipGame::FitBoard(Node& content, GridLayout& grid) {
    // The layout's cell and gap are those of the largest round; a smaller round's cards grow to
    // fill the board's width, and the board closes around them, so a few cards never sit on a
    // wide empty felt.
    if (m_cardCell.x <= 0.f) {
        // A cell width of zero marks that nothing has been taken yet. The layout's own sizes must
        // be kept before the lines below overwrite them; otherwise each round would scale the
        // result of the round before.
        m_cardCell = grid.cellSize;
        m_cardGap = grid.spacing;
        m_contentSize = content.SizeDelta();
        if (Node* board = content.Parent()) m_boardSize = board->SizeDelta();
    }
    const Grid g = currentGrid;
    // The block is the size of all cards and the gaps between them at a given scale. Gaps scale
    // with the cards, so the whole grows in proportion and one division gives the fitting scale.
    const auto block = [&](float scale) {
        return Vec2(g.columns * m_cardCell.x * scale + (g.columns - 1) * m_cardGap.x * scale,
                    g.rows * m_cardCell.y * scale + (g.rows - 1) * m_cardGap.y * scale);
    };
    const Vec2 natural = block(1.f);
    // The tighter direction decides. For example, a 3 by 2 grid of 100 by 140 cells with gaps of
    // 10 measures 320 by 290; in an area of 640 by 700 the ratios are 2.0 and 2.41, and the cap
    // brings the scale to 1.4.
    const float scale = std::clamp(std::min(m_contentSize.x / natural.x, m_contentSize.y / natural.y), 0.1f, kMaxCardScale);
    grid.cellSize = m_cardCell * scale;
    grid.spacing = m_cardGap * scale;
    const float height = std::min(m_contentSize.y, block(scale).y);
    content.SetSizeDelta(Vec2(m_contentSize.x, height));
    if (Node* board = content.Parent()) {
        // The margin between card area and board stays as laid out. Continuing that example, the
        // block is 290 * 1.4 = 406 high, so a board of 900 around an area of 700 becomes 900 - 700
        // + 406 = 606.
        board->SetSizeDelta(Vec2(m_boardSize.x, m_boardSize.y - m_contentSize.y + height));
        FitBetweenBars(*board);
    }
    return scale;
}

void UIFlipGame::FitBetweenBars(Node& board) {
    // On a short screen the full board would run under the top bar (the way home, the clock) and
    // the boosters: it shrinks, whole, into the room between them and stands in its middle. Where
    // it fits it keeps its size and place.
    if (!m_boardPos) m_boardPos = board.AnchoredPosition();
    const Node* top = GetNode().FindChild("Top");
    const Node* bottom = GetNode().FindChild("Bottom");
    if (!top || !bottom) return;
    // The room is what the two bars leave of the form's height. The board height compared with it
    // is the one FitBoard has just set, so this must run after that.
    const float room = GetNode().Size().y - top->SizeDelta().y - bottom->SizeDelta().y;
    const float height = board.SizeDelta().y;
    if (room <= 0.f || height <= room) {
        board.SetLocalScale(Vec3(1.f));
        board.SetAnchoredPosition(*m_boardPos);
        return;
    }
    // The shrink is one factor for both directions, so the cards keep their shape: a room of 800
    // for a board of 1000 gives 0.8.
    const float shrink = room / height;
    board.SetLocalScale(Vec3(shrink, shrink, 1.f));
    // Measured from the middle of the form, the middle of the room lies at half the difference of
    // the bars. With a top bar of 300 and a bottom bar of 200 the board moves to -50, away from
    // the taller bar.
    board.SetAnchoredPosition(Vec2(m_boardPos->x, (bottom->SizeDelta().y - top->SizeDelta().y) / 2.f));
}

// Counts in whole seconds, and each pass checks, waits out a pause, shows and then charges the
// second about to run. With 60 seconds the first pass shows 60 and the last shows 1; one wait
// later the check finds nothing left and ends the round.
Routine UIFlipGame::Clock(Ref<UIFlipGame> self) {
    while (true) {
        UIFlipGame* form = self.TryGet();
        if (!form) co_return;
        if (static_cast<float>(form->TotalTime()) - form->m_Duration <= 0.f) {
            form->EndRound(false, false);
            co_return;
        }
        // A pause or the running card guide holds the loop here. A pause that starts in the middle
        // of a second takes hold at the next pass, as that second has already been charged.
        co_await Until([self] {
            const UIFlipGame* f = self.TryGet();
            return !f || (!f->m_GamePaused && !f->IsTutorial);
        });
        if (!(form = self.TryGet())) co_return;
        form->ShowTime();
        // The loop keeps ticking during a preview or a study round but charges nothing, so a look
        // at the cards does not eat into the time.
        if (!form->m_UsingPreview && !form->m_IsStudying) form->m_Duration += 1.f;
        co_await Wait(1.f);
    }
}

void UIFlipGame::ShowTime() {
    Label* time = GetRef<Label>("Time");
    Image* fill = GetRef<Image>("TimeProcess");
    if (m_IsStudying) {
        if (time) {
            time->SetText("∞");
            time->SetFontSize(kStudyFont);
        }
        if (fill) fill->SetFillAmount(1.f);
        return;
    }
    const int total = TotalTime();
    // The lower bound keeps the label from going below zero. The bar is measured against the
    // extended total: 30 seconds into a 60 second round, one time booster shows 35 and fills 35 /
    // 65 of the bar.
    const int remaining = std::max(0, total - static_cast<int>(m_Duration));
    if (time) {
        time->SetText(std::to_string(remaining));
        time->SetFontSize(kClockFont);
    }
    if (fill) fill->SetFillAmount(total > 0 ? static_cast<float>(remaining) / static_cast<float>(total) : 0.f);
}

// ---- Cards --------------------------------------------------------------------------------------

bool UIFlipGame::OnPreClick(BrandCell& cell) {
    // A false answer refuses the tap and leaves the queue and the wrong-pair timer as they were.
    // The preview is checked by itself because CanOperation does not look at it.
    if (!CanOperation() || m_UsingPreview || m_IsMatching) return false;
    // A card already waiting in the queue is refused, or tapping it twice would make a pair of one
    // card.
    for (const Ref<BrandCell>& queued : currentClickCell)
        if (queued.TryGet() == &cell) return false;
    currentClickCell.emplace_back(cell);
    if (currentClickCell.size() == 2) {
        BrandCell* first = currentClickCell.front().TryGet();
        // Two cards match when they carry the same pair index. The flag goes up before the delay,
        // so no tap or booster gets in until the pair has been handled. A wrong pair just stays in
        // the queue.
        if (first && first->currentIndex == cell.currentIndex) {
            m_IsMatching = true;
            MatchAfter(currentClickCell.front(), currentClickCell.back(), kMatchSeconds);
        }
    } else if (currentClickCell.size() >= 3) {
        // A third tap does not have to wait for a wrong pair to time out. With A and B queued and
        // C tapped, A and B turn back and C stays as the first card of the next pair.
        while (currentClickCell.size() > 1) {
            if (BrandCell* old = currentClickCell.front().TryGet()) old->OnFliBackCell();
            currentClickCell.pop_front();
        }
    }
    // Each accepted tap restarts the wait after which OnUpdate turns a wrong pair back.
    lastClickBrandTime = RealNow();
    return true;
}

void UIFlipGame::TurnQueueBack() {
    // A card that is already being removed is left alone, but the queue is emptied in full either
    // way.
    for (Ref<BrandCell>& ref : currentClickCell)
        if (BrandCell* cell = ref.TryGet(); cell && !cell->isDestorying) cell->OnFliBackCell();
    currentClickCell.clear();
}

// Shared by a tapped match and the pair-removing booster, which differ in the delay. The caller
// must raise m_IsMatching first; the delayed step lowers it.
void UIFlipGame::MatchAfter(Ref<BrandCell> a, Ref<BrandCell> b, float seconds) {
    Ref<UIFlipGame> self(*this);
    StartRoutine(GuiForm::DelayAction(seconds, [self, a, b] {
        UIFlipGame* form = self.TryGet();
        if (!form) return;
        // Each card is given its own pay, so a gem pair at the default setting pays 5 twice, 10 in
        // all.
        for (const Ref<BrandCell>& ref : {a, b})
            if (BrandCell* cell = ref.TryGet(); cell && !cell->IsIdle()) cell->Vanish(form->PayOf(*cell));
        // The matched cards must leave the queue before matching ends, or OnUpdate would take them
        // for a wrong pair and turn them back.
        form->currentClickCell.clear();
        SoundExtension::PlaySound(GameFramework::Instance().Sound(), kMatchSound);
        form->m_IsMatching = false;
    }));
}

int UIFlipGame::PayOf(const BrandCell& cell) const {
    switch (cell.m_brandCellType) {
    case BrandCellType::Gem: return Config().GetInt("FlipGameGemsInCard", 5);
    case BrandCellType::Star:
    case BrandCellType::Chest: return 1;
    case BrandCellType::TokenCoin: {
        // Each card of a token pair draws its own count.
        const NPCGiftActivity* gift = ActivityManager::NPCGift();
        // The event is asked again at the time of payment, so a token card dealt while it ran pays
        // nothing once it is no longer enabled.
        return gift && gift->IsEnabled() ? gift->DrawFlipTokenCoins(Random::Stream("flip.token")) : 0;
    }
    case BrandCellType::Task: break;
    }
    return 0;
}

void UIFlipGame::OnCardGone(BrandCell& cell) {
    auto it = std::find_if(brandCells.begin(), brandCells.end(), [&](const Ref<BrandCell>& r) { return r.TryGet() == &cell; });
    // A card that is not on the current list is ignored, so one reported twice is neither returned
    // to the pool again nor able to end the round.
    if (it == brandCells.end()) return;
    brandCells.erase(it);
    if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(&cell);
    // This is where a round is won: when the last card has left, not when the last pair is tapped.
    if (brandCells.empty()) EndRound(true, false);
}

// ---- The end of a round and of the game ---------------------------------------------------------

void UIFlipGame::EndRound(bool won, bool quit) {
    // A round ends once: the clock running out during the last card's fly is not followed by a win.
    if (m_GameFinished) return;
    m_GameFinished = true;
    m_lastRoundWon = won;
    m_timer.Stop();
    if (Label* time = GetRef<Label>("Time")) time->SetText("");
    if (Image* fill = GetRef<Image>("TimeProcess")) fill->SetFillAmount(0.f);
    // Quitting skips the banner and goes straight to the end of the game.
    if (quit) {
        GameOver(true);
        return;
    }
    // The routine is started under a name so that the quit dialog can stop it between rounds.
    StartRoutine(AfterRound(Ref<UIFlipGame>(*this), won), "round");
}

Routine UIFlipGame::AfterRound(Ref<UIFlipGame> self, bool won) {
    co_await Wait(kAfterRoundWait);
    UIFlipGame* form = self.TryGet();
    if (!form) co_return;
    if (won) {
        if (Node* win = form->GetRef("WinBanner")) {
            win->SetActive(true);
            win->SetLocalScale(Vec3(0.3f));
            Tween::Scale(Ref<Node>(*win), 1.f, 0.3f).SetEase(Ease::OutBack).SetOwner(*form);
        }
    } else if (Node* up = form->GetRef("TimesUp")) {
        up->SetActive(true);
        // The sign starts with no height and full width, so it unfolds upright rather than growing
        // from a point.
        up->SetLocalScale(Vec3(1.f, 0.f, 1.f));
        Tween::Scale(Ref<Node>(*up), 1.f, kTimesUpGrow).SetOwner(*form);
    }
    co_await Wait(kBannerSeconds);
    if (!(form = self.TryGet())) co_return;
    for (const char* tag : {"WinBanner", "TimesUp"})
        if (Node* node = form->GetRef(tag)) node->SetActive(false);
    // The next round needs a win and another entry in the time list. A lost round or the last one
    // won goes on to the end of the game.
    if (won && form->m_CurrentRound < static_cast<int>(form->m_TimesConfig.size()) - 1) {
        const bool studied = form->m_IsStudying;
        ++form->m_CurrentRound;
        // The round just won is now counted by the raised round number. If the flag stayed set,
        // RoundsWon would give 2 after a single win.
        form->m_lastRoundWon = false;
        // After the study round the card guide hands out the boosters.
        if (studied && form->IsTutorial) TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_FlipStep, kFlipGuideStart);
        form->StartRound(false);
        // Use counts are kept from round to round, so a limit covers the whole game. The refresh
        // also lifts the lock that the first tutorial round put on the buttons.
        form->RefreshBoosters();
        co_return;
    }
    form->GameOver(false);
}

void UIFlipGame::GameOver(bool quit) {
    CasualGameManager& game = CasualGameManager::Instance();
    const std::vector<ItemData> rewards = game.GetRewards();
    GLog::match_card_finish(m_CurrentRound, game.GetRewardNum(CasualGameManager::kCoins), game.GetRewardNum(CasualGameManager::kGems),
                            game.GetRewardNum(CasualGameManager::kChest), quit ? 1 : -1);
    Ref<UIFlipGame> self(*this);
    // The rewards decide which dialog opens, not the way the game ended: a player who ran out of
    // time or quit still gets the finish dialog if any card paid something.
    if (rewards.empty()) {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("FailType", kFailTypeFlip);
        bag->AddValue("CostTickets", 1);
        bag->AddDelegage("OnCloseDel", [self](const std::vector<std::any>& args) {
            // The pointer form of the cast tests the type first, so a missing argument or one that
            // is not a bool counts as no retry instead of throwing.
            const bool retry = !args.empty() && std::any_cast<bool>(&args.front()) && std::any_cast<bool>(args.front());
            UIFlipGame* form = self.TryGet();
            if (!form) return;
            if (retry) form->Retry();
            else form->Close();
        });
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kFailedDialog, GuiParams::AsUserData(bag));
        return;
    }
    // What the cards paid is owed as the game ends; the finish dialog's doubling amends the owe
    // and its Get settles it.
    const GrantId grant = Grants::Owe(rewards, "flip_game", false, kGrantTag);
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Rewards", rewards);
    bag->AddValue("Grant", grant);
    // Leaving the finish dialog leads to ReportWins, which closes this form in each of its
    // branches.
    bag->AddDelegage("BackCallBack", [self](const std::vector<std::any>&) {
        if (UIFlipGame* form = self.TryGet()) form->ReportWins();
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kFinishDialog, GuiParams::AsUserData(bag));
}

void UIFlipGame::Retry() {
    m_CurrentRound = 0;
    m_lastRoundWon = false;
    // The price here matches the ticket count shown to the failed dialog; the two have to change
    // together.
    if (UserProxy* user = ProxyManager::userProxy()) user->CostItem(kTicket, 1);
    CasualGameManager::Instance().StartGame(CasualGameType::FlipBrand, m_CasualCurrency.TryGet());
    // A retry is a new game, so the booster uses start from zero. They must be cleared before the
    // refresh, which compares them with the limits. The retry always starts with a normal round,
    // not the study one.
    m_BoosterUsedDic.Clear();
    RefreshBoosters();
    StartRound(false);
}

void UIFlipGame::ReportWins() {
    const int won = RoundsWon();
    // With no round won there is nothing to send or count, and the form just closes.
    if (won < 1) {
        Close();
        return;
    }
    // The answer and a failure are ignored: the count grows locally either way.
    RequestManager::Post("/shopaholic/win", "{\"round\":" + std::to_string(won) + "}", [](const std::string&) {}, [](const RequestError&) {}, kWinRetries);
    // The login record counts the rounds won here too, so the flip medals follow the running total.
    std::optional<ReqActive>& record = MatchMedalManager::Instance().activationData;
    if (record) record->shopaholicWins += won;
    // Without a login record the medal check falls back to the rounds of this game alone.
    MiniGameEntry::OpenMedalIfDue(MiniGameEntry::kFlipMedalType, record ? record->shopaholicWins : won);
    Close();
}

// ---- Boosters -----------------------------------------------------------------------------------

void UIFlipGame::SetupBoosters() {
    // Limits go by position in m_boosters: the default "2,1,2" allows two previews, one removed
    // pair and two time extensions per game.
    m_BoosterLimit = IntsOf(Config().GetString("FlipGame.BoosterLimit", "2,1,2"));
    m_BoosterUsedDic.Clear();
    const bool locked = IsTutorial && m_CurrentRound == 0;
    for (ItemType type : m_boosters)
        if (FlipBooster* button = GetRef<FlipBooster>(BoosterTag(type))) {
            button->SetData(type, !locked);
            button->GetNode().SetName("Boooster_" + std::to_string(static_cast<int>(type)));
            button->SetLock(locked);
            button->SetClick([this](ItemType t) { OnClickBooster(t); });
        }
}

void UIFlipGame::RefreshBoosters() {
    for (size_t i = 0; i < std::size(m_boosters); ++i)
        if (FlipBooster* button = GetRef<FlipBooster>(BoosterTag(m_boosters[i]))) {
            // A booster without an entry in the limit list gets 0 and so cannot be used.
            const int limit = i < m_BoosterLimit.size() ? m_BoosterLimit[i] : 0;
            const int* used = m_BoosterUsedDic.Find(static_cast<int>(m_boosters[i]));
            button->SetLock(false);
            button->SetData(m_boosters[i], (used ? *used : 0) < limit);
        }
}

void UIFlipGame::OnFlipGameBoosterChange(const EventArgs&) { RefreshBoosters(); }

void UIFlipGame::OnClickBooster(ItemType type) {
    if (m_UsingPreview) return;
    const UserProxy* user = ProxyManager::userProxy();
    // Having none of the item leads to the shop, and this comes before the CanOperation check, so
    // the shop also opens while the board is not taking input. The game is paused meanwhile, and
    // the callback given to Create lifts the pause.
    if (!user || user->ItemCount(type) <= 0) {
        m_GamePaused = true;
        Ref<UIFlipGame> self(*this);
        GuiParamsRef bag = GuiParams::Create([self] {
            if (UIFlipGame* form = self.TryGet()) form->m_GamePaused = false;
        });
        bag->AddValue("ItemId", static_cast<int>(type));
        bag->AddDelegage("BuyCB", [self](const std::vector<std::any>&) {
            if (UIFlipGame* form = self.TryGet()) form->RefreshBoosters();
        });
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kBoosterShop, GuiParams::AsUserData(bag));
        return;
    }
    if (!CanOperation()) return;
    const auto at = std::find(std::begin(m_boosters), std::end(m_boosters), type);
    const size_t i = static_cast<size_t>(at - std::begin(m_boosters));
    const int limit = i < m_BoosterLimit.size() ? m_BoosterLimit[i] : 0;
    int& used = m_BoosterUsedDic[static_cast<int>(type)];
    // Owning the item is not enough: once the limit for this game is reached, the tap does nothing
    // and costs nothing.
    if (used >= limit) return;
    UseBooster(type);
    ++used;
    if (UserProxy* u = ProxyManager::userProxy()) u->CostItem(static_cast<int>(type), 1);
    // The refresh comes after the count has gone up, so a button whose last allowed use this was
    // is switched off at once.
    RefreshBoosters();
}

void UIFlipGame::UseBooster(ItemType type) {
    Ref<UIFlipGame> self(*this);
    switch (type) {
    case ItemType::flip_preview: StartRoutine(Preview(self), "preview"); break;
    case ItemType::flip_removepairs: {
        // The face-up cards turn back first, so none is left up and ignoring taps.
        TurnQueueBack();
        std::vector<Ref<BrandCell>> open;
        // Candidates are cards still in play; those on their way out or idle are left aside, so
        // the drawn card can still be removed with its twin.
        for (const Ref<BrandCell>& ref : brandCells)
            if (const BrandCell* cell = ref.TryGet(); cell && !cell->isDestorying && !cell->IsIdle()) open.push_back(ref);
        if (open.empty()) return;
        Ref<BrandCell> pick = open[static_cast<size_t>(Random::Stream("flip.deck").Range(0, static_cast<int>(open.size())))];
        Ref<BrandCell> partner;
        for (const Ref<BrandCell>& ref : open)
            if (ref.TryGet() != pick.TryGet() && ref.TryGet()->currentIndex == pick.TryGet()->currentIndex) partner = ref;
        if (!partner) return;
        // Both cards are shown and queued like a tapped pair, then go through the same matching
        // step, so they pay and leave the board by the same path. The longer delay gives the
        // player time to see them.
        for (const Ref<BrandCell>& ref : {pick, partner}) {
            if (BrandCell* cell = ref.TryGet(); cell && !cell->isFront) cell->OnFlipCell(true);
            currentClickCell.push_back(ref);
        }
        lastClickBrandTime = RealNow();
        m_IsMatching = true;
        MatchAfter(pick, partner, kRemovePairSeconds);
        break;
    }
    case ItemType::flip_add5seconds: StartRoutine(AddTime(self, static_cast<int>(type)), "addTime"); break;
    default: break;
    }
}

Routine UIFlipGame::Preview(Ref<UIFlipGame> self) {
    UIFlipGame* form = self.TryGet();
    if (!form) co_return;
    form->m_UsingPreview = true;
    // The queue is dropped without turning its cards, because the loop below deals with the ones
    // that are face up. After the preview no card is left waiting for a twin.
    form->currentClickCell.clear();
    for (const Ref<BrandCell>& ref : form->brandCells)
        if (BrandCell* cell = ref.TryGet(); cell && !cell->isDestorying) {
            if (cell->isFront) cell->OnFliBackCell();
            cell->OnFlipCell(true);
        }
    co_await Wait(kPreviewSeconds);
    if (!(form = self.TryGet())) co_return;
    for (const Ref<BrandCell>& ref : form->brandCells)
        if (BrandCell* cell = ref.TryGet(); cell && !cell->isDestorying) cell->OnFliBackCell();
    // The flag has blocked taps, boosters, the close button and the clock's count, and falls after
    // the cards have been told to turn back.
    form->m_UsingPreview = false;
}

Routine UIFlipGame::AddTime(Ref<UIFlipGame> self, int boosterId) {
    UIFlipGame* form = self.TryGet();
    if (!form) co_return;
    // The game stands still while the icon holds and flies, 0.8 + 0.6 = 1.4 seconds, so the
    // animation costs no playing time and taps are refused meanwhile.
    form->m_GamePaused = true;
    Node* fx = form->GetRef("AddTimeFx");
    Node* clock = form->GetRef("Clock");
    if (fx) {
        fx->SetActive(true);
        // The last flight left the icon small and over the clock, so its place and scale are reset
        // before each showing.
        fx->SetAnchoredPosition({0.f, 0.f});
        fx->SetLocalScale(Vec3(1.f));
        if (Image* icon = fx->GetComponent<Image>()) UIExtension::SetItemSprite(*icon, boosterId);
        Tween::Scale(Ref<Node>(*fx), kAddGrow, kAddGrowSeconds).SetOwner(*form);
    }
    co_await Wait(kAddHold);
    if (!(form = self.TryGet())) co_return;
    if (fx && clock) {
        // The target is a world position, so the icon and the clock need not share a parent. The
        // shrinking takes half of the flight.
        Tween::MoveWorld(Ref<Node>(*fx), clock->WorldPosition(), kAddFly).SetOwner(*form);
        Tween::Scale(Ref<Node>(*fx), kAddShrink, kAddFly / 2.f).SetOwner(*form);
    }
    co_await Wait(kAddFly);
    if (!(form = self.TryGet())) co_return;
    if (fx) fx->SetActive(false);
    form->m_GamePaused = false;
    // The seconds are added when the icon arrives, and uses in one round add up: two give 10. The
    // display is refreshed here rather than at the clock's next pass.
    form->m_ExtendTimes += kAddSeconds;
    form->ShowTime();
}

// ---- Quitting -----------------------------------------------------------------------------------

void UIFlipGame::OnClickClose() {
    if (m_UsingPreview) return;
    // The pause lasts while the question is open, and both answers lift it.
    m_GamePaused = true;
    Ref<UIFlipGame> self(*this);
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Title", LocalizationUtils::GetString(kQuitTitle, "Leave the game?"));
    bag->AddValue("Desc", LocalizationUtils::GetString(kQuitDesc, ""));
    bag->AddValue("LeftText", LocalizationUtils::GetString(kQuitLeave, "Leave"));
    bag->AddValue("RightText", LocalizationUtils::GetString(kQuitStay, "Keep playing"));
    bag->AddDelegage("LeftBtnCB", [self](const std::vector<std::any>&) {
        UIFlipGame* form = self.TryGet();
        if (!form) return;
        form->m_GamePaused = false;
        if (form->m_GameFinished) {
            // Between rounds: the round that just ended stands, and the game ends now.
            form->StopRoutines("round");
            form->GameOver(true);
            return;
        }
        form->EndRound(false, true);
    });
    bag->AddDelegage("RightBtnCB", [self](const std::vector<std::any>&) {
        if (UIFlipGame* form = self.TryGet()) form->m_GamePaused = false;
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kConfirmDialog, GuiParams::AsUserData(bag));
}

} // namespace brindle
