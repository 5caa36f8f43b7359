/*
 * Runs the screen covers as coroutines: OnOpen puts the cover in its starting state and starts one
 * routine, which reads its callbacks and delays from m_Params, covers the screen, changes the
 * scene, waits and uncovers. The base class holds the shared pieces, and the routines differ in
 * their animation, pauses and waits. Order matters in them: the cover is up before changeSceneCB
 * runs, SceneWait follows that callback so it can see the change under way, and Close comes last.
 */
#include "game/story/stage/LegendPlotManager.h"
#include "game/story/stage/ProcedureLegend.h"
#include "game/ui/TransitionForms.h"

#include "game/core/AssetUtility.h"
#include "game/core/procedures/ProcedureChangeScene.h"
#include "game/merge/MergeProxy.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/makeover/RevealDialog.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRScene.h"

#include "framework/ConfigComponent.h"
#include "framework/GameFramework.h"
#include "framework/SceneComponent.h"

#include "engine/object/Fields.h"
#include "engine/random/Random.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigState.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace brindle {

BRINDLE_REGISTER_RECORD(TransitionMergeType, "TransitionMergeType",
                        [](FieldList<TransitionMergeType>& f) { f.Add("type", &TransitionMergeType::type); });
BRINDLE_REGISTER_RECORD(TransitionGuide, "TransitionGuide",
                        [](FieldList<TransitionGuide>& f) { f.Add("sprite", &TransitionGuide::sprite); });
// The two lists hold the records registered above, and their authored values are tied to the names
// given here.
BRINDLE_REGISTER_COMPONENT(TransitionForm, "TransitionForm", [](FieldList<TransitionForm>& f) {
    f.Add("mergeTypes", &TransitionForm::mergeTypes).Add("guideAssetId", &TransitionForm::guideAssetId);
});
BRINDLE_REGISTER_COMPONENT(TransitionFormShape, "TransitionFormShape", [](FieldList<TransitionFormShape>&) {});
BRINDLE_REGISTER_COMPONENT(TransitionForm4UI, "TransitionForm4UI", [](FieldList<TransitionForm4UI>&) {});

namespace {

constexpr std::string_view kMergeElementAtlas = "MergeElement/";

// The icon of a chain's level, none without its row.
SpritePtr MergeIcon(int mergeType, int level) {
    // Without a MergeProxy there is no row to read, so the icon is null and OnOpen falls back to
    // the picture hint.
    const MergeProxy* merge = MergeProxy::Find();
    const auto row = merge ? merge->GetDRMerge(mergeType, level) : nullptr;
    return row ? Sprites::Find(std::string(kMergeElementAtlas) + row->Icon()) : nullptr;
}

// True only while the legend procedure runs and its manager exists with hasStart still false. No
// manager means no wait, so the cover is not held for a story that nothing would start.
bool StoryWaiting() {
    if (!ProcedureLegend::Running()) return false;
    const LegendPlotManager* manager = LegendPlotManager::Instance();
    return manager && !manager->hasStart;
}

bool SceneChanging() { return GameFramework::Instance().Procedure().IsCurrent<ProcedureChangeScene>(); }

// Both flags are static on RevealDialog, so this can be asked without having the dialog itself.
bool RevealWaiting() {
    return RevealDialog::IsOpenRevealWithTransition && !RevealDialog::IsRevealReady;
}

void SetImageAlpha(Node* node, float alpha) {
    if (!node) return;
    if (auto* image = node->GetComponent<Image>()) image->SetAlpha(alpha);
}

} // namespace

// Copies what the routine needs into a value of its own, so the callbacks stay with the coroutine
// while it is suspended. Without parameters the result is empty: no callbacks, no scene and no
// delay.
TransitionBase::Steps TransitionBase::ReadSteps() const {
    Steps steps;
    if (!m_Params) return steps;
    steps.sceneKey = m_Params->GetStringParams("sceneConfig");
    steps.middleDelay = m_Params->GetFloatParams("middleDelay");
    steps.changeSceneCB = m_Params->GetAnyParams<std::function<void(const std::string&)>>("changeSceneCB");
    steps.changeCompleteCB = m_Params->GetAnyParams<std::function<void()>>("changeCompleteCB");
    if (m_Params->HasKey("preChangeSceneCB"))
        steps.preChangeSceneCB = m_Params->GetAnyParams<std::function<void()>>("preChangeSceneCB");
    // The key names a configuration entry whose integer is the DRScene id. An empty key, a missing
    // entry or a missing row leaves scene null, and SceneWait then returns at once.
    if (!steps.sceneKey.empty()) {
        ConfigComponent& config = GameFramework::Instance().Config();
        if (config.HasConfig(steps.sceneKey))
            steps.scene = DataTables::Main().GetDataRow<DRScene>(config.GetInt(steps.sceneKey));
    }
    return steps;
}

Routine TransitionBase::SceneWait(std::shared_ptr<const DRScene> scene) {
    if (!scene || !scene->NeedLoadScene()) co_return;
    // The scene change loads a scene by its path ("Scenes/Merge.scene"); a scene loaded by its
    // bare name counts too.
    const std::string asset = scene->AssetName();
    const std::string path = AssetUtility::GetSceneAsset(asset);
    // A change that cannot load its target ends at home instead: once the change the step began
    // is over, the cover has nothing more to wait for.
    const bool changing = SceneChanging();
    // With no change under way at the start, just the two loaded checks can end this wait. That is
    // why the routines call changeSceneCB first.
    co_await Until([asset, path, changing] {
        const SceneComponent& scenes = GameFramework::Instance().Scene();
        return scenes.SceneIsLoaded(path) || scenes.SceneIsLoaded(asset) || (changing && !SceneChanging());
    });
}

Routine TransitionBase::StoryWait() {
    if (!StoryWaiting()) co_return;
    const double start = Clock::Instance().Time();
    // The time limit keeps a story that never starts from holding the cover: a wait begun at 10.0
    // ends by 16.0 at the latest.
    co_await Until([start] { return !StoryWaiting() || Clock::Instance().Time() - start >= 6.0; });
}

Routine TransitionBase::RevealWait() {
    if (!RevealWaiting()) co_return;
    const double start = Clock::Instance().Time();
    // Same limit as StoryWait. Where a routine awaits both, one after the other, they can add up
    // to 12 s before the cover leaves.
    co_await Until([start] { return !RevealWaiting() || Clock::Instance().Time() - start >= 6.0; });
}

Routine TransitionBase::PlayLogo(const char* animation) {
    auto* rig = GetRef<RigRenderer>("LogoRig");
    RigState* state = rig ? rig->State() : nullptr;
    if (!state) co_return;
    // Whatever runs on track 0, such as the looping "Idle", is removed before the new animation.
    // It plays unlooped, since a loop would have no end to wait for.
    state->ClearTrack(0);
    auto entry = state->SetAnimation(0, animation, false);
    if (entry) co_await RigState::WaitForComplete(entry);
}

void TransitionBase::PrepareLogo(bool resetPose) {
    if (Node* logo = GetRef("LogoRig")) {
        const float h = 1624.f;  // the UI root canvas is laid out on the design height
        logo->SetLocalScale({h / 1624.f, h / 1624.f, 1.f});
        // With resetPose the slots return to their setup pose and the tracks are emptied, so
        // nothing from an earlier play shows before "CutTo" begins.
        if (auto* rig = logo->GetComponent<RigRenderer>(); rig && resetPose) {
            if (Rig* skeleton = rig->GetRig()) skeleton->SetSlotsToSetupPose();
            if (RigState* state = rig->State()) state->ClearTracks();
        }
    }
    HideMask1();
}

// Type 1 shows the logo and type 2 the plain cover. Any other value, including the 0 used when
// there are no parameters, hides both.
void TransitionBase::ShowCovers(int transitionType) {
    if (Node* mask2 = GetRef("Mask2")) mask2->SetActive(transitionType == 2);
    if (Node* logo = GetRef("LogoRig")) logo->SetActive(transitionType == 1);
}

void TransitionBase::HideMask1() {
    if (Node* mask1 = GetRef("Mask1")) mask1->SetActive(false);
}

void TransitionBase::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    HideMask1();
    if (Node* mask2 = GetRef("Mask2")) mask2->SetActive(false);
}

// Without a scene change the cover stays for 0.2 + 1 + middleDelay seconds and then fades for 0.3,
// so a middleDelay of 0.5 gives 2.0 s in all. In that case changeSceneCB is not called and the
// fixed second takes the place of the load.
Routine TransitionBase::BlackRoutine(bool changesScene) {
    Steps steps = ReadSteps();
    Node* cover = GetRef("Mask2");
    if (cover) {
        // Set back to opaque black because the fade below leaves the alpha at 0; a form opened
        // again would otherwise start with a clear cover.
        if (auto* image = cover->GetComponent<Image>()) image->SetColor({0.f, 0.f, 0.f, 1.f});
    }
    co_await Wait(0.2f);
    if (changesScene) {
        if (steps.changeSceneCB) steps.changeSceneCB(steps.sceneKey);
        co_await SceneWait(steps.scene);
    } else {
        co_await Wait(1.f);
    }
    co_await Wait(steps.middleDelay);
    if (cover) {
        // Earlier tweens on the cover are ended first so that they do not work against the fade.
        Tweens::KillTarget(*cover);
        if (auto* image = cover->GetComponent<Image>()) Tween::Fade(Ref<Graphic>(*image), 0.f, 0.3f);
    }
    co_await Wait(0.3f);
    if (cover) Tweens::KillTarget(*cover);
    // Here the completion callback runs after the cover has faded out; the logo and shape routines
    // call it while the screen is still covered.
    if (steps.changeCompleteCB) steps.changeCompleteCB();
    Close(true);
}

// ---- 10302 ------------------------------------------------------------------------------

void TransitionForm::OnOpen(const UserData& userData) {
    TransitionBase::OnOpen(userData);
    const int type = m_Params ? m_Params->GetIntParams("transitionType") : 0;
    ShowCovers(type);
    PrepareLogo(false);
    RandomStream& random = Random::Effects();
    const int r = random.Range(0, 100);
    Node* guide1 = GetRef("Guide1");
    Node* guide2 = GetRef("Guide2");
    // The merge hint: two equal items of a drawn chain and the item they merge into. Without the
    // chain's rows (no merge save yet) the picture hint stands in.
    SpritePtr first, second;
    // A draw of 36 or more tries the merge hint and a lower one goes to the picture, as does an
    // empty mergeTypes list, which has no entry to draw.
    if (r >= 36 && !mergeTypes.empty()) {
        const int mergeType = mergeTypes[static_cast<std::size_t>(random.Range(0, static_cast<int>(mergeTypes.size())))].type;
        first = MergeIcon(mergeType, 1);
        second = MergeIcon(mergeType, 2);
    }
    // Both icons are required. If either level has no row or sprite, the picture hint is shown
    // instead of a half-filled one.
    if (first && second) {
        if (guide1) guide1->SetActive(true);
        if (guide2) guide2->SetActive(false);
        for (const char* name : {"One1", "One2", "Tow"})
            if (auto* image = GetRef<Image>(name)) image->SetSprite(std::string_view(name) == "Tow" ? second : first);
    } else {
        if (guide1) guide1->SetActive(false);
        if (guide2) {
            guide2->SetActive(true);
            if (!guideAssetId.empty())
                if (auto* image = guide2->GetComponent<Image>()) {
                    image->SetSprite(Sprites::Find(guideAssetId[random.Range(0, static_cast<int>(guideAssetId.size()))].sprite));
                    // Follows SetSprite because the native size is taken from the sprite just
                    // assigned.
                    image->SetNativeSize();
                }
        }
    }
    // Started after the covers and the hint are in place. Types other than 1 go through
    // BlackRoutine, so the form still closes itself when it was opened without parameters.
    StartRoutine(type == 1 ? LogoRoutine() : BlackRoutine(true));
}

Routine TransitionForm::LogoRoutine() {
    Steps steps = ReadSteps();
    if (Node* mask1 = GetRef("Mask1"))
        if (auto* group = mask1->GetComponent<CanvasGroup>()) group->alpha = 1.f;
    co_await PlayLogo("CutTo");
    // "Idle" loops for as long as the scene takes to load; PlayLogo("Exit") later clears it from
    // the track.
    if (auto* rig = GetRef<RigRenderer>("LogoRig"); rig && rig->State()) rig->State()->SetAnimation(0, "Idle", true);
    if (steps.preChangeSceneCB) {
        steps.preChangeSceneCB();
        // Leaves a short gap between the preparing callback and the scene change. Without that
        // callback there is no gap.
        co_await Wait(0.1f);
    }
    if (steps.changeSceneCB) steps.changeSceneCB(steps.sceneKey);
    co_await SceneWait(steps.scene);
    if (steps.changeCompleteCB) steps.changeCompleteCB();
    co_await Wait(steps.middleDelay + 0.1f);
    // These waits follow changeCompleteCB, so whatever that callback sets off has a chance to get
    // ready before the logo leaves.
    co_await StoryWait();
    co_await RevealWait();
    co_await PlayLogo("Exit");
    if (auto* rig = GetRef<RigRenderer>("LogoRig"); rig && rig->State()) rig->State()->ClearTrack(0);
    Close(true);
}

// ---- 10646 ------------------------------------------------------------------------------

void TransitionForm4UI::OnOpen(const UserData& userData) {
    TransitionBase::OnOpen(userData);
    const int type = m_Params ? m_Params->GetIntParams("transitionType") : 0;
    ShowCovers(type);
    // The pose is reset just for type 1, the case where the logo is shown.
    PrepareLogo(type == 1);
    StartRoutine(type == 1 ? LogoRoutine() : BlackRoutine(false));
}

// Same course as TransitionForm::LogoRoutine, but with a single frame after preChangeSceneCB and
// no wait for the reveal screen.
Routine TransitionForm4UI::LogoRoutine() {
    Steps steps = ReadSteps();
    if (Node* mask1 = GetRef("Mask1"))
        if (auto* group = mask1->GetComponent<CanvasGroup>()) group->alpha = 1.f;
    co_await PlayLogo("CutTo");
    if (auto* rig = GetRef<RigRenderer>("LogoRig"); rig && rig->State()) rig->State()->SetAnimation(0, "Idle", true);
    if (steps.preChangeSceneCB) {
        steps.preChangeSceneCB();
        co_await NextFrame();
    }
    if (steps.changeSceneCB) steps.changeSceneCB(steps.sceneKey);
    co_await SceneWait(steps.scene);
    if (steps.changeCompleteCB) steps.changeCompleteCB();
    co_await Wait(steps.middleDelay + 0.1f);
    co_await StoryWait();
    co_await PlayLogo("Exit");
    if (auto* rig = GetRef<RigRenderer>("LogoRig"); rig && rig->State()) rig->State()->ClearTrack(0);
    Close(true);
}

// ---- 10300 ------------------------------------------------------------------------------

void TransitionFormShape::OnOpen(const UserData& userData) {
    TransitionBase::OnOpen(userData);
    // Start values for ShapeRoutine: a partly clear mask and a wide window, which then darken and
    // shrink together.
    SetImageAlpha(GetRef("Mask"), 0.7f);
    if (Node* shaper = GetRef("Shaper")) shaper->SetSizeDelta({2000.f, 2000.f});
    StartRoutine(ShapeRoutine());
}

Routine TransitionFormShape::ShapeRoutine() {
    Steps steps = ReadSteps();
    Node* mask = GetRef("Mask");
    Node* shaper = GetRef("Shaper");
    if (mask) Tween::Fade(Ref<Node>(*mask), 1.f, 0.65f).SetEase(Ease::OutCubic);
    if (shaper) Tween::Size(Ref<Node>(*shaper), {0.f, 0.f}, 0.8f).SetEase(Ease::OutCubic);
    // Lasts as long as the slower of the two tweens, 0.8 s for the window against 0.65 s for the
    // mask.
    co_await Wait(0.8f);
    if (steps.preChangeSceneCB) {
        steps.preChangeSceneCB();
        co_await NextFrame();
    }
    // The closed state is set outright rather than left to the last tween step. The window's tween
    // is killed before its size is written, so a late update cannot open it again during the scene
    // change.
    SetImageAlpha(mask, 1.f);
    if (shaper) {
        Tweens::KillTarget(*shaper);
        shaper->SetSizeDelta({0.f, 0.f});
    }
    if (steps.changeSceneCB) steps.changeSceneCB(steps.sceneKey);
    co_await SceneWait(steps.scene);
    if (steps.changeCompleteCB) steps.changeCompleteCB();
    co_await Wait(steps.middleDelay + 0.1f);
    co_await StoryWait();
    co_await RevealWait();
    if (mask) Tween::Fade(Ref<Node>(*mask), 0.7f, 0.7f).SetEase(Ease::OutCubic);
    // Opens to 2500, wider than the 2000 it started from, and the wait below matches its 0.6 s.
    if (shaper) Tween::Size(Ref<Node>(*shaper), {2500.f, 2500.f}, 0.6f).SetEase(Ease::OutCubic);
    co_await Wait(0.6f);
    Close(true);
}

} // namespace brindle
