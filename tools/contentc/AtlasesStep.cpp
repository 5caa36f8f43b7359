/*
 * Packs each atlas folder into a PNG and a JSON sidecar. Collect maps frame names to picture files
 * in m_atlases and adds the sprite names to the shared context; Run works from that map, so it
 * needs Collect first. Run makes two passes on the pool: one decodes the pictures and reads their
 * slice files, the next packs and writes one atlas per task. A frame that fails holds back its
 * whole atlas but not the others.
 */
#include "AtlasesStep.h"

#include "AtlasPacker.h"
#include "BuildContext.h"
#include "ContentFiles.h"
#include "ThreadPool.h"

#include "engine/io/FileIo.h"

#include <fmt/format.h>

#include <sstream>

namespace brindle {

namespace fs = std::filesystem;

namespace {

// Features come sorted and each feature's own folders are sorted here, so the order is the same on
// every run. A feature without art/atlas sets the error code and adds nothing.
std::vector<fs::path> AtlasFolders(const fs::path& contentRoot) {
    std::vector<fs::path> folders;
    std::error_code ec;
    for (const fs::path& feature : ContentFiles::Features(contentRoot)) {
        std::vector<fs::path> own;
        for (const auto& entry : fs::directory_iterator(feature / "art" / "atlas", ec))
            if (entry.is_directory(ec)) own.push_back(entry.path());
        std::sort(own.begin(), own.end());
        folders.insert(folders.end(), own.begin(), own.end());
    }
    return folders;
}

} // namespace

bool AtlasesStep::ParseSlice(std::string_view text, std::array<int, 4>& border, std::string& error) {
    std::istringstream in{std::string(text)};
    for (int& side : border)
        if (!(in >> side) || side < 0) {
            error = "a slice file holds four whole numbers \"left bottom right top\"";
            return false;
        }
    std::string rest;
    // The stream stops at the first character that is no part of a number, so "4 4 4 4px" fills
    // the border and leaves "px" to be caught here. Trailing blanks and newlines are skipped and
    // pass.
    if (in >> rest) {
        error = "a slice file holds four whole numbers \"left bottom right top\"; found more";
        return false;
    }
    return true;
}

// A frame is named by its path inside the atlas folder without the extension: "star1", or
// "MultiReward/star1" for a picture in a subfolder.
namespace {
// A picture directly in the atlas folder has the relative parent ".", giving "./star1", which
// normalising turns into "star1".
std::string FrameName(const fs::path& atlasFolder, const fs::path& file) {
    return (file.parent_path().lexically_relative(atlasFolder) / file.stem()).lexically_normal().generic_string();
}
} // namespace

// No extension filter: slice files count as inputs too, so editing only a border changes the
// step's key.
void AtlasesStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    for (const fs::path& folder : AtlasFolders(context.ContentRoot()))
        for (fs::path& file : ContentFiles::Find(folder)) inputs.files.push_back(std::move(file));
}

void AtlasesStep::Collect(BuildContext& context) {
    m_atlases.clear();
    for (const fs::path& folder : AtlasFolders(context.ContentRoot())) {
        const std::string name = folder.filename().string();
        // The name alone decides the output files, so two features cannot both own it. The first
        // folder in path order keeps it.
        if (auto at = m_atlases.find(name); at != m_atlases.end()) {
            context.Error(folder, 0, fmt::format("atlas '{}' is also packed from {}", name, context.Show(at->second.folder)));
            continue;
        }
        Atlas& atlas = m_atlases[name];
        atlas.folder = folder;
        for (const fs::path& file : ContentFiles::Find(folder, {".svg", ".png", ".jpg", ".jpeg"})) {
            const std::string frame = FrameName(folder, file);
            // Pictures that differ only in extension collide: with star.png and star.svg both give
            // "star", and the first in path order stays, as emplace leaves an existing entry
            // alone.
            if (auto [at, added] = atlas.frames.emplace(frame, file); !added) {
                context.Error(file, 0, fmt::format("frame '{}' is also given by {}", frame, context.Show(at->second)));
                continue;
            }
            context.sprites.insert(name + "/" + frame);
        }
        // Run looks for a slice file only from a picture's path, so a misnamed one would go
        // unnoticed without this check.
        for (const fs::path& slice : ContentFiles::Find(folder, {".slice"}))
            if (!atlas.frames.contains(FrameName(folder, slice)))
                context.Error(slice, 0, fmt::format("no picture '{}' for this slice file", FrameName(folder, slice)));
    }
}

void AtlasesStep::Run(BuildContext& context) {
    // First every frame on the pool, then every atlas: a task never waits on another.
    struct Loaded {
        // Points at the key inside m_atlases, which Run does not change, so the second pass can
        // match frames to atlases by address.
        const std::string* atlas;
        AtlasPacker::Frame frame;
        bool ok = false;
    };
    std::vector<Loaded> loaded;
    std::vector<fs::path> sources;
    // Both vectors grow together, so index i means the same picture in each. Map order also fixes
    // the order in which frames reach the packer, whichever task ends first.
    for (const auto& [name, atlas] : m_atlases)
        for (const auto& [frame, file] : atlas.frames) {
            loaded.push_back({&name, {frame, {}, std::nullopt}});
            sources.push_back(file);
        }
    std::vector<std::function<void()>> tasks;
    // Each task keeps a reference to its element, so loaded must have its final size before this
    // loop; growing it later could move the elements.
    for (size_t i = 0; i < loaded.size(); ++i)
        tasks.push_back([&context, &item = loaded[i], file = sources[i]] {
            std::string error;
            const std::optional<std::string> bytes = FileIo::Read(file.string());
            const bool svg = ContentFiles::Extension(file) == ".svg";
            if (!bytes) error = "cannot read the file";
            else if (svg ? !Raster::RasteriseSvg(*bytes, item.frame.picture, error) : !Raster::Decode(*bytes, item.frame.picture, error)) {}
            if (!error.empty()) {
                context.Error(file, 0, error);
                return;
            }
            fs::path slice = file;
            slice.replace_extension(".slice");
            if (const std::optional<std::string> text = FileIo::Read(slice.string())) {
                std::array<int, 4> border{};
                if (!ParseSlice(*text, border, error)) {
                    context.Error(slice, 1, error);
                    return;
                }
                // Opposite sides share one axis: left plus right against the width, bottom plus
                // top against the height. On a picture 20 wide, 10 and 10 pass, 10 and 11 do not.
                if (border[0] + border[2] > item.frame.picture.width || border[1] + border[3] > item.frame.picture.height) {
                    context.Error(slice, 1, fmt::format("the border {} {} {} {} is wider than the {} x {} picture", border[0],
                                                        border[1], border[2], border[3], item.frame.picture.width,
                                                        item.frame.picture.height));
                    return;
                }
                item.frame.border = border;
            }
            // Set last, so that each early return above leaves the frame marked as failed.
            item.ok = true;
        });
    context.Pool().RunAll(std::move(tasks));

    // A moved-from vector has no promised content, so it is emptied before reuse.
    tasks.clear();
    for (const auto& [name, atlas] : m_atlases)
        tasks.push_back([&context, &loaded, &name, &atlas] {
            AtlasPacker packer;
            // The tasks share loaded without a lock: each moves pictures only out of the items of
            // its own atlas.
            for (Loaded& item : loaded)
                if (item.atlas == &name) {
                    if (!item.ok) return;   // its error is reported
                    packer.Add(std::move(item.frame));
                }
            if (packer.Count() == 0) return;
            std::string error, png;
            // Encoding is tried only after packing succeeds, and whichever fails leaves its reason
            // in error.
            if (!packer.Pack(error) || !Raster::EncodePng(packer.Picture(), png, error)) {
                context.Error(atlas.folder, 0, error);
                return;
            }
            context.Write("Atlases/" + name + ".png", png, atlas.folder);
            // The sidecar names the picture without a folder because both files lie in Atlases/.
            context.Write("Atlases/" + name + ".json", packer.Json(name + ".png"), atlas.folder);
        });
    context.Pool().RunAll(std::move(tasks));
}

} // namespace brindle
