// Loads clips by path and keeps them, like every asset, until UnloadUnused finds nobody else
// holding them: a tap sound plays at once every time, not after a load. Paths are those of the package
// ("Sounds/tap"); one naming an ".mp3" or ".wav" file, as older content does, means our Ogg
// Vorbis file of the same name, and a path without an extension gets ".ogg".
#pragma once

#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace brindle {

// A load in progress: `done` turns true on the main thread, with `clip` null on failure.
struct ClipLoad {
    std::string path;
    AudioClipPtr clip;
    bool done = false;
};

class AudioClips {
public:
    static AudioClips& Instance();

    // The package path of the Ogg file a clip path names.
    static std::string OggPath(std::string_view path);

    // At once; null (logged) when the file is missing or not Ogg Vorbis.
    AudioClipPtr LoadNow(std::string_view path);
    // Reads and checks the file on the worker pool; a clip already loaded is done at once.
    std::shared_ptr<ClipLoad> Load(std::string_view path);

    // Forgets clips nobody plays or holds any more; answers how many went.
    size_t UnloadUnused();

private:
    std::map<std::string, AudioClipPtr, std::less<>> m_loaded;
    std::map<std::string, std::shared_ptr<ClipLoad>, std::less<>> m_pending;
};

} // namespace brindle
