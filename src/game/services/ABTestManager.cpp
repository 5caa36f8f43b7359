/*
 * Maps group ids to experiment data taken from table rows, and answers GetValue from that map.
 * Drawing and storing a group is left to ABTest; a bit mask here remembers which experiments were
 * already passed to it in this run. An experiment has to be added before its value is read, since
 * GetValue throws for an unknown id.
 */
#include "game/services/ABTestManager.h"

#include "game/services/ABTest.h"
#include "game/services/LumoSDK.h"

#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRABTest.h"

#include <stdexcept>

namespace brindle {

namespace {
std::shared_ptr<const DRABTest> Row(int excelId) {
    const auto* table = DataTables::Main().GetDataTable<DRABTest>();
    return table ? table->GetDataRow(excelId) : nullptr;
}
} // namespace

void ABTestManager::InitAB() {
    const CommonProxy* common = ProxyManager::common();
    if (!common) return;
    for (const auto& row : common->ABTestList) AddABTest(row->Id());
}

void ABTestManager::AddABTest(int excelId) {
    const auto row = Row(excelId);
    if (!row) throw std::logic_error("no ABTest row " + std::to_string(excelId));
    ++s_bitCount;
    ABData data;
    data.ExcelId = excelId;
    // The counter was raised first, so the first experiment gets bit value 2 and the second 4. The
    // modulo keeps the shift below 32, as a wider one would be undefined for a 32-bit unsigned.
    data.div_bit = 1u << (static_cast<unsigned>(s_bitCount) % 32u);
    data.diversion = row->Diversion();
    data.name = row->Desc();
    data.expGroupCount = row->ExpCount();
    data.flowPercent = row->FlowPercent();
    // A later row with the same group id replaces the earlier entry.
    s_abMap[row->GroupId()] = std::move(data);
}

int ABTestManager::GetValue(int groupId) {
    const auto found = s_abMap.find(groupId);
    if (found == s_abMap.end()) throw std::logic_error("no A/B experiment under group id " + std::to_string(groupId));
    const ABData& data = found->second;
    // A forced value returns before any diversion, so nothing is drawn, stored or reported.
    if (const auto row = Row(data.ExcelId); row && row->ForceApplyId() != -1) return row->ForceApplyId();
    ABTest& abTest = LumoSDK::ABTest();
    if ((s_abInitState & data.div_bit) == 0) {
        abTest.triggerDiversion(data.diversion, data.expGroupCount, data.flowPercent);
        // Set whatever the outcome, so a diversion that was rejected is not tried again in this
        // run.
        s_abInitState |= data.div_bit;
    }
    return abTest.GetParamValue(data.diversion, 1);
}

void ABTestManager::ResetForTests() {
    s_abMap.clear();
    s_abInitState = 0;
    s_bitCount = 0;
}

} // namespace brindle
