// Reads the 16-bit and float PCM WAV files the synthesiser writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindle::soundc {

struct PcmAudio {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;   // interleaved, [-1, 1]
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

// False, with the reason in `error`, when the bytes are not PCM WAV.
bool ReadWav(std::string_view bytes, PcmAudio& out, std::string& error);

} // namespace brindle::soundc
