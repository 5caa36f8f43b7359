// The live-ops registry over the packs' own rows and products: the newbie gift (36), the
// recommended pack (101), the VIP club (21) and the bundle pack (17), with the tier lists.
#pragma once

#include "../../liveops/LiveopsFixture.h"

#include "game/liveops/ActivityModel.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/store/packs/NewbieGiftActivity.h"
#include "game/store/packs/RecommendPackActivity.h"
#include "game/store/vip/VIPActivity.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRItemIAP.h"

namespace brindle::test {

// Base for the pack tests: each starts at section 1 with the registry started, then moves the
// section or the clock and drives the activities itself.
class PacksTest : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        // The tables of these names are dropped first so that the packs' own rows replace them.
        DataTables::Main().DestroyDataTable("ActivityInfo");
        DataTables::Main().DestroyDataTable("Item");
        // Two files are joined into one Item table.
        LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) +
                             ReadWhole(SourceFile("content/tables/store/Item.txt")));
        LoadRows("ActivityInfo", ReadWhole(SourceFile("content/tables/store-packs/ActivityInfo.txt")));
        LoadRows("ItemIAP", ReadWhole(SourceFile("content/tables/store-packs/ItemIAP.txt")));
        // Product lookups read this list, not the table, so it is filled after the ItemIAP rows
        // load.
        StaticDataManager::Instance().AllItemIAP = DataTables::Main().GetDataTable<DRItemIAP>()->GetAllDataRows();
        // Neighbouring tiers share products, such as 134 in the first two, so a pack can carry on
        // along another tier's list.
        m_config["R0IAPPack"] = "133,134,135";
        m_config["R1IAPPack"] = "134,135,136";
        m_config["R2IAPPack"] = "136,137,138";
        m_config["R3IAPPack"] = "139,140,141";
        activity().OnReloadTable();
        // Set before the registry starts, so activities that wait for a later section begin
        // closed.
        SetSection(1);
        registry().Initial();
    }
    void TearDown() override {
        // The model sits in a singleton and would otherwise outlast the test.
        TaskManager::Instance().curJsonModel = nullptr;
        LiveopsTest::TearDown();
    }
    static void SetSection(int section) {
        // Puts in a whole new model, so nothing set on the previous one carries over.
        auto file = std::make_shared<ChangeJsonConfigModel>();
        file->sectionId = section;
        TaskManager::Instance().curJsonModel = file;
    }
    static int Now() { return static_cast<int>(Clock::Instance().UtcSeconds()); }
    static NewbieGiftActivity& newbie() { return *ActivityManager::NewbieGift(); }
    static NewbieModel& gift() { return *newbie().NewbieModel(); }
    static RecommendPackActivity& pack() { return *ActivityManager::IAPPack(); }
    static VIPActivity& vip() { return *ActivityManager::VIP(); }
    static constexpr int kDay = 86400;
};

} // namespace brindle::test
