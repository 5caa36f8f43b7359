// The live-ops registry over the shipped rows of the piggy bank and the game passes: activity rows
// 22, 24 and 25, their products, the passes' levels and the bank's three gears; a makeover section
// of the test's choosing.
#pragma once

#include "../liveops/LiveopsFixture.h"

#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/rows/DRItemIAP.h"

namespace brindle::test {

class OfferTest : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", ReadWhole(SourceFile("content/tables/store-pass/ActivityInfo.txt")));
        LoadRows("ItemIAP", ReadWhole(SourceFile("content/tables/store-pass/ItemIAP.txt")));
        StaticDataManager::Instance().AllItemIAP = DataTables::Main().GetDataTable<DRItemIAP>()->GetAllDataRows();
        LoadRows("GamePass", ReadWhole(SourceFile("content/tables/store-pass/GamePass.txt")));
        m_config["PiggyBankFullGems"] = "300,600,1200";
    }
    void TearDown() override {
        TaskManager::Instance().curJsonModel = nullptr;
        StaticDataManager::Instance().AllItemIAP.clear();
        LiveopsTest::TearDown();
    }
    static void SetSection(int section) {
        auto file = std::make_shared<ChangeJsonConfigModel>();
        file->sectionId = section;
        TaskManager::Instance().curJsonModel = file;
    }
    static int Now() { return static_cast<int>(Clock::Instance().UtcSeconds()); }
};

} // namespace brindle::test
