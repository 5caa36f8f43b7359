/*
 * Reduces a clip path to one .ogg key and looks it up in two tables, m_loaded for finished clips
 * and m_pending for reads under way. Load sends the read and the check to WorkerPool and files the
 * clip in the answer; LoadNow does both on the calling thread. The worker half never touches the
 * tables, so they have no lock and belong to the main thread.
 */
#include "engine/audio/AudioClips.h"
#include "engine/io/PackageFiles.h"

#include "engine/asset/Assets.h"
#include "engine/asset/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"

namespace brindle {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

AudioClips& AudioClips::Instance() {
    static AudioClips clips;
    return clips;
}

std::string AudioClips::OggPath(std::string_view path) {
    // Only these spellings are replaced: "tap.mp3" becomes "tap.ogg", while "tap.Wav" becomes
    // "tap.Wav.ogg".
    for (std::string_view other : {".mp3", ".wav", ".MP3", ".WAV"})
        if (EndsWith(path, other)) return std::string(path.substr(0, path.size() - other.size())) + ".ogg";
    if (EndsWith(path, ".ogg")) return std::string(path);
    return std::string(path) + ".ogg";
}

AudioClipPtr AudioClips::LoadNow(std::string_view path) {
    const std::string ogg = OggPath(path);
    if (auto it = m_loaded.find(ogg); it != m_loaded.end()) return it->second;
    auto bytes = Assets::Instance().LoadBytes(ogg);   // a missing file is logged there
    if (!bytes) return nullptr;
    std::string error;
    auto clip = AudioClip::FromOggVorbis(ogg, std::move(bytes), error);
    if (!clip) {
        Log::Error("Sound {}: {}", ogg, error);
        return nullptr;
    }
    // Only successes are kept, so a failed path is tried again on the next call.
    m_loaded[ogg] = clip;
    return clip;
}

std::shared_ptr<ClipLoad> AudioClips::Load(std::string_view path) {
    const std::string ogg = OggPath(path);
    if (auto it = m_loaded.find(ogg); it != m_loaded.end()) {
        auto load = std::make_shared<ClipLoad>();
        load->path = ogg;
        load->clip = it->second;
        load->done = true;
        return load;
    }
    // A second request during the read shares the same ClipLoad and starts no other job.
    if (auto it = m_pending.find(ogg); it != m_pending.end()) return it->second;

    auto load = std::make_shared<ClipLoad>();
    load->path = ogg;
    m_pending[ogg] = load;
    const std::string file = Assets::Instance().Resolve(ogg);
    // The worker writes here before its answer is queued, and the main thread reads it only in
    // that answer, so it needs no lock of its own.
    auto result = std::make_shared<std::pair<AudioClipPtr, std::string>>();
    WorkerPool::Attach();
    WorkerPool::Instance().Run(
        [file, ogg, result] {
            auto bytes = file.empty() ? std::nullopt : PackageFiles::Read(file);
            if (!bytes) {
                result->second = "no such file";
                return;
            }
            result->first = AudioClip::FromOggVorbis(ogg, std::make_shared<const std::string>(std::move(*bytes)),
                                                     result->second);
        },
        [this, ogg, load, result] {
            m_pending.erase(ogg);
            // Moved out: the worker's copy of the shared result may outlive this answer.
            AudioClipPtr clip = std::move(result->first);
            if (!clip) Log::Error("Sound {}: {}", ogg, result->second);
            else m_loaded[ogg] = clip;
            load->clip = std::move(clip);
            load->done = true;
        });
    return load;
}

size_t AudioClips::UnloadUnused() {
    // A count of 1 means the table holds the last reference; a playing sound or a kept ClipLoad
    // raises it.
    return std::erase_if(m_loaded, [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace brindle
