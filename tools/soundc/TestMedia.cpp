// testmedia: makes the small video (Theora with a Vorbis sound track) and animated GIF that the
// players' tests run, from frames drawn here, so no binary media is kept in the repository.
//   testmedia <folder>      writes <folder>/test.ogv and <folder>/test.gif
#include <gif_lib.h>
#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// With 150 by 100 the encoded frame is larger than the visible picture, 160 by 112 after
// WriteVideo rounds it up, so a player has to crop to the picture size.
constexpr int kPictureWidth = 150, kPictureHeight = 100;   // not a multiple of 16, on purpose
constexpr int kFps = 24;
constexpr int kVideoFrames = 36;                           // a second and a half
constexpr int kSampleRate = 44100;
constexpr int kGifSize = 48, kGifFrames = 8, kGifDelayCentiseconds = 10;

// A ball crossing a soft gradient, as luma and chroma of a 4:2:0 picture.
void DrawFrame(int index, int frameWidth, int frameHeight, std::vector<unsigned char> planes[3]) {
    // The planes cover the whole encoded frame, padding included: 160 by 112 bytes of luma and two
    // chroma planes of 80 by 56. The encoder reads them at these sizes through the strides
    // WriteVideo sets.
    planes[0].assign(size_t(frameWidth) * frameHeight, 0);
    planes[1].assign(size_t(frameWidth / 2) * (frameHeight / 2), 128);
    planes[2].assign(size_t(frameWidth / 2) * (frameHeight / 2), 128);
    const float t = float(index) / kVideoFrames;
    // The ball's centre moves from x 20 towards 130 and reaches about 127 on the last frame, since
    // t stops at 35/36. It swings 25 pixels above and below the middle in one sine turn, so the
    // radius of 14 stays inside the picture.
    const float cx = 20.f + t * (kPictureWidth - 40.f), cy = kPictureHeight * 0.5f + 25.f * std::sin(t * 6.2831853f);
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x) {
            const float d = std::hypot(float(x) - cx, float(y) - cy);
            const bool ball = d < 14.f;
            planes[0][size_t(y) * frameWidth + x] = (unsigned char)(ball ? 200 : 60 + (x * 80) / frameWidth);
            if ((x & 1) == 0 && (y & 1) == 0) {
                // One chroma sample serves a block of 2 by 2 pixels and takes its colour from the
                // block's top left pixel. Pixel (10, 6) sets chroma (5, 3), at index 3 * 80 + 5 =
                // 245.
                const size_t c = size_t(y / 2) * (frameWidth / 2) + x / 2;
                planes[1][c] = (unsigned char)(ball ? 90 : 150);    // warm ball on a cool ground
                planes[2][c] = (unsigned char)(ball ? 190 : 110);
            }
        }
}

// With `flush` set, a partly filled last page is written too; without it, packets stay in the
// stream until libogg has enough for a page. The page points into the stream's own buffers, so it
// is written out before another packet goes in.
void WritePages(ogg_stream_state& stream, std::FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        std::fwrite(page.header, 1, size_t(page.header_len), out);
        std::fwrite(page.body, 1, size_t(page.body_len), out);
    }
}

bool WriteVideo(const std::string& path) {
    th_info info;
    th_info_init(&info);
    // Theora codes whole blocks of 16 by 16, so both frame sizes must be multiples of 16. Adding
    // 15 and clearing the low four bits rounds up: 150 gives 165, then 160; 100 gives 115, then
    // 112.
    info.frame_width = (kPictureWidth + 15) & ~15;
    info.frame_height = (kPictureHeight + 15) & ~15;
    info.pic_width = kPictureWidth;
    info.pic_height = kPictureHeight;
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = kFps;
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 40;
    // Six bits of the granule position count the frames since the last keyframe, which allows 64
    // frames between keyframes. The whole clip of 36 fits in one such span.
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    if (!encoder) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, kSampleRate, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);

    ogg_stream_state video, sound;
    // The serial numbers must differ, because they are what tells the two streams' pages apart
    // once they share a file.
    ogg_stream_init(&video, 1);
    ogg_stream_init(&sound, 2);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;

    // Each stream's first page opens the file, then the rest of the headers.
    th_comment tc;
    th_comment_init(&tc);
    ogg_packet packet;
    bool first = true;
    // The first header packet is flushed to a page of its own. The later ones wait in the stream
    // until the sound's first page is out, because Ogg wants the opening pages of all streams
    // before any other page.
    while (th_encode_flushheader(encoder, &tc, &packet) > 0) {
        ogg_stream_packetin(&video, &packet);
        if (first) WritePages(video, out, true), first = false;
    }
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&vd, &vc, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&sound, &header);
    WritePages(sound, out, true);
    ogg_stream_packetin(&sound, &commentHeader);
    ogg_stream_packetin(&sound, &codeHeader);
    // Flushing both streams here ends the header pages, so picture and sound data start on fresh
    // pages, as both codecs' Ogg mappings require.
    WritePages(video, out, true);
    WritePages(sound, out, true);

    std::vector<unsigned char> planes[3];
    for (int i = 0; i < kVideoFrames; ++i) {
        DrawFrame(i, int(info.frame_width), int(info.frame_height), planes);
        th_ycbcr_buffer buffer;
        for (int p = 0; p < 3; ++p) {
            // The luma plane keeps the full size and the two chroma planes are halved both ways,
            // to match DrawFrame. The buffer holds pointers into `planes`, so the vectors must
            // live until the encoder has taken the picture.
            buffer[p].width = int(info.frame_width) >> (p ? 1 : 0);
            buffer[p].height = int(info.frame_height) >> (p ? 1 : 0);
            buffer[p].stride = buffer[p].width;
            buffer[p].data = planes[p].data();
        }
        // The packets of one picture are drained before the next goes in. The flag passed for the
        // last index, 35, lets the encoder mark the end of the stream.
        th_encode_ycbcr_in(encoder, buffer);
        while (th_encode_packetout(encoder, i == kVideoFrames - 1, &packet) > 0) ogg_stream_packetin(&video, &packet);
        WritePages(video, out, false);
    }
    WritePages(video, out, true);

    // A soft rising tone as long as the pictures.
    const int frames = kSampleRate * kVideoFrames / kFps;
    // Room for 44100 * 36 / 24 = 66150 samples a channel, which is 1.5 seconds, the same as the
    // pictures.
    float** buffer = vorbis_analysis_buffer(&vd, frames);
    for (int i = 0; i < frames; ++i) {
        const float t = float(i) / kSampleRate;
        // The phase grows with 330t + 110t², so the pitch heard is 330 + 220t: 330 Hz at the start
        // and 660 Hz at 1.5 seconds. The last 2000 samples fade to nothing, which avoids a click
        // at the end.
        const float s = 0.25f * std::sin(6.2831853f * (330.f + 110.f * t) * t) * std::min(1.f, (frames - i) / 2000.f);
        buffer[0][i] = buffer[1][i] = s;
    }
    vorbis_analysis_wrote(&vd, frames);
    // Writing zero samples tells Vorbis that the input is over. Without it the last blocks would
    // not come out and no packet would carry the end mark.
    vorbis_analysis_wrote(&vd, 0);
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &packet)) ogg_stream_packetin(&sound, &packet);
        WritePages(sound, out, false);
    }
    WritePages(sound, out, true);

    std::fclose(out);
    ogg_stream_clear(&video);
    ogg_stream_clear(&sound);
    th_comment_clear(&tc);
    th_encode_free(encoder);
    th_info_clear(&info);
    // The block and the analysis state go before `vi`, because the state still refers to it.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

// A spinning dot on a transparent ground; each frame clears its area before the next.
bool WriteGif(const std::string& path) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) return false;
    GifColorType colours[4] = {{0, 0, 0}, {250, 190, 60}, {240, 110, 90}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Transparency and frame delays are extensions of GIF89a, so the version is set before the
    // header is written.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, kGifSize, kGifSize, 8, 0, map) == GIF_OK;
    for (int f = 0; f < kGifFrames && ok; ++f) {
        // Colour index 0 is the transparent one, and the background disposal wipes the dot before
        // the next is drawn. Eight frames of 10 centiseconds make a turn of 0.8 seconds.
        GraphicsControlBlock control{DISPOSE_BACKGROUND, false, kGifDelayCentiseconds, 0};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, kGifSize, kGifSize, false, nullptr) == GIF_OK;
        // Each frame turns the dot by 45 degrees on a circle of radius 14 about the centre (24,
        // 24). With its rim the dot reaches 21 pixels from the centre, so it is never cut off at
        // the edge.
        const float angle = 6.2831853f * float(f) / kGifFrames;
        const float cx = kGifSize / 2.f + 14.f * std::cos(angle), cy = kGifSize / 2.f + 14.f * std::sin(angle);
        std::vector<GifPixelType> line(kGifSize);
        for (int y = 0; y < kGifSize && ok; ++y) {
            for (int x = 0; x < kGifSize; ++x) {
                const float d = std::hypot(x - cx, y - cy);
                // Odd frames fill the dot with colour 1 and even ones with colour 2, so
                // neighbouring frames differ in colour as well as place. Colour 3 is a rim one
                // pixel wide.
                line[size_t(x)] = GifPixelType(d < 6.f ? (f % 2 ? 1 : 2) : d < 7.f ? 3 : 0);
            }
            ok = EGifPutLine(gif, line.data(), kGifSize) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    // The file is closed before `ok` is looked at, so the handle is released after a failed frame
    // too.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

} // namespace

// Exit code 2 means wrong arguments and 1 a file that could not be made. The folder is created
// first, with its parents.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: testmedia <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    if (!WriteVideo((folder / "test.ogv").string())) {
        std::fprintf(stderr, "testmedia: cannot write the video\n");
        return 1;
    }
    if (!WriteGif((folder / "test.gif").string())) {
        std::fprintf(stderr, "testmedia: cannot write the GIF\n");
        return 1;
    }
    return 0;
}
