// The shader that shows a video picture: the renderer samples the three planes as they were
// decoded (luma as the main texture, the two chroma planes beside it) and turns them into
// colour per pixel, so the decoder never converts a frame on the processor.
#pragma once

#include <string_view>

namespace brindle::VideoShader {

constexpr std::string_view kName = "Video/YCbCr";
constexpr std::string_view kCbTexture = "_TexCb";
constexpr std::string_view kCrTexture = "_TexCr";

// Registers the shader with the renderer; safe to call more than once.
void Register();

} // namespace brindle::VideoShader
