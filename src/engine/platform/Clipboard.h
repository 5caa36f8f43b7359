// The clipboard. In-process: the playtest driver has no desktop clipboard to read, and a copied
// device id only has to reach a paste inside the game.
#pragma once

#include <string>

namespace brindle {

class Clipboard {
public:
    static void SetText(std::string text);
    static std::string Text();
    static bool HasText();
};

} // namespace brindle
