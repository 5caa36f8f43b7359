// The root of the story scene: it holds the part to play and the scene's own controls (the skip
// and back buttons, the developer button), and hands the part to the part view. hasStart tells the
// procedure and the transition covers that the part is on screen.
#pragma once

#include "game/story/assets/LegendRecords.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace brindle {

class Button;
class LegendChangeBase;
class LegendPartUI;
class LegendSkipBtn;
class LegendSpeechUI;
class Node;

class LegendPlotManager : public Component {
public:
    std::string_view TypeName() const override { return "LegendPlotManager"; }
    static LegendPlotManager* Instance() { return s_instance.TryGet(); }

    // The scene object's parts.
    Ref<LegendSkipBtn> SkipBtn;
    Ref<Button> BackBtn;
    Ref<LegendPartUI> legendPartUI;
    Ref<Node> TestButton;
    int LegendLineVersion = 1;

    std::shared_ptr<LegendPart> legendPart;
    bool hasStart = false;
    std::weak_ptr<LegendScene> CurrentScene;
    std::weak_ptr<LegendSpeech> CurrentSpeech;
    // The story's skin composer for inherited looks; callers skip their step when it is absent.
    std::unique_ptr<LegendChangeBase> ChangeHelper;

    void SetDebug(bool enableDebug, std::function<void()> showDebugDialog);
    void ShowDebugDialog();
    void Play(bool testMode, bool replay, std::function<void()> endAction);
    LegendSpeechUI* CurrentSpeechUI() const;

    void OnCreate() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline Ref<LegendPlotManager> s_instance;
    std::function<void()> m_showDebugDialog;
};

} // namespace brindle
