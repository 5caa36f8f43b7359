/*
 * Hands the whole sounds folder to the sound compiler and passes its errors and file names on to
 * the build context. The compiler is given the output folder itself, so results are noted with
 * Record instead of going through Write.
 */
#include "SoundsStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"
#include "SoundCompiler.h"

namespace brindle {

namespace fs = std::filesystem;

void SoundsStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    inputs.files = ContentFiles::Find(context.ContentRoot() / "sounds", {".abc"});
    if (inputs.files.empty()) return;
    // The same tunes sound different through another sound font.
    const soundc::CompileOptions defaults;
    std::error_code ec;
    const auto fontSize = fs::file_size(defaults.soundFont, ec);
    // A font whose size cannot be read counts as size 0, so its later appearance changes the
    // inputs.
    inputs.extra.push_back(defaults.soundFont.string() + " " + std::to_string(ec ? 0 : fontSize));
}

void SoundsStep::Run(BuildContext& context) {
    soundc::CompileOptions options;
    options.source = context.ContentRoot() / "sounds";
    options.output = context.OutRoot() / "Sounds";
    const soundc::SoundCompiler::Outcome outcome = soundc::SoundCompiler(options).Compile();
    for (const std::string& error : outcome.errors) context.RawError(error);
    for (const std::string& file : outcome.files) context.Record("Sounds/" + file);
}

} // namespace brindle
