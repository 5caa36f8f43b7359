/*
 * Maps each loose picture to a sprite name in Collect, then converts or checks the files as pool
 * tasks in Run. Collect must run first, since it fills m_pictures, the only source of Run's work.
 * It also adds the names to context.sprites, before a picture has been read or decoded.
 */
#include "PicturesStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"
#include "Raster.h"
#include "ThreadPool.h"

#include "engine/io/FileIo.h"

#include <fmt/format.h>

namespace brindle {

namespace fs = std::filesystem;

std::vector<fs::path> PicturesStep::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    for (const fs::path& feature : ContentFiles::Features(contentRoot))
        for (fs::path& file : ContentFiles::Find(feature / "art", {".svg", ".png", ".jpg", ".jpeg"})) {
            const fs::path relative = file.lexically_relative(feature / "art");
            // Only the first folder under art counts: art/atlas/a.png is left out,
            // art/home/atlas/a.png stays.
            if (*relative.begin() == "atlas") continue;
            files.push_back(std::move(file));
        }
    return files;
}

void PicturesStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    inputs.files = Sources(context.ContentRoot());
}

void PicturesStep::Collect(BuildContext& context) {
    m_pictures.clear();
    for (const fs::path& file : Sources(context.ContentRoot())) {
        fs::path name = file.lexically_relative(context.ContentRoot());   // <feature>/art/<path>
        const fs::path feature = *name.begin();
        // content/home/art/icons/star.svg becomes Art/home/icons/star.
        name = "Art" / feature / file.lexically_relative(context.ContentRoot() / feature / "art");
        name.replace_extension();
        // Without its extension, star.svg and star.png share one name. The first one found keeps
        // it; the later one is reported and never reaches Run.
        if (auto [at, added] = m_pictures.emplace(name.generic_string(), file); !added) {
            context.Error(file, 0, fmt::format("picture '{}' is also given by {}", name.generic_string(), context.Show(at->second)));
            continue;
        }
        context.sprites.insert(name.generic_string());
    }
}

void PicturesStep::Run(BuildContext& context) {
    std::vector<std::function<void()>> tasks;
    for (const auto& [name, file] : m_pictures)
        tasks.push_back([&context, name = name, file = file] {
            const std::optional<std::string> bytes = FileIo::Read(file.string());
            if (!bytes) {
                context.Error(file, 0, "cannot read the file");
                return;
            }
            const std::string ext = ContentFiles::Extension(file);
            std::string error;
            Bitmap picture;
            if (ext == ".svg") {
                std::string png;
                if (!Raster::RasteriseSvg(*bytes, picture, error)) {
                    context.Error(file, 0, error);
                    return;
                }
                // The rasteriser returns premultiplied colour, but EncodePng writes channels as
                // they stand, so this must come before it.
                Raster::Unpremultiply(picture);
                if (!Raster::EncodePng(picture, png, error)) {
                    context.Error(file, 0, error);
                    return;
                }
                context.Write(name + ".png", png, file);
                return;
            }
            // Decoding is only a test: the source bytes are written below, so a copied picture is
            // not encoded again.
            if (!Raster::Decode(*bytes, picture, error)) {
                context.Error(file, 0, error);
                return;
            }
            // A .jpeg source is stored as .jpg. The extension is appended, not replaced, so a name
            // such as "star.big" stays whole.
            context.Write(name + (ext == ".png" ? ".png" : ".jpg"), *bytes, file);
        });
    context.Pool().RunAll(std::move(tasks));
}

} // namespace brindle
