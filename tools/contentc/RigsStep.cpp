/*
 * Gathers the rigs, checks them against the templates and the events code waits for, and draws
 * their SVG parts to PNG. Run fills m_rigs from the well placed rig files, then CheckTemplates
 * looks rigs up there, and last BuildRig writes those that parsed. The order matters, since the
 * template check knows only the rigs already in the map. ListInputs finds rigs through the same
 * Sources as Run, so the two agree on what a rig is.
 */
#include "RigsStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"
#include "Raster.h"
#include "TemplatesStep.h"
#include "ThreadPool.h"

#include "engine/io/FileIo.h"
#include "engine/rig/RigEventNames.h"
#include "engine/rig/RigLoader.h"
#include "engine/rig/RigSkin.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <set>

namespace brindle {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRigComponent = "RigRenderer";

int LineOf(const std::string& text, ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Every picture the rig's skins show, each once, in the order the skins name them.
std::vector<std::string> Pictures(const RigData& data) {
    std::vector<std::string> names;
    for (const auto& skin : data.skins)
        for (const auto& entry : skin->Entries())
            if (std::find(names.begin(), names.end(), entry.attachment->picture) == names.end())
                names.push_back(entry.attachment->picture);
    return names;
}

// Goes depth first, a parent before its children, and passes over text and comments. The starting
// node is not visited itself, which suits a document node. The visitor is taken by reference, so
// the whole recursion shares one.
template <class Visit> void Walk(const pugi::xml_node& node, Visit& visit) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) {
            visit(child);
            Walk(child, visit);
        }
}

} // namespace

std::vector<fs::path> RigsStep::Sources(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    const fs::path root = contentRoot / "rigs";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return files;
    // rigs/fox/fox.rig passes, as its stem matches its folder and that folder lies directly in
    // rigs; rigs/fox/old.rig and rigs/a/fox/fox.rig do not, and Run reports them.
    for (const fs::path& file : ContentFiles::Find(root, {".rig"}, true))
        if (file.parent_path().parent_path() == root && file.stem() == file.parent_path().filename()) files.push_back(file);
    return files;
}

void RigsStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    for (const fs::path& rig : Sources(context.ContentRoot())) {
        inputs.files.push_back(rig);
        for (fs::path& part : ContentFiles::Find(rig.parent_path() / "parts", {".svg"})) inputs.files.push_back(std::move(part));
    }
    // The template check reads every template, and the events code waits for.
    for (const auto& [path, file] : TemplatesStep::Files(context.ContentRoot())) inputs.files.push_back(file);
    if (inputs.files.empty()) return;
    // Awaited events are declared in code, not in a content file, so they count as text; a newly
    // awaited event then changes the step's inputs.
    for (const auto& [rig, event] : RigEventNames::Declared()) inputs.extra.push_back("awaits " + rig + " " + event);
}

void RigsStep::Run(BuildContext& context) {
    m_rigs.clear();
    const fs::path root = context.ContentRoot() / "rigs";
    // A rig file that is not <name>/<name>.rig would never be found by the game.
    for (const fs::path& file : ContentFiles::Find(root, {".rig"}))
        if (file.parent_path().parent_path() != root || file.stem() != file.parent_path().filename())
            context.Error(file, 0, "a rig lives at rigs/<name>/<name>.rig");

    for (const fs::path& file : Sources(context.ContentRoot())) {
        Loaded rig{file, FileIo::Read(file.string()).value_or(""), nullptr};
        std::vector<std::string> errors;
        rig.data = RigLoader::Parse(rig.text, context.Show(file), errors);
        for (std::string& e : errors) context.RawError(std::move(e));
        if (rig.data) {
            if (rig.data->name != file.stem().string())
                context.Error(file, 0, fmt::format("the rig is named '{}' but its file '{}'", rig.data->name, file.filename().string()));
            for (std::string& fault : RigEventNames::Check(*rig.data)) context.RawError(std::move(fault));
        }
        const std::string name = file.stem().string();
        // A rig with faults is kept too, with null data, so that CheckTemplates can tell a faulty
        // rig from a missing one.
        m_rigs.emplace("rigs/" + name + "/" + name + ".rig", std::move(rig));
    }
    CheckTemplates(context);
    for (const auto& [path, rig] : m_rigs)
        if (rig.data) BuildRig(context, path, rig);
}

void RigsStep::BuildRig(BuildContext& context, const std::string& packagePath, const Loaded& rig) {
    const fs::path parts = rig.file.parent_path() / "parts";
    const std::string folder = fs::path(packagePath).parent_path().generic_string();
    // Only errors added after this point hold back this rig; those of a rig built earlier do not.
    const size_t before = context.ErrorCount();
    struct Part {
        std::string picture;
        fs::path svg;
        std::string png;
    };
    const std::vector<std::string> pictures = Pictures(*rig.data);
    // The vector has its full size before a task takes a reference to an element; growing it later
    // would leave those references dangling.
    std::vector<Part> drawn(pictures.size());   // filled by the workers, one element each
    std::vector<std::function<void()>> tasks;
    for (size_t i = 0; i < pictures.size(); ++i) {
        drawn[i].picture = pictures[i];
        drawn[i].svg = parts / (pictures[i] + ".svg");
        tasks.push_back([&context, &rig, &part = drawn[i]] {
            const std::optional<std::string> svg = FileIo::Read(part.svg.string());
            if (!svg) {
                context.Error(rig.file, 0, fmt::format("picture '{}' has no part {}", part.picture, context.Show(part.svg)));
                return;
            }
            // The part's width and height are its size in rig units; the game draws it at twice that.
            int width = 0, height = 0;
            std::string error;
            Bitmap bitmap;
            // SvgSize has to come first, as it fills the sizes the second call doubles: a part of
            // 100 x 50 is asked for at 200 x 100.
            if (!Raster::SvgSize(*svg, width, height, error) || !Raster::RasteriseSvg(*svg, bitmap, error, width * 2, height * 2)) {
                context.Error(part.svg, 0, error);
                return;
            }
            // RasteriseSvg leaves premultiplied pixels and EncodePng writes bytes as they stand,
            // so the alpha is divided out in between: a half-clear red of 128, 0, 0, 128 becomes
            // 255, 0, 0, 128.
            Raster::Unpremultiply(bitmap);
            if (!Raster::EncodePng(bitmap, part.png, error)) context.Error(part.svg, 0, error);
        });
    }
    context.Pool().RunAll(std::move(tasks));
    // The workers finish in no fixed order, so this rig's errors are put in order once all tasks
    // are through.
    context.SortErrorsFrom(before);
    if (context.ErrorCount() != before) return;   // a rig is written whole or not at all
    context.Write(packagePath, rig.text, rig.file);
    for (const Part& part : drawn) context.Write(folder + "/" + part.picture + ".png", part.png, part.svg);
}

void RigsStep::CheckTemplates(BuildContext& context) const {
    for (const auto& [templatePath, file] : TemplatesStep::Files(context.ContentRoot())) {
        const std::string text = FileIo::Read(file.string()).value_or("");
        pugi::xml_document doc;
        if (!doc.load_buffer(text.data(), text.size())) continue;   // the template step says why
        auto visit = [&](const pugi::xml_node& el) {
            if (std::string_view(el.name()) != kRigComponent) return;
            const Origin here{context.Show(file), LineOf(text, el.offset_debug())};
            // pugixml reads a missing attribute as an empty string, so a rig, skin or animation
            // that is left out is not checked, just like an empty one.
            const std::string_view rigPath = el.attribute("rig").value();
            // A parameter is checked where its value is given, not here.
            if (rigPath.empty() || rigPath.starts_with('$')) return;
            const auto rig = m_rigs.find(std::string(rigPath));
            if (rig == m_rigs.end()) {
                context.Error(here, fmt::format("rig=\"{}\": no rig of that path (rigs/<name>/<name>.rig)", rigPath));
                return;
            }
            const RigData* data = rig->second.data.get();
            if (!data) return;   // its own faults are reported
            const std::string_view skin = el.attribute("skin").value();
            if (!skin.empty() && !skin.starts_with('$') && !data->FindSkin(skin))
                context.Error(here, fmt::format("skin=\"{}\": rig '{}' has no skin of that name", skin, data->name));
            const std::string_view animation = el.attribute("animation").value();
            if (!animation.empty() && !animation.starts_with('$') && !data->FindAnimation(animation))
                context.Error(here, fmt::format("animation=\"{}\": rig '{}' has no animation of that name", animation, data->name));
        };
        Walk(doc, visit);
    }
}

} // namespace brindle
