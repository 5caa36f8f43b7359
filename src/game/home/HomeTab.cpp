/*
 * Decides when the red dot of a home tab button shows, for the album and discover tabs. OnCreate
 * subscribes RefreshTabRedDot to the events in kEvents and runs it once for the starting state;
 * OnDestroy unsubscribes. The dot is worked out afresh from saved data on each refresh, so nothing
 * has to be kept in step here. OnTabFocus records the first visit to the album tab in the
 * preferences, which feeds back into the next refresh.
 */
#include "game/home/HomeTab.h"

#include "game/core/procedures/ProcedureHome.h"
#include "game/home/HomeLinks.h"
#include "game/home/RedDotManager.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRChangeAlbums.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(HomeTab, "HomeTab", [](FieldList<HomeTab>& f) {
    f.Add("index", &HomeTab::index).Add("img", &HomeTab::img).Add("text", &HomeTab::text).Add("reddot", &HomeTab::reddot);
});

namespace {

// OnCreate and OnDestroy both loop over this list, so an event added here is subscribed and
// unsubscribed alike.
constexpr int kEvents[] = {Constant::Event::UserProfileChanged, Constant::Event::TaskRefresh, Constant::Event::RedDotRefresh};
// The discover modes whose unlock the discover tab announces.
constexpr int kDiscoverModeRows[] = {2, 3, 4};
constexpr int kFirstAlbumSection = 1;

// The cheap checks come first and the walk over the albums last. Until the tab has been visited
// the answer is true whatever the albums hold.
bool AlbumHasNews() {
    const RedDotSources& sources = RedDotManager::Instance().Sources();
    if (!PrefsUtils::GetBool(HomeTab::kAlbumSeenPref, false)) return true;
    if (sources.AnyNpcAlbumPending()) return true;
    for (const auto& album : StaticDataManager::Instance().GetChangeAlbums())
        if (sources.AlbumHasCompletedUnrewardedSet(album->Id()) || sources.AlbumPendingExtraOutfits(album->Id()) > 0)
            return true;
    return false;
}

bool DiscoverHasNews() {
    const UserProxy* user = ProxyManager::userProxy();
    if (!user) return false;
    for (int id : kDiscoverModeRows) {
        const auto row = DataTables::Main().GetDataRow<DRActivityInfo>(id);
        // The grade must equal the unlock grade: with an unlock of 5, a player at grade 5 has news
        // until the unlock animation is recorded, and a player at grade 6 has none.
        if (row && user->Model().Grade == row->Unlock() && !user->IsUnlockAnimation(id)) return true;
    }
    return false;
}

} // namespace

void HomeTab::OnCreate() {
    for (int id : kEvents) EventManager::Instance().AddEventListener(id, EventDelegate::Bind(*this, &HomeTab::RefreshTabRedDot));
    RefreshTabRedDot();
}

void HomeTab::OnDestroy() {
    for (int id : kEvents) EventManager::Instance().RemoveEventListener(id, EventDelegate::Bind(*this, &HomeTab::RefreshTabRedDot));
}

// For tabs other than album and discover the dot keeps the state it already has.
void HomeTab::RefreshTabRedDot(const EventArgs&) {
    Node* dot = reddot.TryGet();
    if (!dot) return;
    // The section gate comes before the news. In section 1 the dot stays off even though the seen
    // preference is unset; from section 2 on, that unset preference alone lights it.
    if (index == static_cast<int>(UIHomeTab::Album))
        dot->SetActive(HomeLinks::Instance().CurrentSectionId() > kFirstAlbumSection && AlbumHasNews());
    else if (index == static_cast<int>(UIHomeTab::Discover))
        dot->SetActive(DiscoverHasNews());
}

// Uses the same section gate as the dot, so a visit in section 1 does not use up the first-visit
// mark. The preference is written before the refresh, which reads it; the dot may still stay lit
// for albums with something to claim.
void HomeTab::OnTabFocus() {
    if (index != static_cast<int>(UIHomeTab::Album)) return;
    if (HomeLinks::Instance().CurrentSectionId() <= kFirstAlbumSection || PrefsUtils::GetBool(kAlbumSeenPref, false)) return;
    PrefsUtils::SetBool(kAlbumSeenPref, true);
    RefreshTabRedDot();
}

} // namespace brindle
