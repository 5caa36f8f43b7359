#include "game/minigames/endless/EndlessScene.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace brindle {

void EndlessScene::Register() {
    World::Instance().RegisterScene(kSceneName, [](Scene& scene) {
        auto board = TemplateLibrary::Instance().Load(kTemplate);
        if (!board) return;
        auto copy = CloneDetached(board->Prototype());
        TemplateLibrary::Instance().ResolveTexts(*copy);
        scene.AdoptRoot(std::move(copy));
    });
}

} // namespace brindle
