/*
 * Runs a visit to the story scene, from choosing the part to going home. OnEnter reads whether
 * this is the main story, an extra part or a replay, and starts a routine that waits for the scene
 * and then calls LoadLegendPart. That loads the piece and StartPlot gives it to the plot manager,
 * whose end callback leads back here. A replay loops through its steps in the same scene, while
 * other endings go through GoHome. Visit numbers keep callbacks of an earlier visit from acting on
 * a later one.
 */
#include "game/story/stage/ProcedureLegend.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"

#include "game/core/AssetUtility.h"
#include "game/core/boot/LaunchPage.h"
#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/core/procedures/ProcedurePreload.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/story/LegendManager.h"
#include "game/story/assets/LegendPartLoader.h"
#include "game/story/stage/LegendPlotManager.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRLegendExtraInfo.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/tables/rows/DRScene.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "engine/asset/Assets.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/ui/Button.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/GameFramework.h"

namespace brindle {

namespace {

constexpr int kHomeForm = 10000;
constexpr int kNpcDressForm = 10636;
constexpr int kRevealForm = 10606;
// Completes a table path with the extension only where it is missing: both "a/b" and "a/b.json"
// give "a/b.json".
std::string PartPathOf(const std::string& tablePath) {
    return tablePath.ends_with(".json") ? tablePath : tablePath + ".json";
}

// Loads the part once the scene exists, then closes the launch page, if there is one, when the
// story is on screen. The scene name is taken by value because the routine outlives its caller,
// and currentVisit points at a static, so it stays valid across the waits.
Routine StartLegendPlotManager(std::string sceneName, int visit, int* currentVisit) {
    co_await Until([sceneName] { return World::Instance().FindScene(sceneName) != nullptr; });
    ProcedureLegend* procedure = ProcedureLegend::Running();
    // The procedure may have been left, or entered again, during the wait; this routine must then
    // not load into the newer visit.
    if (!procedure || *currentVisit != visit) co_return;
    procedure->LoadLegendPart();
    co_await Wait(ProcedureLegend::kLaunchCloseWait);
    if (!LaunchPage::Find()) co_return;
    co_await Until([] {
        const LegendPlotManager* manager = LegendPlotManager::Instance();
        // A manager that has gone away also ends the wait, since nothing would raise hasStart any
        // more.
        return !manager || manager->hasStart;
    });
    if (LaunchPage* page = LaunchPage::Find()) UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), *page);
}

// Raised on entering and on leaving, so a first visit is 1, the time after it 2 and the next visit
// 3. A waiting routine can thus tell that its visit is over even before another begins.
int s_visit = 0;

} // namespace

void ProcedureLegend::OnInit(ProcedureFsm& owner) {
    ProcedureBase::OnInit(owner);
    World::Instance().RegisterScene(AssetUtility::GetSceneAsset("Legend"), [](Scene& scene) {
        auto prototype = TemplateLibrary::Instance().Load(kSceneTemplate);
        // Without the template the scene stays empty and no plot manager comes from it; StartPlot
        // meets that case by going home.
        if (!prototype) return;
        auto copy = CloneDetached(prototype->Prototype());
        TemplateLibrary::Instance().ResolveTexts(*copy);
        scene.AdoptRoot(std::move(copy));
    });
}

// Null whenever another procedure is current, so late callbacks must test the result before using
// it.
ProcedureLegend* ProcedureLegend::Running() { return dynamic_cast<ProcedureLegend*>(ProcedureBase::Current()); }

void ProcedureLegend::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    GameFramework& framework = GameFramework::Instance();
    CurrentSceneId = framework.Config().GetInt(Constant::Config::SceneLegendScene, 0);
    m_ended = false;
    m_revealShowing = false;
    for (const int form : {kHomeForm, kNpcDressForm})
        if (UIComponentExtend::GetUIForm(framework.UI(), form)) UIComponentExtend::CloseUIForm(framework.UI(), form);

    namespace Data = Constant::ProcedureData;
    extraLegendStatus = owner.GetData<int>(Data::ExtraLegendStatus, -1);
    extraPardId = owner.GetData<int>(Data::ExtraPartID, -1);
    extraPartInfo = LegendManager::_GetLegendExtraPart(extraPardId);
    // An extra part needs a valid id, a table row and a positive status together; the default of
    // -1 fails the test and leaves the main story.
    isExtraLegend = extraPardId >= 1 && extraPartInfo && extraLegendStatus > 0;
    replayPartId = owner.GetData<int>(Data::RePlayPartID, -1);
    replayPartInfo = LegendManager::_GetLegendPart(replayPartId);
    replayLegendStatus = 1;
    isReplaying = replayPartId >= 1 && replayPartInfo != nullptr;
    LegendManager::Instance().isReplaying = isReplaying;

    const int sceneId = owner.GetData<int>(Data::NextSceneId, CurrentSceneId);
    const auto sceneRow = DataTables::Main().GetDataRow<DRScene>(sceneId);
    m_visit = ++s_visit;
    // Started only after the replay and extra fields and m_visit are set, because LoadLegendPart
    // reads them to choose the piece.
    Routines::StartGlobal(StartLegendPlotManager(AssetUtility::GetSceneAsset(sceneRow ? sceneRow->AssetName() : "Legend"), m_visit, &s_visit));

    if (Node* black = World::Instance().Find("UIRoot/Black")) black->Destroy();
    // Only the main story records its status on the user; a replay leaves it untouched.
    if (!isReplaying && !isExtraLegend) {
        if (UserProxy* user = ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr)
            user->SetSceneStatus(SceneStatus::Legend);
    } else if (isExtraLegend && extraPartInfo && extraPartInfo->IsNpcDress() == 1) {
        // A story event's part: the event resumes here until its dress screen opens.
        if (NPCGiftActivity* gift = ActivityManager::NPCGift(); gift && gift->IsEnabled()) gift->SetSceneStatus(NpcGiftSceneStatus::Legend);
    }
    if (dynamic_cast<ProcedurePreload*>(LastProcedure)) ColdBoot = true;
}

void ProcedureLegend::OnLeave(ProcedureFsm& owner, bool isShutdown) {
    ++s_visit;
    ProcedureBase::OnLeave(owner, isShutdown);
}

// Reads one story piece from the story folder. A file that cannot be read is reported to the
// loader as nullopt, and only the first error is passed back. The caller decides by the returned
// part, not by the error text.
std::shared_ptr<LegendPart> ProcedureLegend::LoadPiece(const std::string& path, std::string& error) {
    LegendLoadEnv env;
    env.shownPrefix = kStoryFolder;
    env.read = [](const std::string& file) -> std::optional<std::string> {
        auto text = Assets::Instance().LoadText(std::string(kStoryFolder) + file);
        if (!text) return std::nullopt;
        return *text;
    };
    LegendPartLoader loader(env);
    LegendLoadResult result = loader.Load(PartPathOf(path));
    if (!result.errors.empty()) error = result.errors.front().Text();
    return result.part;
}

void ProcedureLegend::LoadLegendPart() {
    std::string path;
    if (isReplaying) path = replayPartInfo->GetPartAssetPath(replayLegendStatus);
    else path = LegendManager::Instance().GetCurPartAssetPath();
    // An extra part has the last word: it replaces the path chosen above, and the part id below in
    // the same way.
    if (isExtraLegend) path = extraPartInfo->GetPartAssetPath(extraLegendStatus);

    LegendNote::partId = isReplaying ? replayPartId : LegendManager::Instance().Model().PartID;
    if (isExtraLegend) LegendNote::partId = extraPardId;
    LegendNote::partSequence = static_cast<int>(LegendManager::Instance().Model().LegendHistroy.size());
    LegendNote::legendVer = LegendManager::Instance().GetLegendVersion();

    std::string error;
    std::shared_ptr<LegendPart> part;
    if (DRExcelExtend::IsTableEmpty(path)) error = "the step names no story piece";
    else part = LoadPiece(path, error);
    if (!part) {
        // Stuck in an empty scene would come back at every start: home, as after a playback.
        Log::Warning("==> the story piece '{}' of part {} does not play ({}); going home", path, LegendNote::partId, error);
        // Nothing will play, so hasStart is raised by hand; otherwise the launch page routine
        // would go on waiting for it.
        if (LegendPlotManager* manager = LegendPlotManager::Instance()) manager->hasStart = true;
        EndUnplayed();
        return;
    }
    StartPlot(std::move(part));
}

void ProcedureLegend::StartPlot(std::shared_ptr<LegendPart> part) {
    LegendPlotManager* manager = LegendPlotManager::Instance();
    if (!manager) {
        Log::Warning("==> the story scene has no plot manager; going home");
        EndUnplayed();
        return;
    }
    manager->legendPart = std::move(part);
    const int visit = m_visit;
    if (Button* back = manager->BackBtn.TryGet()) {
        // The steps of a replay share one scene and one button, so without clearing, each step
        // would add another handler.
        back->onClick.Clear();
        if (isReplaying)
            back->onClick.Add(*manager, [visit] {
                if (ProcedureLegend* p = Running(); p && p->m_visit == visit) p->_LegendEnd(true);
            });
    }
    // Must be reset before Play, because a part with no scene to show calls its end callback
    // inside that call, and a later reset would undo the end.
    m_ended = false;
    manager->Play(false, isReplaying, [visit] {
        if (ProcedureLegend* p = Running(); p && p->m_visit == visit) p->LegendEnd();
    });
    ResAutoDownloadManager::StartDownload();
}

// Ends a playback, or in a replay moves on to the next step. With three steps, the ends of steps 1
// and 2 each open the reveal and the end of step 3 goes home. A forced end, as from the back
// button, goes home from any step and even while a reveal is showing.
void ProcedureLegend::_LegendEnd(bool forceEnd) {
    if (m_ended) return;
    if (m_revealShowing && !forceEnd) return;
    if (!forceEnd && isReplaying && replayPartInfo && replayLegendStatus < DRExcelExtend::GetLegendTaskCount(*replayPartInfo)) {
        // The step's finished look is revealed before the next step's story plays in this scene.
        const int visit = m_visit;
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("PartID", replayPartInfo->Id());
        bag->AddValue("LegendStatus", replayLegendStatus);
        bag->AddValue("RevealAll", false);
        bag->AddDelegage("CompleteCB", [visit](const std::vector<std::any>&) {
            if (ProcedureLegend* p = Running(); p && p->m_visit == visit && p->isReplaying && p->m_revealShowing) {
                // Cleared before the next step loads, so a repeated callback finds it false and
                // cannot advance the step twice. The form is closed in either case.
                p->m_revealShowing = false;
                ++p->replayLegendStatus;
                p->LoadLegendPart();
            }
            UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), kRevealForm);
        });
        // Set before the form opens, so that a completion arriving during the opening is already
        // accepted.
        m_revealShowing = true;
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kRevealForm, GuiParams::AsUserData(std::move(bag)));
        return;
    }
    m_ended = true;
    LegendManager& manager = LegendManager::Instance();
    manager.isReplaying = false;
    if (manager.IsLastPart(nullptr)) manager.SetIsAllLegendEnd(true);
    GoHome();
}

// Goes home when nothing could be played. Unlike _LegendEnd it opens no reveal and does not mark
// the whole story as ended, since the part was not seen.
void ProcedureLegend::EndUnplayed() {
    if (m_ended) return;
    m_ended = true;
    m_revealShowing = false;
    LegendManager::Instance().isReplaying = false;
    GoHome();
}

// Copies the flags it needs, so neither the routine nor the scene change touches this procedure's
// fields later on.
void ProcedureLegend::GoHome() {
    const bool extra = isExtraLegend;
    const bool npcDress = extra && extraPartInfo && extraPartInfo->IsNpcDress() == 1;
    if (extra) GLog::activity_plot(extraLegendStatus, "end");
    auto block = [npcDress](const std::string&) {
        // Looked up when the cover asks for the change, not now, because another procedure may be
        // current by then.
        ProcedureBase* current = ProcedureBase::Current();
        if (!current) return;
        current->SwitchScene(Constant::Config::SceneHome, false, false, Constant::Config::SceneHome, true, -1, -1, -1, npcDress);
    };
    // A cover still closing (the one that brought a replay in) would refuse ours: wait for it.
    Routines::StartGlobal([](bool activity, UIManager::SceneStep changeScene) -> Routine {
        // The lambda captures nothing and takes its data as parameters, which the coroutine keeps
        // for itself; captures would be lost with the temporary lambda at the first wait.
        co_await Until([] { return !UIManager::HasTransitionShowing(); });
        if (activity) UIManager::PerformActivityTransition(std::string(Constant::Config::SceneHome), kHomeCoverDelay, changeScene);
        else UIManager::PerformLeagendTransition(std::string(Constant::Config::SceneHome), kHomeCoverDelay, changeScene);
    }(extra, block));
}

} // namespace brindle
