/*
 * Plays the goals of a level as one timed sequence and hands them over to the goal panel. Open
 * packs its arguments into a parameter bag, OnOpen unpacks them, builds one entry per goal and
 * queues every step up to the close. The flights start from a callback but run beside the
 * sequence, so the closing time has to leave room for them. The goal group is moved out of its
 * parent on the way, and OnClose puts it back so the form can be opened again.
 */
#include "game/match3/hud/GuideGoalExp.h"

#include "game/core/GameManager.h"
#include "game/core/boot/GameEntry.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/hud/GameUiBase.h"
#include "game/match3/hud/GoalUi.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRLevelInfo.h"
#include "game/ui/UIComponentExtend.h"
#include "framework/GameFramework.h"
#include "engine/object/Clone.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/routine/Timer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LinearLayout.h"

namespace brindle {

namespace {
constexpr float kFadeSeconds = 0.4f;
constexpr float kPerGoalSeconds = 0.3f;
// A flight lasts 0.2 + 0.5 = 0.7 s, exactly the 0.4 + 0.3 s that a single goal has before the
// close. Lengthening it without the other two would cut that flight short.
constexpr float kFlyDelay = 0.2f, kFlySeconds = 0.5f;
constexpr float kArrivalScale = 0.8333333f;

} // namespace

void GuideGoalExp::Describe(FieldList<GuideGoalExp>& f) {
    f.Add("panel", &GuideGoalExp::panel)
        .Add("canvasGroup", &GuideGoalExp::canvasGroup)
        .Add("maskImage", &GuideGoalExp::maskImage)
        .Add("goalTemplate", &GuideGoalExp::goalTemplate);
}
BRINDLE_REGISTER_COMPONENT(GuideGoalExp, "GuideGoalExp");

void GuideGoalExp::Open(const std::vector<PuzzleGoal>& goals, const PuzzleLevel& level, bool playSound, std::function<void()> onClose) {
    // The names given to the values must match those OnOpen asks for.
    GuiParamsRef bag = GuiParams::Create(std::move(onClose));
    bag->AddValue("goals", goals).AddValue("currentSelectLevel", level).AddValue("playSound", playSound);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::GuideGoalExp2, GuiParams::AsUserData(bag));
}

// The row tightens as it fills: 3 goals stand 50 apart, 4 stand 20 apart and 5 or more 10.
float GuideGoalExp::GoalSpacing(int goals) { return goals < 4 ? 50.f : goals == 4 ? 20.f : 10.f; }
// Three goals give 0.4 + 0.9 = 1.3 s. OnOpen adds up the same constants itself, so a change to its
// ending belongs here too.
float GuideGoalExp::CloseAfterFlight(int goals) { return kFadeSeconds + kPerGoalSeconds * float(goals); }

void GuideGoalExp::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    // Without a bag the banner runs with no goals and a default level.
    const GuiParams* bag = m_Params.get();
    const auto goals = bag ? bag->GetAnyParams<std::vector<PuzzleGoal>>("goals") : std::vector<PuzzleGoal>{};
    currentLevel = bag ? bag->GetAnyParams<PuzzleLevel>("currentSelectLevel") : PuzzleLevel{};

    // A normal level shows its difficulty; every other kind the plain banner.
    int difficulty = 0;
    if (currentLevel.levelType == LevelType::Normal)
        if (auto row = DataTables::Main().GetDataRow<DRLevelInfo>(currentLevel.id)) difficulty = row->Difficulty();
    // A missing row leaves 0, and values other than 1 and 2 also get the plain pictures.
    const char* suffix = difficulty == 2 ? "_superhard" : difficulty == 1 ? "_hard" : "";
    // The difficulty's own pictures when the banner art has them; the template's otherwise.
    SetHudSprite(GetRef<Image>("BG"), std::string("Dialog/bg_goal_toast") + suffix);
    SetHudSprite(GetRef<Image>("TitleImg"), std::string("Dialog/dialog_title") + suffix);
    if (Label* title = GetRef<Label>("TitleText")) title->SetText(GameEntry::Localization().GetString("93"));
    // Has to follow the assignment of currentLevel, which fills the entries, and precede the
    // sequence, which pops the icons and takes its length from their number.
    BuildGoals(goals);

    // Drop in, settle, pop each goal, fly them, fade and close.
    Node* body = panel.TryGet();
    if (!body) return;
    body->SetLocalPosition({0.f, 1500.f, 0.f});
    if (CanvasGroup* group = canvasGroup.TryGet()) group->alpha = 0.f;
    const Ref<Node> bodyRef(*body);
    // With three goals, the drop and settling take 1.5 s, the pops 1.2 s and the pause 0.1 s, so
    // take-off comes at 2.8 s. With the mask and canvas group present, the close follows 1.3 s
    // later, at 4.1 s.
    SequenceHandle sequence = Tween::Sequence();
    sequence.Append(Tween::MoveLocal(bodyRef, {0.f, 150.f, 0.f}, 0.5f).SetEase(Ease::Flash));
    if (canvasGroup) sequence.Join(Tween::Fade(canvasGroup, 1.f, 0.5f).SetEase(Ease::InQuart));
    sequence.Append(Tween::MoveLocal(bodyRef, {0.f, 100.f, 0.f}, 1.f).SetEase(Ease::OutElastic));
    sequence.AppendCallback([this] {
        // The goals leave the layout so they can fly on their own.
        if (Node* group = GetRef("GoalGroup")) {
            // A layout still running could pull the icons back into their row during the flight.
            if (auto* layout = group->GetComponent<HorizontalLayout>()) layout->SetEnabled(false);
            group->SetParent(&GetNode(), true);
        }
    });
    for (const Ref<Node>& icon : m_icons) {
        SequenceHandle pop = Tween::Sequence();
        // Two loops there and back make 0.4 s per goal. Each pop is appended, not joined, so the
        // goals take turns.
        pop.Append(Tween::Scale(icon, 1.3f, 0.2f).SetLoops(2, LoopType::Yoyo));
        sequence.Append(pop);
    }
    sequence.AppendInterval(0.1f);
    // This only launches the flights and returns, so the fade begins at the same moment.
    sequence.AppendCallback([this] { FlyGoals(); });
    if (canvasGroup) sequence.Append(Tween::Fade(canvasGroup, 0.f, kFadeSeconds));
    if (maskImage) sequence.Join(Tween::Fade(Ref<Graphic>(maskImage), 0.f, kFadeSeconds));
    else sequence.AppendInterval(kFadeSeconds);
    sequence.AppendInterval(kPerGoalSeconds * float(m_icons.size()));
    sequence.AppendCallback([this] { Finish(); });
    sequence.SetOwner(*this);
    m_startSequence = sequence;

    if (bag && bag->GetBoolParams("playSound")) PlayBoardSound("level_start");
    // The timer is global and its callback captures nothing of the banner, so the music starts
    // even if the banner closes within that second.
    Timer::OnceGlobal(1.f, [] { GameManager::Instance().PlayBgm(GameManager::GetPuzzleBgmId()); });
}

void GuideGoalExp::BuildGoals(const std::vector<PuzzleGoal>& goals) {
    // Cleared before the early return, so icons of an earlier opening can't be popped or flown,
    // and a missing group or template simply adds no time per goal.
    m_icons.clear();
    Node* group = GetRef("GoalGroup");
    Node* templ = goalTemplate.TryGet();
    if (!group || !templ) return;
    group->DestroyChildren(true);
    group->SetActive(true);
    for (const PuzzleGoal& goal : goals) {
        Node& entry = Instantiate(*templ, group);
        entry.SetActive(true);
        if (auto* element = entry.GetComponent<GoalUiElement>()) element->Fill(goal, currentLevel);
        m_icons.emplace_back(entry);
    }
    if (auto* layout = group->GetComponent<HorizontalLayout>()) {
        layout->spacing = GoalSpacing(int(goals.size()));
        // Applies the new spacing at once, before the icons are animated.
        LayoutGroup::ForceRebuild(*group);
    }
}

void GuideGoalExp::FlyGoals() {
    PuzzleGame* game = PuzzleGame::Instance();
    GoalUi* panel = game ? game->goalUi() : nullptr;
    if (!panel || !panel->IsActiveAndEnabled()) return;   // no board: the banner only plays
    for (const Ref<Node>& iconRef : m_icons) {
        Node* icon = iconRef.TryGet();
        if (!icon) continue;
        Tweens::KillTarget(*icon);
        const auto* element = icon->GetComponent<GoalUiElement>();
        // The panel never matches coin and diamond goals, so these have no target and fly to the
        // world origin.
        const GoalUiElement* target = element ? panel->GetGoalUiElement(*element) : nullptr;
        const Vec3 to = target ? target->GetNode().WorldPosition() : Vec3{0.f};
        // The callback holds the reference and looks the node up again, as the icon may be gone by
        // the time it lands.
        Tween::MoveWorld(iconRef, to, kFlySeconds).SetDelay(kFlyDelay).SetOwner(*this).OnComplete([iconRef] {
            if (Node* n = iconRef.TryGet()) n->SetActive(false);
        });
        Tween::Scale(iconRef, kArrivalScale, kFlySeconds).SetDelay(kFlyDelay).SetOwner(*this);
    }
}

void GuideGoalExp::Finish() {
    Close(true);
}

void GuideGoalExp::OnClose(bool isShutdown, const UserData& userData) {
    // Stopped before the group is moved: on an early close, a pending callback could otherwise
    // take the group out of the layout again.
    m_startSequence.Kill();
    // The goals go back into the banner's layout for the next opening.
    if (Node* group = GetRef("GoalGroup")) {
        if (Node* content = GetRef("Content")) group->SetParent(content, false);
        if (auto* layout = group->GetComponent<HorizontalLayout>()) layout->SetEnabled(true);
    }
    GuiForm::OnClose(isShutdown, userData);
}

} // namespace brindle
