/*
 * Stages the search for a co-op partner while the real one is requested, then enters the match or
 * reports a network error. OnOpen creates the match data, starts the Search and Dots routines and
 * sends the request. The reply touches only the shared match data and a shared flag; Search polls
 * that flag once its shuffle is over and alone decides how the dialog ends. Until then PartnerData
 * holds an invented player that is redrawn at every shuffle step.
 */
#include "game/competitions/coop/CoOpMatchPlayerDialog.h"

#include "game/competitions/pvp/MatchPlayerData.h"
#include "game/core/SpriteAtlasManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/tables/ItemData.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRFakeName.h"
#include "game/ui/RouterManger.h"

#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(CoOpMatchPlayerDialog, "CoOpMatchPlayerDialog", [](FieldList<CoOpMatchPlayerDialog>&) {});

namespace {
constexpr int kCoopActivity = 2;
constexpr int kPlaceholderIcon = 1000;
RandomStream& Draws() { return Random::Stream("coop.search"); }

// An empty table or a missing row falls back to a fixed name, so the search can run without the
// name data.
std::string RandomName() {
    const auto* table = DataTables::Main().GetDataTable<DRFakeName>();
    const int count = table ? int(table->Count()) : 0;
    if (count < 1) return "Robin";
    const auto row = table->GetDataRow(Draws().Range(1, count + 1));
    return row ? row->Name() : std::string("Robin");
}
int Grade() {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->Model().Grade : 1;
}
} // namespace

CoOpMatchPlayerDialog::CoOpMatchPlayerDialog() = default;

void CoOpMatchPlayerDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    coopData = PuzzleMatchData::CreateCoopMatchData();
    // A new flag for each opening: a late reply to an earlier request sets the flag that request
    // captured and can't end this search.
    matchPlayerSuccess = std::make_shared<bool>(false);
    matchSource = m_Params ? m_Params->GetIntParams("From") : 0;
    // The wait limit and the logged search time both count from here, so the flag and this stamp
    // must be set before Search starts.
    timeStamp = Clock::Instance().RealTime();
    if (coopData && coopData->You) ShowPlayer("You", *coopData->You);
    StartRoutine(Search(), "search");
    StartRoutine(Dots(), "dots");
    // Without match data no request goes out. Search still plays, finds the flag unset when the
    // wait runs out and reports the error.
    if (!coopData) return;
    const MatchProxy* match = ProxyManager::matchProxy();
    // The callbacks get their own shared copies and never touch the dialog, so a reply that
    // arrives after it closed does no harm.
    const std::shared_ptr<PuzzleMatchData> data = coopData;
    const std::shared_ptr<bool> answered = matchPlayerSuccess;
    // The failure callback is empty on purpose of the flow: the flag stays false and Search gives
    // up after MaxWaitTime.
    PuzzleMatchData::RequestMatchPlayers(
        data->Level, match ? match->Model().CurrentCoOpLevel : 1, PuzzleMode::CoOp, match ? match->CoOpFailedCount() : 0,
        [data, answered](std::vector<std::shared_ptr<PuzzleRecord>> records) {
            // The records are bound before the flag is raised, because Search reads Players as
            // soon as it sees the flag.
            data->BindRobat(records);
            *answered = true;
        },
        [] {});
}

void CoOpMatchPlayerDialog::ShowPlayer(const char* cell, const MatchPlayerData& player) {
    Node* root = GetRef(cell);
    if (!root) return;
    if (Node* name = root->FindChild("Name"))
        if (Label* label = name->GetComponent<Label>()) {
            // The partner's name comes from a served record: plain text.
            label->SetRichTextEnabled(false);
            label->SetText(player.PlayerName);
        }
    if (Node* level = root->FindChild("Level"))
        if (Label* label = level->GetComponent<Label>()) label->SetText(std::to_string(player.level));
    if (Node* avatar = root->FindChild("Avatar"))
        if (Image* image = avatar->GetComponent<Image>()) {
            // The placeholder id, ids of 0 or less and icons that aren't found give no sprite. The
            // avatar is then hidden, so it doesn't keep the face of the player shown before.
            SpritePtr sprite = player.IconId > 0 && player.IconId != kPlaceholderIcon ? SpriteAtlasManager::Instance().GetAvatarSprite(player.IconId) : nullptr;
            avatar->SetActive(sprite != nullptr);
            if (sprite) image->SetSprite(std::move(sprite));
        }
}

void CoOpMatchPlayerDialog::ShufflePartner() {
    if (!PartnerData) return;
    PartnerData->IconId = Draws().Range(1, 28);
    PartnerData->RndColorId = Draws().Range(1, 9);
    PartnerData->PlayerName = RandomName();
    const auto* infos = DataTables::Main().GetDataTable<DRActivityInfo>();
    const auto row = infos ? infos->GetDataRow(kCoopActivity) : nullptr;
    const int floor = row ? row->Unlock() : 1;
    // The level stays near the player's own but within the activity's unlock level and 300: grade
    // 3 with a draw of -5 gives -2 and is raised to the unlock level, and 298 with a draw of 4 is
    // cut to 300. std::clamp needs the unlock level to be no higher than 300.
    PartnerData->level = std::clamp(Grade() + Draws().Range(-5, 5), floor, 300);
    ShowPlayer("Partner", *PartnerData);
}

Routine CoOpMatchPlayerDialog::Search() {
    // A separate object, not one from the match data, so the shuffle can overwrite it freely.
    PartnerData = std::make_shared<MatchPlayerData>();
    PartnerData->IconId = kPlaceholderIcon;
    PartnerData->RndColorId = kPlaceholderIcon;
    PartnerData->PlayerName = RandomName();
    PartnerData->level = Grade();
    ShowPlayer("Partner", *PartnerData);
    co_await Wait(kPlaceholderSeconds);
    // The shuffle runs to its end even if the reply is already there; only the wait after it is
    // cut short by an answer.
    for (int i = 0; i < kShuffles; ++i) {
        ShufflePartner();
        co_await Wait(kShuffleStep);
    }
    while (!*matchPlayerSuccess && Clock::Instance().RealTime() - timeStamp <= MaxWaitTime) co_await NextFrame();
    // Whole seconds since opening, shuffle included: 4.7 is logged as 4.
    const int searched = int(std::floor(Clock::Instance().RealTime() - timeStamp));
    const int floor = coopData ? coopData->Level : 0;
    // A reply that brought no players counts as a failure and takes the error path below.
    if (*matchPlayerSuccess && coopData && !coopData->Players.empty()) {
        // From here PartnerData is the match's own record. ShufflePartner must not run after this,
        // or it would overwrite the real partner.
        PartnerData = coopData->Players.front();
        ShowPlayer("Partner", *PartnerData);
        co_await Wait(kRevealPause);
        GLog::match3_coop_enter(floor, 0, searched, 0);
        const int tickets = m_Params ? m_Params->GetIntParams("Tickets") : 0;
        coopData->Tickets = tickets;
        // With no tickets to charge the cost list stays empty, so no entry with amount 0 is passed
        // on.
        std::vector<ItemData> cost;
        if (tickets > 0) cost.emplace_back(kTicket, tickets);
        const Ref<CoOpMatchPlayerDialog> self(*this);
        // Closing is left to this callback, which may come after the dialog has gone and so goes
        // through the Ref.
        ThreeMatchUtils::EnterMatch(cost, [self] {
            if (CoOpMatchPlayerDialog* dialog = self.TryGet()) dialog->Close(true);
        }, matchSource == static_cast<int>(MatchSource::Home));
        co_return;
    }
    // No cost has been handed over on this path; the tickets go to EnterMatch only when a partner
    // was found.
    LumoSDK::ShowToastText(LocalizationUtils::GetString(kNetworkErrorKey, "Network error"));
    GLog::match3_coop_enter(floor, 0, searched, 1);
    // Outside Home the player is taken back to the main screen. From Home this dialog closes and
    // the co-op route is opened again, since the list closed itself when the search opened.
    if (matchSource != static_cast<int>(MatchSource::Home)) {
        ThreeMatchUtils::BackToMain(false);
        Close(true);
        co_return;
    }
    Close(true);
    RouterManger::Instance().Goto(RouterManger::GetActPuzzle(RouterManger::ACT_COOP, MatchSource::Home));
}

Routine CoOpMatchPlayerDialog::Dots() {
    static constexpr const char* kDots[] = {"", ".", "..", "..."};
    for (int i = 0;; ++i) {
        // The whole text is rebuilt at each step, so the dots start over instead of piling up:
        // step 5 gives 5 % 4 = 1, a single dot. The loop has no end of its own and runs as long as
        // the routine does.
        if (Label* text = GetRef<Label>("SearchText")) text->SetText(LocalizationUtils::GetString(kSearchKey, "Looking for a partner") + kDots[i % 4]);
        co_await Wait(kDotsStep);
    }
}

} // namespace brindle
