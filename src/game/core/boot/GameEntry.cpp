#include "game/core/boot/GameEntry.h"

#include "engine/scene/Node.h"

namespace brindle {

BuiltinDataComponent& GameEntry::BuiltinData() {
    static BuiltinDataComponent data;
    return data;
}

bool GameEntry::HasBlackCover() {
    Node* canvas = UI().MainCanvas();
    return canvas && canvas->FindChild(BlackCoverName);
}

void GameEntry::DestroyBlackCover() {
    Node* canvas = UI().MainCanvas();
    if (!canvas) return;
    if (Node* black = canvas->FindChild(BlackCoverName)) {
        // Renamed at once, so a second removal in the same frame finds nothing.
        black->SetName("Black (removed)");
        black->Destroy();
    }
}

} // namespace brindle
