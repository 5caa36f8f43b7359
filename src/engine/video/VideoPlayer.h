// Plays an Ogg Theora video with its sound on a node. Pictures are decoded a few frames ahead on
// the worker pool and shown by the game's clock; the node's RawImage, if it has one, shows them
// through the video shader. Sound plays through the audio system in the chosen group.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/object/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <deque>
#include <functional>
#include <memory>

namespace brindle {

class TheoraDecoder;

enum class VideoState { Idle, Loading, Playing, Finished, Failed };

class VideoPlayer : public Component {
public:
    BRINDLE_FIELDS(VideoPlayer);
    VideoPlayer();
    ~VideoPlayer() override;
    std::string_view TypeName() const override { return "VideoPlayer"; }

    AssetRef video;                  // "Video/intro.ogv"
    bool playOnEnable = false;
    AudioGroup audioGroup = AudioGroup::Sound;
    float volume = 1.f;
    // Called once when the last picture has had its time (or the file could not be played).
    std::function<void()> onFinished;

    void Play();
    void Stop();

    VideoState State() const { return m_state; }
    bool IsFinished() const { return m_state == VideoState::Finished || m_state == VideoState::Failed; }
    // Seconds since the first picture showed.
    double Time() const { return m_time; }
    double Duration() const { return m_duration; }
    // Index of the picture on show; -1 before the first.
    int ShownFrame() const { return m_shownFrame; }
    int SoundSerial() const { return m_sound; }

    // The planes and the material that combines them (the luma plane is the main texture).
    const TexturePtr& LumaTexture() const { return m_planes[0]; }
    const MaterialPtr& GetMaterial() const { return m_material; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Picture;

    void Opened(std::shared_ptr<TheoraDecoder> decoder);
    void RequestPictures();
    void Show(Picture& picture);
    void Finish(VideoState state);

    VideoState m_state = VideoState::Idle;
    std::shared_ptr<TheoraDecoder> m_decoder;
    std::deque<std::unique_ptr<Picture>> m_ready;
    bool m_decoding = false;
    bool m_decoderDone = false;
    uint64_t m_generation = 0;   // answers of an earlier Play are dropped
    uint64_t m_startFrame = 0;
    double m_time = 0;
    double m_duration = 0;
    int m_shownFrame = -1;
    int m_sound = 0;
    TexturePtr m_planes[3];
    MaterialPtr m_material;
};

} // namespace brindle
