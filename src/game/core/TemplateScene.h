// A scene built from one template: on loading, a copy of the template (its "@key" texts
// resolved) becomes the scene's root. The board scenes register theirs this way.
#pragma once

namespace brindle {

class TemplateScene {
public:
    static void Register(const char* sceneName, const char* templateName);
};

} // namespace brindle
