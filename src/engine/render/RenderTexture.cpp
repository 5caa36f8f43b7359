/*
 * Wraps a texture as a drawing target, copies its drawn pixels back to the CPU, and recycles
 * temporary targets by size. Read-backs go through the renderer's current back end into the
 * texture's CPU pixels, and pictures and PNG files are made from those. Destroying a target only
 * queues its texture id, which TakeReleased hands over later. The live count, the release list and
 * the pool are shared without locks, so they belong to one thread.
 */
#include "engine/render/RenderTexture.h"

#include "engine/asset/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace brindle {

namespace {

int g_live = 0;
// Never destroyed: a render texture that a static owner frees at exit still records its id.
std::vector<uint64_t>& Released() {
    static auto* ids = new std::vector<uint64_t>;
    return *ids;
}

// Premultiplied rows from the bottom -> straight alpha rows from the top, as files store them.
Picture ToPicture(int width, int height, const std::vector<uint8_t>& bottomUp) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Flips the rows: with height 3, output row 0 comes from source row 2.
        const uint8_t* src = bottomUp.data() + static_cast<size_t>(height - 1 - y) * row;
        uint8_t* dst = picture.rgba.data() + static_cast<size_t>(y) * row;
        for (size_t x = 0; x < row; x += 4) {
            const uint8_t a = src[x + 3];
            // Divides the alpha back out, with a / 2 added to round to nearest: colour 64 at alpha
            // 128 gives 16384 / 128 = 128. Alpha 0 would divide by zero, and a colour above its
            // alpha would pass 255, hence the two guards.
            for (size_t c = 0; c < 3; ++c)
                dst[x + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (src[x + c] * 255 + a / 2) / a));
            dst[x + 3] = a;
        }
    }
    return picture;
}

// Null both when no back end is set and when the current one does not draw, so callers need one
// test.
RenderBackend* DrawingBackend() {
    RenderBackend* backend = Renderer::Instance().Backend();
    return backend && backend->Draws() ? backend : nullptr;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : m_texture(std::make_shared<Texture>(std::max(width, 1), std::max(height, 1), std::vector<uint8_t>{}, std::move(name))),
      m_depthBits(depthBits) {
    ++g_live;
}

RenderTexturePtr RenderTexture::Create(int width, int height, int depthBits, std::string name) {
    if (depthBits != kNoDepth && depthBits != kDepth24 && depthBits != kDepth32) {
        Log::Warning("A render texture cannot have a {}-bit depth buffer; it gets 24 bits", depthBits);
        depthBits = kDepth24;
    }
    if (name.empty()) name = "render texture " + std::to_string(width) + "x" + std::to_string(height);
    // The constructor is private, so std::make_unique cannot reach it.
    return RenderTexturePtr(new RenderTexture(width, height, depthBits, std::move(name)));
}

RenderTexture::~RenderTexture() {
    MarkDestroyed();
    Released().push_back(m_texture->Id());
    --g_live;
}

int RenderTexture::LiveCount() { return g_live; }

std::vector<uint64_t> RenderTexture::TakeReleased() {
    std::vector<uint64_t> ids;
    // The swap empties the shared list, so an id is handed out once.
    ids.swap(Released());
    return ids;
}

void RenderTexture::Clear(Color color) { Renderer::Instance().ClearNow(*this, color); }

bool RenderTexture::ReadBackPixels() {
    RenderBackend* backend = DrawingBackend();
    std::vector<uint8_t> rgba;
    // On failure the texture keeps the pixels of its last successful read-back.
    if (!backend || !backend->ReadTarget(*m_texture, rgba)) {
        Log::Warning("'{}' cannot be read back: nothing draws (drawing is off)", Name());
        return false;
    }
    m_texture->SetPixels(std::move(rgba));
    return true;
}

Picture RenderTexture::ReadBack() {
    if (!ReadBackPixels()) return {};
    return ToPicture(Width(), Height(), m_texture->Pixels());
}

std::vector<uint8_t> RenderTexture::AlphaCopy() const {
    const std::vector<uint8_t>& pixels = m_texture->Pixels();
    std::vector<uint8_t> alpha(pixels.size() / 4);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = pixels[i * 4 + 3];
    return alpha;
}

void RenderTexture::SavePngAsync(std::string path, std::function<void(bool ok, const std::string& error)> done) {
    auto finish = [done = std::move(done)](bool ok, const std::string& error) {
        if (done) done(ok, error);
    };
    if (!ReadBackPixels()) {
        // Delivered through the pool, not called here, so `done` does not run before SavePngAsync
        // returns.
        WorkerPool::Instance().Deliver([finish] { finish(false, "nothing draws (drawing is off)"); });
        return;
    }
    // The worker gets its own copy: the texture may be drawn into again before it is done.
    struct Job {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
        std::string path;
        bool ok = false;
        std::string error;
    };
    // Both lambdas share the job: the worker fills in ok and error, and the completion reads them
    // afterwards.
    auto job = std::make_shared<Job>(Job{Width(), Height(), m_texture->Pixels(), std::move(path), false, {}});
    WorkerPool::Instance().Run(
        [job] {
            const Picture picture = ToPicture(job->width, job->height, job->pixels);
            // The picture holds the pixels by now, so the raw copy is freed before the encoding.
            job->pixels = {};
            job->ok = Picture::SavePng(picture, job->path, job->error);
        },
        [job, finish] {
            if (!job->ok) Log::Warning("Cannot write the capture '{}': {}", job->path, job->error);
            finish(job->ok, job->error);
        });
}

RenderTexturePool& RenderTexturePool::Instance() {
    // The release list is made first so it outlives the pool, whose targets report to it at exit.
    Released();
    static RenderTexturePool pool;
    return pool;
}

RenderTexture& RenderTexturePool::Get(int width, int height, int depthBits) {
    // Clamped before the search because stored textures have clamped sizes; a request 0 wide would
    // otherwise match no entry and add a new one each time.
    width = std::max(width, 1);
    height = std::max(height, 1);
    for (Entry& e : m_entries)
        if (!e.inUse && e.texture->Width() == width && e.texture->Height() == height && e.texture->DepthBits() == depthBits) {
            e.inUse = true;
            e.idleFrames = 0;
            return *e.texture;
        }
    // Entries own their textures by pointer, so references given out earlier survive the vector
    // growing.
    m_entries.push_back({RenderTexture::Create(width, height, depthBits, "temporary " + std::to_string(width) + "x" + std::to_string(height)), true, 0});
    return *m_entries.back().texture;
}

void RenderTexturePool::Release(RenderTexture& texture) {
    for (Entry& e : m_entries)
        if (e.texture.get() == &texture) {
            e.inUse = false;
            e.idleFrames = 0;
            return;
        }
    Log::Warning("'{}' was not taken from the pool of temporary targets", texture.Name());
}

void RenderTexturePool::EndFrame() {
    for (Entry& e : m_entries)
        if (!e.inUse) ++e.idleFrames;
    // With kIdleFrames at 3, a released target outlasts three calls and is freed by the fourth,
    // when its count reaches 4.
    std::erase_if(m_entries, [](const Entry& e) { return !e.inUse && e.idleFrames > kIdleFrames; });
}

void RenderTexturePool::Clear() {
    // Targets in use stay, so references from Get remain valid.
    std::erase_if(m_entries, [](const Entry& e) { return !e.inUse; });
}

} // namespace brindle
