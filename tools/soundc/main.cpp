// soundc: renders the music and effects written as text into the game's clips.
//   soundc content/sounds build/content/Sounds [--soundfont FILE] [--jobs N]
#include "SoundCompiler.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    brindle::soundc::CompileOptions options;
    CLI::App app{"Renders ABC music and effects to Ogg Vorbis clips, checking their loudness"};
    app.add_option("source", options.source, "folder with music/ and effects/")->required();
    app.add_option("output", options.output, "folder the .ogg clips are written to")->required();
    app.add_option("--soundfont", options.soundFont, "General MIDI sound font");
    app.add_option("--jobs", options.jobs, "clips rendered at once");
    CLI11_PARSE(app, argc, argv);
    return brindle::soundc::SoundCompiler(options).Run();
}
