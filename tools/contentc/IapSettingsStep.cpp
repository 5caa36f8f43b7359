/*
 * Ships the single purchase settings file once the game's reader accepts it and its product ids
 * are known. ListInputs and Run find their files through the same two helpers, so an edit to the
 * settings or to a product table shows up in the step's inputs. Nothing is kept between calls: Run
 * looks everything up afresh.
 */
#include "IapSettingsStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"

#include "game/store/LumoIapSettings.h"
#include "game/tables/config/TextLines.h"
#include "game/tables/io/DataRowError.h"
#include "game/tables/rows/DRItemIAP.h"

#include "engine/io/FileIo.h"

#include <fmt/format.h>

#include <set>

namespace brindle {

namespace fs = std::filesystem;

namespace {

// Looks for one fixed path in each feature; with the error code, a failed lookup counts as no file
// instead of throwing.
std::vector<fs::path> SettingsFiles(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::path& feature : ContentFiles::Features(contentRoot))
        if (fs::is_regular_file(feature / LumoIapSettings::AssetPath, ec)) files.push_back(feature / LumoIapSettings::AssetPath);
    return files;
}

// Tables are matched by file name alone, so more than one file can contribute products.
std::vector<fs::path> ProductTables(const fs::path& contentRoot) {
    std::vector<fs::path> files;
    for (const fs::path& file : ContentFiles::Find(contentRoot / "tables"))
        if (file.filename() == fmt::format("{}.txt", DRItemIAP::TableName)) files.push_back(file);
    return files;
}

// The ProductId of every "ItemIAP" row; rows that do not read are the table step's to report.
std::set<std::string> ProductIds(const fs::path& contentRoot) {
    std::set<std::string> ids;
    for (const fs::path& file : ProductTables(contentRoot)) {
        const std::optional<std::string> text = FileIo::Read(file.string());
        if (!text) continue;
        for (std::string_view line : TextLines::Split(*text, false)) {
            // The empty test has to come first: front() on an empty view is undefined.
            if (line.empty() || line.front() == '#') continue;
            DRItemIAP row;
            try {
                row.ParseDataRow(line);
            } catch (const DataRowError&) {
                continue;
            }
            ids.insert(row.ProductId());
        }
    }
    return ids;
}

} // namespace

void IapSettingsStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    inputs.files = SettingsFiles(context.ContentRoot());
    for (fs::path& table : ProductTables(context.ContentRoot())) inputs.files.push_back(std::move(table));
}

void IapSettingsStep::Run(BuildContext& context) {
    const std::vector<fs::path> files = SettingsFiles(context.ContentRoot());
    // Settings are optional: without a file the step ends with no error and no output.
    if (files.empty()) return;
    // The error is set on the second file and names the first; neither is shipped.
    if (files.size() > 1) {
        context.Error(files[1], 0, fmt::format("the purchase settings are already given by {}", context.Show(files[0])));
        return;
    }
    const std::optional<std::string> text = FileIo::Read(files[0].string());
    if (!text) {
        context.Error(files[0], 0, "cannot read the file");
        return;
    }
    LumoIapSettings settings;
    std::string error;
    if (!settings.LoadFrom(*text, error)) {
        context.Error(files[0], 0, error);
        return;
    }
    const std::set<std::string> products = ProductIds(context.ContentRoot());
    // The loop goes on after a bad id, so one run reports all unknown ids, yet a single one keeps
    // the file from shipping.
    bool ok = true;
    for (const LumoIapItem& item : settings.ipaItems) {
        if (products.contains(item.productId)) continue;
        context.Error(files[0], 0, fmt::format("productId '{}' is no ProductId of the \"ItemIAP\" rows", item.productId));
        ok = false;
    }
    // The source text itself is written; the parsed settings serve only the checks.
    if (ok) context.Write(std::string(LumoIapSettings::AssetPath), *text, files[0]);
}

} // namespace brindle
