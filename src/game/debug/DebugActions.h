// What the developer panel's controls do, apart from the form that shows them: the switch group,
// the command group, the command line and every other operation the layout binds. Each reaches
// the feature it edits through `DebugLinks`; the form supplies the input line and its own pages
// (the main page, the item palette, the archive list, the read-out) through the hooks below.
#pragma once

#include "game/debug/DebugCommandLine.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class DebugLinks;

class DebugActions {
public:
    // Button numbers and captions, in the order the panel makes their buttons.
    using LabelTable = std::vector<std::pair<int, std::string>>;
    static const LabelTable& SwitchLabels();
    static const LabelTable& CommandLabels();

    static constexpr int kMaxGrade = 150;
    static constexpr int kDiamondClear = 999999;
    static constexpr int kBoosterClear = 999;

    // The text read as a whole number; none when it is not one.
    static std::optional<int> ReadNumber(std::string_view text) { return DebugCommandLine::ReadNumber(text); }

    virtual ~DebugActions() = default;

    void OnButtonClick(int index);
    void OnButtonCmdClick(int index);
    void ParseCommandWithParm();

    void AddBoardRainbow();
    void AddBoardCrossBomb();
    void AddBoardVerticalBomb();
    void AddBoardHorizontalBomb();
    void AddBoardRoundBomb();
    void SetUserGrade();
    void JumpLevel();
    void SkipLevel();
    void ChangeMove();
    void AddBoosterbyInput();
    void AddBooster();
    void AddOutsideBooster();
    void AddBoardBooster();
    void ClearBooster();
    void ClearBoardBooster();
    void ClearBoosterTime();
    void OpenCommonReward(std::string_view text);
    void OnClickDownloadAllRes();
    void SkipLegend();
    void SkipGiudeAndLegend();
    void OnClickDoOneTask();
    void OnClickSwitchTaskGroup();
    void OnClickDoAllTask();
    void OnClickSetUserDataVersion();
    void OpenDialog();
    void SwitchPartID();
    void ClearCacheData();
    void DebugFinishPVP();

protected:
    // The input line as it stands.
    virtual std::string InputLine() const = 0;
    virtual void ClosePanel() = 0;
    virtual void ShowPalette() {}
    virtual void ShowArchives() {}
    virtual void RefreshReadOut() {}

    DebugLinks& Links() const;

private:
    // The input line as a whole number, 0 when it is none.
    int Number() const;
    // Runs `action` with the number; false (nothing done) when the line is no number.
    template <class F> bool WithNumber(F&& action) const;
    // Takes `count` off an item, never below 0; a timed item runs out now.
    void Reduce(int itemId, int64_t count);
    void AddEach(std::initializer_list<int> items, int count);
    void ReduceEach(std::initializer_list<int> items, int count);
    void ToggleClock();
    void ToggleVip();
    void EditPreference();
    void ToggleAnalyticsDebug();
    void RunCommand(const DebugCommandLine& line);
    void ClearBoosterTimeAll();
};

} // namespace brindle
