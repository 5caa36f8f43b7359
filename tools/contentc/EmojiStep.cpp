/*
 * Draws every wanted emoji into one atlas and writes the picture, its frame data, a list of names
 * and the map from codes to rectangles. Run takes the names other code has asked for through the
 * context, so they must be gathered before it starts. Unknown names are reported first, the rest
 * are rasterised in parallel, and packing begins only if the step added no error.
 */
#include "EmojiStep.h"

#include "AtlasPacker.h"
#include "BuildContext.h"
#include "EmojiCodes.h"
#include "EmojiSource.h"
#include "TemplatesStep.h"
#include "TextsStep.h"
#include "ThreadPool.h"

#include <fmt/format.h>

namespace brindle {

namespace fs = std::filesystem;

void EmojiStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    // The names come from the texts and the templates; the drawings from the set's version.
    inputs.files = TextsStep::Sources(context.ContentRoot());
    for (std::filesystem::path& file : EmojiCodes::Sources(context.ContentRoot())) inputs.files.push_back(std::move(file));
    for (const auto& [path, file] : TemplatesStep::Files(context.ContentRoot())) inputs.files.push_back(file);
    // Without sources the input list stays wholly empty; the set's version alone does not count as
    // an input.
    if (inputs.files.empty()) return;
    inputs.extra.push_back("emoji " + EmojiSource::Version(context.PackagesRoot()));
}

void EmojiStep::Run(BuildContext& context) {
    const auto& wanted = context.WantedEmoji();
    if (wanted.empty()) return;
    const EmojiSource* source = context.Emoji();
    if (!source) return;
    // Comparing with this count makes only errors added from here on stop the output.
    const size_t before = context.ErrorCount();
    std::vector<std::string> names;
    for (const auto& [name, places] : wanted) {
        if (source->Has(name)) {
            names.push_back(name);
            continue;
        }
        for (const Origin& where : places) context.Error(where, fmt::format("no emoji '{}' in the installed set", name));
    }
    std::vector<AtlasPacker::Frame> frames(names.size());
    std::vector<std::function<void()>> tasks;
    const fs::path setFile = context.PackagesRoot() / EmojiSource::kIconsFile;
    // The frames are sized beforehand and each task writes only its own element, so the vector
    // never moves under them and needs no lock.
    for (size_t i = 0; i < names.size(); ++i)
        tasks.push_back([&, i] {
            frames[i].name = names[i];
            std::string error;
            const std::optional<std::string> svg = source->Svg(names[i], kPixels);
            if (!svg || !Raster::RasteriseSvg(*svg, frames[i].picture, error))
                context.Error(setFile, 0, fmt::format("emoji '{}' cannot be drawn: {}", names[i], svg ? error : "no drawing"));
        });
    // The tasks capture locals by reference and the frames are read right after, so this relies on
    // RunAll returning only once all of them are done.
    context.Pool().RunAll(std::move(tasks));
    if (context.ErrorCount() != before) return;

    AtlasPacker packer;
    std::string index;
    for (AtlasPacker::Frame& frame : frames) {
        // The name must be taken before the frame is moved into the packer.
        index += frame.name + "\n";
        packer.Add(std::move(frame));
    }
    std::string error, png;
    if (!packer.Pack(error) || !Raster::EncodePng(packer.Picture(), png, error)) {
        context.Error(setFile, 0, error);
        return;
    }
    context.Write("Atlases/Emoji.png", png, setFile);
    context.Write("Atlases/Emoji.json", packer.Json("Emoji.png"), setFile);
    context.Write("Atlases/Emoji.names.txt", index, setFile);

    // The emoji map of the texts that write emoji as characters: "NAME ATLAS 0 0 CODE X Y W H",
    // the rectangle in the atlas's pixels, y up from the bottom.
    std::map<std::string, AtlasPacker::FrameRect> placed;
    for (AtlasPacker::FrameRect& rect : packer.FrameRects()) placed[rect.name] = rect;
    std::string info;
    // Codes that share a name each get a line with the same rectangle, and a code whose name has
    // no frame gets none. A line may read "waving-hand-medium Emoji.png 0 0 1f44b-1f3fd 64 0 64
    // 64".
    for (const auto& [code, name] : context.emojiCodes)
        if (const auto it = placed.find(name); it != placed.end())
            info += fmt::format("{} Emoji.png 0 0 {} {} {} {} {}\n", name, code, it->second.x, it->second.y, it->second.width, it->second.height);
    if (!info.empty()) context.Write("EmojiInfo/info", info, setFile);
}

} // namespace brindle
