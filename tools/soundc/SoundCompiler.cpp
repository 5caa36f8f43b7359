/*
 * Turns ABC tunes into Ogg Vorbis clips, redoing only those whose inputs changed. Compile drives
 * it: Collect reads the sources into jobs with a hash each, the manifest from the last run tells
 * which are stale, and worker threads pass those to BuildClip. BuildClip has Render make the
 * samples with abc2midi and fluidsynth, checks their loudness, then encodes and writes the clip.
 * The workers share nothing but a counter and write to slots of their own, and the manifest is
 * written once they have all finished.
 */
#include "SoundCompiler.h"

#include "MidiLength.h"
#include "Wav.h"

#include "engine/audio/VorbisEncoder.h"
#include "engine/io/FileIo.h"
#include "engine/io/Hash.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; it hands the tools our own environment.
extern char** environ;

namespace brindle::soundc {

namespace fs = std::filesystem;

namespace {

// Bumped when the rendering changes, so every clip is made again.
constexpr std::string_view kRenderVersion = "soundc 2";
// Holds one "name hash" line for each clip that is up to date, kept in the output folder.
constexpr const char* kManifest = ".soundc-manifest";
constexpr const char* kNotice = "NOTICE-soundfont.txt";
constexpr float kVorbisQuality = 0.4f;
constexpr double kEffectSilence = 0.0005;   // about -66 dBFS: where an effect's tail is cut
constexpr double kEffectTailFade = 0.02;    // seconds of fade before the cut
constexpr double kSeamSeconds = 0.03;       // the end of a loop fades into the first pass's end
constexpr double kSynthGain = 1.0;          // FluidSynth's master gain; each clip sets its own on top

// Runs a program with its arguments (no shell), its output going to `log`. Answers its exit code.
int RunProgram(const std::vector<std::string>& args, const fs::path& log) {
    // The pointers reach into args, which outlives the call, and the list must end in a null.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appending lets the several tools run for one clip share a log without wiping each other's
    // output.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the opening of stream 1, since it makes standard error a copy of it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // With an empty input a tool cannot sit waiting for someone to type.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // 127 is the shell's code for a command not found, and Render reads it as a missing program.
    if (spawned != 0) return 127;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return 127;
    // A program killed by a signal has no exit code, so it gets 128, which callers treat as a
    // failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// The last 600 bytes, where a tool's final complaint stands; a log that cannot be read gives an
// empty string.
std::string Tail(const fs::path& log) {
    auto text = FileIo::Read(log.string()).value_or("");
    if (text.size() > 600) text = text.substr(text.size() - 600);
    return text;
}

// "%%soundc gain -3" and "%%soundc once" lines of a tune (its file's header included).
void ReadDirectives(const std::string& abc, SoundJob& job, std::vector<std::string>& errors) {
    std::istringstream lines(abc);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with("%%soundc")) continue;
        std::istringstream words(line.substr(8));
        std::string word;
        words >> word;
        if (word == "gain") {
            double db = 0;
            // The last gain wins. As the file's header comes first in the text, a tune's own gain
            // overrides one given for the whole file.
            if (words >> db) job.gainDb = db;
            else errors.push_back(fmt::format("{}:{}: %%soundc gain needs decibels", job.file.string(), job.line));
        } else if (word == "once") {
            job.loop = false;
        } else {
            errors.push_back(fmt::format("{}:{}: unknown directive '%%soundc {}'", job.file.string(), job.line, word));
        }
    }
}

bool WriteText(const fs::path& path, std::string_view text) {
    return FileIo::WriteAtomic(path.string(), text, 0644);
}

} // namespace

// Lines before the first X: field are the file's header and are put in front of each tune, so that
// each can be rendered alone. A file without an X: field gives an empty list, which Collect
// reports.
std::vector<AbcTune> SplitTunes(const std::string& abc) {
    std::vector<AbcTune> tunes;
    std::string header;
    std::istringstream lines(abc);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.starts_with("X:")) {
            AbcTune tune;
            tune.number = std::atoi(line.c_str() + 2);
            // Counted in the file, not in the tune's text, which starts with the copied header.
            tune.line = number;
            tune.text = header + line + "\n";
            tunes.push_back(std::move(tune));
        } else if (tunes.empty()) {
            header += line + "\n";
        } else {
            tunes.back().text += line + "\n";
        }
    }
    return tunes;
}

// Repeats the music but not the header: "X:1, K:G, abc|" becomes "X:1, K:G, abc|, abc|", line by
// line. Without a K: field there is no body and nothing is repeated; Render then finds two equal
// lengths and reports it.
std::string TwoPasses(const std::string& tune) {
    // The header runs to the first key field; everything after it is music (voices included),
    // and a voice named again continues where it stopped.
    std::istringstream lines(tune);
    std::string line, head, body;
    bool inBody = false;
    while (std::getline(lines, line)) {
        (inBody ? body : head) += line + "\n";
        // Tested after the line was stored, so the first K: stays in the head. Later ones are key
        // changes within the music and are repeated with it.
        if (!inBody && line.starts_with("K:")) inBody = true;
    }
    // A blank line ends a tune, so one left at the end would drop the second pass.
    const size_t last = body.find_last_not_of(" \t\r\n");
    body = last == std::string::npos ? std::string() : body.substr(0, last + 1) + "\n";
    return head + body + body;
}

SoundCompiler::SoundCompiler(CompileOptions options) : m_options(std::move(options)) {}

// Gathers all the problems it finds rather than stopping at the first, so one run shows them
// together. The jobs come back sorted by name.
std::vector<SoundJob> SoundCompiler::Collect(std::vector<std::string>& errors) const {
    std::vector<SoundJob> jobs;
    const std::pair<const char*, ClipKind> folders[] = {{"music", ClipKind::Music}, {"effects", ClipKind::Effect}};
    std::error_code ec;
    // The size stands in for the font's content in the hashes below. A missing font is no error
    // yet: Compile checks for it before rendering.
    const auto fontSize = fs::file_size(m_options.soundFont, ec);
    for (const auto& [folder, kind] : folders) {
        const fs::path dir = m_options.source / folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".abc") files.push_back(entry.path());
        // A folder is listed in no set order; sorting keeps the messages the same from run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string text = FileIo::Read(file.string()).value_or("");
            const std::vector<AbcTune> tunes = SplitTunes(text);
            if (tunes.empty()) errors.push_back(fmt::format("{}:1: no tune (an X: field starts one)", file.string()));
            for (const AbcTune& tune : tunes) {
                SoundJob job;
                // A lone tune in chimes.abc is "chimes"; with X:1 and X:2 the clips are "chimes-1"
                // and "chimes-2". Adding a second tune therefore renames the first, and Compile
                // removes the clip under the old name.
                job.name = tunes.size() == 1 ? file.stem().string() : fmt::format("{}-{}", file.stem().string(), tune.number);
                job.file = file;
                job.line = tune.line;
                job.abc = tune.text;
                job.kind = kind;
                // Set ahead of ReadDirectives, where "once" may clear it.
                job.loop = kind == ClipKind::Music;
                ReadDirectives(tune.text, job, errors);
                // Taken after the directives so that gain and loop count. The line number is left
                // out, so moving a tune within its file does not remake it. The constants above
                // are not in it either: changing one needs a new kRenderVersion.
                job.hash = Hash::Sha256(fmt::format("{}\n{}\n{}\n{}\n{}\n{}\n{}", kRenderVersion, job.abc, int(job.kind),
                                                    job.loop, job.gainDb, m_options.soundFont.string(), fontSize));
                jobs.push_back(std::move(job));
            }
        }
    }
    // Sorting puts equal names side by side for the check below. It spans both folders because all
    // clips land in one output folder.
    std::sort(jobs.begin(), jobs.end(), [](const SoundJob& a, const SoundJob& b) { return a.name < b.name; });
    for (size_t i = 1; i < jobs.size(); ++i)
        if (jobs[i].name == jobs[i - 1].name)
            errors.push_back(fmt::format("{}:{}: a second clip named '{}'", jobs[i].file.string(), jobs[i].line, jobs[i].name));
    return jobs;
}

// Leaves the finished clip in samples, interleaved and with its gain applied. The work folder must
// exist and error must be empty on entry, as the midi step takes an empty error to mean success.
bool SoundCompiler::Render(const SoundJob& job, const fs::path& work, std::vector<float>& samples, int& channels,
                           std::string& error) const {
    const fs::path log = work / "log.txt";
    const fs::path once = work / "once.abc", onceMidi = work / "once.mid";
    const fs::path twice = work / "twice.abc", twiceMidi = work / "twice.mid";
    const fs::path wav = work / "render.wav";
    if (!WriteText(once, job.abc) || (job.loop && !WriteText(twice, TwoPasses(job.abc)))) {
        error = "cannot write in " + work.string();
        return false;
    }
    auto midi = [&](const fs::path& abc, const fs::path& out) {
        const int code = RunProgram({"abc2midi", abc.string(), "-o", out.string(), "-silent"}, log);
        if (code == 127) error = "abc2midi is missing (Debian package abcmidi)";
        else if (code != 0 || !fs::exists(out)) error = "abc2midi failed:\n" + Tail(log);
        return error.empty();
    };
    if (!midi(once, onceMidi) || (job.loop && !midi(twice, twiceMidi))) return false;

    // A loop is cut from the rendering of two passes; its single pass is converted only to measure
    // its length.
    const fs::path& played = job.loop ? twiceMidi : onceMidi;
    const int code = RunProgram({"fluidsynth", "-ni", "-q", "-g", fmt::format("{}", kSynthGain), "-r",
                                 std::to_string(m_options.sampleRate), "-F", wav.string(), m_options.soundFont.string(),
                                 played.string()},
                                log);
    if (code == 127) {
        error = "fluidsynth is missing (Debian package fluidsynth)";
        return false;
    }
    PcmAudio audio;
    const std::string bytes = FileIo::Read(wav.string()).value_or("");
    // When the program itself failed the file is not parsed, and the message rests on the log.
    if (code != 0 || !ReadWav(bytes, audio, error)) {
        error = "fluidsynth failed: " + error + "\n" + Tail(log);
        return false;
    }
    channels = audio.channels;
    const size_t frames = audio.Frames();

    // The part to keep, in frames rather than samples.
    size_t from = 0, count = frames;
    if (job.loop) {
        // One pass is the difference of the two lengths, which leaves out the renderer's lead-in.
        const auto onceLength = MidiLength(FileIo::Read(onceMidi.string()).value_or(""));
        const auto twiceLength = MidiLength(FileIo::Read(twiceMidi.string()).value_or(""));
        if (!onceLength || !twiceLength || *twiceLength <= *onceLength) {
            error = "cannot read the tune's length from its MIDI file";
            return false;
        }
        // If one pass lasts 8.5 s and two 16.5 s, a pass is 8 s, or 384000 frames at 48000 Hz, and
        // the clip is frames 384000 to 767999. Taken from the second pass, it has the notes still
        // ringing from the first.
        const auto pass = size_t(std::llround((*twiceLength - *onceLength) * audio.sampleRate));
        from = pass;
        count = pass;
        // Must come before the fade, which reads and writes up to from + count.
        if (from + count > frames) {
            error = "the synthesiser stopped before the second pass ended";
            return false;
        }
        // The synthesiser places notes on its own block grid, so the two passes differ by a
        // sample or so and the cut from the second pass's end to its start would click. The
        // last moments of the second pass fade into those of the first, which the render
        // continues without a break into the second pass's start: the loop point.
        const size_t seam = std::min(pass, size_t(kSeamSeconds * audio.sampleRate));
        for (size_t i = 0; i < seam; ++i) {
            // With the numbers above the seam is 1440 frames: 766560 to 767999 blend with 382560
            // to 383999. As seam is at most pass, at - pass cannot fall below zero.
            const size_t at = from + count - seam + i;
            // Reaches exactly 1 on the last frame, which thus equals the frame just before the
            // clip's start.
            const float w = float(i + 1) / float(seam);
            for (int c = 0; c < channels; ++c) {
                float& sample = audio.samples[at * size_t(channels) + size_t(c)];
                sample = sample * (1.f - w) + audio.samples[(at - pass) * size_t(channels) + size_t(c)] * w;
            }
        }
    } else {
        // An effect ends where its tail falls silent, with a short fade to nothing.
        while (count > 0) {
            float loudest = 0.f;
            for (int c = 0; c < channels; ++c)
                loudest = std::max(loudest, std::fabs(audio.samples[(count - 1) * size_t(channels) + size_t(c)]));
            // One channel above the threshold is enough to keep the frame, so a sound on one side
            // is not cut off.
            if (loudest > kEffectSilence) break;
            --count;
        }
        // A clip shorter than the fade is faded over its whole length.
        const auto fade = std::min(count, size_t(kEffectTailFade * audio.sampleRate));
        // For a fade of 4 frames the factors are 1, 0.75, 0.5 and 0.25; the step to 0 would fall
        // just past the end.
        for (size_t i = 0; i < fade; ++i)
            for (int c = 0; c < channels; ++c)
                audio.samples[(count - fade + i) * size_t(channels) + size_t(c)] *= float(fade - i) / float(fade);
    }
    // Without this an effect that never rises above the threshold would go on as an empty clip.
    if (count == 0) {
        error = "the tune renders as silence";
        return false;
    }
    // Applied after the tail is cut, so a quiet gain does not shorten an effect: -20 dB is a
    // factor of 0.1.
    const float gain = float(std::pow(10.0, job.gainDb / 20.0));
    samples.assign(audio.samples.begin() + std::ptrdiff_t(from * size_t(channels)),
                   audio.samples.begin() + std::ptrdiff_t((from + count) * size_t(channels)));
    for (float& s : samples) s *= gain;
    return true;
}

// Runs on several threads at once, which works because it changes no member and has a work folder
// named after its clip; Collect refuses two clips of one name. The message is the report on
// success and the error on failure.
bool SoundCompiler::BuildClip(const SoundJob& job, std::string& message) const {
    const fs::path work = m_options.output / ".work" / job.name;
    std::error_code ec;
    fs::create_directories(work, ec);
    std::vector<float> samples;
    int channels = 0;
    std::string error;
    const std::string where = fmt::format("{}:{}: {}", job.file.string(), job.line, job.name);
    if (!Render(job, work, samples, channels, error)) {
        message = fmt::format("{}: {}", where, error);
        return false;
    }
    // Measured with the gain already in, so the change CheckLimits suggests can be added straight
    // to the tune's gain.
    const Loudness loudness = Measure(samples, channels, m_options.sampleRate);
    const std::string over = CheckLimits(loudness, job.kind);
    if (!over.empty()) {
        message = fmt::format("{}: {} ({:.1f} LUFS, loudest {:.1f} LUFS, peak {:.1f} dBTP)", where, over,
                              loudness.integrated, loudness.loudestMoment, loudness.truePeak);
        return false;
    }
    const std::string ogg = VorbisEncoder::Encode(samples, channels, m_options.sampleRate, kVorbisQuality);
    if (ogg.empty() || !FileIo::WriteAtomic((m_options.output / (job.name + ".ogg")).string(), ogg, 0644)) {
        message = fmt::format("{}: cannot encode or write the clip", where);
        return false;
    }
    // Reached only on success: after a failure the MIDI files, the rendering and the log stay for
    // a look.
    fs::remove_all(work, ec);
    message = fmt::format("{} {:.2f} s, {:.1f} LUFS, loudest {:.1f} LUFS, peak {:.1f} dBTP", job.name,
                          double(samples.size() / size_t(channels)) / m_options.sampleRate, loudness.integrated,
                          loudness.loudestMoment, loudness.truePeak);
    return true;
}

// Works in a fixed order: check the sources, find what is stale, drop clips without a source,
// render, then write the manifest. A clip that fails does not hold up the others.
SoundCompiler::Outcome SoundCompiler::Compile() {
    Outcome outcome;
    const std::vector<SoundJob> jobs = Collect(outcome.errors);
    // Source errors stop the run before the output folder is touched, so a typo cannot cause clips
    // to be removed.
    if (!outcome.errors.empty()) return outcome;
    if (!fs::exists(m_options.soundFont)) {
        outcome.errors.push_back(
            fmt::format("no sound font at {} (Debian package fluid-soundfont-gm)", m_options.soundFont.string()));
        return outcome;
    }
    std::error_code ec;
    fs::create_directories(m_options.output, ec);

    // name -> hash of what the clip was made from
    std::map<std::string, std::string> made;
    {
        // Without a manifest the text is empty and every clip counts as stale.
        std::istringstream lines(FileIo::Read((m_options.output / kManifest).string()).value_or(""));
        std::string name, hash;
        while (lines >> name >> hash) made[name] = hash;
    }
    // Points into jobs, which must not change or move until the results are gathered.
    std::vector<const SoundJob*> stale;
    for (const SoundJob& job : jobs) {
        auto it = made.find(job.name);
        // Stale when new, when its inputs changed, or when its file was deleted from the output
        // folder.
        if (it == made.end() || it->second != job.hash || !fs::exists(m_options.output / (job.name + ".ogg")))
            stale.push_back(&job);
    }
    // Clips whose source went away go with it.
    for (auto it = made.begin(); it != made.end();) {
        // Looks only at names from the manifest, so other files in the output folder are left
        // alone.
        if (std::none_of(jobs.begin(), jobs.end(), [&](const SoundJob& j) { return j.name == it->first; })) {
            fs::remove(m_options.output / (it->first + ".ogg"), ec);
            it = made.erase(it);
        } else {
            ++it;
        }
    }

    // A notice already in the output folder is kept as it is, and is listed either way.
    if (!m_options.soundFontNotice.empty() && fs::exists(m_options.soundFontNotice))
        fs::copy_file(m_options.soundFontNotice, m_options.output / kNotice, fs::copy_options::skip_existing, ec);
    if (fs::exists(m_options.output / kNotice)) outcome.files.push_back(kNotice);

    std::vector<std::string> messages(stale.size());
    // Chars, not bools: vector<bool> packs several flags into a byte, and threads setting
    // neighbours would race.
    std::vector<char> ok(stale.size(), 0);
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // Asking for 8 threads with 3 stale clips gives 3, and asking for 0 gives 1. The inner max
    // keeps the upper bound from dropping below the lower, which clamp does not allow.
    const int threads = std::clamp(m_options.jobs, 1, int(std::max<size_t>(stale.size(), 1)));
    for (int t = 0; t < threads && !stale.empty(); ++t)
        workers.emplace_back([&] {
            // Taking the next index is atomic, so no two workers get the same clip, and a thread
            // that finishes early takes more.
            for (size_t i = next++; i < stale.size(); i = next++) ok[i] = BuildClip(*stale[i], messages[i]);
        });
    // After the joins the slots can be read without a lock.
    for (auto& w : workers) w.join();

    for (size_t i = 0; i < stale.size(); ++i) {
        if (ok[i]) {
            made[stale[i]->name] = stale[i]->hash;
            outcome.made.push_back(messages[i]);
        } else {
            // Forgetting the old hash makes the next run try again, even if an earlier clip still
            // lies in the output folder.
            made.erase(stale[i]->name);
            outcome.errors.push_back(messages[i]);
        }
    }
    std::string manifest;
    // Goes through the jobs rather than the map, so clips that failed are left out of both the
    // manifest and the file list.
    for (const SoundJob& job : jobs)
        if (auto it = made.find(job.name); it != made.end()) {
            manifest += job.name + " " + it->second + "\n";
            outcome.files.push_back(job.name + ".ogg");
        }
    // Written even when some clips failed, so the ones that worked are not made again.
    WriteText(m_options.output / kManifest, manifest);
    return outcome;
}

// Prints the clips that were made even when others failed; a single error is enough for exit code
// 1.
int SoundCompiler::Run() {
    const Outcome outcome = Compile();
    for (const auto& line : outcome.made) fmt::print("{}\n", line);
    for (const auto& e : outcome.errors) fmt::print(stderr, "{}\n", e);
    if (outcome.errors.empty() && outcome.made.empty()) fmt::print("nothing to do\n");
    return outcome.errors.empty() ? 0 : 1;
}

} // namespace brindle::soundc
