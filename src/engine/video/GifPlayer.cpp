/*
 * Plays a GIF by passing work between the component and worker jobs. Play opens the decoder in a
 * job, RequestFrames keeps up to two frames decoded ahead, and Update uploads those whose time has
 * come. One job at a time decodes for a play, with m_decoding set until its frames are delivered.
 * Stop raises m_generation, and each delivery compares it with the number it captured, so the
 * results of a stopped play are dropped.
 */
#include "engine/video/GifPlayer.h"
#include "engine/io/PackageFiles.h"

#include "engine/asset/Assets.h"
#include "engine/asset/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/video/GifDecoder.h"

namespace brindle {

namespace {

constexpr size_t kFramesAhead = 2;

// Straight RGBA from the top to the texture's premultiplied rows from the bottom.
std::vector<uint8_t> TexturePixels(const std::vector<uint8_t>& canvas, int width, int height) {
    std::vector<uint8_t> out(canvas.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = canvas.data() + size_t(height - 1 - y) * row;
        uint8_t* dst = out.data() + size_t(y) * row;
        for (size_t i = 0; i < row; i += 4) {
            // Multiplying before dividing keeps the precision: 200 at alpha 128 gives 25600 / 255,
            // cut to 100.
            const unsigned a = src[i + 3];
            dst[i] = uint8_t(src[i] * a / 255), dst[i + 1] = uint8_t(src[i + 1] * a / 255);
            dst[i + 2] = uint8_t(src[i + 2] * a / 255), dst[i + 3] = uint8_t(a);
        }
    }
    return out;
}

} // namespace

struct GifPlayer::Frame {
    int index = 0;
    double delay = 0;
    std::vector<uint8_t> pixels;
};

void GifPlayer::Describe(FieldList<GifPlayer>& f) {
    f.Add("gif", &GifPlayer::gif).Add("loop", &GifPlayer::loop).Add("playOnEnable", &GifPlayer::playOnEnable);
}

BRINDLE_REGISTER_COMPONENT(GifPlayer, "GifPlayer");

// Defined here because destroying m_ready needs the complete Frame, which the header only
// declares.
GifPlayer::GifPlayer() = default;
GifPlayer::~GifPlayer() = default;

void GifPlayer::OnEnable() {
    if (playOnEnable && !gif.IsEmpty()) Play();
}

void GifPlayer::OnDisable() { Stop(); }

void GifPlayer::Play() {
    Stop();
    m_state = GifState::Loading;
    const std::string file = Assets::Instance().Resolve(gif.path);
    // Shared by both functions below: the job fills in the decoder or the error, and the delivery
    // reads it afterwards.
    auto opened = std::make_shared<std::pair<std::shared_ptr<GifDecoder>, std::string>>();
    Ref<GifPlayer> self(this);
    const uint64_t generation = m_generation;
    WorkerPool::Attach();
    WorkerPool::Instance().Run(
        [file, opened] {
            auto bytes = file.empty() ? std::nullopt : PackageFiles::Read(file);
            if (!bytes) {
                opened->second = "no such file";
                return;
            }
            opened->first = GifDecoder::Open(std::make_shared<const std::string>(std::move(*bytes)), opened->second);
        },
        [self, generation, opened, path = gif.path] {
            GifPlayer* player = self.TryGet();
            if (!player || player->m_generation != generation) return;
            if (!opened->first) {
                Log::Error("GIF {}: {}", path, opened->second);
                player->Finish(GifState::Failed);
                return;
            }
            player->m_decoder = std::move(opened->first);
            player->m_state = GifState::Playing;
            // Update skips the time step of this frame, as that time passed before the GIF could
            // play.
            player->m_startFrame = Clock::Instance().FrameCount();
            player->RequestFrames();
        });
}

void GifPlayer::Stop() {
    ++m_generation;
    m_decoder.reset();
    m_ready.clear();
    m_decoding = m_decoderDone = false;
    m_time = m_nextAt = 0;
    m_shownFrame = -1;
    m_shownCount = 0;
    // Finished and Failed stay as they are, so IsFinished still answers after the component is
    // disabled.
    if (m_state == GifState::Loading || m_state == GifState::Playing) m_state = GifState::Idle;
}

void GifPlayer::RequestFrames() {
    if (m_decoding || m_decoderDone || m_ready.size() >= kFramesAhead) return;
    m_decoding = true;
    const size_t wanted = kFramesAhead - m_ready.size();
    // The job holds its own reference, so a Stop meanwhile does not destroy the decoder under it.
    auto decoder = m_decoder;
    auto batch = std::make_shared<std::vector<std::unique_ptr<Frame>>>();
    auto ended = std::make_shared<bool>(false);
    Ref<GifPlayer> self(this);
    const uint64_t generation = m_generation;
    const bool looping = loop;
    WorkerPool::Instance().Run(
        [decoder, wanted, batch, ended, looping] {
            for (size_t i = 0; i < wanted; ++i) {
                bool next = decoder->NextFrame();
                // A loop starts over at the end; a GIF with no frame at all ends even so.
                if (!next && looping && decoder->FrameIndex() >= 0 && decoder->Rewind()) next = decoder->NextFrame();
                if (!next) {
                    *ended = true;
                    return;
                }
                auto frame = std::make_unique<Frame>();
                frame->index = decoder->FrameIndex();
                frame->delay = decoder->FrameDelay();
                frame->pixels = TexturePixels(decoder->Canvas(), decoder->Width(), decoder->Height());
                batch->push_back(std::move(frame));
            }
        },
        [self, generation, batch, ended] {
            GifPlayer* player = self.TryGet();
            if (!player || player->m_generation != generation) return;
            player->m_decoding = false;
            for (auto& frame : *batch) player->m_ready.push_back(std::move(frame));
            // Frames delivered together with the end still have to be shown, so this only stops
            // further requests.
            if (*ended) player->m_decoderDone = true;
            player->RequestFrames();
        });
}

void GifPlayer::Update() {
    if (m_state != GifState::Playing) return;
    const Clock& clock = Clock::Instance();
    if (clock.FrameCount() != m_startFrame) m_time += clock.UnscaledDeltaTime();
    bool shown = false;
    // The margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0, yet a frame
    // due at 1.0 still shows. After a long step the waiting frames that are due are taken in turn,
    // and the last of them remains.
    while (!m_ready.empty() && m_time + 1e-9 >= m_nextAt) {
        Frame& frame = *m_ready.front();
        const int width = m_decoder->Width(), height = m_decoder->Height();
        if (!m_texture || m_texture->Width() != width || m_texture->Height() != height)
            m_texture = std::make_shared<Texture>(width, height, std::move(frame.pixels), gif.path);
        else
            m_texture->SetPixels(std::move(frame.pixels));
        m_shownFrame = frame.index;
        ++m_shownCount;
        // Counted from the due time and not from m_time, so a late frame does not push back the
        // ones after it: due at 0.5 with a delay of 0.1, it makes the next due at 0.6 even if it
        // showed at 0.53.
        m_nextAt += frame.delay;
        m_ready.pop_front();
        shown = true;
    }
    if (shown)
        if (auto* image = GetNode().GetComponent<RawImage>()) image->texture = m_texture;
    RequestFrames();
    // m_nextAt is now the end of the last frame's delay, so that frame gets its full time on
    // screen.
    if (m_decoderDone && m_ready.empty() && !m_decoding && m_shownFrame >= 0 && m_time + 1e-9 >= m_nextAt)
        Finish(GifState::Finished);
}

void GifPlayer::Finish(GifState state) {
    m_state = state;
    m_decoder.reset();
    // Taken out before the call, so it runs once and may itself set a new onFinished or call Play.
    if (auto callback = std::move(onFinished)) {
        onFinished = nullptr;
        callback();
    }
}

} // namespace brindle
