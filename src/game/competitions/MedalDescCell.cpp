/*
 * Fills a medal's description line by following the item row to its skill row, which supplies the
 * picture and the percentage placed in the text. If a row is missing, the steps that need it are
 * skipped or use an empty text or zero strength.
 */
#include "game/competitions/MedalDescCell.h"

#include "game/competitions/SkillManager.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItem.h"
#include "game/tables/rows/DRSkillInfo.h"

#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(MedalDescCell, "MedalDescCell", [](FieldList<MedalDescCell>& f) {
    f.Add("descTf", &MedalDescCell::descTf).Add("descTxt", &MedalDescCell::descTxt).Add("descTxt2", &MedalDescCell::descTxt2)
        .Add("descIcon", &MedalDescCell::descIcon);
});

std::string MedalDescCell::BuffText(float buff) {
    const float percent = buff * 100.f;
    // fmt never reads the locale unless asked to, so the text is the same everywhere.
    return fmt::format("{:.7g}%", percent);
}

float MedalDescCell::GetPosX(int index) {
    // Must come before the remainder below, which would be negative for most negative indexes and
    // read outside the array.
    if (index < 0) return -100.f;
    constexpr float kByColumn[] = {-100.f, -200.f, -300.f, -350.f, -350.f};
    // Five columns to a row: index 7 is column 2 and gives -300.
    return kByColumn[index % 5];
}

void MedalDescCell::SetData(const ItemData& item, int index) {
    const auto row = DataTables::Main().GetDataRow<DRItem>(item.id);
    const auto skill = row ? DataTables::Main().GetDataRow<DRSkillInfo>(row->Skill()) : nullptr;
    if (Image* icon = descIcon.TryGet(); icon && skill) icon->SetSprite(RewardSprites::Find(ItemData::GetSprite(skill->Icon())));
    const std::string pattern = row ? LocalizationUtils::GetString(row->DescLocalId(), row->Desc()) : std::string();
    const std::string text = Format(pattern, BuffText(skill ? skill->Buff() : 0.f));
    for (const Ref<Label>* label : {&descTxt, &descTxt2})
        if (Label* l = label->TryGet()) l->SetText(text);
    // A negative index means the cell stands alone, and its block keeps its place.
    if (index >= 0)
        if (Node* block = descTf.TryGet()) block->SetAnchoredPosition({GetPosX(index), kDescY});
}

} // namespace brindle
