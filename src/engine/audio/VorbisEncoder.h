// Encodes float samples as Ogg Vorbis: how the content build stores music and effects, and how
// tests make clips without files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brindle::VorbisEncoder {

// Interleaved samples in [-1, 1]; quality from -0.1 (smallest) to 1 (best). Empty on failure.
std::string Encode(const std::vector<float>& interleaved, int channels, int sampleRate, float quality = 0.5f);

} // namespace brindle::VorbisEncoder
