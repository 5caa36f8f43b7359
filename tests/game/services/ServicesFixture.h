// A fresh data folder and save registry (offline unless a test starts a server), the authored
// "ABTest" and "AttributionPath" rows, the analytics stand-in emptied, and helpers to read what
// each analytics service received.
#pragma once

#include "game/playerdata/PlayerDataFixture.h"

#include "game/services/ABTestManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/EngineErrorReporter.h"
#include "game/services/LumoSDK.h"
#include "game/services/UACManager.h"

#include "game/tables/StaticDataManager.h"

#include "device/analytics/AnalyticsSink.h"

#include "engine/platform/Device.h"
#include "engine/random/Random.h"

#include <string>
#include <vector>

namespace brindle::test {

class ServicesTest : public PlayerDataTest {
protected:
    using Service = AnalyticsSink::Service;

    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        Random::SetSeed(7);
        AnalyticsSink::Instance().Clear();
        AnalyticsManager::ResetForTests();
        ABTestManager::ResetForTests();
        UACManager::Instance().ResetForTests();
        LoadRows("ABTest", ReadWhole(SourceFile("content/tables/services/ABTest.txt")));
        LoadRows("AttributionPath", ReadWhole(SourceFile("content/tables/services/AttributionPath.txt")));
        StaticDataManager::Instance().Init(DataTables::Main(), 150, Device::PackageId());
    }
    void TearDown() override {
        EngineErrorReporter::Uninstall();
        Http::SetOffline(false);
        AnalyticsSink::Instance().Clear();
        PlayerDataTest::TearDown();
    }

    static std::vector<AnalyticsSink::Entry> Received(Service service, const std::string& name = {}) {
        std::vector<AnalyticsSink::Entry> found;
        for (const auto& e : AnalyticsSink::Instance().Recent())
            if (e.service == service && (name.empty() || e.name == name)) found.push_back(e);
        return found;
    }
    // The names the usage service received, in order.
    static std::vector<std::string> UsageNames() {
        std::vector<std::string> names;
        for (const auto& e : Received(Service::Usage)) names.push_back(e.name);
        return names;
    }
    // The keys of one event's parameters, in order.
    static std::vector<std::string> Keys(const AnalyticsSink::Entry& e) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : e.params) keys.push_back(key);
        return keys;
    }
    static std::string Text(const AnalyticsSink::Entry& e, const std::string& key) {
        const AnalyticsValue* v = e.params.Find(key);
        return v ? AnalyticsText::Of(*v) : "<absent>";
    }
};

} // namespace brindle::test
