/*
 * Blurs an image by drawing it through pass 0 into a pooled target and through pass 1 into the
 * destination. The material is made on the first image if none was set, and an unusable one leads
 * to a plain copy.
 */
#include "engine/render/effects/PostProcessingBlur.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/EffectShaders.h"

namespace brindle {

void PostProcessingBlur::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
    Renderer& renderer = Renderer::Instance();
    m_lastBlits.clear();
    if (!postprocessMaterial) {
        EffectShaders::Register();
        // Copied because the offset is written into it below.
        if (MaterialPtr blur = Material::Create(EffectShaders::kBlur)) postprocessMaterial = blur->Copy();
        m_ownMaterial = postprocessMaterial != nullptr;
    }
    if (!postprocessMaterial || !postprocessMaterial->GetShader() || !postprocessMaterial->GetShader()->IsSupported()) {
        renderer.Blit(source, destination);
        return;
    }
    // The offset is in texture units and follows the source size on each image: 2 pixels across a
    // width of 400 is 0.005.
    if (m_ownMaterial)
        postprocessMaterial->SetVector("_BlurOffset", Vec4(kDefaultSpreadPixels / float(source.Width()),
                                                           kDefaultSpreadPixels / float(source.Height()), 0.f, 0.f));
    RenderTexturePool& pool = RenderTexturePool::Instance();
    RenderTexture& between = pool.Get(source.Width(), source.Height());
    renderer.Blit(source, &between, postprocessMaterial, 0);
    m_lastBlits.push_back({between.Width(), between.Height(), 0});
    renderer.Blit(between, destination, postprocessMaterial, 1);
    m_lastBlits.push_back({destination ? destination->Width() : 0, destination ? destination->Height() : 0, 1});
    // Given back only after pass 1 has read it.
    pool.Release(between);
}

void PostProcessingBlur::Describe(FieldList<PostProcessingBlur>& f) {}
BRINDLE_REGISTER_COMPONENT(PostProcessingBlur, "PostProcessingBlur");

} // namespace brindle
