// The procedure of the story scene: it chooses the story piece to play (the current step of the
// story line, a step of a replayed part, or an event part), loads it, hands it to the plot manager
// in the scene, and when the part ends goes on with a replay's next step or returns home. A piece
// that is missing or refused sends the player home as after a playback, the step kept.
#pragma once

#include "game/core/procedures/ProcedureBase.h"

#include <memory>
#include <string>

namespace brindle {

class DRLegendExtraInfo;
class DRLegendTaskInfo;
struct LegendPart;

class ProcedureLegend final : public ProcedureBase {
public:
    static constexpr float kLaunchCloseWait = 0.5f;
    static constexpr float kHomeCoverDelay = 0.1f;
    static constexpr const char* kStoryFolder = "Story/";

    static constexpr const char* kSceneTemplate = "story/LegendScene";

    // Registers the story scene's builder.
    void OnInit(ProcedureFsm& owner) override;
    void OnEnter(ProcedureFsm& owner) override;
    void OnLeave(ProcedureFsm& owner, bool isShutdown) override;

    // The story procedure when it is the current one.
    static ProcedureLegend* Running();

    void LoadLegendPart();
    void LegendEnd() { _LegendEnd(false); }
    void _LegendEnd(bool forceEnd);

    // Reads a story piece as the game ships it ("parts/e1s1.json" under the story folder).
    static std::shared_ptr<LegendPart> LoadPiece(const std::string& path, std::string& error);

    int replayPartId = -1;
    std::shared_ptr<const DRLegendTaskInfo> replayPartInfo;
    int replayLegendStatus = 1;
    bool isReplaying = false;
    int extraPardId = -1;
    std::shared_ptr<const DRLegendExtraInfo> extraPartInfo;
    int extraLegendStatus = 1;
    bool isExtraLegend = false;
    static inline bool ColdBoot = false;

private:
    void StartPlot(std::shared_ptr<LegendPart> part);
    // Home without playing: the step is kept and the line is not marked played.
    void EndUnplayed();
    void GoHome();
    int m_visit = 0;
    bool m_ended = false;
    // A replay's reveal between two steps is open; a second end while it shows opens no other.
    bool m_revealShowing = false;
};

} // namespace brindle
