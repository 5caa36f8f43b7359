// A player's saves with levels 1-30 (every tenth hard, level 20 super hard), the win streak of row 8
// from level 3 on, and a package holding level 5's file only.
#pragma once

#include "../../liveops/LiveopsFixture.h"

#include "game/core/AssetUtility.h"
#include "engine/asset/Assets.h"
#include "game/match3/board/BoardText.h"
#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/liveops/LaterActivities.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRLevelInfo.h"

#include <filesystem>
#include <fstream>

namespace brindle::test {


class MatchDataTest : public LiveopsTest {
protected:
    static constexpr int kStreakFloor = 3;

    void SetUp() override {
        LiveopsTest::SetUp();
        // Levels 1-30, every tenth hard and level 20 super hard; level 5 has a file, the others none.
        std::string levels;
        for (int id = 1; id <= 30; ++id) levels += fmt::format("|{}|{}|0|100|200|300|0|0\n", id, id == 20 ? 2 : (id % 10 == 0 ? 1 : 0));
        LoadRows("LevelInfo", levels);
        StaticDataManager::Instance().Init(DataTables::Main(), 20, "org.brindle.game");
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", StreakRow(true));
        ProxyManager::Instance().InitProxy();
        registry().Initial();
        m_previousRoot = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(m_folder.File("package"));
        WriteLevel(5, BoardText::Level("RGB / GBR / BRG"));
        auto& config = GameFramework::Instance().Config();
        for (auto [key, value] : {std::pair{"HardFloorRewardGems", "5"}, {"SuperHardFloorRewardGems", "10"}, {"Ad.Ballon.StartLevel", "12"}})
            config.AddConfig(key, value);
    }
    void TearDown() override {
        Assets::Instance().SetPackageRoot(m_previousRoot);
        BoosterHelper::SpawnBoardBoosterList.clear();
        PuzzleMatchData::Clear();
        LiveopsTest::TearDown();
    }
    static std::string StreakRow(bool enabled) {
        return fmt::format("r|8|3|log8|name|0|short|0|||0||0|0|{}|0|0|False|False|False|0||{}||||0|0|||False\n", kStreakFloor,
                           enabled ? "True" : "False");
    }
    void WriteLevel(int id, const PuzzleLevel& level) {
        const std::filesystem::path path = std::filesystem::path(m_folder.File("package")) / AssetUtility::PuzzleLevelPath(id, "Normal");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << PuzzleLevelReader::Write(level);
    }
    static MatchProxy& match() { return *ProxyManager::matchProxy(); }
    // A run of a level with a file, won `wins` times before, on a saved streak.
    static std::shared_ptr<PuzzleMatchData> Run(int streak, int wins = 0, bool test = false) {
        match().Model().ContinueWinCnt = streak;
        match().Model().CurrentLevel = 5;
        match().SetLevelSuccessTimes(5, wins);
        return PuzzleMatchData::CreateLevelMatchData(5, 1, test);
    }
    std::string m_previousRoot;
};

} // namespace brindle::test
