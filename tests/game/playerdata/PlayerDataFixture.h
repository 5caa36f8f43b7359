// A fresh data folder, settings store and save registry for one test, the authored first-run
// configuration and item rows, and frames driven by hand. Restart() ends the run the way the game
// does on quit and starts a new one on the same folder.
#pragma once

#include "engine/data/TempFolder.h"
#include "game/tables/TableFixture.h"

#include "game/core/EventManager.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"

#include "game/tables/config/ConfigSetup.h"
#include "framework/GameFramework.h"

#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace brindle::test {

inline std::string SourceFile(const std::string& relative) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The global configuration as authored, read by the game's own configuration parser.
inline void LoadAuthoredConfig() {
    static bool installed = false;
    if (!installed) ConfigSetup::Install(GameFramework::Instance()), installed = true;
    ConfigComponent& config = GameFramework::Instance().Config();
    config.RemoveAllConfigs();
    ASSERT_TRUE(config.ParseData(ReadWhole(SourceFile("content/playerdata/GlobalConfig.txt"))));
}

class PlayerDataTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        Clock::Instance().ResetForTests();
        DataFolder::SetPath(m_folder.File("data"));
        ASSERT_TRUE(KeyValueStore::Instance().Open(StoreFile()));
        KeyValueStore::Attach();
        Http::Attach();
        Http::SetOffline(false);
        RequestManager::Attach();
        ProxyManager::Attach();
        LoadAuthoredConfig();
        ListenTo<403, 404, 405, 411, 413, 430>(true);
        LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")));
    }

    void TearDown() override {
        RequestManager::ResetForTests();
        Http::WaitForTransfers(2.0);
        Frame();
        ProxyManager::Instance().ClearForTests();
        ListenTo<403, 404, 405, 411, 413, 430>(false);
        KeyValueStore::Instance().Close();
        TablesTest::TearDown();
    }

    std::string StoreFile() const { return m_folder.File("settings.db"); }

    static void Frame(float seconds = 1.f / 60.f) {
        Clock::Instance().Advance(seconds);
        World::Instance().UpdatePhase();
        World::Instance().LateUpdatePhase();
        World::Instance().EndFrame();
    }
    static void RunFor(double seconds, float step = 1.f / 60.f) {
        const double end = Clock::Instance().RealTime() + seconds - 1e-6;
        while (Clock::Instance().RealTime() < end) Frame(step);
    }
    // Frames (waiting for transfers between them) until the condition holds; false after `maxFrames`.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Http::WaitForTransfers(0.02);
            Frame();
        }
        return done();
    }
    // Frames until no call is left unanswered.
    static bool Settle(int maxFrames = 2000) {
        return RunUntil([] { return RequestManager::PendingCount() == 0 && Http::InFlightCount() == 0; }, maxFrames);
    }

    // Ends the run as a quit does and opens the same folder again as a new run.
    void Restart() {
        World::Instance().Quit();
        ProxyManager::Instance().ClearForTests();
        RequestManager::ResetForTests();
        KeyValueStore::Instance().Close();
        ASSERT_TRUE(KeyValueStore::Instance().Open(StoreFile()));
    }

    // The currency, red-dot and cash events the saves raise, heard on the game's bus: the id, or
    // id * 1000 + its one int argument.
    std::vector<int> events;
    template <int Id> void Heard(const EventArgs& args) {
        events.push_back(args.empty() ? Id : Id * 1000 + std::any_cast<int>(args[0]));
    }
    template <int... Ids> void ListenTo(bool add) {
        auto& bus = EventManager::Instance();
        if (add) (bus.AddEventListener(Ids, EventDelegate::Bind(*this, &PlayerDataTest::Heard<Ids>)), ...);
        else (bus.RemoveEventListener(Ids, EventDelegate::Bind(*this, &PlayerDataTest::Heard<Ids>)), ...);
    }
    TempFolder m_folder;
};

} // namespace brindle::test
