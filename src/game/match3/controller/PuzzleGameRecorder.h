// The analytics record of one normal level run: what it used and how it ended, sent once at its
// win, loss or quit (never for a test run).
#pragma once

#include <memory>

namespace brindle {

class PuzzleGame;
class PuzzleMatchData;

class PuzzleGameRecorder {
public:
    enum Status { Win = 1, Quit = 2, Fail = 3 };
    static constexpr int uaLevelList[] = {1, 2, 15, 18, 20, 26, 33, 50};

    PuzzleGameRecorder() = default;
    explicit PuzzleGameRecorder(std::shared_ptr<PuzzleMatchData> data);

    int outBoosterCount = 0;    // pre-level boosters chosen
    int zidod_gifts = 0;        // the saved win streak at set-up
    int add_steps = 0;          // moves added by continues after running out
    int leftStep = 0;           // moves left when the level ended
    int fail_popup_zidod = 0;   // the quit offered the win streak
    int fail_popup_collect = 0; // the quit offered the collect event
    int multi_gems = 0;         // the win form's doubling advert paid out
    int ReviveTime = 0;

    void LevelRecord(int status, const PuzzleGame& gameScene, int star, int diamond) const;

private:
    std::shared_ptr<PuzzleMatchData> matchData;
};

} // namespace brindle
