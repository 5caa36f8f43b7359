// The speech player's video and animated-picture views: full-screen pictures that play while their
// speech lasts. Neither ends its speech: such a speech ends by its automatic end, a component or a
// skip. The video's pictures are freed when it is hidden; it does not loop.
#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class GifPlayer;
class RawImage;
class VideoPlayer;

class LegendVideoPlayer final : public Component {
public:
    std::string_view TypeName() const override { return "LegendVideoPlayer"; }
    Ref<VideoPlayer> videoPlayer;
    Ref<RawImage> videoImage;

    void Play(const std::string& path, bool hasVolumn);
    void Hide();
};

class LegendGifPlayer final : public Component {
public:
    std::string_view TypeName() const override { return "LegendGifPlayer"; }
    Ref<GifPlayer> gifImage;

    void Play(const std::string& path);
    void Stop();

private:
    Routine LoadAndPlay();
    bool m_mutex = false;
};

} // namespace brindle
