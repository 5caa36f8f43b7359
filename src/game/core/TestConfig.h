// Developer switches: debug mode, the server's white-list flag that shows the test buttons on
// chosen devices, the board's auto-play, and combo test values kept in the preferences.
#pragma once

namespace brindle {

class TestConfig {
public:
    static inline bool enableDebug = false;
    static inline bool isWhitelist = false;   // from the activation answer's "whitelist"
    static inline bool enableAutoTest = false;
    static inline int endLevelForAutoTest = 100;
    static inline float timeBetweenMatchSuggestionsForAutoTest = 1.f;
    static inline float timeOfDialogForAutoTest = 1.f;

    // The developer test buttons, the debug panel's entry and the frame-rate display.
    static bool ShowTestButton() { return enableDebug || isWhitelist; }
    static void EnableDebug();
    static void EnableAnalyticsDebugMode();

    static bool EnableAnalyticsDebug();
    static void SetEnableAnalyticsDebug(bool on);
    static bool UseInhibitionCombo();
    static int InhibitionComboMoves();
    static int InhibitionComboPercent();
    static bool UsePromoteCombo();
    static float PromoteComboWeight();
};

} // namespace brindle
