/*
 * Plays a video on a node's RawImage from pictures decoded in worker jobs, with the sound running
 * beside them in the audio system. Play opens the file in a job, Opened starts the sound and asks
 * for the first pictures, and Update picks the one that fits m_time and has Show upload its three
 * planes. RequestPictures is called again from the delivery of its own job and from Update, until
 * enough pictures wait or the decoder ends. m_generation ties each job to the play that started
 * it.
 */
#include "engine/video/VideoPlayer.h"
#include "engine/io/PackageFiles.h"

#include "engine/asset/Assets.h"
#include "engine/asset/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/video/TheoraDecoder.h"
#include "engine/video/VideoShader.h"

namespace brindle {

namespace {

// Pictures decoded ahead of the one on show: enough to ride out a slow frame.
constexpr size_t kPicturesAhead = 3;

constexpr EnumName kGroupNames[] = {
    {"Music", int(AudioGroup::Music)}, {"Sound", int(AudioGroup::Sound)}, {"UISound", int(AudioGroup::UISound)}};

// One plane as a texture's pixels: the sample in every channel, opaque, rows from the bottom.
std::vector<uint8_t> PlanePixels(const VideoPlane& plane) {
    std::vector<uint8_t> rgba(size_t(plane.width) * size_t(plane.height) * 4);
    for (int y = 0; y < plane.height; ++y) {
        // Rows are flipped: of 240 rows, source row 239 lands in row 0.
        const uint8_t* src = plane.samples.data() + size_t(plane.height - 1 - y) * size_t(plane.width);
        uint8_t* dst = rgba.data() + size_t(y) * size_t(plane.width) * 4;
        for (int x = 0; x < plane.width; ++x, dst += 4) dst[0] = dst[1] = dst[2] = src[x], dst[3] = 255;
    }
    return rgba;
}

} // namespace

// One decoded frame with its planes already in texture form, so the conversion is done in the job
// and Show only uploads. The planes keep separate sizes, as chroma may be smaller than luma.
struct VideoPlayer::Picture {
    int index = 0;
    double time = 0;
    int width[3] = {}, height[3] = {};
    std::vector<uint8_t> pixels[3];
};

void VideoPlayer::Describe(FieldList<VideoPlayer>& f) {
    f.Add("video", &VideoPlayer::video)
        .Add("playOnEnable", &VideoPlayer::playOnEnable)
        .Add("audioGroup", &VideoPlayer::audioGroup, kGroupNames)
        .Add("volume", &VideoPlayer::volume);
}

BRINDLE_REGISTER_COMPONENT(VideoPlayer, "VideoPlayer");

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnEnable() {
    if (playOnEnable) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Play() {
    Stop();
    m_state = VideoState::Loading;
    const uint64_t generation = m_generation;
    const std::string file = Assets::Instance().Resolve(video.path);
    auto opened = std::make_shared<std::pair<std::shared_ptr<TheoraDecoder>, std::string>>();
    Ref<VideoPlayer> self(this);
    WorkerPool::Attach();
    // Reading, demuxing and decoding the sound track all happen on the worker.
    WorkerPool::Instance().Run(
        [file, opened] {
            auto bytes = file.empty() ? std::nullopt : PackageFiles::Read(file);
            if (!bytes) {
                opened->second = "no such file";
                return;
            }
            opened->first = TheoraDecoder::Open(std::make_shared<const std::string>(std::move(*bytes)), opened->second);
        },
        [self, generation, opened, path = video.path] {
            VideoPlayer* player = self.TryGet();
            // The component may be gone, or a Stop or another Play may have come since; the result
            // then belongs to no current play and is dropped.
            if (!player || player->m_generation != generation) return;
            if (!opened->first) {
                Log::Error("Video {}: {}", path, opened->second);
                player->Finish(VideoState::Failed);
                return;
            }
            player->Opened(std::move(opened->first));
        });
}

void VideoPlayer::Stop() {
    ++m_generation;
    if (m_sound) AudioSystem::Instance().Stop(m_sound);
    m_sound = 0;
    m_decoder.reset();
    m_ready.clear();
    // A job may still be running here. It keeps its own reference to the old decoder and its
    // delivery is turned away by the generation, while the next play opens a new decoder, so
    // clearing the flag does not put two jobs on one decoder.
    m_decoding = false;
    m_decoderDone = false;
    m_time = 0;
    m_shownFrame = -1;
    if (m_state == VideoState::Loading || m_state == VideoState::Playing) m_state = VideoState::Idle;
}

void VideoPlayer::Opened(std::shared_ptr<TheoraDecoder> decoder) {
    m_decoder = std::move(decoder);
    // Read before the first job starts, so Update can test for the end without touching a decoder
    // in use on a worker.
    m_duration = m_decoder->Duration();
    m_state = VideoState::Playing;
    m_startFrame = Clock::Instance().FrameCount();
    m_time = 0;
    // The shader is registered before the material asks for it by name. The material is made once
    // and kept for later plays.
    VideoShader::Register();
    if (!m_material) m_material = Material::Create(VideoShader::kName);
    if (m_decoder->Sound())
        m_sound = AudioSystem::Instance().Play(m_decoder->Sound(), {.group = audioGroup, .volume = volume});
    RequestPictures();
}

// Keeps a few pictures decoded ahead; one job at a time, since a decoder is not shared.
void VideoPlayer::RequestPictures() {
    if (m_decoding || m_decoderDone || m_ready.size() >= kPicturesAhead) return;
    m_decoding = true;
    const size_t wanted = kPicturesAhead - m_ready.size();
    auto decoder = m_decoder;
    auto batch = std::make_shared<std::vector<std::unique_ptr<Picture>>>();
    auto ended = std::make_shared<bool>(false);
    Ref<VideoPlayer> self(this);
    const uint64_t generation = m_generation;
    WorkerPool::Instance().Run(
        [decoder, wanted, batch, ended] {
            VideoFrame frame;
            for (size_t i = 0; i < wanted; ++i) {
                if (!decoder->NextFrame(frame)) {
                    *ended = true;
                    return;
                }
                auto picture = std::make_unique<Picture>();
                picture->index = frame.index;
                picture->time = frame.time;
                for (int p = 0; p < 3; ++p) {
                    picture->width[p] = frame.planes[p].width;
                    picture->height[p] = frame.planes[p].height;
                    picture->pixels[p] = PlanePixels(frame.planes[p]);
                }
                batch->push_back(std::move(picture));
            }
        },
        [self, generation, batch, ended] {
            VideoPlayer* player = self.TryGet();
            if (!player || player->m_generation != generation) return;
            player->m_decoding = false;
            for (auto& picture : *batch) player->m_ready.push_back(std::move(picture));
            if (*ended) player->m_decoderDone = true;
            // Asks again, as Update may have taken pictures while the job ran.
            player->RequestPictures();
        });
}

void VideoPlayer::Update() {
    if (m_state != VideoState::Playing) return;
    const Clock& clock = Clock::Instance();
    // Like its sound, a video runs in real time.
    if (clock.FrameCount() != m_startFrame) m_time += clock.UnscaledDeltaTime();
    // The latest picture whose time has come; earlier ones are skipped when decoding fell behind.
    std::unique_ptr<Picture> due;
    // At 30 pictures a second and an m_time of 0.1, waiting pictures 1, 2 and 3 are all due, and
    // only picture 3 is uploaded. The margin keeps rounding in m_time from holding a picture back
    // for one more update.
    while (!m_ready.empty() && m_ready.front()->time <= m_time + 1e-9) {
        due = std::move(m_ready.front());
        m_ready.pop_front();
    }
    if (due) Show(*due);
    RequestPictures();
    // The wait for m_duration gives the last picture its time: 90 pictures at 30 a second last 3
    // seconds, while the last one is due at about 2.967. Finish comes at the very end because its
    // callback may start another play.
    if (m_decoderDone && m_ready.empty() && !m_decoding && m_time >= m_duration) Finish(VideoState::Finished);
}

void VideoPlayer::Show(Picture& picture) {
    for (int p = 0; p < 3; ++p) {
        TexturePtr& texture = m_planes[p];
        // Textures are reused while the size holds; the first picture or a change of size makes
        // new ones.
        if (!texture || texture->Width() != picture.width[p] || texture->Height() != picture.height[p])
            texture = std::make_shared<Texture>(picture.width[p], picture.height[p], std::move(picture.pixels[p]),
                                                p == 0 ? "video luma" : "video chroma");
        else
            texture->SetPixels(std::move(picture.pixels[p]));
    }
    m_shownFrame = picture.index;
    m_material->SetTexture(VideoShader::kCbTexture, m_planes[1]);
    m_material->SetTexture(VideoShader::kCrTexture, m_planes[2]);
    if (auto* image = GetNode().GetComponent<RawImage>()) {
        image->texture = m_planes[0];
        if (image->GetMaterial() != m_material) image->SetMaterial(m_material);
    }
}

void VideoPlayer::Finish(VideoState state) {
    m_state = state;
    m_decoder.reset();
    // Moved to a local first: the callback may set onFinished again or call Play, and nothing
    // after it undoes that. It runs on failure as well as at the end.
    if (auto callback = std::move(onFinished)) {
        onFinished = nullptr;
        callback();
    }
}

} // namespace brindle
