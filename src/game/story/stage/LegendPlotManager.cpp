/*
 * Owns the entry point and controls of the story scene. OnCreate publishes the manager as the one
 * Instance, through which the procedure and the story views reach it. A caller sets legendPart and
 * then calls Play, which resets the current scene and speech and passes the part on to the part
 * view. While the component is enabled it also keeps the cover's top bar hidden, and shows it
 * again when disabled.
 */
#include "game/story/stage/LegendPlotManager.h"

#include "game/core/TestConfig.h"
#include "game/debug/DebugDialog.h"

#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/speech/LegendStageViews.h"
#include "game/story/stage/LegendPartUI.h"
#include "game/story/stage/LegendSceneUI.h"

#include "engine/object/Fields.h"
#include "engine/scene/World.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendPlotManager, "LegendPlotManager", [](FieldList<LegendPlotManager>& f) {
    f.Add("SkipBtn", &LegendPlotManager::SkipBtn)
        .Add("BackBtn", &LegendPlotManager::BackBtn)
        .Add("legendPartUI", &LegendPlotManager::legendPartUI)
        .Add("TestButton", &LegendPlotManager::TestButton)
        .Add("LegendLineVersion", &LegendPlotManager::LegendLineVersion);
});

namespace {
constexpr const char* kCoverBar = "UIRoot/UI Group - Cover-0/UITopCoverForm/TopBar";
// The cover's copy of the home bar marks where rewards land on the home screen; over a story it
// would float icons without their counters, so it hides while the story scene lives.
void ShowCoverBar(bool show) {
    // The bar may not exist, and SetActive is called only on a real change, since LateUpdate comes
    // through here every frame.
    if (Node* bar = World::Instance().Find(kCoverBar); bar && bar->ActiveSelf() != show) bar->SetActive(show);
}
} // namespace

void LegendPlotManager::OnEnable() { ShowCoverBar(false); }
// The cover refreshes its bar when it opens or returns; it stays hidden over the story.
void LegendPlotManager::LateUpdate() { ShowCoverBar(false); }
void LegendPlotManager::OnDisable() { ShowCoverBar(true); }

void LegendPlotManager::OnCreate() {
    s_instance = Ref<LegendPlotManager>(*this);
    ChangeHelper = std::make_unique<LegendChangeHelper>();
    SetDebug(TestConfig::ShowTestButton(), [] { DebugDialog::OpenFromTestButton(); });
    // The button goes through ShowDebugDialog, which reads the stored action at the press, so a
    // later SetDebug changes what it opens without touching the handler.
    if (Node* test = TestButton.TryGet())
        if (Button* button = test->GetComponent<Button>()) button->onClick.Add(*this, [this] { ShowDebugDialog(); });
    if (Button* back = BackBtn.TryGet()) back->GetNode().SetActive(false);
}

void LegendPlotManager::OnDestroy() {
    // Clears the instance only if it is still this object, so a manager created before the old one
    // is destroyed stays registered.
    if (s_instance.TryGet() == this) s_instance = {};
}

void LegendPlotManager::SetDebug(bool enableDebug, std::function<void()> showDebugDialog) {
    if (Node* button = TestButton.TryGet()) button->SetActive(enableDebug);
    m_showDebugDialog = std::move(showDebugDialog);
}

void LegendPlotManager::ShowDebugDialog() {
    if (m_showDebugDialog) m_showDebugDialog();
}

void LegendPlotManager::Play(bool /*testMode*/, bool replay, std::function<void()> endAction) {
    CurrentScene.reset();
    CurrentSpeech.reset();
    // The back button is shown only for a replay; OnCreate leaves it hidden.
    if (Button* back = BackBtn.TryGet()) back->GetNode().SetActive(replay);
    LegendPartUI* partUI = legendPartUI.TryGet();
    // legendPart must be set before this call, as StartPlot does.
    if (!partUI || !legendPart) return;
    partUI->Play(legendPart, [endAction = std::move(endAction)] {
        if (endAction) endAction();
    });
}

// Follows the chain from part view to stage to speech player, and returns null as soon as one link
// is missing.
LegendSpeechUI* LegendPlotManager::CurrentSpeechUI() const {
    LegendPartUI* partUI = legendPartUI.TryGet();
    LegendSceneUI* sceneUI = partUI ? partUI->sceneUI.TryGet() : nullptr;
    return sceneUI ? sceneUI->speechUI.TryGet() : nullptr;
}

} // namespace brindle
