/*
 * Ties the merge board's scene name to its template through TemplateScene.
 */
#include "game/merge/board/MergeScene.h"

#include "game/core/TemplateScene.h"

namespace brindle {

void MergeScene::Register() { TemplateScene::Register(kSceneName, kTemplate); }

} // namespace brindle
