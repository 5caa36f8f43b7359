// The three forms that cover the screen while the scene behind changes: the merge and board
// transition (10302, the logo with a hint), the story transition (10300, a shaped window that
// closes and reopens) and the activity transition (10646, the logo alone, also used without a
// scene change). Each runs one routine from its opening to its own close; closing the form any
// other way stops the routine, and the callbacks it had not reached never run.
#pragma once
#include "game/ui/GuiForm.h"

#include <string>
#include <vector>

namespace brindle {

class DRScene;
class RigRenderer;

// What the three share: reading the bag, the waits and the logo.
class TransitionBase : public GuiForm {
protected:
    struct Steps {
        std::string sceneKey;
        float middleDelay = 0.f;
        std::function<void(const std::string&)> changeSceneCB;
        std::function<void()> changeCompleteCB;
        std::function<void()> preChangeSceneCB;
        std::shared_ptr<const DRScene> scene;
    };
    Steps ReadSteps() const;
    // Until the scene the key names has loaded, when it needs loading, or until the scene change
    // under way at the start has ended elsewhere (a target that failed to load ends at home).
    static Routine SceneWait(std::shared_ptr<const DRScene> scene);
    // Until the story has started (at most 6 s), when the story procedure is current.
    static Routine StoryWait();
    // Until the reveal screen is ready (at most 6 s), when a reveal waits on this transition.
    static Routine RevealWait();
    // Plays a logo animation once and waits for its end (no time without a logo rig).
    Routine PlayLogo(const char* animation);
    void PrepareLogo(bool resetPose);
    void ShowCovers(int transitionType);
    void HideMask1();
    Routine BlackRoutine(bool changesScene);

    void OnClose(bool isShutdown, const UserData& userData) override;
};

// One authored entry of the hint lists.
struct TransitionMergeType {
    int type = 0;
};
struct TransitionGuide {
    std::string sprite;
};

class TransitionForm : public TransitionBase {
public:
    // Authored on the template: merge item types for the merge hint and asset ids of the picture
    // hints. An empty merge list means the picture hint.
    std::vector<TransitionMergeType> mergeTypes;
    std::vector<TransitionGuide> guideAssetId;

protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine LogoRoutine();
};

class TransitionFormShape : public TransitionBase {
protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine ShapeRoutine();
};

class TransitionForm4UI : public TransitionBase {
protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine LogoRoutine();
};

} // namespace brindle
