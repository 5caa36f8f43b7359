#include "engine/render/effects/ImageEffectBlur.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/EffectShaders.h"

#include <algorithm>

namespace brindle {

void ImageEffectBlur::OnStart() { EnsureMaterial(); }

void ImageEffectBlur::EnsureMaterial() {
    if (m_material) return;
    if (!material) {
        EffectShaders::Register();
        material = Material::Create(EffectShaders::kBlur);
    }
    if (material) m_material = material->Copy();
}

bool ImageEffectBlur::IsNotSupported() const {
    const MaterialPtr& m = m_material ? m_material : material;
    return !m || !m->GetShader() || !m->GetShader()->IsSupported();
}

void ImageEffectBlur::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    Renderer& renderer = Renderer::Instance();
    EnsureMaterial();
    m_lastWidths.clear();
    if (IsNotSupported()) {
        renderer.Blit(source, destination);
        return;
    }
    const float factor = downSample > 0.f ? downSample : 1.f;
    const int w = std::max(1, static_cast<int>(source.Width() / factor));
    const int h = std::max(1, static_cast<int>(source.Height() / factor));
    m_material->SetVector("_BlurOffset", Vec4(blurRadius / float(w), blurRadius / float(h), 0.f, 0.f));

    const bool gaussian = blurType == BlurType::Gaussian;
    const int first = gaussian ? 2 : static_cast<int>(blurType);
    const int second = gaussian ? 3 : static_cast<int>(blurType);

    RenderTexturePool& pool = RenderTexturePool::Instance();
    RenderTexture* a = &pool.Get(w, h);
    RenderTexture* b = &pool.Get(w, h);
    auto blit = [&](RenderTexture& from, RenderTexture* to, int pass) {
        renderer.Blit(from, to, m_material, pass);
        m_lastWidths.push_back(to ? to->Width() : source.Width());
    };
    if (!dual && iterations > 0) {
        // Each pass costs the driver about as much as a small picture, so none is spent on a
        // plain copy: the first pass reads the camera's image itself (its taps fall on the
        // shrunk image's texel centres, where filtering averages the texels a shrinking copy
        // would have), and the last writes the destination, filtering up as the copy back did.
        RenderTexture* from = &source;
        for (int i = 0; i < iterations; ++i) {
            blit(*from, b, first);
            from = a;
            blit(*b, i + 1 == iterations ? destination : a, second);
        }
        pool.Release(*a);
        pool.Release(*b);
        return;
    }

    renderer.Blit(source, a);
    // Swaps a pooled target for one of another size.
    auto resize = [&](RenderTexture*& target, int width, int height) {
        pool.Release(*target);
        target = &pool.Get(std::max(1, width), std::max(1, height));
    };
    for (int i = 0; i < iterations; ++i) {
        resize(b, a->Width() / 2, a->Height() / 2);
        blit(*a, b, first);
        resize(a, b->Width() / 2, b->Height() / 2);
        blit(*b, a, second);
    }
    for (int i = 0; i < iterations; ++i) {
        resize(b, a->Width() * 2, a->Height() * 2);
        blit(*a, b, first);
        resize(a, b->Width() * 2, b->Height() * 2);
        blit(*b, a, second);
    }
    renderer.Blit(*a, destination);
    pool.Release(*a);
    pool.Release(*b);
}

namespace {
constexpr EnumName kBlurNames[] = {{"Box4", 0}, {"Box9", 1}, {"Gaussian", 2}};
} // namespace

void ImageEffectBlur::Describe(FieldList<ImageEffectBlur>& f) {
    f.Add("blurRadius", &ImageEffectBlur::blurRadius)
        .Add("iterations", &ImageEffectBlur::iterations)
        .Add("downSample", &ImageEffectBlur::downSample)
        .Add("blurType", &ImageEffectBlur::blurType, kBlurNames)
        .Add("dual", &ImageEffectBlur::dual);
}
BRINDLE_REGISTER_COMPONENT(ImageEffectBlur, "ImageEffectBlur");

} // namespace brindle
