#include "game/core/TemplateScene.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <string>

namespace brindle {

void TemplateScene::Register(const char* sceneName, const char* templateName) {
    World::Instance().RegisterScene(sceneName, [name = std::string(templateName)](Scene& scene) {
        auto board = TemplateLibrary::Instance().Load(name);
        if (!board) return;
        auto copy = CloneDetached(board->Prototype());
        TemplateLibrary::Instance().ResolveTexts(*copy);
        scene.AdoptRoot(std::move(copy));
    });
}

} // namespace brindle
