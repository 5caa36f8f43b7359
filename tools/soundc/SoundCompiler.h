// Turns the text sources of music and effects into the game's Ogg Vorbis clips: ABC tunes become
// MIDI (abc2midi), MIDI becomes sound through a General MIDI sound font (FluidSynth), and the
// result is cut, levelled against the loudness limits and encoded. Music loops are rendered for
// two passes and the second kept, so the reverb tail of the end rings into the start.
//
// Sources: <source>/music/*.abc (looping music) and <source>/effects/*.abc (one-shot effects).
// A file with several tunes gives one clip a tune, named <file>-<X number>. Within a tune or
// above the first one:
//   %%soundc gain -3.5     decibels applied after synthesis (to meet the loudness limits)
//   %%soundc once          music that does not loop
#pragma once

#include "Loudness.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brindle::soundc {

struct CompileOptions {
    std::filesystem::path source;
    std::filesystem::path output;
    std::filesystem::path soundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    std::filesystem::path soundFontNotice = "/usr/share/doc/fluid-soundfont-gm/copyright";
    int jobs = 3;
    int sampleRate = 44100;
};

// One clip to make: a tune of a source file and how to render it.
struct SoundJob {
    std::string name;
    std::filesystem::path file;
    int line = 1;          // of the tune's X: field
    std::string abc;       // the file's shared header and this one tune
    ClipKind kind = ClipKind::Effect;
    bool loop = false;
    double gainDb = 0;
    std::string hash;
};

class SoundCompiler {
public:
    explicit SoundCompiler(CompileOptions options);

    struct Outcome {
        std::vector<std::string> errors;   // "file:line: text"
        std::vector<std::string> made;     // a line for each clip made: its length and loudness
        std::vector<std::string> files;    // every file now in the output folder, relative to it
    };
    // Builds the clips whose source changed and removes those whose source went away.
    Outcome Compile();
    // Compile, printed; answers the process exit code. Prints "nothing to do" when nothing changed.
    int Run();

    // The jobs the sources ask for, in name order; problems are added to `errors` as "file:line: text".
    std::vector<SoundJob> Collect(std::vector<std::string>& errors) const;

private:
    bool BuildClip(const SoundJob& job, std::string& message) const;
    bool Render(const SoundJob& job, const std::filesystem::path& work, std::vector<float>& samples,
                int& channels, std::string& error) const;

    CompileOptions m_options;
};

// Splits an ABC file into its tunes, each with the header above the first tune.
struct AbcTune {
    int number = 0;
    int line = 1;
    std::string text;
};
std::vector<AbcTune> SplitTunes(const std::string& abc);
// The tune with its music written twice, for a loop's two passes.
std::string TwoPasses(const std::string& tune);

} // namespace brindle::soundc
