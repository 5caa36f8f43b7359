// A light blur of everything a camera draws, in two passes of its material at full size: pass 0
// into one pooled target of the camera image's size, pass 1 from there into the destination.
// Without a material of its own it draws with a copy of the engine's blur (its Box4 and Box9
// passes), spread over two pixels.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

#include <vector>

namespace brindle {

class PostProcessingBlur : public ImageEffect {
public:
    BRINDLE_FIELDS(PostProcessingBlur);

    static constexpr float kDefaultSpreadPixels = 2.f;

    MaterialPtr postprocessMaterial;

    // The blits of the last image, in order, for checking the two passes.
    struct Blit {
        int width = 0, height = 0;   // of the pass's destination (0: the camera's destination)
        int pass = 0;
    };
    const std::vector<Blit>& LastBlits() const { return m_lastBlits; }

    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;

private:
    bool m_ownMaterial = false;
    std::vector<Blit> m_lastBlits;
};

} // namespace brindle
