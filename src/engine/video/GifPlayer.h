// Plays an animated GIF on a node's RawImage, frame by frame: each frame is decoded on the worker
// pool shortly before it shows and kept for its own delay by the game's clock.
#pragma once

#include "engine/object/Fields.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <deque>
#include <functional>
#include <memory>

namespace brindle {

class GifDecoder;

enum class GifState { Idle, Loading, Playing, Finished, Failed };

class GifPlayer : public Component {
public:
    BRINDLE_FIELDS(GifPlayer);
    GifPlayer();
    ~GifPlayer() override;
    std::string_view TypeName() const override { return "GifPlayer"; }

    AssetRef gif;                // "Pictures/loading.gif"
    bool loop = true;
    bool playOnEnable = true;
    // Called once when a GIF that does not loop has shown its last frame for its delay.
    std::function<void()> onFinished;

    void Play();
    void Stop();

    GifState State() const { return m_state; }
    bool IsFinished() const { return m_state == GifState::Finished || m_state == GifState::Failed; }
    int ShownFrame() const { return m_shownFrame; }
    // Frames shown since Play, loops included.
    int ShownCount() const { return m_shownCount; }
    const TexturePtr& GetTexture() const { return m_texture; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Frame;

    void RequestFrames();
    void Finish(GifState state);

    GifState m_state = GifState::Idle;
    std::shared_ptr<GifDecoder> m_decoder;
    std::deque<std::unique_ptr<Frame>> m_ready;
    bool m_decoding = false;
    bool m_decoderDone = false;
    uint64_t m_generation = 0;
    uint64_t m_startFrame = 0;
    double m_time = 0;
    double m_nextAt = 0;   // when the next frame is due
    int m_shownFrame = -1;
    int m_shownCount = 0;
    TexturePtr m_texture;
};

} // namespace brindle
