#include "engine/render/RenderStats.h"

#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

#include <glm/gtc/matrix_transform.hpp>

#include <ctime>

namespace brindle {

double RenderStats::ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double RenderStats::BareFrameCpuSeconds(RenderBackend& backend, int drawCalls, int width, int height) {
    FrameData frame;
    frame.width = width;
    frame.height = height;
    RenderPass pass;
    pass.viewProjection = glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f);
    pass.viewport[2] = width;
    pass.viewport[3] = height;
    pass.clear = ClearFlags::Color;
    pass.batchCount = static_cast<uint32_t>(drawCalls);
    frame.passes.push_back(pass);
    const float side = 32.f;
    for (int i = 0; i < drawCalls; ++i) {
        const float x = float((i * 37) % (width > side ? width - int(side) : 1));
        const float y = float((i * 53) % (height > side ? height - int(side) : 1));
        const uint32_t base = static_cast<uint32_t>(frame.vertices.size());
        const Color c = Color::White();
        frame.vertices.push_back({Vec3(x, y, 0.f), Vec2(0.f, 0.f), c, Vec4(0.f)});
        frame.vertices.push_back({Vec3(x, y + side, 0.f), Vec2(0.f, 1.f), c, Vec4(0.f)});
        frame.vertices.push_back({Vec3(x + side, y + side, 0.f), Vec2(1.f, 1.f), c, Vec4(0.f)});
        frame.vertices.push_back({Vec3(x + side, y, 0.f), Vec2(1.f, 0.f), c, Vec4(0.f)});
        DrawBatch batch;
        batch.material = Material::DefaultUI();
        batch.texture = Texture::White();
        batch.firstIndex = static_cast<uint32_t>(frame.indices.size());
        batch.indexCount = 6;
        frame.indices.insert(frame.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        frame.batches.push_back(batch);
    }
    const double start = ThreadCpuSeconds();
    backend.DrawFrame(frame);
    backend.Finish();
    return ThreadCpuSeconds() - start;
}

} // namespace brindle
