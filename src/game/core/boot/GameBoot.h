// Puts the game on its framework: the parsers of the design data, the launcher's interface canvas
// with the splash picture and the black cover, the form groups and sound groups, and the sixteen
// procedures, entered at the launch.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace brindle {

class GameBoot {
public:
    static constexpr const char* LauncherTemplate = "core/Launcher";
    static constexpr const char* KitStyles = "ui/kit/Styles";

    // Builds the launcher and starts the procedures; `quit` ends the application. A language
    // name given on the command line is stored as the player's choice first.
    static void Start(std::function<void()> quit, std::string_view language = {});
    // Registers the sixteen procedures once (tests use it without the launcher).
    static void RegisterProcedures();
    // The launcher's canvas with its splash and black cover; a bare canvas when the template is
    // missing.
    static void BuildLauncher();
    // The groups the "UIForm" rows name, bottom to top; the blocking system dialogs (and the
    // built-in network-error window) sit above home, the dialogs and the top cover.
    static void AddUIGroups();
    // The kit's style sheet ("go", "rose", ...), which form templates name.
    static void LoadKitStyles();
    // The `device boot ...` actions of play scripts.
    static void AddDeviceActions();
    static constexpr float kScriptLoadingSeconds = 5.f;
};

} // namespace brindle
