// A camera's image hook: a component beside a camera that is handed the camera's finished
// image and writes its own version to the destination, with Renderer::Blit through shader
// passes and temporary targets from RenderTexturePool. Several on one camera run in order.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class RenderTexture;

class ImageEffect : public Component {
public:
    // `destination` null means the camera's own area of the screen. An effect must write the
    // destination, if only by copying the source.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

} // namespace brindle
