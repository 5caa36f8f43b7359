// Ends the run from inside the game (the one button of the blocking system dialogs): every save
// that waits is written and the settings store committed before the app is told to quit.
#pragma once
#include <functional>

namespace brindle {

class AppQuit {
public:
    static void SetHandler(std::function<void()> quit);
    static void Quit();
    static int QuitCount();
};

} // namespace brindle
