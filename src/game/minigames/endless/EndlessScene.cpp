/*
 * Registers the endless scene's name together with its template's name.
 */
#include "game/minigames/endless/EndlessScene.h"

#include "game/core/TemplateScene.h"

namespace brindle {

void EndlessScene::Register() { TemplateScene::Register(kSceneName, kTemplate); }

} // namespace brindle
