// Loading a scene's pictures ahead of it. Decoding a large picture on the main thread takes a
// frame of 100 ms and more, so what a scene's template names (its loose pictures, the atlases of
// its sprites, the pieces of its rigs) is decoded on the worker pool while the transition cover
// is up, and the scene is built once that is done. Pictures named in the configuration
// (`Scene.PreparedPictures`: the merge transition's item icons) are decoded ahead in the same way
// at each arrival home, until their first use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class ScenePictures {
public:
    // The package paths of the pictures a template's text names, in the order first named.
    static std::vector<std::string> NamedBy(std::string_view templateText);
    // Starts decoding the pictures of the template a scene is built from (none for a scene built
    // by code); false when there is nothing to wait for.
    static bool PrepareScene(std::string_view sceneName);
    // Starts decoding the configured pictures not yet made into textures.
    static void PrepareConfigured();
    // Whether pictures asked for are still being decoded.
    static bool Preparing();
};

} // namespace brindle
