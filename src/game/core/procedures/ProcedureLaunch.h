// The entrance of the start-up: seeds the random utility, reads the build facts, settles the
// language (a stored language the game does not ship becomes English, stored back), the sound
// groups and the built-in dictionary, then leaves for the splash.
#pragma once
#include "game/core/procedures/ProcedureBase.h"

#include <string>

namespace brindle {

class ProcedureLaunch final : public ProcedureBase {
public:
    // A new random id for this run, sent with the opening-time reports.
    static const std::string& SessionID();
    // The read-only store of content packs the game runs on; empty: the compiled content folder.
    static std::string& PackStore();

    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;

private:
    void InitLanguageSettings();
    void InitSoundSettings();
};

class ProcedureInitResources final : public ProcedureBase {
public:
    void OnEnter(ProcedureFsm& owner) override;
    void OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) override;

private:
    bool m_InitResourcesComplete = false;
};

} // namespace brindle
