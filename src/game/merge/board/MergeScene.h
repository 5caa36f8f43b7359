// The merge board's scene, "Scenes/Merge.scene": built from the template "merge/MergeScene"
// (cameras, board roots, backdrop, marker, bag target, glow, hand guide and the controller).
#pragma once

namespace brindle {

class MergeScene {
public:
    static constexpr const char* kSceneName = "Scenes/Merge.scene";
    static constexpr const char* kTemplate = "merge/MergeScene";
    static void Register();
};

} // namespace brindle
