// Loudness by the broadcast measure (LUFS) and true peak, and the limits every clip must meet so
// that music sits level, effects stay soft, and nothing clips.
#pragma once

#include <string>
#include <vector>

namespace brindle::soundc {

struct Loudness {
    double integrated = -1e9;     // LUFS over the whole clip (gated)
    double loudestMoment = -1e9;  // the highest 400 ms loudness, LUFS: what a short effect is judged by
    double truePeak = -1e9;       // dBTP
};

enum class ClipKind { Music, Effect };

struct LoudnessLimits {
    double target;       // LUFS
    double tolerance;    // either side of the target
    double maxTruePeak;  // dBTP
};

constexpr LoudnessLimits kMusicLimits{-14.0, 2.0, -1.0};
// Effects are judged by their loudest moment and sit under the music.
constexpr LoudnessLimits kEffectLimits{-20.0, 4.0, -1.0};

Loudness Measure(const std::vector<float>& interleaved, int channels, int sampleRate);

// Empty when the clip is within its limits, else what is wrong and by how much.
std::string CheckLimits(const Loudness& loudness, ClipKind kind);

} // namespace brindle::soundc
