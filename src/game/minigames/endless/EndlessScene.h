// The endless game's scene, "Scenes/Endless.scene": built from the template
// "minigames/EndlessScene" (the board camera, the backdrop, the roots the board's cells are
// pooled into, the hammer and the board controller).
#pragma once

namespace brindle {

class EndlessScene {
public:
    static constexpr const char* kSceneName = "Scenes/Endless.scene";
    static constexpr const char* kTemplate = "minigames/EndlessScene";
    static void Register();
};

} // namespace brindle
