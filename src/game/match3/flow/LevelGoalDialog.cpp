/*
 * Fills the dialog shown before a level and hands the player's choice of boosters to the run.
 * OnOpen picks the look from the level row's difficulty, then shows either the level's goals or
 * the win streak, and adds the event blocks that are active. The boosters are redrawn every second
 * from the saved state. PlayBtn collects the selected ones into BoosterHelper's shared list before
 * the opener's callback starts the level. OnClose ends what would otherwise go on after the
 * dialog: the button's endless tween and the banner.
 */
#include "game/match3/flow/LevelGoalDialog.h"

#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/competitions/MatchActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/LaterActivities.h"
#include "game/match3/board/PuzzleLevel.h"
#include "game/core/CoroutineHelper.h"
#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/boosters/BoosterItem.h"
#include "game/playerdata/CommonProxy.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/minigames/slot/ZidorSlotDialog.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/LumoAdManager.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRLevelInfo.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "framework/GameFramework.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/SpriteField.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/core/Format.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <any>
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_RECORD(LevelDifficultySprite, "LevelDifficultySprite", [](FieldList<LevelDifficultySprite>& f) {
    f.Add("titleBg", &LevelDifficultySprite::titleBg)
        .Add("dialogBg", &LevelDifficultySprite::dialogBg)
        .Add("dialogFg", &LevelDifficultySprite::dialogFg)
        .Add("goalBg", &LevelDifficultySprite::goalBg)
        .Add("continueLine", &LevelDifficultySprite::continueLine)
        .Add("ContinueWinBg", &LevelDifficultySprite::ContinueWinBg)
        .Add("ContinueWinProgressBg", &LevelDifficultySprite::ContinueWinProgressBg);
});

void LevelGoalDialog::Describe(FieldList<LevelGoalDialog>& f) {
    f.Add("difficultySprites", &LevelGoalDialog::difficultySprites)
        .Add("continueWinBooster1", &LevelGoalDialog::continueWinBooster1)
        .Add("continueWinBooster2", &LevelGoalDialog::continueWinBooster2)
        .Add("continueWinBooster3", &LevelGoalDialog::continueWinBooster3);
}
BRINDLE_REGISTER_COMPONENT(LevelGoalDialog, "LevelGoalDialog");

namespace {
constexpr std::string_view kBanner = "b_stage_goal";
constexpr float kPlayBreath = 1.06f, kPlayBreathSeconds = 0.5f;
constexpr float kBoughtRefreshDelay = 0.5f;
constexpr int kBoosterGuideLevel = 17, kBoosterGuideStep = 2;
// Where the gem badge sits over the goals, and over the streak block.
constexpr Vec2 kRewardOverGoals{-143.f, -112.f}, kRewardOverStreak{-143.f, -160.f};
// A hard level's ribbon is taller: its title has the difficulty on a second line.
constexpr Vec2 kTitleSize{670.f, 84.f}, kTitleSizeHard{670.f, 116.f};

std::string Text(std::string_view key) { return GameFramework::Instance().Localization().GetString(key); }
int ConfigInt(std::string_view key) { return GameFramework::Instance().Config().GetInt(key, 0); }

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}

// Counts as never won when there is no match proxy, so the first-win badge can still show then.
bool NeverWon(int level) {
    const MatchProxy* match = ProxyManager::matchProxy();
    return !match || match->GetLevelSuccessTimes(level) < 1;
}
} // namespace

LevelGoalDialog::LevelGoalDialog() {
    HandleClick("PlayBtn", [this](Node*) {
        // A form about to open takes its turn first.
        if (!GuiForm::willOpenForms.empty()) return;
        // The list is shared and outlives the dialog, so it is cleared first; otherwise boosters
        // chosen for an earlier level would be spawned again. It must be complete before the play
        // callback, which makes the run.
        BoosterHelper::SpawnBoardBoosterList.clear();
        for (BoosterItem* item : BoosterItems())
            if (item->HasSelected()) BoosterHelper::SpawnBoardBoosterList.push_back(item->type);
        // The opener plays first (it makes the level run and enters it), then the dialog goes.
        const GuiParamsDelegate play = playCB;
        if (play) play({});
        Close(true);
    });
    HandleClick("CloseBtn", [this](Node*) {
        // Here the dialog closes first and the callback follows, the reverse of PlayBtn. The
        // callback is copied beforehand so that the call does not depend on the closed dialog.
        const GuiParamsDelegate close = closeCB;
        Close(true);
        if (close) close({});
    });
    HandleClick("ContinueInfoBtn", [](Node*) {
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::ContinueWinInfoDialog, GuiParams::AsUserData(GuiParams::Create()));
    });
}

// Difficulties 1 and 2 put their name on a smaller second line, which is why ShowDifficulty gives
// the ribbon more height for them. Others get the plain title. The pattern comes from the
// localization at run time, so it must hold a placeholder that fits the level number.
std::string LevelGoalDialog::TitleText(int level, int difficulty) {
    std::string title = fmt::format(fmt::runtime(Text("77")), level);
    const int d = DifficultyIndex(difficulty);
    if (d == 1 || d == 2) title = fmt::format("{} \n<size=32>{}</size>", title, Text(d == 1 ? "260" : "261"));
    return title;
}

void LevelGoalDialog::OnOpen(const UserData& userData) {
    BaseDialogUpdatePerSec::OnOpen(userData);
    playCB = m_Params ? m_Params->GetDelegage("PlayCB") : GuiParamsDelegate{};
    closeCB = m_Params ? m_Params->GetDelegage("CloseCB") : GuiParamsDelegate{};
    m_level = m_Params ? m_Params->GetIntParams("Level") : 0;
    const auto row = StaticDataManager::Instance().GetLevelInfo(m_level);
    // A level without a row counts as difficulty 0. The number of sprite sets is passed along
    // because the result also picks one of them.
    const int d = DifficultyIndex(row ? row->Difficulty() : 0, int(difficultySprites.size()));

    if (Label* title = GetRef<Label>("Title")) title->SetText(TitleText(m_level, d));
    ShowDifficulty(d);
    const bool neverWon = NeverWon(m_level);
    // The gems reward the first win of a harder level, so the badge goes once the level has been
    // won.
    const bool badge = d != 0 && neverWon;
    Show(GetRef("Reward"), badge);
    if (badge)
        if (Label* gems = GetRef<Label>("RewardNum")) gems->SetText(fmt::format("+{}", ConfigInt(d == 1 ? "HardFloorRewardGems" : "SuperHardFloorRewardGems")));

    // The new player's board boosters arrive with the first goal dialog that offers them.
    BoosterHelper::AutoAddNewUserBoardBooster();
    RefreshBoosters();
    const ContinueWinActivity* streak = ActivityManager::ContinueWin();
    const bool showStreak = streak && streak->HasReward() && neverWon;
    // The two blocks share the place, so exactly one is on: the streak takes over while it has a
    // reward and this level is not yet won.
    Show(GetRef("GoalGroup"), !showStreak);
    Show(GetRef("ContinueWin"), showStreak);
    if (Node* reward = GetRef("Reward")) reward->SetAnchoredPosition(showStreak ? kRewardOverStreak : kRewardOverGoals);
    if (showStreak) FillStreak();
    else FillGoals(row ? row->Id() : m_level);

    if (Node* play = GetRef("PlayBtn")) {
        // A tween left from an earlier opening would fight the new one, and the scale would start
        // somewhere between 1 and 1.06. Both are reset before the endless breath begins, half a
        // second up and half a second down.
        Tweens::KillTarget(*play);
        play->SetLocalScale(Vec3(1.f));
        Tween::Scale(Ref<Node>(*play), kPlayBreath, kPlayBreathSeconds).SetLoops(-1, LoopType::Yoyo);
    }
    const MatchActivity* event = ActivityManager::Match();
    const bool slotVariant = event && event->IsZidor() && event->SlotModel();
    Show(GetRef("SlotProcess"), slotVariant);
    if (ZidorSlotLadder* ladder = GetRef<ZidorSlotLadder>("SlotProcess"); ladder && slotVariant) {
        ladder->Fill();
        // Nothing here waits for the ladder to finish, so the callback is left empty.
        ladder->Play({});
    }
    const bool winnerShare = event && event->IsWinnerShare();
    Show(GetRef("WinnerShare"), winnerShare);
    if (winnerShare) FillWinnerShare();
    // The pre-level booster guide waits for the first opening of level 17 as the current level.
    if (const MatchProxy* match = ProxyManager::matchProxy();
        match && m_level == kBoosterGuideLevel && match->GetLevelPlayTimes(m_level) == 0 && match->Model().CurrentLevel == kBoosterGuideLevel)
        TutorialManager::Instance().SetVariableValue(BlackboardKey::Int_CommonStep, kBoosterGuideStep);
    AddEventListener(Constant::Event::OnBuyedOutBooster, &LevelGoalDialog::OnBoughtBoosters, "");
    const ADStrategyActivity* strategy = ActivityManager::ADStrategy();
    // The banner gives way to the slot ladder and the winner-share block. The result is kept in
    // the field so that OnClose hides a banner that this opening showed.
    showAdBanner = strategy && strategy->CanShowAdBanner() && !slotVariant && !winnerShare;
    if (showAdBanner) LumoAdManager::Instance().showBannerAD(std::string(kBanner));
}

// Swaps the art for one difficulty. A sprite left empty in the set keeps the picture already
// there, and an index beyond the sets changes nothing at all.
void LevelGoalDialog::ShowDifficulty(int d) {
    if (d >= int(difficultySprites.size())) return;
    const LevelDifficultySprite& look = difficultySprites[size_t(d)];
    auto paint = [this](const char* tag, const SpritePtr& sprite) {
        if (Image* image = GetRef<Image>(tag); image && sprite) image->SetSprite(sprite);
    };
    paint("DlgTitleBg", look.titleBg);
    paint("m_Panel", look.dialogBg);
    paint("DlgFg", look.dialogFg);
    paint("Goals", look.goalBg);
    paint("ContinueLine1", look.continueLine);
    paint("ContinueLine2", look.continueLine);
    paint("ContinueProgressBg", look.ContinueWinProgressBg);
    paint("ContinueWinBg", look.ContinueWinBg);
    // The size is set for plain levels too, so that a dialog opened again after a hard level goes
    // back from 116 to 84 in height.
    if (Image* ribbon = GetRef<Image>("DlgTitleBg")) ribbon->GetNode().SetSizeDelta(d == 0 ? kTitleSize : kTitleSizeHard);
}

// The button's tween loops without end and has to be killed by hand. The flag is cleared so that a
// second close does not hide the banner again.
void LevelGoalDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialogUpdatePerSec::OnClose(isShutdown, userData);
    if (Node* play = GetRef("PlayBtn")) Tweens::KillTarget(*play);
    if (showAdBanner) LumoAdManager::Instance().hideBannerAD(std::string(kBanner));
    showAdBanner = false;
}

// Redraws without an event, so stock or selection changed elsewhere shows within about a second.
void LevelGoalDialog::UpdatePerSecond() { RefreshBoosters(); }

// Gathered anew on each call, so no pointer to an item is kept between frames.
std::vector<BoosterItem*> LevelGoalDialog::BoosterItems() const {
    std::vector<BoosterItem*> items;
    GetNode().GetComponentsInChildren<BoosterItem>(items, false);
    return items;
}

void LevelGoalDialog::RefreshBoosters() {
    // Each pre-level booster redraws from its stock and the saved selection mask.
    const CommonProxy* common = ProxyManager::common();
    const int mask = common ? common->Model().BoosterUsingStatus : 0;
    for (BoosterItem* item : BoosterItems()) {
        if (UIEffectLoader* effect = item->GetNode().GetComponentInChildren<UIEffectLoader>(true)) effect->ClearEffect();
        // Bit number index holds the selection: mask 5 is binary 101, so items 0 and 2 are on and
        // item 1 is off. The remainder keeps the shift below the width of an int, which C++
        // requires.
        item->UpdateUI((mask >> (item->index % 32) & 1) != 0);
    }
}

void LevelGoalDialog::OnBoughtBoosters(const EventArgs& args) {
    // The pointer form of any_cast gives null for another type instead of throwing, so an event
    // with other contents is dropped below.
    const auto* list = args.empty() ? nullptr : std::any_cast<std::vector<PuzzleBoosterType>>(&args.front());
    if (!list || list->empty()) return;
    // The toggles of what was just bought sparkle once the purchase dialog has gone.
    Ref<LevelGoalDialog> self(*this);
    // The event's arguments may be gone when the delayed action runs, so it takes a copy. The
    // helper runs the action, not the dialog, which is why the Ref is tested there.
    std::vector<PuzzleBoosterType> bought = *list;
    CoroutineHelper::Instance().DoActionDelay(kBoughtRefreshDelay, [self, bought] {
        LevelGoalDialog* dialog = self.TryGet();
        if (!dialog) return;
        for (BoosterItem* item : dialog->BoosterItems()) {
            // An item stands for two booster types, the plain and the timed one, and buying either
            // makes it sparkle.
            const bool hit = std::find(bought.begin(), bought.end(), item->type) != bought.end() ||
                             std::find(bought.begin(), bought.end(), item->type4Time) != bought.end();
            if (!hit) continue;
            if (UIEffectLoader* effect = item->GetNode().GetComponentInChildren<UIEffectLoader>(true)) effect->Reload();
        }
    });
}

void LevelGoalDialog::FillGoals(int levelFileId) {
    Node* goals = GetRef("Goals");
    Node* prefab = GetRef("GoalPrefab");
    if (!goals || !prefab) return;
    std::vector<Node*> old;
    // The children are listed first and destroyed afterwards, since destroying one while walking
    // the node's own list could upset the walk.
    for (const auto& child : goals->Children()) old.push_back(child.get());
    for (Node* child : old) child->Destroy();
    const auto level = PuzzleLevelReader::Load(levelFileId);
    // The old cells are gone by now, so a level file that cannot be read leaves the goals empty
    // and not those of an earlier level.
    if (!level) return;
    for (const PuzzleGoal& goal : level->goals) {
        Node& cell = Instantiate(*prefab, goals);
        cell.SetActive(true);
        const std::string kind = goal.GetTypeString();
        if (Node* icon = cell.Find("Icon"))
            if (auto* image = icon->GetComponent<Image>()) image->SetSprite(Sprites::Find("PuzzleGame/" + (kind.empty() ? std::string("Star") : kind)));
        if (Node* count = cell.Find("Count"))
            if (auto* label = count->GetComponent<Label>()) label->SetText(goal.HasAmount() ? std::to_string(goal.amount) : std::string());
    }
}

void LevelGoalDialog::FillStreak() {
    const MatchProxy* match = ProxyManager::matchProxy();
    // Kept between 1 and kStreakSteps, so a streak of 0 is shown as the first step. The lower
    // bound also keeps n - 1 inside the gifts below, and kStreakSteps must not exceed their three
    // entries.
    const int n = std::clamp(match ? match->Model().ContinueWinCnt : 1, 1, kStreakSteps);
    if (Label* text = GetRef<Label>("ContinueProgressText")) text->SetText(fmt::format("{}/{}", n, kStreakSteps));
    if (Image* fill = GetRef<Image>("ContinueProgress")) fill->SetFillAmount(float(n) / float(kStreakSteps));
    // The gift of the count: a line bomb, then a bomb with it, then a rainbow as well.
    const SpritePtr* gifts[] = {&continueWinBooster1, &continueWinBooster2, &continueWinBooster3};
    if (Image* gift = GetRef<Image>("ContinueBooster"); gift && *gifts[n - 1]) gift->SetSprite(*gifts[n - 1]);
}

// Shows how many players are left and how many stages are done. Without winner data all players
// count as left, and without an activity row the block keeps its former contents.
void LevelGoalDialog::FillWinnerShare() {
    const MatchActivity* event = ActivityManager::Match();
    const auto model = event ? event->MatchData() : nullptr;
    const auto row = model ? model->activity() : nullptr;
    if (!row) return;
    const int players = row->Players();
    const int left = model->Winner ? model->Winner->LeftActor : players;
    const int goal = row->GoalNum();
    const int passed = std::max(0, event->GetFinishActivityCount());
    if (Label* text = GetRef<Label>("WinnerSharePlayers")) text->SetText(Format("{0}/{1}", left, players));
    if (Label* text = GetRef<Label>("WinnerShareStages")) text->SetText(Format("{0}/{1}", passed, goal));
    // With 3 of 5 stages the fill is 0.6. The bar stops at full while the text still shows the
    // real count, and a goal of 0 gives an empty bar and avoids the division.
    if (Image* fill = GetRef<Image>("WinnerShareProcess"))
        fill->SetFillAmount(goal > 0 ? std::clamp(static_cast<float>(passed) / static_cast<float>(goal), 0.f, 1.f) : 0.f);
}

} // namespace brindle
