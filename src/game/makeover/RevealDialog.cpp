/*
 * Shows a story part's finished look over the screen, either as a line sweeping down from the old
 * look to the new one or as a room's entrance animation. Open packs the request into form
 * parameters; OnOpen unpacks them, readies three hero rigs (after, before, capture) and starts
 * RunReveals, which plays its steps one after another and then calls completeCB. Each step loads
 * its task file, builds heroes on the rigs, waits for their callbacks, raises IsRevealReady and
 * animates. Meanwhile a capture coroutine on the shared runner saves the look as a picture, which
 * ShowBackground can later use as a backdrop. The rigs outlive a close; their heroes do not.
 */
#include "game/makeover/RevealDialog.h"

#include "game/core/AssetUtility.h"
#include "game/core/CoroutineHelper.h"
#include "game/makeover/rig/HeroHelper.h"
#include "game/makeover/rig/HeroManager.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/SaveJson.h"
#include "game/playerdata/UserProxy.h"
#include "game/story/LegendManager.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/ui/GuiParams.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"

#include <filesystem>

namespace brindle {

// A field may stay unset: the methods below test each one before use, so a missing picture or
// effect drops out of the reveal while the rest still plays.
BRINDLE_REGISTER_COMPONENT(RevealDialog, "RevealDialog", [](FieldList<RevealDialog>& f) {
    f.Add("bgImg", &RevealDialog::bgImg)
        .Add("bgImgMask", &RevealDialog::bgImgMask)
        .Add("revealImg", &RevealDialog::revealImg)
        .Add("revealImgOrigin", &RevealDialog::revealImgOrigin)
        .Add("revealImgDecoration", &RevealDialog::revealImgDecoration)
        .Add("revealClip", &RevealDialog::revealClip)
        .Add("goFx01", &RevealDialog::goFx01)
        .Add("goFx02", &RevealDialog::goFx02);
});

// The image server's answer to an upload.
struct UploadReply {
    std::string url;
};
// Names the field that SaveJson::FromText fills when UploadCapture parses the server's reply.
BRINDLE_SAVE_FIELDS(UploadReply, url)

namespace {
constexpr int kStageAssetId = 6090;
// Same shape as the aspect in FitAfterLook. Change both together, or the picture is stretched on
// its rect.
constexpr int kTextureWidth = 750;
constexpr int kTextureHeight = 1624;
constexpr float kImmediateFraming = 0.001f;
constexpr float kAfterShowPause = 1.f;
constexpr float kRevealFailSafe = 6.f;
constexpr const char* kShow = "show";

// May return null when the step has no loadable file, so callers test the result before using it.
std::shared_ptr<const ChangeJsonConfigModel> TaskFile(const DRLegendTaskInfo& part, int step) {
    return ChangeJsonConfigModel::Load(part.GetTaskPath(step));
}
void Show(Node* node, bool show) {
    if (node) node->SetActive(show);
}
// Overload for component fields: it switches the whole node the component sits on, not just the
// component.
template <class T> void Show(const Ref<T>& c, bool show) {
    if (T* t = c.TryGet()) t->GetNode().SetActive(show);
}
} // namespace

// A legendStatus of zero or less is not put in the bag at all; OnOpen then leaves m_legendStatus
// at -1 and RunReveals takes the step from the LegendManager model.
void RevealDialog::Open(int partId, std::function<void()> complete, bool revealAll, int legendStatus) {
    auto bag = GuiParams::Create();
    bag->AddValue("PartID", partId);
    bag->AddValue("RevealAll", revealAll);
    if (legendStatus > 0) bag->AddValue("LegendStatus", legendStatus);
    // Adapts the plain callback to the bag's delegate signature; the argument list is ignored, and
    // an empty callback is accepted.
    bag->AddDelegage("CompleteCB", [complete](const std::vector<std::any>&) {
        if (complete) complete();
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kFormId, GuiParams::AsUserData(bag), true, false);
}

void RevealDialog::CloseRevealDialog() {
    UIComponent& ui = GameFramework::Instance().UI();
    if (UIComponentExtend::HasUIForm(ui, kFormId)) UIComponentExtend::CloseUIForm(ui, kFormId);
}

// Builds one rig under its own root. With a view, the rig's camera draws continuously into a new
// texture shown by that view; without one, no texture is made. If the template cannot be loaded,
// the returned stage has no hero, so the next OnOpen tries again.
RevealDialog::Stage RevealDialog::MakeStage(const char* name, RawImage* view) {
    Stage stage;
    const auto stageTemplate = AssetUtility::LoadGameobjecSync(kStageAssetId);
    if (!stageTemplate) return stage;
    Node& root = HeroManager::Instance().NewStageRoot(name);
    Node& instance = stageTemplate->Instantiate(&root);
    HeroHelper* hero = instance.GetComponent<HeroHelper>();
    if (!hero) return stage;
    stage.hero = Ref<HeroHelper>(*hero);
    CameraHelper* cameraHelper = hero->cameraHelper.TryGet();
    Camera* camera = cameraHelper ? cameraHelper->MainCamera.TryGet() : nullptr;
    if (!camera) return stage;
    // Limits the camera to its rig's own hero layer, so it leaves out whatever stands on other
    // layers.
    camera->cullingMask = Layer::Mask(hero->heroLayerId);
    if (view) {
        stage.texture = RenderTexture::Create(kTextureWidth, kTextureHeight, RenderTexture::kDepth24, name);
        camera->targetTexture = Ref<RenderTexture>(*stage.texture);
        view->texture = stage.texture->GetTexture();
        view->SetColor(Color::White());
    } else {
        // The capture rig draws only while it captures.
        camera->SetEnabled(false);
    }
    return stage;
}

void RevealDialog::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    // Lowered before anything loads. Every path that gives up must raise it again, as the early
    // exits in RunReveals, PlayReveal and PlayDecorationReveal do, or whoever polls it keeps
    // waiting.
    IsRevealReady = false;
    // The form object can be opened again, so the callback and status of the previous opening are
    // cleared before the new parameters are read.
    completeCB = nullptr;
    bool revealAll = false;
    int partId = 0;
    m_legendStatus = -1;
    if (m_Params) {
        if (auto cb = m_Params->GetDelegage("CompleteCB")) completeCB = [cb] { cb({}); };
        revealAll = m_Params->GetBoolParams("RevealAll");
        partId = m_Params->GetIntParams("PartID");
        if (m_Params->HasKey("LegendStatus")) m_legendStatus = m_Params->GetIntParams("LegendStatus");
    }
    Show(goFx01.TryGet(), false);
    Show(goFx02.TryGet(), false);
    // Rigs are kept between openings, since OnClose destroys just the heroes on them; a rig is
    // made here on first use or when its hero reference has become invalid.
    if (!m_after.hero.IsValid()) m_after = MakeStage("RevealAfter", revealImg.TryGet());
    if (!m_before.hero.IsValid()) m_before = MakeStage("RevealBefore", revealImgOrigin.TryGet());
    if (!m_capture.hero.IsValid()) m_capture = MakeStage("RevealCapture", nullptr);
    FitAfterLook();
    // Starts with the after look fully clipped away, so it cannot flash up before the sweep.
    SetClip(1.f);
    ShowReveal(revealAll, LegendManager::GetLegendPart(partId));
}

void RevealDialog::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    // Stops the sweep first, so its update no longer moves the clip while the heroes and sprites
    // are being released.
    m_sweep.Kill();
    for (Stage* stage : {&m_after, &m_before, &m_capture})
        if (HeroHelper* hero = stage->hero.TryGet()) hero->DestroyHero();
    if (Image* mask = bgImgMask.TryGet()) mask->SetSprite(nullptr);
    if (Node* bg = bgImg.TryGet())
        if (Image* image = bg->GetComponent<Image>()) image->SetSprite(nullptr);
    // Nothing waits on a dialog that is gone.
    IsRevealReady = true;
}

void RevealDialog::FitAfterLook() {
    // The after look covers the screen exactly as the before look does (both keep the canvas
    // picture's shape and cover the screen), though it hangs from the top of its clip rect.
    const Vec2 screen = GetNode().Size();
    const float aspect = 750.f / 1624.f;
    // Picks the width that covers the screen in both directions. A 1080 x 1920 screen needs only
    // about 887 for its height, so width stays 1080 and height becomes about 2339; a 750 x 1800
    // screen needs about 831 x 1800.
    const float width = std::max(screen.x, screen.y * aspect);
    const Vec2 size(width, width / aspect);
    for (Node* node : {bgImg.TryGet(), revealImg.TryGet() ? &revealImg->GetNode() : nullptr}) {
        if (!node) continue;
        // Anchored to the top edge because SetClip changes the clip rect's height: the picture
        // keeps its place while the rect grows. The centre pivot, moved down half a screen, puts
        // the picture in the middle of the screen.
        node->SetAnchors(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f));
        node->SetPivot(Vec2(0.5f, 0.5f));
        node->SetAnchoredPosition(Vec2(0.f, -screen.y * 0.5f));
        node->SetSizeDelta(size);
    }
}

// clip is the share still hidden: 1 hides the after look, 0 shows it whole. On a dialog 1624 high,
// 0.25 gives a rect of 0.75 * 1624 = 1218. Values outside 0 to 1 are clamped.
void RevealDialog::SetClip(float clip) {
    // The after look shows above the sweeping line: its clip rect covers the revealed part.
    Node* rect = revealClip.TryGet();
    if (!rect) return;
    const float height = GetNode().Size().y;
    rect->SetSizeDelta(Vec2(rect->SizeDelta().x, std::clamp(1.f - clip, 0.f, 1.f) * height));
}

void RevealDialog::ShowReveal(bool revealAll, std::shared_ptr<const DRLegendTaskInfo> part) {
    StartRoutine(RunReveals(revealAll, std::move(part)));
}

// Chooses which steps to play and in what order, then reports completion once, after the last of
// them. A missing part still calls completeCB, so the caller is not left hanging.
Routine RevealDialog::RunReveals(bool revealAll, std::shared_ptr<const DRLegendTaskInfo> part) {
    if (!part) {
        Log::Warning("reveal: no story part to reveal");
        IsRevealReady = true;
        if (completeCB) completeCB();
        co_return;
    }
    const int count = DRExcelExtend::GetLegendTaskCount(*part);
    // The closure must stay a local of this coroutine: a coroutine lambda reads its captures from
    // the closure object, which therefore has to live until the awaited routine ends. The flag is
    // shared because the completion callback holds it too.
    auto wipe = [this, part](int step, int bgStep) -> Routine {
        auto done = std::make_shared<bool>(false);
        co_await StartRoutine(PlayReveal(part, step, bgStep, [done] { *done = true; })).Finished();
        co_await Until([done] { return *done; });
    };
    auto room = [this, part](int step) -> Routine {
        auto done = std::make_shared<bool>(false);
        co_await StartRoutine(PlayDecorationReveal(part, step, [done](int) { *done = true; })).Finished();
        co_await Until([done] { return *done; });
    };
    const int status = m_legendStatus > 0 ? m_legendStatus : LegendManager::Instance().Model().LegendStatus;
    const auto stepFile = TaskFile(*part, status);
    // The room comes first, then the looks against the last step's background. With four steps
    // that is room 3, then steps 1 and 2 over background 4; with three it is room 2, then step 1
    // over background 3. With fewer steps, revealAll has no effect and the branches below decide.
    if (revealAll && count >= 4) {
        co_await StartRoutine(room(3)).Finished();
        co_await StartRoutine(wipe(1, 4)).Finished();
        co_await StartRoutine(wipe(2, 4)).Finished();
    } else if (revealAll && count == 3) {
        co_await StartRoutine(room(2)).Finished();
        co_await StartRoutine(wipe(1, 3)).Finished();
    } else if (stepFile && HeroHelper::IsDecoration(stepFile->heroAssetId)) {
        co_await StartRoutine(room(count >= 4 ? 3 : 2)).Finished();
    } else {
        // Reached for a single look, also when the step's file did not load; PlayReveal then logs
        // and completes. With fewer than four steps the look is step 1 whatever the status says.
        const int step = count >= 4 ? status : 1;
        co_await StartRoutine(wipe(step, step)).Finished();
    }
    if (completeCB) completeCB();
}

// Builds the file's hero on a rig and frames it for dressing. ready is set even if the rig has
// gone by the time the callback runs, and it is shared so that the callback can outlive the
// coroutine waiting on it.
void RevealDialog::InitHero(HeroHelper& hero, const ChangeJsonConfigModel& file, bool restore, std::shared_ptr<bool> ready) {
    Ref<HeroHelper> h(hero);
    hero.Init(file.heroAssetId, file.heroPoseId, file.heroInheritId, file.defaultSkin, file.extraSkins, file.replaceSkin,
              [h, ready] {
                  if (HeroHelper* built = h.TryGet())
                      if (CameraHelper* camera = built->cameraHelper.TryGet())
                          camera->ChangeCamera(CameraChangeType::CameraChangeDressUp, nullptr, Vec3(0.f), 0.f, kImmediateFraming);
                  *ready = true;
              },
              restore, true, true, false);
}

// Prefers the saved capture of the room named by homeBgAssetId and falls back to the homeBg sprite
// when there is no id or no such file on disk. Both looks get the same backdrop, so the sweep
// changes just the heroine.
void RevealDialog::ShowBackground(const ChangeJsonConfigModel& file) {
    Image* after = bgImg.TryGet() ? bgImg->GetComponent<Image>() : nullptr;
    Image* under = bgImgMask.TryGet();
    if (file.homeBgAssetId > 0) {
        const std::string path = CameraHelper::GetPngFilePath(FinalName(file.homeBgAssetId));
        std::error_code ec;
        // The error_code overload reports a failed lookup as false instead of throwing, which
        // leads to the sprite fallback.
        if (std::filesystem::exists(path, ec)) {
            for (Image* image : {after, under})
                if (image) AsyncImage::Instance().LoadLocalImage("file://" + path, *image, Vec2(0.5f, 0.5f), true);
            return;
        }
    }
    const SpritePtr sprite = AssetUtility::LoadSpriteSync(file.homeBg, Vec2(0.5f, 0.5f));
    for (Image* image : {after, under})
        if (image && sprite) image->SetSprite(sprite);
}

// IsRevealReady goes up before the wait, so it means the heroes are built, not that the animation
// has begun. The transition flag is cleared afterwards, so in a chain of reveals just the first
// one waits.
Routine RevealDialog::WaitForTransition() {
    IsRevealReady = true;
    if (!IsOpenRevealWithTransition) co_return;
    co_await Until([] { return !UIManager::HasTransitionShowing(); });
    IsOpenRevealWithTransition = false;
}

Routine RevealDialog::PlayReveal(std::shared_ptr<const DRLegendTaskInfo> part, int legendStatus, int legendStatus4Bg,
                                 std::function<void()> complete) {
    const auto file = TaskFile(*part, legendStatus);
    const auto bgFile = TaskFile(*part, legendStatus4Bg);
    HeroHelper* after = m_after.hero.TryGet();
    HeroHelper* before = m_before.hero.TryGet();
    if (!file || !after || !before) {
        Log::Warning("reveal: step {} of part {} cannot be shown", legendStatus, part->Id());
        IsRevealReady = true;
        if (complete) complete();
        co_return;
    }
    // Undoes the visibility set by PlayDecorationReveal, which hides these four nodes and may have
    // run just before in the same chain.
    for (Node* n : {revealImg.TryGet() ? &revealImg->GetNode() : nullptr, revealImgOrigin.TryGet() ? &revealImgOrigin->GetNode() : nullptr,
                    bgImg.TryGet(), bgImgMask.TryGet() ? &bgImgMask->GetNode() : nullptr})
        Show(n, true);
    Show(revealImgDecoration, false);
    SetClip(1.f);
    auto afterReady = std::make_shared<bool>(false);
    auto beforeReady = std::make_shared<bool>(false);
    // The after rig restores the step's choices; the before rig below gets the same file with
    // restore set to false. That flag and the inherited skins are what make the two looks differ.
    InitHero(*after, *file, true, afterReady);
    // The look before the step's tasks: the defaults, or the look the step inherits.
    Ref<HeroHelper> b(*before);
    const int inherit = file->heroInheritId;
    const auto replace = file->replaceSkin;
    before->Init(file->heroAssetId, file->heroPoseId, file->heroInheritId, file->defaultSkin, file->extraSkins, file->replaceSkin,
                 [b, beforeReady, inherit, replace] {
                     if (HeroHelper* built = b.TryGet()) {
                         // A positive id means the step continues an earlier look, so the before
                         // picture must show that look rather than the defaults. The values are
                         // copied into the callback, which may run after this coroutine has moved
                         // on.
                         if (inherit > 0) built->RestoreInheritSkins(inherit, replace);
                         if (CameraHelper* camera = built->cameraHelper.TryGet())
                             camera->ChangeCamera(CameraChangeType::CameraChangeDressUp, nullptr, Vec3(0.f), 0.f, kImmediateFraming);
                     }
                     *beforeReady = true;
                 },
                 false, true, true, false);
    ShowBackground(bgFile ? *bgFile : *file);
    // Both heroes must be complete before the line moves, or the sweep would uncover a half-built
    // look.
    co_await Until([afterReady, beforeReady] { return *afterReady && *beforeReady; });
    co_await StartRoutine(WaitForTransition()).Finished();

    Node* line = goFx01.TryGet();
    Show(line, true);
    Show(goFx02.TryGet(), true);
    Vec3 corners[4];
    GetNode().WorldCorners(corners);
    const float top = corners[1].y;
    const float bottom = corners[0].y;
    const float height = top - bottom;
    // kSweepMargin is a percentage of the dialog's height in world units, so the line's inset
    // scales with the screen.
    const float margin = kSweepMargin * height / 100.f;
    auto swept = std::make_shared<bool>(false);
    if (line) {
        line->SetWorldPosition(Vec3(line->WorldPosition().x, top - margin, 0.f));
        Ref<RevealDialog> self(*this);
        Ref<Node> l(*line);
        m_sweep = Tween::MoveWorld(l, Vec3(line->WorldPosition().x, bottom + margin, 0.f), kSweepSeconds)
                      .SetOwner(*this)
                      .OnUpdate([self, l, top, height] {
                          RevealDialog* dialog = self.TryGet();
                          Node* node = l.TryGet();
                          // Ties the clip to the line's real position: with top 10, height 20 and
                          // the line at 5, a quarter has been passed, so clip is 1 - 5 / 20 =
                          // 0.75. The height test prevents a division by zero.
                          if (dialog && node && height > 0.f) dialog->SetClip(1.f - (top - node->WorldPosition().y) / height);
                      })
                      .OnComplete([swept] { *swept = true; });
    } else {
        *swept = true;
    }
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kRevealSound);
    // Runs beside the sweep on the third rig, so the two heroes on screen are not disturbed. This
    // capture is neither cached in memory nor uploaded.
    StartCapture(file, 0, 0, false, false);
    co_await Until([swept] { return *swept; });
    Show(line, false);
    co_await Wait(kHoldSeconds);
    // The line stops at its margin, not at the edge, so the remaining strip is opened here.
    SetClip(0.f);
    Show(goFx02.TryGet(), false);
    if (complete) complete();
}

// Plays a room's entrance on the after rig, with no before look. complete receives the room's
// asset id, or 0 if it could not be shown; RunReveals ignores the value.
Routine RevealDialog::PlayDecorationReveal(std::shared_ptr<const DRLegendTaskInfo> part, int legendStatus,
                                           std::function<void(int)> complete) {
    const auto file = TaskFile(*part, legendStatus);
    HeroHelper* room = m_after.hero.TryGet();
    if (!file || !room) {
        IsRevealReady = true;
        if (complete) complete(0);
        co_return;
    }
    Show(revealImgDecoration, true);
    Show(revealImgOrigin, false);
    Show(bgImg.TryGet(), false);
    if (Image* mask = bgImgMask.TryGet()) mask->GetNode().SetActive(false);
    // The room is drawn by the after rig's camera, shown whole in the decoration picture.
    if (RawImage* decoration = revealImgDecoration.TryGet(); decoration && m_after.texture)
        decoration->texture = m_after.texture->GetTexture();
    // Hides just the picture's node. The after rig's camera keeps drawing into the same texture,
    // which the decoration picture now shows.
    Show(revealImg, false);
    auto ready = std::make_shared<bool>(false);
    InitHero(*room, *file, true, ready);
    co_await Until([ready] { return *ready; });
    co_await StartRoutine(WaitForTransition()).Finished();
    auto shown = std::make_shared<bool>(false);
    if (HeroHelper* r = m_after.hero.TryGet()) r->PlayAnimation(kShow, [shown] { *shown = true; });
    // A room is captured at its own size, cached and uploaded; the cached file is the kind
    // ShowBackground looks for by asset id.
    StartCapture(file, kRoomCaptureWidth, kRoomCaptureHeight, true, true);
    co_await Until([shown] { return *shown; });
    co_await Wait(kAfterShowPause);
    if (complete) complete(file->heroAssetId);
}

void RevealDialog::StartCapture(std::shared_ptr<const ChangeJsonConfigModel> jsonModel, int preW, int preH, bool preCache, bool upload) {
    // The capture runs on the shared runner: it finishes even when the dialog closes first.
    CoroutineHelper::Instance().StartRoutine(_IStartCapture(std::move(jsonModel), preW, preH, preCache, upload));
}

Routine RevealDialog::_IStartCapture(std::shared_ptr<const ChangeJsonConfigModel> file, int preW, int preH, bool preCache, bool upload) {
    HeroHelper* hero = m_capture.hero.TryGet();
    if (!hero || !file) co_return;
    Ref<HeroHelper> h(*hero);
    // The rig is switched off at the end of each finished capture, so it has to be switched on
    // again before the next hero is built.
    hero->GetNode().SetActive(true);
    auto ready = std::make_shared<bool>(false);
    InitHero(*hero, *file, true, ready);
    // Also ends when the rig is destroyed, since the ready callback might then never come; the
    // camera test below stops the routine in that case.
    co_await Until([ready, h] { return *ready || !h.TryGet(); });
    HeroHelper* built = h.TryGet();
    CameraHelper* camera = built ? built->cameraHelper.TryGet() : nullptr;
    if (!camera) co_return;
    const int heroId = file->heroAssetId;
    auto path = std::make_shared<std::string>();
    co_await camera->StartRoutine(camera->CapturePNG(FinalName(heroId), Ref<RenderTexture>(), [path](std::string written) {
        *path = std::move(written);
    }, preW, preH)).Finished();
    if (HeroHelper* b = h.TryGet()) b->GetNode().SetActive(false);
    // An empty path means no file was written, so there is nothing to cache or upload.
    if (path->empty()) co_return;
    if (preCache) AsyncImage::Instance().CacheLocalImage("file://" + *path);
    if (upload) UploadCapture(heroId, *path);
}

// Shared by the capture, the upload and the background lookup, so they must keep agreeing on it:
// asset 12 gives final_12.png.
std::string RevealDialog::FinalName(int heroId) { return "final_" + std::to_string(heroId) + ".png"; }

void RevealDialog::UploadCapture(int heroId, const std::string& path) {
    // The callbacks capture no dialog, just the id, so the reply may arrive after the form has
    // closed. A failed request, an unreadable reply or an empty url leaves the user's record
    // unchanged.
    RequestManager::Upload("/images", FinalName(heroId), path, [heroId](const std::string& reply) {
        UploadReply answer;
        std::string why;
        if (!SaveJson::FromText(reply, answer, why) || answer.url.empty()) return;
        if (ProxyManager::Instance().HasProxy(UserProxy::kName)) ProxyManager::userProxy()->SaveHeroImg(heroId, answer.url);
    }, [](const RequestError&) {}, 0);
}

} // namespace brindle
