// A scene built from one template: on loading, a copy of the template (its "@key" texts
// resolved) becomes the scene's root. The board scenes register theirs this way.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class TemplateScene {
public:
    static void Register(const char* sceneName, const char* templateName);
    // The template a registered scene is built from; empty for a scene built otherwise.
    static std::string TemplateOf(std::string_view sceneName);
};

} // namespace brindle
