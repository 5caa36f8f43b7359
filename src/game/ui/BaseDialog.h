// A modal dialog: a form with a tappable dark backdrop "Mask" that fades in under the panel as it
// opens and out as it closes, plus hooks for content to prepare before the panel shows.
#pragma once
#include "game/ui/GuiForm.h"

#include "engine/math/Math.h"

namespace brindle {

class Image;

class BaseDialog : public GuiForm {
public:
    bool EnableAnim = true;
    bool EnableCloseAnim = true;
    std::function<void()> OnOpenAction;
    // False while the open animation runs; the tutorial waits for it.
    bool AnimationFinish = false;
    float maskBgAlpha = 0.993f;
    Ref<Node> m_Panel;

    void Close(bool ignoreFade = false) override;

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;

    virtual void OnClickMask(Node& obj) {}
    virtual void BeforeScaleAnimation(const UserData& userData) {}
    virtual void OnCompleteScale();

    Image* m_Mask = nullptr;

private:
    Color m_maskColor{0.f, 0.f, 0.f, 1.f};
};

// A dialog with a hook once a second while it is active.
class BaseDialogUpdatePerSec : public BaseDialog {
protected:
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    virtual void UpdatePerSecond() {}

    float _timeTick = 0.f;
};

} // namespace brindle
