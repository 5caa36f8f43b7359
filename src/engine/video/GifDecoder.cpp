/*
 * Feeds a GIF held in memory to giflib and paints its frames one over another on a single RGBA
 * canvas. Open makes a decoder and starts it at the first record; NextFrame then reads records up
 * to an image, applies the disposal the frame before it asked for, and draws the new pixels. The
 * canvas, the saved copy and the disposal carry over from call to call, so frames are taken in
 * order, and going back means starting again from the first byte.
 */
#include "engine/video/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace brindle {

namespace {

// Browsers show a GIF frame that asks for no delay for a tenth of a second; so do we.
constexpr double kDefaultDelay = 0.1;

struct Reader {
    const std::string* bytes = nullptr;
    size_t at = 0;
};

int ReadBytes(GifFileType* file, GifByteType* out, int count) {
    auto& r = *static_cast<Reader*>(file->UserData);
    // The position never passes the size, so the subtraction cannot wrap. Near the end fewer bytes
    // are returned than asked for, which giflib takes as the end of the data.
    const size_t taken = std::min(size_t(std::max(count, 0)), r.bytes->size() - r.at);
    std::memcpy(out, r.bytes->data() + r.at, taken);
    r.at += taken;
    return int(taken);
}

} // namespace

struct GifDecoder::State {
    // giflib keeps a pointer to this reader in UserData, so the State must stay at one address
    // while the file is open.
    Reader reader;
    GifFileType* file = nullptr;
    // How the frame on show leaves the canvas before the next one.
    int disposal = DISPOSAL_UNSPECIFIED;
    int left = 0, top = 0, width = 0, height = 0;

    void Close() {
        if (file) DGifCloseFile(file, nullptr);
        file = nullptr;
    }
};

GifDecoder::GifDecoder() : m_state(std::make_unique<State>()) {}
GifDecoder::~GifDecoder() { m_state->Close(); }

std::unique_ptr<GifDecoder> GifDecoder::Open(std::shared_ptr<const std::string> bytes, std::string& error) {
    if (!bytes) {
        error = "no bytes";
        return nullptr;
    }
    auto decoder = std::make_unique<GifDecoder>();
    decoder->m_bytes = std::move(bytes);
    if (!decoder->Start(error)) return nullptr;
    return decoder;
}

bool GifDecoder::Start(std::string& error) {
    State& s = *m_state;
    s.Close();
    s.reader = {m_bytes.get(), 0};
    int code = 0;
    s.file = DGifOpen(&s.reader, ReadBytes, &code);
    if (!s.file) {
        error = GifErrorString(code) ? GifErrorString(code) : "not a GIF";
        return false;
    }
    m_width = s.file->SWidth;
    m_height = s.file->SHeight;
    // The product is taken in 64 bits, since 65535 by 65535 overflows an int. The limit of
    // 67108864 pixels, 8192 by 8192, keeps the canvas to 256 MiB.
    if (m_width <= 0 || m_height <= 0 || int64_t(m_width) * m_height > (int64_t(1) << 26)) {
        error = "bad GIF size";
        return false;
    }
    m_canvas.assign(size_t(m_width) * size_t(m_height) * 4, 0);
    s.disposal = DISPOSAL_UNSPECIFIED;
    m_index = -1;
    return true;
}

bool GifDecoder::Rewind() {
    std::string ignored;
    return Start(ignored);
}

void GifDecoder::DisposePrevious() {
    State& s = *m_state;
    if (s.disposal == DISPOSE_BACKGROUND) {
        for (int y = std::max(s.top, 0); y < std::min(s.top + s.height, m_height); ++y)
            for (int x = std::max(s.left, 0); x < std::min(s.left + s.width, m_width); ++x)
                std::memset(&m_canvas[(size_t(y) * size_t(m_width) + size_t(x)) * 4], 0, 4);
    } else if (s.disposal == DISPOSE_PREVIOUS && m_saved.size() == m_canvas.size()) {
        m_canvas = m_saved;
    }
}

bool GifDecoder::NextFrame() {
    State& s = *m_state;
    if (!s.file) return false;
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    GifRecordType record;
    do {
        if (DGifGetRecordType(s.file, &record) == GIF_ERROR) return false;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(s.file, &code, &block) == GIF_ERROR) return false;
            // Only the graphics control extension is used, but the sub-blocks of every extension
            // are read to the end, or the next record would be looked for in the middle of one.
            if (code == GRAPHICS_EXT_FUNC_CODE && block) DGifExtensionToGCB(block[0], block + 1, &control);
            while (block)
                if (DGifGetExtensionNext(s.file, &block) == GIF_ERROR) return false;
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            break;
        }
    } while (record != TERMINATE_RECORD_TYPE);
    if (record == TERMINATE_RECORD_TYPE) return false;
    if (DGifGetImageDesc(s.file) == GIF_ERROR) return false;

    // Runs only after another image descriptor was read, so the last picture stays on the canvas
    // at the end. It must come before the save below, which records the canvas as this frame finds
    // it.
    DisposePrevious();
    const GifImageDesc& desc = s.file->Image;
    if (control.DisposalMode == DISPOSE_PREVIOUS) m_saved = m_canvas;
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : s.file->SColorMap;
    if (!colours || desc.Width <= 0 || desc.Height <= 0) return false;

    // Interlaced images arrive in four passes of rows.
    std::vector<int> rows;
    if (desc.Interlace) {
        // With 10 rows the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = starts[pass]; y < desc.Height; y += steps[pass]) rows.push_back(y);
    } else {
        for (int y = 0; y < desc.Height; ++y) rows.push_back(y);
    }
    std::vector<GifPixelType> line(size_t(desc.Width));
    for (int row : rows) {
        // Rows come from giflib in sequence, so one that falls outside the canvas is still read
        // before it is skipped.
        if (DGifGetLine(s.file, line.data(), desc.Width) == GIF_ERROR) return false;
        const int y = desc.Top + row;
        if (y < 0 || y >= m_height) continue;
        for (int i = 0; i < desc.Width; ++i) {
            const int x = desc.Left + i;
            if (x < 0 || x >= m_width || line[size_t(i)] == control.TransparentColor) continue;
            if (line[size_t(i)] >= colours->ColorCount) continue;
            const GifColorType& c = colours->Colors[line[size_t(i)]];
            uint8_t* px = &m_canvas[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
            px[0] = c.Red, px[1] = c.Green, px[2] = c.Blue, px[3] = 255;
        }
    }
    s.disposal = control.DisposalMode;
    s.left = desc.Left, s.top = desc.Top, s.width = desc.Width, s.height = desc.Height;
    // DelayTime counts hundredths of a second: 5 gives 0.05, and 0 gives the default 0.1.
    m_delay = control.DelayTime > 0 ? control.DelayTime / 100.0 : kDefaultDelay;
    ++m_index;
    return true;
}

} // namespace brindle
