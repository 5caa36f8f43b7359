// The state of the home screen: opens the home form on the tab the player last used, records
// that the player is at home, and once the home form is up closes the launch page and starts the
// home music.
#pragma once
#include "game/core/procedures/ProcedureBase.h"

#include "framework/FrameworkEvents.h"

namespace brindle {

// The home screen's tabs.
enum class UIHomeTab : int32_t { Legend = 1, Home = 2, Album = 3, Rank = 4, Discover = 5, None = 100 };

class ProcedureHome final : public ProcedureBase {
public:
    static constexpr float kCloseLaunchPageDelay = 0.3f;
    // The bag key of the tab the home form opens on (a UIHomeTab value).
    static constexpr const char* HomeTabKey = "Tab";
    // The discover guide's "DiscoverStep" that sends the next home to the discover hub.
    static constexpr int kDiscoverGuideHomeStep = 100;

    void OnEnter(ProcedureFsm& owner) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;

    UIHomeTab LastestProcedureTab = UIHomeTab::Home;
    int BackgroundMusicId() const { return m_BackgroundMusicId; }

private:
    void OnFormOpened(const OpenUIFormSuccessEventArgs& e);

    bool isLegendEnd = false;
    bool openNpcDress = false;
    int m_BackgroundMusicId = 0;
};

} // namespace brindle
