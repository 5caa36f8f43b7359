// The behaviour of one interface form, on the root node of the form's template. The UI form
// manager calls these hooks; a form overrides those it needs and calls the base first. By
// default a form shows when opened and hides while paused (a form above it asked to pause the
// forms it covers), and shows again when resumed.
#pragma once
#include "engine/scene/Component.h"
#include "framework/GameEventArgs.h"

#include <string>

namespace brindle {

class UIComponent;
class UIForm;
class UIGroup;

class UIFormLogic : public Component {
public:
    int SerialId() const { return m_serialId; }
    const std::string& AssetName() const { return m_assetName; }
    bool IsFormOpen() const { return m_open; }
    // Closes this form through the framework's form manager.
    void CloseSelf(UserData userData = {});
    // Whether the form manager keeps this form's tree when it closes, for the next opening of
    // its template to open again instead of a new copy (asked as it closes and again before that
    // opening). The manager then puts the nodes back where they stood when first built and ends
    // their tweens; everything else the last opening changed, the form puts back as it opens.
    virtual bool KeepsTreeWhenClosed() const { return false; }

protected:
    using Component::OnPause;

    // Once per instance, before its first open (a kept tree opens again without it).
    virtual void OnInit(const UserData& userData) {}
    virtual void OnOpen(const UserData& userData);
    // isShutdown: never true today (shutdown runs no close hook), kept for forms that ask.
    virtual void OnClose(bool isShutdown, const UserData& userData);
    virtual void OnPause();
    virtual void OnResume();
    // Another form of the group is now above this one / no longer is.
    virtual void OnCover() {}
    virtual void OnReveal() {}
    // Brought back to the top of its group.
    virtual void OnRefocus(const UserData& userData) {}
    // Every frame while open and not paused.
    virtual void OnUpdate(float elapsedSeconds, float realElapsedSeconds) {}
    virtual void OnDepthChanged(int groupDepth, int depthInGroup) {}

private:
    friend class UIComponent;
    friend class UIGroup;
    int m_serialId = 0;
    std::string m_assetName;
    bool m_open = false;
};

} // namespace brindle
