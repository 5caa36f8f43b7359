/*
 * Keeps a table from scene name to template name and registers with World a builder that loads the
 * template, clones its prototype and gives the scene the copy, leaving the prototype itself
 * unadopted.
 */
#include "game/core/TemplateScene.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <map>
#include <string>

namespace brindle {

namespace {
// Created on first use, so Register can run during static initialisation.
std::map<std::string, std::string, std::less<>>& Templates() {
    static std::map<std::string, std::string, std::less<>> templates;
    return templates;
}
} // namespace

std::string TemplateScene::TemplateOf(std::string_view sceneName) {
    const auto it = Templates().find(sceneName);
    return it == Templates().end() ? std::string() : it->second;
}

void TemplateScene::Register(const char* sceneName, const char* templateName) {
    Templates()[sceneName] = templateName;
    World::Instance().RegisterScene(sceneName, [name = std::string(templateName)](Scene& scene) {
        auto board = TemplateLibrary::Instance().Load(name);
        // Without a template no root is adopted.
        if (!board) return;
        auto copy = CloneDetached(board->Prototype());
        TemplateLibrary::Instance().ResolveTexts(*copy);
        scene.AdoptRoot(std::move(copy));
    });
}

} // namespace brindle
