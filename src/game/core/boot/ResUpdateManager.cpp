#include "game/story/LegendManager.h"
#include "game/core/boot/ResUpdateManager.h"

#include "game/makeover/TaskManager.h"

#include <algorithm>

#include "game/playerdata/UserProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "framework/GameFramework.h"

namespace brindle {

ResUpdateManager& ResUpdateManager::Instance() {
    static ResUpdateManager manager;
    return manager;
}

int32_t ResUpdateManager::ChapterId() const {
    const UserProxy* user = ProxyManager::userProxy();
    const int part = user && user->Model().LegendData ? user->Model().LegendData->PartID : 0;
    return std::max(part, 1);
}

void ResUpdateManager::OnStageResourcesDownloadFinish() {
    LegendManager::Instance().Init();
    if (CommonProxy* common = ProxyManager::common()) common->RequestSampleConfig();
    if (HasSectionModel) {
        // The task that waited for its chapter is done now that the chapter is here.
        if (SectionModel) TaskManager::Instance().RemoveTask(SectionModel);
        SectionModel = nullptr;
        TaskManager::Instance().CheckAndSwitchTaskList(true, nullptr);
        HasSectionModel = false;
    }
    if (Boot == BootType::LastChapter) {
        const int maxChapter = GameFramework::Instance().Config().GetInt("MaxChapter", 0);
        if (maxChapter > ChapterId()) {
            LegendManager::Instance().SetIsAllLegendEnd(false);
        }
        if (UserProxy* user = ProxyManager::userProxy()) user->SaveGameVersion(-1);
    }
}

} // namespace brindle
