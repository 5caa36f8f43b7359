// Finds the controls of a form template that answer nobody: a bound button without an
// "OnClick_" handler, a toggle without "OnToggle_", a slider without "OnSlider_". A tap on such
// a control would only log an error at run time; the content check reports it before.
#pragma once

#include <string>
#include <vector>

namespace brindle {

class Node;

class FormHandlerCheck {
public:
    // "<handler name> (tag <tag>)" for every control under the root whose form lacks a handler.
    static std::vector<std::string> Missing(const Node& root);
};

} // namespace brindle
