// The rating prompt (form 10020): five stars under "Enjoying the boutique?". Five stars go on to
// the store's in-app review and are never asked for again; fewer stars, or the close button, are
// a decline, and two declines end the asking. Whether the prompt may show at all is the server's
// switch, bounded by app version.
#pragma once

#include "game/ui/BaseDialog.h"

#include "game/playerdata/ServerRecords.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle {

class ScoreGuideDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10020;
    static constexpr int SUBMIT_SHOW_TIMES = 1;
    static constexpr int LATER_SHOW_TIMES = 2;
    static constexpr int LATER_SHOW_INTERVAL = 86400;   // seconds; no rule waits for it
    static constexpr std::string_view PREFSKEY_SUBMIT_COUNT = "PrefsKey-Submit-Count";
    static constexpr std::string_view PREFSKEY_LATER_COUNT = "PrefsKey-Later-Count";
    static constexpr std::string_view PREFSKEY_TIMESTAMP = "PrefsKey-Timestamp";
    static constexpr int kStarCount = 5;
    static constexpr float kAnswerSeconds = 0.7f;
    static constexpr int kThanksKey = 25301;
    static constexpr std::string_view kThanks = "Thanks for your feedback!";

    ScoreGuideDialog();
    std::string_view TypeName() const override { return "ScoreGuideDialog"; }

    // Opens the prompt when allowed and answers true; otherwise runs closeAction (when given) and
    // answers false, so the caller's chain goes on either way.
    static bool Show(std::function<void()> closeAction);
    // Whether the prompt may open for this app version, switch and counters.
    static bool MayShow(std::string_view appVersion, const std::optional<ScoreConfigData>& config, int submits, int declines);

    // A won match-3 level listed in "PopupRateStages" asks the next return home to offer the
    // prompt before its other pop-ups.
    static void AskAfterWin(int level);
    static bool AskPending() { return s_askOnReturn; }
    static bool TakeAsk() { return std::exchange(s_askOnReturn, false); }

    static int LaterCnt();
    static int SubmitCnt();
    static bool IsFirstOpenScoreGuide();
    static int ShowCount();

    std::vector<Ref<Node>> starTrans;
    bool clickStared = false;

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnStar(int star);
    void ShowStars(int lit);
    Routine Answer(int star);
    static void CountDecline();
    static inline bool s_askOnReturn = false;
};

} // namespace brindle
