// Switches on, one at a time, the features a finished story step unlocked. Finishing a chapter
// queues every feature that is not on yet in the saved unlocked-activity queue; each home arrival
// after start-up or the story processes the queue's head (activate it, queue its announcement,
// wake the pop-up chain with event 429), and each announcement's close asks for the next.
// The flow keeps no state of its own: the saved queue is the state.
#pragma once

#include "game/core/Singleton.h"

#include "engine/routine/Routine.h"

namespace brindle {

class UnlockFlowManager : public Singleton<UnlockFlowManager> {
public:
    // Feature ids beyond the activity rows.
    static constexpr int kNpcGiftPreview = 1000;
    static constexpr int kStoreRating = 1001;

    // Processes the head of the unlocked-activity queue; nothing when it is empty.
    void OnLegendEndUnlockFunction();
    // Switches one feature on; posts 429 unless the feature's own guide takes over.
    void CheckActivity(int activityId);
    // Whether a feature is on already.
    bool HasEnable(int activityId) const;
    // Waits until no common guide step runs, then announces the NPC gift preview.
    static Routine ICheckPreviewActivity();
};

} // namespace brindle
