// The live-ops registry with the match event's shipped rows (rotation, rounds, fake names), the
// story past the event's unlock section and a recorder in place of the screens.
#pragma once

#include "../liveops/LiveopsFixture.h"

#include "game/competitions/MatchActivity.h"
#include "game/competitions/MatchForms.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/ui/RouterManger.h"

#include <vector>

namespace brindle::test {

class MatchEventTest : public LiveopsTest {
protected:
    struct Opened {
        int form;
        GuiParamsRef bag;
    };

    void SetUp() override {
        LiveopsTest::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", ReadWhole(SourceFile("content/tables/competitions/ActivityInfo.txt")));
        LoadRows("MatchActivity", ReadWhole(SourceFile("content/tables/competitions/MatchActivity.txt")));
        LoadRows("FakeName", "r|1|Ava\nr|2|Bella\nr|3|Chloe\nr|4|Daisy\nr|5|Elena\n");
        activity().OnReloadTable();
        SetSection(3);
        MatchForms::SetOpener([this](int form, GuiParamsRef bag) { opened.push_back({form, std::move(bag)}); });
    }
    void TearDown() override {
        MatchForms::SetOpener({});
        TaskManager::Instance().curJsonModel = nullptr;
        LiveopsTest::TearDown();
    }
    static void SetSection(int section) {
        auto file = std::make_shared<ChangeJsonConfigModel>();
        file->sectionId = section;
        TaskManager::Instance().curJsonModel = file;
    }
    static MatchActivity& match() { return *ActivityManager::Match(); }
    static std::shared_ptr<MatchModel> model() { return match().MatchData(); }
    static MergeProxy& merge() { return *ProxyManager::Merge(); }
    // Starts the rotation's event of that id today, as a check on a later day would.
    static void StartEvent(int id) {
        registry().Initial();
        match().ActivityInfo = registry().GetActivityInfo(id);
        match().Activate();
    }
    std::vector<Opened> opened;
};

} // namespace brindle::test
