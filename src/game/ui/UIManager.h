// The facade every feature uses for short messages (toasts), the loading indicator, the network
// error dialog, the scene transitions and the route for a player short of gems. Each call fills a
// parameter bag and opens a form by id, or asks the router; the only state kept is which
// transitions still have their scene change ahead.
#pragma once
#include "game/ui/GuiParams.h"

#include <functional>
#include <limits>
#include <string>

namespace brindle {

enum class ToastStyle : int { Style1 = 0, Booster = 1 };

class UIManager {
public:
    using SceneStep = std::function<void(const std::string&)>;
    using Step = std::function<void()>;

    static bool IsLoading();
    static void ShowLoading(bool isPurchase, float duraing, Step closeCB = {});
    static void CloseLoading();

    static void Toast(const std::string& toast);
    // `toast` is a format with one "{0}".
    static void Toast(const std::string& toast, const std::string& arg0);
    static void Toast2(ToastStyle style, const std::string& toast);
    static void ShowNetworkErrorDialog(const std::string& title, const std::string& message, bool hasBtnClose,
                                       bool hasBtnCancel, bool hasBtnConfirm, const std::string& cancalTxt,
                                       const std::string& confirmTxt, Step closeCB);

    static void PerformMergeTransition(const std::string& sceneConfig, float middleDelay, SceneStep changeSceneBlock,
                                       Step changeCompleteCB = {}, Step preChangeSceneCB = {});
    static void PerformLeagendTransition(const std::string& sceneConfig, float middleDelay, SceneStep changeSceneBlock,
                                         Step changeCompleteCB = {}, Step preChangeSceneCB = {});
    static void PerformActivityTransition(const std::string& sceneConfig, float middleDelay, SceneStep changeSceneBlock,
                                          Step changeCompleteCB = {}, Step preChangeSceneCB = {});
    static void InnerTransition(int uiform, const std::string& sceneConfig, float middleDelay, int transitionType,
                                SceneStep changeSceneCB, Step changeCompleteCB, Step preChangeSceneCB);
    static void PerformActivityTransition4UI(float middleDelay, Step changeCompleteCB);
    static void InnerTransition4UI(float middleDelay, int transitionType, Step changeCompleteCB, Step preChangeSceneCB,
                                   SceneStep changeSceneCB);
    static bool HasTransitionShowing();
    // A transition asked for a scene change and has not made it yet (from the request on, before
    // its form opens, until its scene step runs or the form goes without reaching it).
    static bool SceneChangeAhead();

    // Sends a player short of gems to the gem store, or once a run to a full piggy bank when they
    // were sent to the store within the last 300 s.
    static void LackOfGems(bool useDlg, float delay, Step onClose = {});

    // Seconds since the app started when the player was last sent to the store; lowest first.
    static float lastJumpStoreStamp;
};

} // namespace brindle
