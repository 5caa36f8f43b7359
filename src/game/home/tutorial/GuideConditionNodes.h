// The guide trees' condition nodes: each asks the game one question when the tree reaches it (a
// tree waits on one by asking every frame). The asset may invert any answer.
#pragma once

#include "game/home/tutorial/TutorialTypes.h"

#include "framework/BehaviourTree.h"

namespace brindle {

// The match-3 modes by name (Normal 0, PVP 1, CoOp 2, HighScore 3, Rush 4).
EnumTable GuidePuzzleModeNames();

class CheckActivityNode final : public BtCondition {
public:
    // Kept as a plain number and cast to ActivityType when the check runs.
    int activityType = 0;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckAnyOrderFinish final : public BtCondition {
public:

protected:
    bool Check(BtContext& context) override;
};

class CheckBoardHasEmpty final : public BtCondition {
public:

protected:
    bool Check(BtContext& context) override;
};

class CheckCanDoFirstTask final : public BtCondition {
public:
    // Passed to the task manager when 0 or more; a negative number makes the check false.
    int preAddorderNum = 0;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckChangingSuit final : public BtCondition {
public:

protected:
    bool Check(BtContext& context) override;
};

class CheckChessMotionless final : public BtCondition {
public:

protected:
    bool Check(BtContext& context) override;
};

class CheckDialogNum final : public BtCondition {
public:
    // The number of open pop-ups to compare with; the default with Equal asks whether there are
    // none.
    int dialogNum = 0;
    BtCompareMethod checkType = BtCompareMethod::Equal;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckGrade final : public BtCondition {
public:
    int valueA = 0;
    BtCompareMethod checkType = BtCompareMethod::Equal;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckHomeTab final : public BtCondition {
public:
    // 2 is Home, so a node without a tab setting asks for the home tab.
    int tab = 2;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

// Tests whether the player has an item, either waiting to go on the merge board or in stock. count
// and checkType judge only the stock; a waiting item is enough by itself.
class CheckItem final : public BtCondition {
public:
    int itemId = 0;
    int count = 0;
    BtCompareMethod checkType = BtCompareMethod::Equal;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

// Compares the id of the first merge order; later orders play no part.
class CheckOrderId final : public BtCondition {
public:
    int valueA = 0;
    BtCompareMethod checkType = BtCompareMethod::Equal;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

// Tests mode and level of the match-3 game in progress, where CheckPuzzleLevel reads the saved
// level of a mode. Both settings must hold.
class CheckPlayingLevel final : public BtCondition {
public:
    int level = 0;
    int puzzleMode = 0;
    BtCompareMethod checkType = BtCompareMethod::Equal;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckPrefsBool final : public BtCondition {
public:
    // Only the remainder by 32 matters, so keys 32 apart, such as 1 and 33, name the same flag.
    int prefsKey = 0;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckProcedure final : public BtCondition {
public:
    int valueA = 0;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

// Can be true only for mode 0; with another mode the level is ignored.
class CheckPuzzleGuided final : public BtCondition {
public:
    int level = 0;
    int mode = 0;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckPuzzleLevel final : public BtCondition {
public:
    // The level to compare with; mode chooses which saved level stands on the other side.
    int valueA = 0;
    BtCompareMethod checkType = BtCompareMethod::Equal;
    int mode = 0;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckPuzzleReady final : public BtCondition {
public:
    // A bit number in the merge board's status, not a mask: 18 tests the value 262144.
    int puzzleStatus = 18;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckTaskId final : public BtCondition {
public:
    int valueA = 0;
    BtCompareMethod checkType = BtCompareMethod::Equal;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckTuIndex final : public BtCondition {
public:
    // Compared with the tutorial step held by the merge save.
    int valueA = 0;
    BtCompareMethod checkType = BtCompareMethod::Equal;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckUIForm final : public BtCondition {
public:
    // Matches a form that is open as well as one listed to open soon.
    int formType = 0;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

class CheckWeakGuideStatus final : public BtCondition {
public:
    // A mask, unlike the bit number in CheckPuzzleReady; overlap in one bit makes the check true.
    WeakGuideMask puzzleStatus = WeakGuideMask::None;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

// Measures how long ago the tutorial manager's last click was.
class CheckWeekInterval final : public BtCondition {
public:
    float valueA = 0.f;
    // Not Equal as in the other nodes: the time grows between frames, so a tree waiting for an
    // exact value could step past it. From valueA on, the answer stays true until a new click.
    BtCompareMethod checkType = BtCompareMethod::GreaterOrEqual;
    void Describe(BtParams& p) override;

protected:
    bool Check(BtContext& context) override;
};

} // namespace brindle
