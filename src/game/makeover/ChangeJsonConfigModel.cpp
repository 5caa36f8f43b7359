/*
 * Turns the JSON text of a task file into a read-only model and derives a task count and a list of
 * ids from it. Load resolves the path and passes the bytes to Parse, logging the reason if that
 * fails. Callers get a null pointer for any failure and must check it.
 */
#include "game/makeover/ChangeJsonConfigModel.h"

#include "game/core/AssetUtility.h"
#include "game/playerdata/SaveJson.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"

#include <charconv>

namespace brindle {

// Task files are read with the save records' JSON rules: keys letter for letter, an absent key
// keeps its default, a value of the wrong kind makes the file unreadable.
BRINDLE_SAVE_FIELDS(ChangeJsonConfigRowModel, taskId)
BRINDLE_SAVE_FIELDS(ChangeJsonConfigSectionModel, num, list)
BRINDLE_SAVE_FIELDS(ChangeReplaceSkin, origin, replace)
BRINDLE_SAVE_FIELDS(ChangeJsonConfigModel, sectionId, sections, showPartReveal, isToBeContinue, heroAssetId, heroPoseId,
                    heroInheritId, extraSkins, defaultSkin, replaceSkin, title, titleLocalId, homeBg, homeBgAssetId, rewards,
                    activites)

std::shared_ptr<const ChangeJsonConfigModel> ChangeJsonConfigModel::Load(std::string_view jsonPath) {
    if (jsonPath.empty()) return nullptr;
    const std::string path = AssetUtility::GetAsset(jsonPath);
    if (!Assets::Instance().Exists(path)) return nullptr;
    const auto text = Assets::Instance().LoadBytes(path);
    if (!text || text->empty()) return nullptr;
    std::string why;
    auto model = Parse(*text, why);
    if (!model) Log::Error("Cannot read '{}': {}", path, why);
    return model;
}

std::shared_ptr<const ChangeJsonConfigModel> ChangeJsonConfigModel::Parse(std::string_view text, std::string& why) {
    auto model = std::make_shared<ChangeJsonConfigModel>();
    if (!SaveJson::FromText(std::string(text), *model, why)) return nullptr;
    return model;
}

// Counts rows over all sections: lists of 3 and 2 give 5.
int ChangeJsonConfigModel::GetTotalTask() const {
    int total = 0;
    for (const auto& section : sections) total += static_cast<int>(section.list.size());
    return total;
}

// Splits the text at commas, so "12,15" gives 12 and 15. A piece that does not start with a number
// leaves id at 0 and is still added: "12,,15" gives 12, 0, 15. A trailing comma adds nothing.
std::vector<int> ChangeJsonConfigModel::GetUnlockActivitys() const {
    std::vector<int> ids;
    std::string_view rest = activites;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        int id = 0;
        std::from_chars(piece.data(), piece.data() + piece.size(), id);
        ids.push_back(id);
        // Needed before the next step: npos plus one wraps to 0, which would remove nothing and
        // loop forever.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}

} // namespace brindle
