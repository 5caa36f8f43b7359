/*
 * Presents one match mode named by the id in the opening bag. OnOpen looks up the mode's row and
 * either fills "Root" with a copy of the banner template or shows the plain "Art" node. OnPlay
 * follows the row's link, and OnClose lets the row go.
 */
#include "game/home/dialogs/GameplayUnlockDialog.h"

#include "game/competitions/discover/DiscoverCells.h"

#include "game/liveops/ActivityManager.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/RouterManger.h"

#include "engine/core/Log.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(GameplayUnlockDialog, "GameplayUnlockDialog", [](FieldList<GameplayUnlockDialog>& f) {
    f.Add("banner", &GameplayUnlockDialog::banner).Add("card", &GameplayUnlockDialog::card);
});

GameplayUnlockDialog::GameplayUnlockDialog() { HandleClick("PlayBtn", [this](Node*) { OnPlay(); }); }

void GameplayUnlockDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Without a bag the id is 0, which ShowsBanner rejects, so the plain art shows.
    const int id = m_Params ? m_Params->GetIntParams(ActivityIdKey) : 0;
    activityInfo = ActivityManager::HasInstance() ? ActivityManager::Instance().GetActivityInfo(id) : nullptr;
    // Clears the copy left by an earlier opening, so banners do not pile up.
    if (Node* root = GetRef("Root")) root->DestroyChildren(true);
    if (Node* art = GetRef("Art")) art->SetActive(!(activityInfo && ShowsBanner(id)));
    if (activityInfo && ShowsBanner(id)) {
        // The mode's card from the discover hub, shown as a plain banner.
        Node* root = GetRef("Root");
        const Node* source = banner.TryGet();
        if (root && source) {
            Node& copy = Instantiate(*source, root);
            copy.SetActive(true);
            if (DiscoverCellIBase* cell = copy.GetComponentInChildren<DiscoverCellIBase>(true)) {
                cell->SetData(activityInfo);
                cell->HideCardDetail();
            }
        }
    }
}

void GameplayUnlockDialog::OnPlay() {
    // The link is read before Close, because OnClose resets activityInfo.
    if (activityInfo) RouterManger::Instance().Goto(RouterManger::GetActPuzzle(activityInfo->Deeplink(), MatchSource::Home));
    else Log::Warning("[Home] the unlocked mode has no activity row; Play only closes");
    Close();
}

void GameplayUnlockDialog::OnClose(bool isShutdown, const UserData& userData) {
    BaseDialog::OnClose(isShutdown, userData);
    activityInfo.reset();
}

} // namespace brindle
