// Decodes an animated GIF one frame at a time onto a canvas of straight RGBA, so only one
// picture (and the one a frame may restore) is ever held: decoding every frame at once costs
// hundreds of megabytes at full screen. One decoder is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class GifDecoder {
public:
    // Null, with the reason in `error`, when the bytes are not a GIF.
    static std::unique_ptr<GifDecoder> Open(std::shared_ptr<const std::string> bytes, std::string& error);
    GifDecoder();   // empty; use Open
    ~GifDecoder();

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Composes the next frame onto the canvas; false after the last one (or a damaged one).
    bool NextFrame();
    // Back to before the first frame.
    bool Rewind();

    // The canvas after NextFrame: straight RGBA rows from the top.
    const std::vector<uint8_t>& Canvas() const { return m_canvas; }
    // How long the frame shows, in seconds.
    double FrameDelay() const { return m_delay; }
    int FrameIndex() const { return m_index; }

private:
    struct State;
    bool Start(std::string& error);
    void DisposePrevious();

    std::unique_ptr<State> m_state;
    std::shared_ptr<const std::string> m_bytes;
    int m_width = 0, m_height = 0;
    std::vector<uint8_t> m_canvas, m_saved;
    double m_delay = 0;
    int m_index = -1;
};

} // namespace brindle
