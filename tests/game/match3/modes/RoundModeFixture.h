// A board of a round mode stepped with drawing off: the forms and toasts it asks for are kept,
// and its round clock reads a real time the steps move on.
#pragma once

#include "../controller/MatchDataFixture.h"

#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIFormType.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace brindle::test {

class RoundModeTest : public MatchDataTest {
protected:
    PuzzleGame game;
    std::vector<std::pair<int, GuiParamsRef>> forms;
    std::vector<int> toasts;
    double realTime = 0.0;

    void SetUp() override {
        MatchDataTest::SetUp();
        game.modeHooks.openForm = [this](int form, GuiParamsRef bag) { forms.emplace_back(form, std::move(bag)); };
        game.modeHooks.showToast = [this](int toast, float) { toasts.push_back(toast); };
        game.modeHooks.realTime = [this] { return realTime; };
    }
    // Writes a level file of `mode`'s folder.
    void WriteModeLevel(int id, const char* mode, const PuzzleLevel& board) {
        const auto path = std::filesystem::path(m_folder.File("package")) / AssetUtility::PuzzleLevelPath(id, mode);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << PuzzleLevelReader::Write(board);
    }
    void Step(float seconds) {
        // The round clock reads real time; the board steps scaled time at the same pace here.
        for (float t = 0.f; t < seconds; t += 0.5f) {
            realTime += 0.5;
            PuzzleRunner::Step(game, 0.5f);
        }
    }
    GuiParamsRef Last(UIFormType form) const {
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            if (it->first == int(form)) return it->second;
        return nullptr;
    }
    int Opened(UIFormType form) const {
        return int(std::count_if(forms.begin(), forms.end(), [form](const auto& f) { return f.first == int(form); }));
    }
};

} // namespace brindle::test
