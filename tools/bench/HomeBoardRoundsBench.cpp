// A hundred rounds of home, the merge board, home: the game started over the "home" start point
// (its data copied to a temporary folder, no game server, no guides), and then, round after
// round, home's way onto the board taken, the board left by its home button once it has stood a
// moment, and home waited for again. Every frame of the rounds is measured, so the scene changes
// are in the processor and wall figures; the resident memory is printed after rounds 10 and 100,
// and its growth between them, each also above the resident memory of a bare window (the same
// process with its window and GL back end up, before anything of the game loads). The game's own
// start owns the process, so the case runs alone in a child of the bench.
#include "FrameRun.h"
#include "GameServices.h"

#include "game/core/boot/GameBoot.h"
#include "game/core/procedures/ProcedureLaunch.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHomeForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"

#include "engine/core/Log.h"
#include "framework/GameFramework.h"
#include "framework/UIComponent.h"
#include "framework/UIForm.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace brindle::bench {

namespace {

constexpr const char* kStartPoint = "tests/saves/home/data";
constexpr const char* kMergeScene = "Scenes/Merge.scene";
constexpr int kRounds = 100;
constexpr int kFirstMemoryRound = 10;
constexpr int kStandFrames = 20;         // how long home stands before it is left
constexpr int kBoardStandFrames = 100;   // and the board, which takes no leave in its first 1.5 s
constexpr int kMaxFramesPerRound = 600;  // the measured frames end after the last round, or at this pace
constexpr int kStuckFrames = 60 * 20;    // a step that waits this long has stopped the rounds
constexpr int kRetryFrames = 180;
constexpr int kBareWindowFrames = 10;

// Resident memory in megabytes, from the kernel's count of this process's pages.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The allocator's side of it: what the game holds on the heap, what the heap keeps free (and
// still counts as resident where its pages were touched), and the large blocks mapped on their own.
struct HeapFigures {
    double inUse = 0, keptFree = 0, mapped = 0;
    static HeapFigures Now() {
        const struct mallinfo2 m = mallinfo2();
        constexpr double kMb = 1024.0 * 1024.0;
        return {static_cast<double>(m.uordblks) / kMb, static_cast<double>(m.fordblks) / kMb, static_cast<double>(m.hblkhd) / kMb};
    }
};

// Walks the rounds, one step a frame: home shown, onto the board, board built, back home.
struct Rounds {
    enum class Stage { AtHome, ToBoard, OnBoard, ToHome } stage = Stage::AtHome;
    int round = 0, stood = 0, waited = 0;
    bool Stuck() const { return waited > kStuckFrames; }
    double memoryAtFirst = 0, memoryAtLast = 0;
    HeapFigures heapAtFirst;

    void Step() {
        if (round >= kRounds) return;
        const Stage before = stage;
        Advance();
        waited = stage == before ? waited + 1 : 0;
    }

    void Advance() {
        switch (stage) {
        case Stage::AtHome:
            if (!UIHomeForm::Current() || ++stood < kStandFrames) return;
            HomeLinks::Instance().EnterMergeMatch();
            stage = Stage::ToBoard;
            stood = 0;
            return;
        case Stage::ToBoard: {
            MergeGame* game = MergeGame::Instance();
            if (game && game->IsBuilt() && game->mergeUI.TryGet() && GameFramework::Instance().Scene().SceneIsLoaded(kMergeScene)) {
                stage = Stage::OnBoard;
                return;
            }
            // A way asked for while the last change was still finishing is dropped: ask again.
            if (waited % kRetryFrames == kRetryFrames - 1) HomeLinks::Instance().EnterMergeMatch();
            return;
        }
        case Stage::OnBoard:
            if (++stood < kBoardStandFrames) return;
            MergeUI::BackToMain();
            stage = Stage::ToHome;
            stood = 0;
            return;
        case Stage::ToHome:
            if (GameFramework::Instance().Scene().SceneIsLoaded(kMergeScene) || !UIHomeForm::Current()) {
                if (waited % kRetryFrames == kRetryFrames - 1) MergeUI::BackToMain();
                return;
            }
            stage = Stage::AtHome;
            ++round;
            if (round == kFirstMemoryRound) {
                memoryAtFirst = ResidentMegabytes();
                heapAtFirst = HeapFigures::Now();
            }
            if (round == kRounds) memoryAtLast = ResidentMegabytes();
            return;
        }
    }
};

FrameStats RunHere() {
    TempFolder data;
    std::error_code failed;
    std::filesystem::copy(kStartPoint, data.Path(), std::filesystem::copy_options::recursive, failed);
    if (failed) {
        Log::Error("home-board-rounds: cannot copy the start point {} ({})", kStartPoint, failed.message());
        return {};
    }
    UseHeadlessEnvironment();
    AttachOfflineGameServices(data.Path());
    TutorialManager::guidesOff = true;
    ProcedureLaunch::PackStore() = "";

    Rounds rounds;
    FrameRunOptions options;
    options.frames = kRounds * kMaxFramesPerRound;
    options.finished = [&rounds] { return rounds.round >= kRounds || rounds.Stuck(); };
    // Home first: the rounds and their measured frames begin there.
    options.ready = [] { return UIHomeForm::Current() != nullptr; };
    options.beforeFrame = [&rounds] { rounds.Step(); };
    // The yardstick for the game's memory: the window and its GL back end, a few empty frames drawn.
    options.bareWindowFrames = kBareWindowFrames;
    FrameStats stats = RunFrameCase(
        "home-board-rounds",
        [] {
            GameFramework::Instance().Setting().SetBool("EULA", true);
            GameBoot::Start([] {});
            return true;
        },
        [&rounds] {
            if (rounds.round < kRounds) {
                // What stood in the way: the screens loaded when the rounds stopped.
                std::string forms;
                for (const auto& form : GameFramework::Instance().UI().GetAllLoadedUIForms())
                    forms += (forms.empty() ? "" : ", ") + form->AssetName();
                Log::Error("home-board-rounds: only {} of {} rounds in the measured frames (stuck at step {}; forms loaded: {})",
                           rounds.round, kRounds, static_cast<int>(rounds.stage), forms.empty() ? "none" : forms);
            }
            GameFramework::Instance().Procedure().Shutdown();
        },
        options);
    // The game's own share: what the rounds hold above the same process's bare window.
    fmt::print("home-board-rounds: {} rounds; resident memory {:.1f} MB after round {}, {:.1f} MB after round {} ({:+.1f} MB); "
               "a bare window {:.1f} MB, so {:.1f} and {:.1f} MB above it\n",
               rounds.round, rounds.memoryAtFirst, kFirstMemoryRound, rounds.memoryAtLast, kRounds,
               rounds.memoryAtLast - rounds.memoryAtFirst, stats.bareWindowMiB, rounds.memoryAtFirst - stats.bareWindowMiB,
               rounds.memoryAtLast - stats.bareWindowMiB);
    fmt::print("home-board-rounds: after round {} the heap holds {:.1f} MB in use and {:.1f} MB free; {:.1f} MB in blocks mapped apart\n",
               kFirstMemoryRound, rounds.heapAtFirst.inUse, rounds.heapAtFirst.keptFree, rounds.heapAtFirst.mapped);
    return stats;
}

FrameStats RunHomeBoardRounds() { return InChildCase() ? RunHere() : RunCaseInChild("home-board-rounds"); }

const RegisterFrameCase kHomeBoardRounds{"home-board-rounds", &RunHomeBoardRounds, 13};

} // namespace

} // namespace brindle::bench
