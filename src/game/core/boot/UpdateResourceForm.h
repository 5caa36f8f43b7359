// The update progress form: the start picture with a bar and the line saying what the update
// does ("Checking for updates...", "Downloading...  (40%)"). It ships inside the app, so the
// update chain builds it from its built-in template before any content has loaded.
#pragma once
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"

#include <string_view>

namespace brindle {

class UpdateResourceForm : public Component {
public:
    static constexpr std::string_view Template = "boot/UpdateResource";
    // Shows above the home screen and dialogs, below the system windows.
    static constexpr std::string_view Group = "Loading-0";

    // A new form from the built-in template, or none (logged) when the template is missing.
    static Ref<UpdateResourceForm> Create();

    // The status text (through the built-in dictionary) and the bar, at most full; the sparkle
    // shows only once the bar has started to fill.
    void SetProgress(float progress, std::string_view desc);
    float Progress() const;

    Ref<Slider> m_Process;
    Ref<Label> m_desc;
    Ref<Label> m_UserEducation;
    Ref<Node> Vfx;
};

// The store-redirect form of a forced app update: the chain stops under it, and its one button
// opens the app's store page.
class ForceUpdateForm : public Component {
public:
    static constexpr std::string_view Template = "boot/ForceUpdate";
    static Ref<ForceUpdateForm> Create();

    void OnStart(bool fromServer, bool showBg);
    void ClickToAppStore();

    Ref<Node> Bg;
    bool m_fromServer = false;

protected:
    void OnCreate() override;
};

// The native call that opens the app's page in the platform store; the desktop has no store, so
// it logs the call.
void JumpToGPStore();

} // namespace brindle
