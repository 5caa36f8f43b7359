/*
 * Builds the table that leads from an asset's number to its folder, name and extension. Candidates
 * lists the numbered templates, guides and pictures for both ListInputs and Collect. Collect turns
 * them into rows keyed by id and notes any failure; Run needs those rows, so it must come after.
 * Run writes the rows as XML and reads the text back before it hands it on.
 */
#include "AssetTableStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"
#include "GuidesStep.h"
#include "PicturesStep.h"
#include "TemplatesStep.h"

#include "game/core/AssetTable.h"

#include <fmt/format.h>

namespace brindle {

namespace fs = std::filesystem;

namespace {

// Every numbered asset: its output path without extension ("core/LaunchPage#10999") and the
// extension the game loads it by.
struct Candidate {
    fs::path source;
    std::string path, extension;
};

std::vector<Candidate> Candidates(const fs::path& contentRoot) {
    std::vector<Candidate> out;
    for (const auto& [path, file] : TemplatesStep::Files(contentRoot))
        if (file.stem().string().find('#') != std::string::npos) out.push_back({file, path, "prefab"});
    for (const fs::path& file : GuidesStep::Sources(contentRoot)) {
        if (file.stem().string().find('#') == std::string::npos) continue;
        // The first part of the path below the content root is the feature. A guide's row keeps
        // just that and the file's stem, so folders in between are dropped.
        const fs::path feature = *file.lexically_relative(contentRoot).begin();
        out.push_back({file, GuidesStep::kPackageFolder + feature.string() + "/" + file.stem().string(), "txt"});
    }
    for (const fs::path& file : PicturesStep::Sources(contentRoot)) {
        if (file.stem().string().find('#') == std::string::npos) continue;
        const fs::path feature = *file.lexically_relative(contentRoot).begin();
        // Folders below art are kept: core/art/ui/Coin#12.png becomes Art/core/ui/Coin#12.
        fs::path name = "Art" / feature / file.lexically_relative(contentRoot / feature / "art");
        name.replace_extension();
        const std::string ext = ContentFiles::Extension(file);
        // An .svg source is listed as png; every extension other than these two becomes jpg.
        out.push_back({file, name.generic_string(), ext == ".png" || ext == ".svg" ? "png" : "jpg"});
    }
    return out;
}

// Values go between double quotes as they are: the game's reader knows no escapes.
bool Quotable(std::string_view text) { return text.find_first_of("\"<>&") == std::string_view::npos; }

} // namespace

void AssetTableStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    // Only the names decide the table, not the files' contents.
    for (const Candidate& c : Candidates(context.ContentRoot()))
        inputs.extra.push_back(c.path + "." + c.extension + " " + context.Show(c.source));
}

void AssetTableStep::Collect(BuildContext& context) {
    // Starts from nothing, so a second Collect does not meet its own ids as repeats.
    m_rows.clear();
    m_failed = false;
    for (const Candidate& c : Candidates(context.ContentRoot())) {
        const int32_t id = AssetTable::GetAssetId(c.path);
        if (id < 0) {
            context.Error(c.source, 0, "the asset id after '#' in the file name is not a whole number from 0");
            m_failed = true;
            continue;
        }
        // "core/LaunchPage#10999" splits into folder "core" and name "LaunchPage#10999", the
        // number staying in the name. Without a slash the folder is empty and the whole path is
        // the name.
        const size_t slash = c.path.rfind('/');
        Row row{c.source, slash == std::string::npos ? std::string() : c.path.substr(0, slash),
                c.path.substr(slash == std::string::npos ? 0 : slash + 1), c.extension};
        if (!Quotable(row.folder) || !Quotable(row.name)) {
            context.Error(c.source, 0, "an asset's path cannot hold '\"', '<', '>' or '&'");
            m_failed = true;
            continue;
        }
        // emplace keeps the row that is already there, so the later file is the one reported and
        // the earlier one is named beside it.
        if (auto [at, added] = m_rows.emplace(id, row); !added) {
            context.Error(c.source, 0, fmt::format("asset id {} is repeated: {} has it too", id, context.Show(at->second.source)));
            m_failed = true;
        }
    }
}

void AssetTableStep::Run(BuildContext& context) {
    // Collect has already reported the errors, so this returns without another one.
    if (m_failed) return;
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AssetTable>\n";
    // The map is walked by rising id, which puts the rows in order without a sort.
    for (const auto& [id, row] : m_rows)
        out += fmt::format("<AssetInfo AID=\"{}\" NWE=\"{}\" GID=\"\" BDN=\"\" RPA=\"{}\" EXT=\"{}\" />\n", id, row.name,
                           row.folder, row.extension);
    out += "</AssetTable>\n";
    // Read back with the game's own reader: every row must answer by its id.
    AssetTableXMLProvider reader(out);
    // Stops at the first id that is not found, before anything is written.
    for (const auto& [id, row] : m_rows)
        if (!reader.AssetInfoByAssetID(id)) {
            context.Error(row.source, 0, fmt::format("the game's reader does not find asset {} in the table written", id));
            return;
        }
    context.Write("DataTables/AssetTable.xml", out, context.ContentRoot());
}

} // namespace brindle
