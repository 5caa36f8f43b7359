/*
 * Turns a framing type into a camera position, an orthographic size and a background scale, and
 * writes the camera's view to PNG files. ChangeCameraByType passes a real change of type to
 * ChangeCamera, which reads the hero's row and fills the gaps, and ChangeViewPort then tweens
 * camera and background together. Both capture routines run Capture, which lends the camera a
 * texture, waits for the file and gives back the texture the caller named. The routines span
 * several frames, so they look the camera and the watermark up again after a wait.
 */
#include "game/makeover/rig/CameraHelper.h"

#include "game/makeover/rig/HeroHelper.h"
#include "game/makeover/rig/HeroManager.h"
#include "game/tables/rows/DRHeroInfo.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/object/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace brindle {

BRINDLE_REGISTER_COMPONENT(CameraHelper, "CameraHelper", [](FieldList<CameraHelper>& f) {
    f.Add("MainCamera", &CameraHelper::MainCamera).Add("heroHelper", &CameraHelper::heroHelper).Add("heroBg", &CameraHelper::heroBg);
});

namespace {
// Framings for a hero whose row leaves them unset.
const Vec3 kDressUpDefault(0.f, 207.f, -230.f);
const Vec3 kMakeUpDefault(0.f, 380.f, -230.f);
const Vec3 kHalfDefault(0.f, 340.f, -230.f);
// A position of exactly (0, 0, 0) means "not set", both in a row and as a caller's realPosition,
// so the origin itself cannot be asked for.
bool IsZero(Vec3 v) { return v.x == 0.f && v.y == 0.f && v.z == 0.f; }
Vec3 ToVec(const RowVector3& v) { return Vec3(v.x, v.y, v.z); }

// The list is built on first use and shared by every rig; entries are added but not removed here.
std::vector<std::string>& Scanned() {
    static std::vector<std::string> paths;
    return paths;
}
} // namespace

void CameraHelper::OnCreate() {
    if (Node* mark = GetNode().FindChild("Watermark")) waterMark = Ref<Node>(*mark);
    // The scale is read once, before any framing has changed it, because ChangeViewPort multiplies
    // from this base.
    if (Node* bg = heroBg.TryGet()) heroBgBaseScale = bg->LocalScale();
    if (!MainCamera.IsValid())
        if (Camera* camera = GetNode().GetComponent<Camera>()) MainCamera = Ref<Camera>(*camera);
}

std::string CameraHelper::CaptureFilePath() { return (fs::path(DataFolder::Path()) / "Capture").string(); }
std::string CameraHelper::GetPngFilePath(const std::string& fileName) { return CaptureFilePath() + "/" + fileName; }
std::string CameraHelper::GetPngFilePath4Dev(const std::string& fileName) {
    return (fs::path(DataFolder::Path()) / "Pictures" / fileName).string();
}

void CameraHelper::CreateCaptureDirectory() {
    std::error_code ec;
    // With the error code overload a failure is reported in ec instead of thrown, so it ends as a
    // warning in the log.
    fs::create_directories(CaptureFilePath(), ec);
    if (ec) Log::Warning("capture folder: {}", ec.message());
}

const std::vector<std::string>& CameraHelper::ScannedPictures() { return Scanned(); }

void CameraHelper::ChangeCameraByType(CameraChangeType type, std::function<void()> completion, Vec3 realPosition,
                                      float realOrthoSize) {
    // Asking for the current type moves nothing, even with another position or size, but still
    // completes at once so a waiting caller goes on. ChangeCamera has no such test and can reframe
    // within the same type.
    if (type != CurType) {
        ChangeCamera(type, std::move(completion), realPosition, realOrthoSize, kFramingSeconds);
        return;
    }
    if (completion) completion();
}

void CameraHelper::ChangeCamera(CameraChangeType type, std::function<void()> completion, Vec3 realPosition,
                                float realOrthoSize, float duration) {
    const HeroHelper* hero = heroHelper.TryGet();
    const auto row = hero ? HeroManager::GetHeroInfo(hero->heroId) : nullptr;
    // Without a row of its own a hero is framed like the heroine of the albums (6001).
    const auto info = row ? row : HeroManager::GetHeroInfo(HeroHelper::kAlbumFallbackHeroId);
    CurType = type;
    Vec3 position(0.f);
    float size = 0.f, scale = 1.f;
    switch (type) {
    case CameraChangeType::CameraChangeDressUp:
        position = info && !IsZero(ToVec(info->DressUpCamPos())) ? ToVec(info->DressUpCamPos()) : kDressUpDefault;
        size = info ? info->DUCamOrthoSize() : 0.f;
        scale = info ? info->DressUpBgScale() : 1.f;
        break;
    case CameraChangeType::CameraChangeMakeUp:
        position = info && !IsZero(ToVec(info->MakeUpCamPos())) ? ToVec(info->MakeUpCamPos()) : kMakeUpDefault;
        // A size from the caller wins over the row's: with realOrthoSize 300 and a row value of
        // 250 the result is 300, and with 0 it is 250.
        size = realOrthoSize != 0.f ? realOrthoSize : (info ? info->MUCamOrthoSize() : 0.f);
        scale = info ? info->MakeUpBgScale() : 1.f;
        break;
    case CameraChangeType::CameraChangeHalf:
        position = info && !IsZero(ToVec(info->HalfCamPos())) ? ToVec(info->HalfCamPos()) : kHalfDefault;
        size = realOrthoSize != 0.f ? realOrthoSize : (info ? info->HFCamOrthoSize() : 0.f);
        scale = info ? info->HalfBgScale() : 1.f;
        break;
    }
    if (!IsZero(realPosition)) position = realPosition;
    // Without a usable size the camera keeps its present one, so the size tween ends where it
    // starts.
    if (size <= 0.f)
        if (const Camera* camera = MainCamera.TryGet()) size = camera->orthographicSize;
    if (scale <= 0.f) scale = 1.f;
    ChangeViewPort(position, size, scale, duration, std::move(completion));
}

void CameraHelper::ChangeViewPort(Vec3 position, float orthoSize, float scale, float duration,
                                  std::function<void()> completion) {
    // The running framing is stopped first, or two sequences would pull the same camera to
    // different places.
    m_framing.Kill();
    Camera* camera = MainCamera.TryGet();
    if (!camera) {
        if (completion) completion();
        return;
    }
    Ref<Camera> cam(*camera);
    m_framing = Tween::Sequence();
    m_framing.Append(Tween::MoveLocal(Ref<Node>(camera->GetNode()), position, duration));
    // The tween outlives this call, so it holds a Ref and looks the camera up on each step.
    m_framing.Join(Tween::To([cam] { return cam.TryGet() ? cam->orthographicSize : 0.f; },
                             [cam](float v) { if (Camera* c = cam.TryGet()) c->orthographicSize = v; }, orthoSize, duration));
    // The target is always base times scale, so framings do not add up: with a base of 2, a scale
    // of 1.5 gives 3 and a later scale of 1 gives 2 again.
    if (Node* bg = heroBg.TryGet()) m_framing.Join(Tween::Scale(Ref<Node>(*bg), heroBgBaseScale * scale, duration));
    m_framing.SetOwner(*this);
    if (completion) m_framing.OnComplete(std::move(completion));
}

Routine CameraHelper::Capture(int width, int height, std::string path, Ref<RenderTexture> origin, std::shared_ptr<bool> ok) {
    Camera* camera = MainCamera.TryGet();
    if (!camera) co_return;
    // The texture is held in a member because the camera and the asynchronous write both use it
    // across frames.
    m_capture = RenderTexture::Create(width, height, RenderTexture::kDepth32, "capture");
    camera->targetTexture = Ref<RenderTexture>(*m_capture);
    co_await EndOfFrame();
    if (Camera* cam = MainCamera.TryGet()) cam->Render();
    // The flag is shared between this routine and the write's callback, which sets it later; the
    // routine waits on it below.
    auto done = std::make_shared<bool>(false);
    m_capture->SavePngAsync(path, [done, ok, path](bool written, const std::string& error) {
        *done = true;
        *ok = written;
        if (written) Log::Info("capture : {}", path);
        else Log::Warning("capture '{}' not written: {}", path, error);
    });
    co_await Until([done] { return *done; });
    // The camera gets its own target back before the texture is released, so it is never left
    // drawing into a freed one.
    if (Camera* cam = MainCamera.TryGet()) cam->targetTexture = origin;
    // The capture texture is freed once the picture is written.
    m_capture.reset();
    co_await NextFrame();
}

Routine CameraHelper::CapturePNG(std::string fileName, Ref<RenderTexture> originRenderTexture,
                                 std::function<void(std::string)> complete, int preW, int preH) {
    CreateCaptureDirectory();
    // Width and height fall back separately: 600 x 0 is captured as 600 x 812.
    const int width = preW < 1 ? kCaptureWidth : preW;
    const int height = preH < 1 ? kCaptureHeight : preH;
    const std::string path = GetPngFilePath(fileName);
    auto ok = std::make_shared<bool>(false);
    co_await StartRoutine(Capture(width, height, path, originRenderTexture, ok)).Finished();
    if (complete) complete(*ok ? path : std::string());
}

Routine CameraHelper::CapturePNG2Dev(std::string fileName, Ref<RenderTexture> originRenderTexture, bool enableWaterMark,
                                     std::function<void(bool)> written) {
    Node* mark = waterMark.TryGet();
    if (enableWaterMark && mark) mark->SetActive(true);
    const std::string path = GetPngFilePath4Dev(fileName);
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    auto ok = std::make_shared<bool>(false);
    co_await StartRoutine(Capture(static_cast<int>(initWidth), static_cast<int>(initHeight), path, originRenderTexture, ok)).Finished();
    // Only a picture that was really written is recorded for the gallery.
    if (*ok) co_await StartRoutine(OnSaveImages2Dev(path)).Finished();
    Log::Info("capture 2 dev : {}", path);
    if (enableWaterMark)
        if (Node* m = waterMark.TryGet()) m->SetActive(false);
    if (written) written(*ok);
}

Routine CameraHelper::OnSaveImages2Dev(std::string filePath) {
    co_await Wait(0.1f);
    // The desktop gallery has no scanner: the path is recorded as the scan would index it.
    Scanned().push_back(filePath);
}

} // namespace brindle
