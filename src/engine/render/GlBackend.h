// The OpenGL ES 3.0 back end. It draws each frame into a framebuffer of its own (colour and an
// 8-bit stencil), so reading a screenshot back does not depend on the window system, then
// copies it to the window. Programs and textures are created on first use, which lets the back
// end be made in the middle of a run.
#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace brindle {

class Shader;

class GlBackend : public RenderBackend {
public:
    GlBackend();   // needs a current GL ES 3.0 context
    ~GlBackend() override;

    bool Draws() const override { return true; }
    void DrawFrame(const FrameData& frame) override;
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) override;
    void Finish() override;
    bool ReadTarget(const Texture& target, std::vector<uint8_t>& rgba) override;
    int LiveTargetCount() const override { return static_cast<int>(m_targets.size()); }

    // Copies the last frame to the window's framebuffer (the caller swaps).
    void Present(int windowWidth, int windowHeight);

private:
    // One linked program: a shader with one set of the shared ending's cut-outs. The engine's
    // own uniforms are looked up once at link, and their last values kept, so a batch sends
    // only what differs from the one before it on the same program.
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
        int Location(const std::string& name);
        int viewProjection = -1, mainTex = -1, clipRect = -1, alphaClip = -1, softMask = -1, softMaskMatrix = -1;
        bool sent = false;   // the values below are in the program
        Mat4 lastViewProjection{0.f};
        Vec4 lastClipRect{0.f};
        float lastAlphaClip = 0.f;
    };
    // A render texture's frame buffer: a colour texture that batches can sample, and a
    // stencil (with depth when asked) for masks drawn into it.
    struct GpuTarget {
        unsigned fbo = 0, colour = 0, depthStencil = 0;
        int width = 0, height = 0, depthBits = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint32_t version = 0;
        std::weak_ptr<Texture> owner;
    };

    Program& ProgramFor(const Shader& shader, unsigned features);
    unsigned TextureFor(const TexturePtr& texture);
    void EnsureTarget(int width, int height);
    void ApplyStencil(const StencilState& s);
    void DrawBatch(const struct DrawBatch& batch, const Mat4& viewProjection);
    void ForgetDeadTextures();
    GpuTarget& TargetFor(const Texture& texture, int depthBits);
    void FreeReleasedTargets();

    std::unordered_map<uint64_t, Program> m_programs;
    std::unordered_map<uint64_t, GpuTexture> m_textures;
    std::unordered_map<uint64_t, GpuTarget> m_targets;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    unsigned m_fbo = 0, m_colour = 0, m_depthStencil = 0;
    int m_width = 0, m_height = 0;
};

} // namespace brindle
