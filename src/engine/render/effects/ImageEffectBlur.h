// A blur of everything a camera draws, as a frosted backdrop behind a dialog. The camera's
// image is blurred back and forth between two pooled targets shrunk by the down-sample factor,
// `iterations` times, the first pass reading the camera's image and the last writing the
// destination; the dual form copies the image in, halves the size at each step on the way down
// and doubles it again on the way up, which spreads wide for little work, and copies it out.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

#include <vector>

namespace brindle {

enum class BlurType { Box4 = 0, Box9 = 1, Gaussian = 2 };

class ImageEffectBlur : public ImageEffect {
public:
    BRINDLE_FIELDS(ImageEffectBlur);

    // The template material (null: the engine's blur shader); the blur draws with its own copy.
    MaterialPtr material;
    float blurRadius = 1.f;
    int iterations = 1;
    float downSample = 1.f;
    BlurType blurType = BlurType::Box4;
    bool dual = false;

    // True when the material or its shader is missing or the shader does not build here; the
    // image then passes through unchanged.
    bool IsNotSupported() const;
    // The sizes of each blit's destination in the last image, for checking the dual steps.
    const std::vector<int>& LastWidths() const { return m_lastWidths; }

    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;

protected:
    void OnStart() override;

private:
    void EnsureMaterial();

    MaterialPtr m_material;
    std::vector<int> m_lastWidths;
};

} // namespace brindle
