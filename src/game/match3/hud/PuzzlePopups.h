// The short-lived screens over the board: the praise when goals are reached (10304), the round
// banner of the round-based modes (10309), the board-regeneration notice (10303) and the quit
// confirmation of the pause button (10619). Each is opened with a parameter bag; the opener's
// close or click callback continues the level.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/GuiForm.h"
#include "engine/tween/Tween.h"

namespace brindle {

class RigRenderer;

// The heroine's thumbs-up when goals are reached.
class EncourgeText final : public GuiForm {
public:
    BRINDLE_FIELDS(EncourgeText);
    enum class EncourgeType { goalComplete = 0, goalAchieved = 1 };
    static constexpr float kShowSeconds = 2.2f;

    Ref<RigRenderer> rig;

    static void Open(EncourgeType type);
    // The skins the praise wears: the heroine's outfit and the banner of its kind, in the
    // player's language.
    static std::vector<std::string> Skins(EncourgeType type, bool winnerShare, bool spanish);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void ResetRig();
};

// "Round N" between the rounds of the round-based modes.
class RoundDialog final : public GuiForm {
public:
    BRINDLE_FIELDS(RoundDialog);
    static void Open(int round, bool playSound, std::function<void()> onClose);

protected:
    void OnOpen(const UserData& userData) override;

private:
    SequenceHandle m_sequence;
};

// The notice that the board had no move left and is dealt again: its icon sweeps in, rests and
// sweeps out.
class RegenLevelPopup final : public GuiForm {
public:
    BRINDLE_FIELDS(RegenLevelPopup);

protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine Sweep();
};

// "Leave the level?" from the pause button: give up or keep playing.
class QuitGameDialog final : public BaseDialog {
public:
    BRINDLE_FIELDS(QuitGameDialog);
    QuitGameDialog();
    LevelType levelType = LevelType::Normal;
    int levelNum = 0;

    // The bag: "levelNum", "levelType"; `onClick` hears the pressed button's tag first.
    static void Open(int levelNum, LevelType levelType, std::function<void(const std::string&)> onClick);
    static bool IsMatchLevel(LevelType type) { return type == LevelType::PVP || type == LevelType::CoOp; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void Pressed(const std::string& tag, const char* action);
};

} // namespace brindle
