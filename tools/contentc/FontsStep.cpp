/*
 * Copies the installed font unchanged into the output, provided the file can be read and the
 * context can load it as the game's font.
 */
#include "FontsStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"

#include "engine/io/FileIo.h"

namespace brindle {

namespace fs = std::filesystem;

void FontsStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    // With no content at all there is nothing to show text for.
    if (ContentFiles::Features(context.ContentRoot()).empty()) return;
    // Listed without a look at whether it exists; Run reports a missing font.
    inputs.files.push_back(context.PackagesRoot() / BuildContext::kFontFile);
}

void FontsStep::Run(BuildContext& context) {
    const fs::path source = context.PackagesRoot() / BuildContext::kFontFile;
    const std::optional<std::string> bytes = FileIo::Read(source.string());
    if (!bytes) {
        context.Error(source, 0, "the font is not installed (./play or ./check installs the content packages)");
        return;
    }
    // Checked before writing, so a font that does not load never reaches the output.
    if (!context.GameFont()) {
        context.Error(source, 0, "the text layer cannot read this font");
        return;
    }
    context.Write("Fonts/Nunito_800ExtraBold.ttf", *bytes, source);
}

} // namespace brindle
