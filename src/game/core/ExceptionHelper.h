// Watches the engine log for the game manager: errors and escaped exceptions are reported to
// analytics, and the engine's complaint about a damaged resource pack starts a repair download
// behind the loading form. A repair that has not finished within the time-out gives up with the
// network-error window, and the next one is given 20 seconds more.
#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace brindle {

class ExceptionHelper : public Component {
public:
    static constexpr std::string_view DamagedPackMessage = "Failed to read data for the AssetPack";
    static constexpr std::string_view ErrResKey = "ERR_RES_DAT";
    static constexpr int TimeOutStep = 20;

    bool IsErrResDownloading = false;
    int TimeOut = TimeOutStep;

    // The resource a damaged-pack message names: the phrase, every "'" and ".dat", then every
    // "." removed, blanks trimmed. Empty when the message is not about a damaged pack.
    static std::string DamagedResourceName(std::string_view message);
    // Runs the repair for a message, as the log callback does for each error line.
    void OnErrorMessage(std::string_view message);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine WaitForRepair(int seconds);
    static void ShowRepairFailed();
    int m_logHandle = 0;
};

} // namespace brindle
