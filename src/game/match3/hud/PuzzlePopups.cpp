/*
 * Opens, fills and times the short-lived forms over the board. The static Open methods pack their
 * arguments into a parameter bag, and the matching OnOpen reads them back from m_Params by the
 * same string keys, so a key has to change in both places. The praise closes on a timer, the round
 * banner at the end of a tween sequence and the regeneration notice at the end of a routine, while
 * the quit dialog waits for a button.
 */
#include "game/competitions/MatchActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/match3/hud/PuzzlePopups.h"

#include "game/core/boot/GameEntry.h"
#include "game/match3/hud/GameUiBase.h"
#include "game/match3/hud/RigHelpers.h"
#include "game/services/GLog.h"
#include "game/ui/UIComponentExtend.h"
#include "framework/GameFramework.h"
#include "engine/core/Format.h"
#include "engine/rig/RigRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Timer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

namespace {
// Spanish is the one language with banner skins of its own here; every other language gets the
// names without a suffix.
bool Spanish() { return GameEntry::Localization().GetLanguage() == Language::Spanish; }
} // namespace

// ---- Praise ---------------------------------------------------------------------------------------

void EncourgeText::Describe(FieldList<EncourgeText>& f) { f.Add("rig", &EncourgeText::rig); }
BRINDLE_REGISTER_COMPONENT(EncourgeText, "EncourgeText");

void EncourgeText::Open(EncourgeType type) {
    GuiParamsRef bag = GuiParams::Create();
    // Stored as an int because OnOpen reads it back with GetIntParams.
    bag->AddValue("EncourgeType", int(type));
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::EncourgeText, GuiParams::AsUserData(bag));
}

// For example, goalAchieved with the Winner Share variant in Spanish gives "Zezar02" and
// "Txt/GoalAchieved_es".
std::vector<std::string> EncourgeText::Skins(EncourgeType type, bool winnerShare, bool spanish) {
    std::string banner = type == EncourgeType::goalAchieved ? "Txt/GoalAchieved" : "Txt/MissionComplete";
    if (spanish) banner += "_es";
    return {winnerShare ? "Zezar02" : "Zezar01", banner};
}

void EncourgeText::ResetRig() { TileRigHelper(rig.TryGet()).ResetSkeleton(); }

void EncourgeText::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    PlayBoardSound("match_success");
    ResetRig();
    // Without a bag the type is 0, goalComplete, which wears the "Txt/MissionComplete" banner.
    const auto type = EncourgeType(m_Params ? m_Params->GetIntParams("EncourgeType") : 0);
    if (RigRenderer* renderer = rig.TryGet(); renderer && renderer->GetRig()) {
        // The evening gown while the match event runs its Winner Share variant.
        const MatchActivity* match = ActivityManager::Match();
        UIRigHelper look(renderer);
        look.ResetSkin();
        // AddSkin skips a name the rig does not have, so a missing banner skin leaves the praise
        // without a banner but still playing.
        for (const std::string& skin : Skins(type, match && match->IsWinnerShare(), Spanish())) look.AddSkin(skin);
        look.RefreshSkin();
        renderer->Play("Show_dianzan", false);
    }
    // Set outside the rig check, so the form closes after 2.2 s even when there is nothing to
    // animate.
    Timer::Once(*this, kShowSeconds, [this] { Close(true); });
}

void EncourgeText::OnClose(bool isShutdown, const UserData& userData) {
    // The rig is put back to rest on close as well as on open, so no track or pose of the praise
    // is left on it.
    ResetRig();
    GuiForm::OnClose(isShutdown, userData);
}

// ---- Round banner -------------------------------------------------------------------------------

BRINDLE_REGISTER_COMPONENT(RoundDialog, "RoundDialog");
void RoundDialog::Describe(FieldList<RoundDialog>&) {}

void RoundDialog::Open(int round, bool playSound, std::function<void()> onClose) {
    GuiParamsRef bag = GuiParams::Create(std::move(onClose));
    bag->AddValue("Round", round).AddValue("playSound", playSound);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::RoundShowDialog, GuiParams::AsUserData(bag));
}

void RoundDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    const int round = m_Params ? m_Params->GetIntParams("Round") : 0;
    // The localized text carries the placeholder that the round number fills.
    if (Label* title = GetRef<Label>("Round")) title->SetText(Format(GameEntry::Localization().GetString("114"), round));
    Node* content = GetRef("Content");
    if (content) {
        // Flattened to zero height first, so the banner unfolds vertically from a line.
        content->SetLocalScale({1.f, 0.f, 1.f});
        const Ref<Node> ref(*content);
        // The steps run one after another: 0.3 s wait, 0.5 s unfolding, 1.5 s hold and 0.3 s
        // folding, so the form closes after about 2.6 s.
        SequenceHandle sequence = Tween::Sequence();
        sequence.AppendInterval(0.3f)
            .Append(Tween::Scale(ref, Vec3{1.f}, 0.5f))
            .AppendInterval(1.5f)
            .Append(Tween::Scale(ref, Vec3{1.f, 0.f, 1.f}, 0.3f))
            .AppendCallback([this] { Close(true); });
        sequence.SetOwner(*this);
        m_sequence = sequence;
    }
    // At 0.4 s the sound falls just after the unfolding starts at 0.3 s; a change to one delay
    // should consider the other.
    if (m_Params && m_Params->GetBoolParams("playSound")) Timer::Once(*this, 0.4f, [] { PlayBoardSound("level_start"); });
}

// ---- Regeneration notice ------------------------------------------------------------------------

BRINDLE_REGISTER_COMPONENT(RegenLevelPopup, "RegenLevelPopup");
void RegenLevelPopup::Describe(FieldList<RegenLevelPopup>&) {}

void RegenLevelPopup::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    // The sweep spans several frames, so it runs as a routine and OnOpen returns at once.
    StartRoutine(Sweep());
}

Routine RegenLevelPopup::Sweep() {
    Node* icon = GetRef("Icon");
    Node* start = GetRef("Start");
    Node* middle = GetRef("Middle");
    Node* end = GetRef("End");
    // The sweep needs all four nodes; with any of them absent the notice closes at once instead of
    // staying on the board.
    if (!icon || !start || !middle || !end) {
        Close(true);
        co_return;
    }
    const Ref<Node> ref(*icon);
    // Both targets are copied before the first wait, and the icon is held through a Ref, so no raw
    // node pointer is used after the routine has been suspended.
    const Vec3 to1 = middle->WorldPosition(), to2 = end->WorldPosition();
    icon->SetWorldPosition(start->WorldPosition());
    // Lets the icon stand at its start for a frame before it moves.
    co_await NextFrame();
    co_await Tween::MoveWorld(ref, to1, 0.4f).SetEase(Ease::OutBack).SetOwner(*this);
    // With 0.4 s in, 1 s of rest and 0.4 s out, the notice lasts about 1.8 s.
    co_await Wait(1.f);
    co_await Tween::MoveWorld(ref, to2, 0.4f).SetEase(Ease::OutBack).SetOwner(*this);
    Close(true);
}

// ---- Quit dialog ----------------------------------------------------------------------------------

BRINDLE_REGISTER_COMPONENT(QuitGameDialog, "QuitGameDialog");
void QuitGameDialog::Describe(FieldList<QuitGameDialog>&) {}

QuitGameDialog::QuitGameDialog() {
    // The close button only closes, whereas the other two go through Pressed, which also logs the
    // choice.
    HandleClick("CloseBtn", [this](Node*) { Close(); });
    HandleClick("GiveUpBtn", [this](Node*) { Pressed("GiveUpBtn", "back"); });
    HandleClick("PlayBtn", [this](Node*) { Pressed("PlayBtn", "continue"); });
}

void QuitGameDialog::Open(int levelNum, LevelType levelType, std::function<void(const std::string&)> onClick) {
    // The first callback slot, used for closing by RoundDialog, stays empty; this dialog answers
    // through the click slot.
    GuiParamsRef bag = GuiParams::Create({}, std::move(onClick));
    bag->AddValue("levelNum", levelNum).AddValue("levelType", levelType);
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::QuitGameDialog, GuiParams::AsUserData(bag));
}

void QuitGameDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Without a bag the dialog falls back to level 0 of the Normal type.
    levelNum = m_Params ? m_Params->GetIntParams("levelNum") : 0;
    levelType = m_Params ? m_Params->GetEnumParams<LevelType>("levelType") : LevelType::Normal;
    const bool match = IsMatchLevel(levelType);
    if (Label* desc = GetRef<Label>("Desc")) desc->SetText(GameEntry::Localization().GetString(match ? "689" : "131"));
    if (Image* icon = GetRef<Image>("LostIcon")) {
        // A match level costs a ticket, not a life: PVP shows "Dialog/lost_ticket", CoOp
        // "Dialog/lost_ticket_coop".
        const char* name = !match ? "Dialog/lost_life" : levelType == LevelType::PVP ? "Dialog/lost_ticket" : "Dialog/lost_ticket_coop";
        // The dialog art's own icon when it is there; the template's heart otherwise.
        if (Sprites::Exists(name)) {
            SetHudSprite(icon, name);
            // The new picture may differ in size from the template's, so the node takes the
            // picture's own size.
            icon->SetNativeSize();
        }
    }
    if (!match) GLog::level_pause("normal_level", levelNum, "show", "");
}

void QuitGameDialog::Pressed(const std::string& tag, const char* action) {
    Close();
    if (levelType == LevelType::Normal) GLog::level_pause("normal_level", levelNum, "click", action);
}

} // namespace brindle
