#include "game/core/boot/ResUpdateManager.h"

#include "framework/GameFramework.h"

namespace brindle {

ResUpdateManager& ResUpdateManager::Instance() {
    static ResUpdateManager manager;
    return manager;
}

int32_t ResUpdateManager::ChapterId() const {
    // PENDING(playerdata): the story part of the user save (UserProxy.Model), at least 1.
    return 1;
}

void ResUpdateManager::OnStageResourcesDownloadFinish() {
    // PENDING(story): LegendManager.Init re-reads the story line.
    // PENDING(playerdata): CommonProxy.RequestSampleConfig asks for the version record again.
    if (HasSectionModel) {
        // PENDING(makeover): TaskManager.RemoveTask and CheckAndSwitchTaskList(true) for the
        // section that waited for its chapter.
        HasSectionModel = false;
    }
    if (Boot == BootType::LastChapter) {
        const int maxChapter = GameFramework::Instance().Config().GetInt("MaxChapter", 0);
        if (maxChapter > ChapterId()) {
            // PENDING(story): LegendManager.SetIsAllLegendEnd(false).
        }
        // PENDING(playerdata): UserProxy.SaveGameVersion(-1) once the proxies exist.
    }
}

} // namespace brindle
