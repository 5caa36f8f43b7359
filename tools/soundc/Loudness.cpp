/*
 * Measures a clip with libebur128 and compares the figures with the limits for its kind. Measure
 * takes interleaved samples and fills a Loudness, whose fields keep their very low defaults where
 * no reading could be had. CheckLimits turns those figures into a message for the user, or an
 * empty string when the clip passes.
 */
#include "Loudness.h"

#include <ebur128.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace brindle::soundc {

namespace {

// Amplitude 1.0 is 0 dB and 0.5 about -6 dB; silence has no logarithm, so it gets the same floor
// as an unset Loudness field.
double ToDecibels(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -1e9; }

} // namespace

// Needs at least one channel and a rate of at least 10, since the code divides by the first and
// steps by a tenth of the second.
Loudness Measure(const std::vector<float>& interleaved, int channels, int sampleRate) {
    Loudness result;
    ebur128_state* state = ebur128_init(unsigned(channels), unsigned(sampleRate),
                                        EBUR128_MODE_I | EBUR128_MODE_M | EBUR128_MODE_TRUE_PEAK);
    if (!state) return result;
    const size_t frames = interleaved.size() / size_t(channels);
    // Fed a tenth of a second at a time, reading the momentary loudness after each.
    const size_t step = size_t(sampleRate) / 10;
    for (size_t at = 0; at < frames; at += step) {
        const size_t count = std::min(step, frames - at);
        ebur128_add_frames_float(state, interleaved.data() + at * size_t(channels), count);
        double momentary = 0;
        // Readings count once a whole 400 ms has been fed: at 48000 Hz that is 19200 frames, so
        // after the fourth step of 4800.
        if (at + count >= size_t(sampleRate) * 4 / 10 && ebur128_loudness_momentary(state, &momentary) == EBUR128_SUCCESS)
            result.loudestMoment = std::max(result.loudestMoment, momentary);
    }
    // A clip shorter than one 400 ms window is judged as if silence followed it.
    if (frames < size_t(sampleRate) * 4 / 10) {
        // A 100 ms clip gets 300 ms of silence, which spreads its energy over four times the time
        // and reads about 6 dB lower than the same sound held for 400 ms.
        const std::vector<float> silence((size_t(sampleRate) * 4 / 10 - frames) * size_t(channels), 0.f);
        ebur128_add_frames_float(state, silence.data(), silence.size() / size_t(channels));
        double momentary = 0;
        if (ebur128_loudness_momentary(state, &momentary) == EBUR128_SUCCESS) result.loudestMoment = momentary;
    }
    double integrated = 0;
    // Silence measures as minus infinity, which is dropped here so the default stays.
    if (ebur128_loudness_global(state, &integrated) == EBUR128_SUCCESS && std::isfinite(integrated))
        result.integrated = integrated;
    double peak = 0;
    for (int c = 0; c < channels; ++c)
        if (ebur128_true_peak(state, unsigned(c), &peak) == EBUR128_SUCCESS)
            result.truePeak = std::max(result.truePeak, ToDecibels(peak));
    ebur128_destroy(&state);
    return result;
}

std::string CheckLimits(const Loudness& loudness, ClipKind kind) {
    const LoudnessLimits& limits = kind == ClipKind::Music ? kMusicLimits : kEffectLimits;
    const double level = kind == ClipKind::Music ? loudness.integrated : loudness.loudestMoment;
    const char* measure = kind == ClipKind::Music ? "integrated loudness" : "loudest moment";
    // The limit is the edge of the band but the advice aims at its middle: music at -10 LUFS is
    // over -12, and is told to come down 4 dB to -14.
    if (level > limits.target + limits.tolerance)
        return fmt::format("{} {:.1f} LUFS is louder than the limit of {:.1f} LUFS: lower its gain by {:.1f} dB",
                           measure, level, limits.target + limits.tolerance, level - limits.target);
    if (level < limits.target - limits.tolerance)
        return fmt::format("{} {:.1f} LUFS is quieter than the floor of {:.1f} LUFS: raise its gain by {:.1f} dB",
                           measure, level, limits.target - limits.tolerance, limits.target - level);
    // Reached only by a clip whose loudness already fits, so one message names one problem.
    if (loudness.truePeak > limits.maxTruePeak)
        return fmt::format("true peak {:.1f} dBTP is over the limit of {:.1f} dBTP", loudness.truePeak, limits.maxTruePeak);
    return {};
}

} // namespace brindle::soundc
