/*
 * Draws a frame's passes with OpenGL ES 3 into an off-screen buffer or render textures, then
 * copies the off-screen image to the window. DrawFrame frees released targets, sizes the buffer,
 * makes the targets, uploads one shared vertex and index stream and runs each pass's batches.
 * Present and ReadPixels come after it, since they need the buffer it makes. Programs, textures
 * and targets are created on first use and kept in maps keyed by ids. Construction, drawing and
 * destruction all issue GL calls, so the context must be current for them.
 */
#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <type_traits>

namespace brindle {

namespace {

// Returns 0 on failure, which GL does not use as the name of a real shader, so callers can test
// the result as a flag.
unsigned Compile(GLenum kind, const std::string& source, const std::string& name) {
    const unsigned shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Warning("Shader '{}' does not build here: {}", name, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned Link(const Shader& shader, unsigned features) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, Shader::VertexSource(), shader.Name());
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, shader.FragmentSource(features), shader.Name());
    // Both halves are compiled before this test, so a shader with errors in both gets both logs.
    // Whichever one did compile must be deleted here, as no program will hold it.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it along with the program, so the
    // program is the one name left to keep.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Warning("Shader '{}' does not link here: {}", shader.Name(), log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

// Asks GL once for each name in a program. A missing uniform is remembered too, as -1, so a
// material property the shader lacks costs just a map lookup per draw.
int GlBackend::Program::Location(const std::string& name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    const int location = glGetUniformLocation(id, name.c_str());
    uniforms.emplace(name, location);
    return location;
}

GlBackend::GlBackend() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    // The vertex array records the index buffer binding and, at each glVertexAttribPointer, the
    // array buffer bound at that moment. Hence the order: vertex array, buffers, then attributes.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    // offsetof is dependable for standard layout types, so a change to Vertex that breaks this
    // stops the build. Attribute numbers 0 to 3 have to agree with the inputs of the vertex
    // source.
    static_assert(std::is_standard_layout_v<Vertex>);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, extra)));
    glBindVertexArray(0);
}

GlBackend::~GlBackend() {
    for (auto& [id, p] : m_programs)
        if (p.id) glDeleteProgram(p.id);
    for (auto& [id, t] : m_textures) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : m_targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.colour);
        glDeleteRenderbuffers(1, &t.depthStencil);
    }
    glDeleteBuffers(1, &m_vbo);
    glDeleteBuffers(1, &m_ibo);
    glDeleteVertexArrays(1, &m_vao);
    // These three exist only once EnsureTarget has run.
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_colour) glDeleteRenderbuffers(1, &m_colour);
    if (m_depthStencil) glDeleteRenderbuffers(1, &m_depthStencil);
}

GlBackend::Program& GlBackend::ProgramFor(const Shader& shader, unsigned features) {
    // The features take the low three bits and the shader's id the rest: id 5 with features 3
    // gives 5 * 8 + 3 = 43. A feature flag of 8 or more would run into the id and mix up shaders.
    const uint64_t key = shader.Id() << 3 | features;
    auto it = m_programs.find(key);
    if (it != m_programs.end()) return it->second;
    Program program;
    program.id = Link(shader, features);
    if (!program.id) {
        const_cast<Shader&>(shader).MarkUnsupported();
        // Draw with the plain UI shader instead, so the picture still shows.
        const ShaderPtr& fallback = Material::DefaultUI()->GetShader();
        // The fallback is stored under this key as well, so the failed build is not tried again.
        // When the fallback itself is what failed, this test ends the recursion and an entry with
        // id 0 is stored, which DrawBatch skips.
        if (fallback.get() != &shader) return m_programs[key] = ProgramFor(*fallback, features);
    } else {
        program.viewProjection = program.Location("u_ViewProjection");
        program.mainTex = program.Location("_MainTex");
        program.clipRect = program.Location("u_ClipRect");
        program.alphaClip = program.Location("u_AlphaClip");
        program.softMask = program.Location("u_SoftMask");
        program.softMaskMatrix = program.Location("u_SoftMaskMatrix");
        // The samplers' units never change: the picture on 0, the soft mask on 1.
        glUseProgram(program.id);
        // Uniform values stay with the program, so setting them once at creation is enough. A
        // location of -1 means the shader has no such sampler.
        if (program.mainTex >= 0) glUniform1i(program.mainTex, 0);
        if (program.softMask >= 0) glUniform1i(program.softMask, 1);
    }
    return m_programs.emplace(key, std::move(program)).first->second;
}

// Binds to whichever texture unit is active, so callers select the unit first. A null texture
// stands for the white one.
unsigned GlBackend::TextureFor(const TexturePtr& texture) {
    const Texture& t = texture ? *texture : *Texture::White();
    // A render texture is sampled from what was drawn into it, never from its CPU copy.
    if (auto target = m_targets.find(t.Id()); target != m_targets.end()) {
        glBindTexture(GL_TEXTURE_2D, target->second.colour);
        const GLint filter = t.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        return target->second.colour;
    }
    GpuTexture& gpu = m_textures[t.Id()];
    if (!gpu.id) {
        glGenTextures(1, &gpu.id);
        // The owner is held weakly, so this map does not keep a picture alive and
        // ForgetDeadTextures can tell when it is gone.
        gpu.owner = texture ? texture : Texture::White();
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Pixels are sent only when the version differs from the one last uploaded, so an edit that
    // leaves the version alone would not show.
    if (gpu.version != t.Version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.Pixels().data());
        gpu.version = t.Version();
        // The driver has its own copy now; a picture read from a file is not held twice.
        if (texture) texture->ReleasePixels();
    }
    // Filter and wrap are read at each bind, so changing them takes effect without an upload.
    const GLint filter = t.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu.id;
}

void GlBackend::ForgetDeadTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase returns the next iterator, so the loop steps by hand only in the other branch.
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

// The id alone is the key: size and depth bits come from the call that makes the target and hold
// until it is released. Making one leaves its frame buffer bound and the viewport changed, so
// callers must set both again.
GlBackend::GpuTarget& GlBackend::TargetFor(const Texture& texture, int depthBits) {
    auto it = m_targets.find(texture.Id());
    if (it != m_targets.end()) return it->second;
    GpuTarget t;
    t.width = texture.Width();
    t.height = texture.Height();
    t.depthBits = depthBits;
    glGenTextures(1, &t.colour);
    glBindTexture(GL_TEXTURE_2D, t.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
    // There is a stencil in every case, as masks need it, and depth is added on request: 0 bits
    // gives stencil alone, 16 or 24 gives 24 bits, 32 gives a 32-bit float.
    const GLenum format = depthBits >= 32 ? GL_DEPTH32F_STENCIL8 : depthBits > 0 ? GL_DEPTH24_STENCIL8 : GL_STENCIL_INDEX8;
    glRenderbufferStorage(GL_RENDERBUFFER, format, t.width, t.height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    // The attachment point follows the format, as a stencil-only buffer has no depth part to
    // attach.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthBits > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_STENCIL_ATTACHMENT,
                              GL_RENDERBUFFER, t.depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("The render texture '{}' ({}x{}, {}-bit depth) is incomplete", texture.Name(), t.width, t.height, depthBits);
    // A new target starts transparent, not with whatever the driver left in the memory.
    glDisable(GL_SCISSOR_TEST);
    // A clear obeys the colour mask as well as the scissor, so a mask left closed by a batch would
    // keep the old memory.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, t.width, t.height);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    return m_targets.emplace(texture.Id(), t).first->second;
}

void GlBackend::FreeReleasedTargets() {
    for (uint64_t id : RenderTexture::TakeReleased()) {
        auto it = m_targets.find(id);
        // A render texture that was never drawn into or read has no target here.
        if (it == m_targets.end()) continue;
        glDeleteFramebuffers(1, &it->second.fbo);
        glDeleteTextures(1, &it->second.colour);
        glDeleteRenderbuffers(1, &it->second.depthStencil);
        m_targets.erase(it);
    }
}

bool GlBackend::ReadTarget(const Texture& target, std::vector<uint8_t>& rgba) {
    // Freeing first makes a target released since the last frame report false rather than give old
    // pixels.
    FreeReleasedTargets();
    auto it = m_targets.find(target.Id());
    if (it == m_targets.end()) return false;
    rgba.resize(static_cast<size_t>(it->second.width) * it->second.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, it->second.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, it->second.width, it->second.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Puts back the read binding that DrawFrame leaves behind.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::EnsureTarget(int width, int height) {
    if (m_fbo && width == m_width && height == m_height) return;
    if (!m_fbo) {
        glGenFramebuffers(1, &m_fbo);
        glGenRenderbuffers(1, &m_colour);
        glGenRenderbuffers(1, &m_depthStencil);
    }
    // The names are made once; a new size replaces only their storage, and the old image is lost.
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("The frame buffer of {}x{} is incomplete", width, height);
    m_width = width;
    m_height = height;
}

void GlBackend::ApplyStencil(const StencilState& s) {
    if (!s.test && !s.write) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        // With ref 3, readMask 1 and writeMask 2, a pixel holding 1 passes, as both have bit 0
        // set, and becomes 3. That is how a nested mask can mark pixels inside its parent.
        glStencilFunc(s.test ? GL_EQUAL : GL_ALWAYS, s.ref, s.readMask);
        // A batch that only tests must leave the marks as they are for those after it, hence the
        // mask of 0.
        glStencilMask(s.write ? s.writeMask : 0);
        glStencilOp(GL_KEEP, GL_KEEP, s.write ? GL_REPLACE : GL_KEEP);
    }
    // Set even with the stencil off, since the mask of the batch before would otherwise carry
    // over.
    const GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
}

// Relies on DrawFrame having bound the target, the vertex array and the buffers.
void GlBackend::DrawBatch(const struct DrawBatch& batch, const Mat4& viewProjection) {
    const MaterialPtr& material = batch.material ? batch.material : Material::DefaultUI();
    unsigned features = 0;
    if (batch.useClip) features |= Shader::kClipFeature;
    if (batch.softMask) features |= Shader::kSoftMaskFeature;
    // Nothing has alpha at or below -1, so such a cut-out drops nothing and needs no test.
    if (batch.alphaClip > -1.f) features |= Shader::kAlphaClipFeature;
    Program& program = ProgramFor(*material->GetShader(), features);
    if (!program.id) return;
    glUseProgram(program.id);
    // Uniforms keep their values between draws, so the last ones sent are remembered and equal
    // ones skipped. On first use nothing has been sent, and fresh forces the upload even if a
    // value equals the remembered default.
    const bool fresh = !program.sent;
    program.sent = true;
    if (fresh || program.lastViewProjection != viewProjection) {
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        program.lastViewProjection = viewProjection;
    }

    // The property loop of the batch before may have left a higher unit active, and TextureFor
    // would bind there.
    glActiveTexture(GL_TEXTURE0);
    TextureFor(batch.texture);
    if (batch.useClip && (fresh || program.lastClipRect != batch.clipRect)) {
        glUniform4fv(program.clipRect, 1, &batch.clipRect[0]);
        program.lastClipRect = batch.clipRect;
    }
    if ((features & Shader::kAlphaClipFeature) && (fresh || program.lastAlphaClip != batch.alphaClip)) {
        glUniform1f(program.alphaClip, batch.alphaClip);
        program.lastAlphaClip = batch.alphaClip;
    }
    if (batch.softMask) {
        glActiveTexture(GL_TEXTURE1);
        TextureFor(batch.softMask);
        glUniformMatrix4fv(program.softMaskMatrix, 1, GL_FALSE, &batch.softMaskMatrix[0][0]);
    }

    // Units 0 and 1 belong to the picture and the soft mask; texture properties count up from 2. A
    // property the shader lacks is skipped before it uses up a unit.
    int unit = 2;
    for (const auto& [name, value] : material->Properties()) {
        const int location = program.Location(name);
        if (location < 0) continue;
        if (const float* f = std::get_if<float>(&value)) glUniform1f(location, *f);
        else if (const Vec4* v = std::get_if<Vec4>(&value)) glUniform4fv(location, 1, &(*v)[0]);
        else if (const Mat4* m = std::get_if<Mat4>(&value)) glUniformMatrix4fv(location, 1, GL_FALSE, &(*m)[0][0]);
        else if (const TexturePtr* t = std::get_if<TexturePtr>(&value)) {
            glActiveTexture(GL_TEXTURE0 + unit);
            TextureFor(*t);
            glUniform1i(location, unit++);
        }
    }
    ApplyStencil(batch.stencil);
    // The offset is in bytes into the bound index buffer: firstIndex 6 is byte 24. No base vertex
    // is given, so indices count from the start of the frame's shared vertex list.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
}

void GlBackend::DrawFrame(const FrameData& frame) {
    FreeReleasedTargets();
    EnsureTarget(frame.width, frame.height);
    // Targets are made before anything is bound for drawing, as making one binds its buffer.
    for (const RenderPass& pass : frame.passes)
        if (pass.target) TargetFor(*pass.target, pass.targetDepthBits);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // One upload serves all passes. Giving the buffer new storage each frame lets the driver keep
    // the old one until earlier draws are done with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(Vertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.indices.size() * sizeof(uint32_t)),
                 frame.indices.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);   // a mirrored sprite (negative scale, half turn about y) still shows
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // A source factor of 1 expects colours already multiplied by their alpha: half transparent
    // white is 0.5 in all four channels.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (const RenderPass& pass : frame.passes) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.target ? TargetFor(*pass.target, pass.targetDepthBits).fbo : m_fbo);
        glViewport(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
        glEnable(GL_SCISSOR_TEST);
        // glClear ignores the viewport but obeys the scissor; without it a camera on half the
        // screen would wipe the other half too.
        glScissor(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
        // Clears obey the write masks, which the last batch of the pass before may have left
        // closed.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        glClearStencil(0);
        GLbitfield bits = GL_STENCIL_BUFFER_BIT;   // masks start afresh in every pass
        if (pass.clear == ClearFlags::Color) {
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
            bits |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        } else if (pass.clear == ClearFlags::Depth) {
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
        for (uint32_t i = 0; i < pass.batchCount; ++i) DrawBatch(frame.batches[pass.firstBatch + i], pass.viewProjection);
    }
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // Runs after the draws, so entries are not removed while batches are still being drawn.
    ForgetDeadTextures();
}

bool GlBackend::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    // The size must equal the buffer's, so rgba holds width * height * 4 bytes for the whole
    // image. Rows come bottom first, as GL stores them.
    if (!m_fbo || width != m_width || height != m_height) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

// Blocks until the GPU has carried out everything sent so far.
void GlBackend::Finish() { glFinish(); }

void GlBackend::Present(int windowWidth, int windowHeight) {
    if (!m_fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the image over the whole window, so proportions change if the two shapes differ;
    // linear filtering smooths the scaling.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace brindle
