/*
 * Films rig animations with the separate rigview program and encodes the pictures as an Ogg video
 * and an animated GIF. Run hands each entry of kFilms to Shoot, which starts rigview, decodes its
 * numbered PNG frames and gives the same pictures to EncodeVideo and EncodeGif. Both encoders
 * build their file in a string, which Shoot then writes through the context. Frames and log lie in
 * a work folder under the output root, which Run removes at the end. A film whose rig does not
 * exist is skipped without an error.
 */
#include "TestMediaStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"

#include "engine/asset/Picture.h"
#include "engine/io/FileIo.h"

#include <fmt/format.h>
#include <gif_lib.h>
#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn wants the environment as an argument; handing it this one gives rigview the
// compiler's own.
extern char** environ;

namespace brindle {

namespace fs = std::filesystem;

namespace {

constexpr int kSampleRate = 44100;
constexpr uint32_t kGround = 0xFCDFDC;   // rigview's cell colour, clear in the GIF

// Resolves the running program's own path, so rigview is found beside the compiler whatever the
// current folder is.
fs::path RigviewProgram() {
    std::error_code ec;
    return fs::canonical("/proc/self/exe", ec).parent_path() / "rigview";
}

// Runs a program (no shell) with its output going to `log`; answers its exit code.
int RunProgram(const std::vector<std::string>& args, const fs::path& log) {
    // argv holds pointers into args and must end with a null, so args has to stay unchanged until
    // posix_spawn returns.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added: standard output is opened on the log, then
    // error output is made a copy of it, so both land in one file. The other way round, errors
    // would go to the compiler's standard output.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // 127 stands for a program that could not be started or waited for, 128 for one that did not
    // exit by itself, such as one ended by a signal.
    if (spawned != 0) return 127;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Moves finished Ogg pages from the stream to the output. Without flush, a page comes only once
// enough data has gathered; with flush, whatever is waiting is forced out, as headers and stream
// ends need. A page's memory belongs to the stream, so it is copied before the next call.
void AppendPages(ogg_stream_state& stream, std::string& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
}

// A picture as the three studio-range BT.601 planes of a 4:2:0 frame of the given (padded) size.
void ToPlanes(const Picture& picture, int frameWidth, int frameHeight, std::vector<unsigned char> planes[3]) {
    // The padding starts as black, which in studio range is 16 for luma and 128 for both chroma
    // planes. The frame sizes are multiples of 16, so the halves are exact.
    planes[0].assign(size_t(frameWidth) * size_t(frameHeight), 16);
    planes[1].assign(size_t(frameWidth / 2) * size_t(frameHeight / 2), 128);
    planes[2].assign(size_t(frameWidth / 2) * size_t(frameHeight / 2), 128);
    // The clamp lets the chroma loop reach past an odd edge: in a picture 5 wide, the last block
    // asks for columns 4 and 5, and 5 becomes 4. Alpha is ignored.
    auto rgb = [&](int x, int y, int c) {
        x = std::min(x, picture.width - 1), y = std::min(y, picture.height - 1);
        return float(picture.rgba[(size_t(y) * size_t(picture.width) + size_t(x)) * 4 + size_t(c)]) / 255.f;
    };
    auto byte = [](float v) { return (unsigned char)std::clamp(std::lround(v), 0l, 255l); };
    // White gives 16 + 65.481 + 128.553 + 24.966 = 235, the top of studio-range luma; black gives
    // 16.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            planes[0][size_t(y) * size_t(frameWidth) + size_t(x)] =
                byte(16.f + 65.481f * rgb(x, y, 0) + 128.553f * rgb(x, y, 1) + 24.966f * rgb(x, y, 2));
    for (int y = 0; y < (picture.height + 1) / 2; ++y)
        for (int x = 0; x < (picture.width + 1) / 2; ++x) {
            // Each chroma sample is the mean of a 2 x 2 block: d from 0 to 3 steps through (0,0),
            // (1,0), (0,1) and (1,1).
            float r = 0, g = 0, b = 0;
            for (int d = 0; d < 4; ++d) {
                r += rgb(2 * x + (d & 1), 2 * y + d / 2, 0) / 4.f;
                g += rgb(2 * x + (d & 1), 2 * y + d / 2, 1) / 4.f;
                b += rgb(2 * x + (d & 1), 2 * y + d / 2, 2) / 4.f;
            }
            const size_t at = size_t(y) * size_t(frameWidth / 2) + size_t(x);
            planes[1][at] = byte(128.f - 37.797f * r - 74.203f * g + 112.f * b);
            planes[2][at] = byte(128.f + 112.f * r - 93.786f * g - 18.214f * b);
        }
}

// Puts two logical streams, Theora pictures and a Vorbis tone, into one Ogg file. Answers false
// only when there is no Theora encoder for these settings, before anything is added to out.
bool EncodeVideo(const TestMediaStep::Film& film, const std::vector<Picture>& pictures, std::string& out) {
    th_info info;
    th_info_init(&info);
    // Theora codes whole 16 x 16 blocks, so the frame is rounded up and the pic size says which
    // part to show: 150 gives (150 + 15) & ~15 = 160, while 640 stays 640.
    info.frame_width = (film.width + 15) & ~15;
    info.frame_height = (film.height + 15) & ~15;
    info.pic_width = film.width;
    info.pic_height = film.height;
    info.fps_numerator = film.fps;
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 48;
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
    // The serial numbers must differ, since a player tells the two streams' pages apart by them.
    ogg_stream_init(&video, 1);
    ogg_stream_init(&sound, 2);

    // Each stream's first page opens the file, then the rest of the headers.
    th_comment tc;
    th_comment_init(&tc);
    ogg_packet packet;
    bool first = true;
    // The first header packet is flushed at once to get a page of its own. The other Theora
    // headers wait in the stream until the sound's first page is out, because Ogg wants the first
    // pages of all streams ahead of anything else.
    while (th_encode_flushheader(encoder, &tc, &packet) > 0) {
        ogg_stream_packetin(&video, &packet);
        if (first) AppendPages(video, out, true), first = false;
    }
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&vd, &vc, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&sound, &header);
    AppendPages(sound, out, true);
    ogg_stream_packetin(&sound, &commentHeader);
    ogg_stream_packetin(&sound, &codeHeader);
    // Flushing both streams here closes the header pages, so that picture and sound data begin on
    // fresh ones.
    AppendPages(video, out, true);
    AppendPages(sound, out, true);

    // Kept outside the loop so the memory is reused; ToPlanes refills the planes for each picture,
    // and buffer only points into them.
    std::vector<unsigned char> planes[3];
    for (size_t i = 0; i < pictures.size(); ++i) {
        ToPlanes(pictures[i], int(info.frame_width), int(info.frame_height), planes);
        th_ycbcr_buffer buffer;
        for (int p = 0; p < 3; ++p) {
            buffer[p].width = int(info.frame_width) >> (p ? 1 : 0);
            buffer[p].height = int(info.frame_height) >> (p ? 1 : 0);
            buffer[p].stride = buffer[p].width;
            buffer[p].data = planes[p].data();
        }
        // At the last picture the encoder is told that no more follow, so it can mark the final
        // packet as the end of the stream. Packets are drained after each picture, before the next
        // goes in.
        th_encode_ycbcr_in(encoder, buffer);
        while (th_encode_packetout(encoder, i + 1 == pictures.size(), &packet) > 0) ogg_stream_packetin(&video, &packet);
        AppendPages(video, out, false);
    }
    AppendPages(video, out, true);

    // A soft rising tone as long as the pictures.
    const int frames = kSampleRate * int(pictures.size()) / film.fps;
    // 36 pictures at 24 a second make 44100 * 36 / 24 = 66150 samples a channel, all asked for in
    // one buffer.
    float** samples = vorbis_analysis_buffer(&vd, frames);
    for (int i = 0; i < frames; ++i) {
        // The phase 330t + 110t² gives a pitch of 330 + 220t, which climbs from 330 to 660 Hz in
        // 1.5 seconds. The last factor fades the final 2000 samples, about 45 ms, so the tone does
        // not end in a click.
        const float t = float(i) / kSampleRate;
        const float s = 0.25f * std::sin(6.2831853f * (330.f + 110.f * t) * t) * std::min(1.f, float(frames - i) / 2000.f);
        samples[0][i] = samples[1][i] = s;
    }
    vorbis_analysis_wrote(&vd, frames);
    // Zero samples tell Vorbis that the sound is over; without this the stream would get no end
    // mark.
    vorbis_analysis_wrote(&vd, 0);
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &packet)) ogg_stream_packetin(&sound, &packet);
        AppendPages(sound, out, false);
    }
    AppendPages(sound, out, true);

    ogg_stream_clear(&video);
    ogg_stream_clear(&sound);
    th_comment_clear(&tc);
    th_encode_free(encoder);
    th_info_clear(&info);
    // The order matters: the block and the analysis state were set up from vi, so vi is cleared
    // last.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

// giflib's write callback. UserData is the string given to EGifOpen, and an answer other than
// count would be taken as a failed write.
int AppendGifBytes(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(count));
    return count;
}

// Every fourth picture at half size, on a fixed palette: index 0 is the clear ground, the rest a
// 6 x 7 x 6 cube of colours.
bool EncodeGif(const TestMediaStep::Film& film, const std::vector<Picture>& pictures, std::string& out) {
    // 6 * 7 * 6 = 252 colours fill indices 1 to 252, and the last three entries stay black and
    // unused. The pixel loop below works out its index with the same formula, so the two must
    // change together.
    constexpr int kLevels[3] = {6, 7, 6};
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    colours[0] = {GifByteType(kGround >> 16), GifByteType((kGround >> 8) & 0xFF), GifByteType(kGround & 0xFF)};
    for (int r = 0; r < kLevels[0]; ++r)
        for (int g = 0; g < kLevels[1]; ++g)
            for (int b = 0; b < kLevels[2]; ++b)
                colours[size_t(1 + (r * kLevels[1] + g) * kLevels[2] + b)] = {
                    GifByteType(r * 255 / (kLevels[0] - 1)), GifByteType(g * 255 / (kLevels[1] - 1)),
                    GifByteType(b * 255 / (kLevels[2] - 1))};
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGifBytes, &error);
    if (!gif) return false;
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // Asks for GIF89a, which the control extension with its delay and clear colour needs.
    EGifSetGifVersion(gif, true);
    const int w = film.width / 2, h = film.height / 2;
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
    // The last picture read is number (gifFrames - 1) * gifEvery, which must stay below the film's
    // frame count: 7 * 4 = 28 of 36 for the first film, 23 * 4 = 92 of 96 for the second.
    for (int f = 0; f < film.gifFrames && ok; ++f) {
        const Picture& picture = pictures[size_t(f * film.gifEvery)];
        // Each frame is wiped before the next is drawn; otherwise the old pose would show through
        // the clear ground. The final 0 names index 0 as the clear colour.
        GraphicsControlBlock control{DISPOSE_BACKGROUND, false, film.gifDelayCentiseconds, 0};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        std::vector<GifPixelType> line(static_cast<size_t>(w));
        for (int y = 0; y < h && ok; ++y) {
            for (int x = 0; x < w; ++x) {
                // Takes one pixel of each 2 x 2 block, not their mean, so the ground keeps the
                // exact colour compared below. The shift drops the alpha byte.
                const uint32_t p = picture.PixelAt(2 * x, 2 * y) >> 8;
                if (p == kGround) {
                    line[size_t(x)] = 0;
                    continue;
                }
                auto level = [&](int shift, int levels) { return int(std::lround(float((p >> shift) & 0xFF) * float(levels - 1) / 255.f)); };
                // An orange of 255, 128, 0 has the levels 5, 3 and 0, which gives 1 + (5 * 7 + 3)
                // * 6 + 0 = 229.
                line[size_t(x)] = GifPixelType(1 + (level(16, kLevels[0]) * kLevels[1] + level(8, kLevels[1])) * kLevels[2] +
                                               level(0, kLevels[2]));
            }
            ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    // The close stands first in the condition so that it runs even after a failed write and frees
    // the GIF's memory.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

} // namespace

void TestMediaStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    std::error_code ec;
    bool any = false;
    for (const Film& film : kFilms) {
        const fs::path rig = context.ContentRoot() / film.rig;
        if (!fs::exists(rig, ec)) continue;
        any = true;
        // Everything in the rig's folder counts as input, not just the .rig file.
        for (const fs::path& file : ContentFiles::Find(rig.parent_path())) inputs.files.push_back(file);
        // The film's settings go in as text, so a new length or size in the table changes the
        // inputs too.
        inputs.extra.push_back(fmt::format("{} {} {}x{} {} {} {} {} {} {}", film.rig, film.animation, film.width, film.height, film.fps,
                                           film.frames, film.gifEvery, film.gifFrames, film.gifDelayCentiseconds, film.scale));
    }
    if (any) inputs.files.push_back(RigviewProgram());
}

namespace {

void Shoot(BuildContext& context, const TestMediaStep::Film& film, const fs::path& rigview) {
    const fs::path rig = context.ContentRoot() / film.rig;
    std::error_code ec;
    if (!fs::exists(rig, ec)) return;
    const fs::path work = context.OutRoot() / ".work" / "test-media" / rig.stem();
    // Frames of an earlier run must go, or they could pass for new ones if rigview wrote fewer
    // this time.
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    const fs::path log = work / "rigview.log";
    const int code = RunProgram({rigview.string(), rig.string(), "--frames", (work / "frames").string(), "--animation",
                                 film.animation, "--count", std::to_string(film.frames), "--fps", std::to_string(film.fps),
                                 "--cell", std::to_string(film.width), "--cell-height", std::to_string(film.height),
                                 "--scale", fmt::format("{}", film.scale)},
                                log);
    // The log's text goes into the message because Run deletes the work folder afterwards.
    if (code != 0) {
        context.Error(rig, 0, fmt::format("rigview could not film '{}':\n{}", film.animation, FileIo::Read(log.string()).value_or("")));
        return;
    }
    std::vector<Picture> pictures(size_t(film.frames));
    for (int i = 0; i < film.frames; ++i) {
        // 36 frames are frame-000.png to frame-035.png. The size is checked as well as the
        // decoding, because the encoders lay out their planes and lines by the film's size.
        const fs::path file = work / "frames" / fmt::format("frame-{:03}.png", i);
        std::string error;
        if (!Picture::Decode(FileIo::Read(file.string()).value_or(""), pictures[size_t(i)], error) ||
            pictures[size_t(i)].width != film.width || pictures[size_t(i)].height != film.height) {
            context.Error(file, 0, fmt::format("not a {} x {} picture: {}", film.width, film.height, error));
            return;
        }
    }
    std::string video, gif;
    // Video and GIF do not depend on each other: when one fails, the other is still written.
    if (!EncodeVideo(film, pictures, video)) context.Error(rig, 0, "the Theora encoder would not start");
    else context.Write(film.video, video, rig);
    if (!EncodeGif(film, pictures, gif)) context.Error(rig, 0, "the GIF could not be written");
    else context.Write(film.gif, gif, rig);
    fs::remove_all(work, ec);
}

} // namespace

void TestMediaStep::Run(BuildContext& context) {
    const fs::path rigview = RigviewProgram();
    std::error_code ec;
    // Checked once up front, so a missing rigview gives one error and not one for each film.
    if (!fs::exists(rigview, ec)) {
        context.Error(context.ContentRoot() / kRig, 0, fmt::format("{} is not built, so the films cannot be shot", rigview.string()));
        return;
    }
    for (const Film& film : kFilms) Shoot(context, film, rigview);
    fs::remove_all(context.OutRoot() / ".work" / "test-media", ec);
}

} // namespace brindle
