// The reveal of a finished story step (form 10606): the heroine before the step's tasks and in
// her saved look after them, over the step's background, wiped from the top of the screen to the
// bottom by a sweeping line; a room step plays its "show" animation instead. Meanwhile a hidden
// third rig captures the finished look as "final_{hero id}.png" (rooms are also uploaded and the
// address kept in the saved look); those captures are the backgrounds later screens show.
#pragma once

#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/ui/GuiForm.h"

#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace brindle {

class DRLegendTaskInfo;
class HeroHelper;
class Image;
class RawImage;

class RevealDialog : public GuiForm {
public:
    static constexpr int kFormId = 10606;
    static constexpr int kRevealSound = 2006;
    static constexpr float kSweepSeconds = 3.6f;
    static constexpr float kHoldSeconds = 0.6f;
    static constexpr float kSweepMargin = 1.5f;
    static constexpr int kRoomCaptureWidth = 1217;
    static constexpr int kRoomCaptureHeight = 1624;

    std::string_view TypeName() const override { return "RevealDialog"; }

    static inline bool IsOpenRevealWithTransition = false;
    static inline bool IsRevealReady = true;

    Ref<Node> bgImg;            // the after background, clipped with the after look
    Ref<Image> bgImgMask;       // the background under it
    Ref<RawImage> revealImg;
    Ref<RawImage> revealImgOrigin;
    Ref<RawImage> revealImgDecoration;
    Ref<Node> revealClip;       // the clipping rect of the after look, growing downwards
    Ref<Node> goFx01;
    Ref<Node> goFx02;
    std::function<void()> completeCB;

    // Opens the reveal of the current step of a story part; `complete` runs when it is over.
    static void Open(int partId, std::function<void()> complete, bool revealAll = false, int legendStatus = -1);
    static void CloseRevealDialog();

    void ShowReveal(bool revealAll, std::shared_ptr<const DRLegendTaskInfo> part);
    Routine PlayDecorationReveal(std::shared_ptr<const DRLegendTaskInfo> part, int legendStatus, std::function<void(int)> complete);
    Routine PlayReveal(std::shared_ptr<const DRLegendTaskInfo> part, int legendStatus, int legendStatus4Bg,
                       std::function<void()> complete);
    void StartCapture(std::shared_ptr<const ChangeJsonConfigModel> jsonModel, int preW, int preH, bool preCache, bool upload);
    // The file a finished look is captured to: "final_{hero id}.png".
    static std::string FinalName(int heroId);
    // Uploads a finished look's capture; the address the server answers becomes the look's `img`.
    // A failed upload leaves the look as it was.
    static void UploadCapture(int heroId, const std::string& path);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    struct Stage {
        Ref<HeroHelper> hero;
        RenderTexturePtr texture;
    };
    Stage MakeStage(const char* name, RawImage* view);
    Routine _IStartCapture(std::shared_ptr<const ChangeJsonConfigModel> jsonModel, int preW, int preH, bool preCache, bool upload);
    Routine RunReveals(bool revealAll, std::shared_ptr<const DRLegendTaskInfo> part);
    Routine WaitForTransition();
    void SetClip(float clip);
    void FitAfterLook();
    void ShowBackground(const ChangeJsonConfigModel& file);
    void InitHero(HeroHelper& hero, const ChangeJsonConfigModel& file, bool restore, std::shared_ptr<bool> ready);

    Stage m_after, m_before, m_capture;
    int m_legendStatus = -1;
    TweenHandle m_sweep;
};

} // namespace brindle
