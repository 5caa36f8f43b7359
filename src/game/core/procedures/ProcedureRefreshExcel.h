// The table refresh after a content update during play: closes home, drops and reloads the
// configuration, every design table, the dictionary and the asset table, lets what derives from
// the tables rebuild, and returns home through a scene change.
#pragma once
#include "game/core/procedures/DesignDataLoads.h"
#include "game/core/procedures/ProcedureBase.h"

#include "framework/FrameworkEvents.h"

namespace brindle {

class ProcedureRefreshExcel final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;

    const DesignDataLoads& Loads() const { return m_loads; }

private:
    void LoadAssetTable();
    void OnConfigLoaded(const LoadConfigSuccessEventArgs& e);
    void OnConfigFailed(const LoadConfigFailureEventArgs& e);
    void OnTableLoaded(const LoadDataTableSuccessEventArgs& e);
    void OnTableFailed(const LoadDataTableFailureEventArgs& e);
    void OnDictionaryLoaded(const LoadDictionarySuccessEventArgs& e);
    void OnDictionaryFailed(const LoadDictionaryFailureEventArgs& e);

    DesignDataLoads m_loads;
    bool m_done = false;
};

} // namespace brindle
