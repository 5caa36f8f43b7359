// The camera of one hero rig: it frames the hero for the whole outfit, the make-up close-up or
// the half body with the values of the hero's row (scaling the background picture with the
// framing), and captures what it sees into PNG files: the finished looks ("final_{id}.png" in the
// capture folder, shown later as backgrounds and uploaded) and album photos for the gallery.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace brindle {

class Camera;
class HeroHelper;

enum class CameraChangeType : int { CameraChangeDressUp = 0, CameraChangeMakeUp = 1, CameraChangeHalf = 2 };

class CameraHelper : public Component {
public:
    std::string_view TypeName() const override { return "CameraHelper"; }

    static constexpr float initWidth = 750.f;
    static constexpr float initHeight = 1624.f;
    static constexpr float kFramingSeconds = 0.4f;
    static constexpr int kCaptureWidth = 375;
    static constexpr int kCaptureHeight = 812;

    Ref<Camera> MainCamera;
    Ref<HeroHelper> heroHelper;
    Ref<Node> waterMark;
    Ref<Node> heroBg;
    Vec3 heroBgBaseScale{1.f};
    CameraChangeType CurType = CameraChangeType::CameraChangeDressUp;

    static std::string CaptureFilePath();
    static std::string GetPngFilePath(const std::string& fileName);
    // The gallery's folder: "Pictures" under the data folder on the desktop.
    static std::string GetPngFilePath4Dev(const std::string& fileName);
    static void CreateCaptureDirectory();
    // Paths the gallery was told of, for tests.
    static const std::vector<std::string>& ScannedPictures();

    void ChangeCameraByType(CameraChangeType type, std::function<void()> completion, Vec3 realPosition = Vec3(0.f),
                            float realOrthoSize = 0.f);
    void ChangeCamera(CameraChangeType type, std::function<void()> completion, Vec3 realPosition, float realOrthoSize,
                      float duration);
    void ChangeViewPort(Vec3 position, float orthoSize, float scale, float duration, std::function<void()> completion);

    // Captures the camera's view at preW x preH (375 x 812 below 1) into the capture folder;
    // `complete` gets the path, or an empty text when the file could not be written.
    Routine CapturePNG(std::string fileName, Ref<RenderTexture> originRenderTexture, std::function<void(std::string)> complete,
                       int preW, int preH);
    Routine CapturePNG2Dev(std::string fileName, Ref<RenderTexture> originRenderTexture, bool enableWaterMark,
                           std::function<void(bool)> written = {});
    static Routine OnSaveImages2Dev(std::string filePath);

protected:
    void OnCreate() override;

private:
    // Renders the camera into a new texture of that size and writes it; false on failure.
    Routine Capture(int width, int height, std::string path, Ref<RenderTexture> origin, std::shared_ptr<bool> ok);
    SequenceHandle m_framing;
    RenderTexturePtr m_capture;
};

} // namespace brindle
