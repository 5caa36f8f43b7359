// Fills the framework's parser slots with the game's formats: the global configuration's
// columns, the shipped dictionary's lines (the dictionary's configured parser) and the game's
// table registry. Run once, before the first load.
#pragma once

namespace brindle {

class GameFramework;

class ConfigSetup {
public:
    static void Install(GameFramework& framework);
};

} // namespace brindle
