// Reads how long a standard MIDI file plays, by its tempo map: the renderer needs the exact
// length of one pass through a tune to cut a seamless loop.
#pragma once

#include <optional>
#include <string_view>

namespace brindle::soundc {

// Seconds from the start to the last end-of-track; empty when the bytes are not a MIDI file.
std::optional<double> MidiLength(std::string_view bytes);

} // namespace brindle::soundc
