/*
 * Lets the claim rewards dialog open first, then shows a description for the first reward and
 * enlarges the icons of the skill medals among the reward cells.
 */
#include "game/competitions/ClaimMedalDialog.h"

#include "game/competitions/MedalDescCell.h"
#include "game/competitions/SkillManager.h"
#include "game/liveops/rewards/RewardItemOne.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ClaimMedalDialog, "ClaimMedalDialog", [](FieldList<ClaimMedalDialog>&) {});

void ClaimMedalDialog::OnOpen(const UserData& userData) {
    ClaimRewardsDialog::OnOpen(userData);
    MedalDescCell* desc = GetRef<MedalDescCell>("MedalDescCell");
    if (desc) {
        // Only the first reward decides: with no rewards, or a merge item in front, the
        // description cell is hidden, even if a medal comes later in the list.
        const bool describe = !m_Rewards.empty() && !m_Rewards.front().IsMergeItem();
        desc->GetNode().SetActive(describe);
        if (describe) desc->SetData(m_Rewards.front(), -1);
    }
    for (const FlyObject& fly : m_RewardGos) {
        if (!SkillManager::IsSkillMedal(fly.itemId)) continue;
        Node* cell = fly.obj.TryGet();
        RewardItemOne* one = cell ? cell->GetComponent<RewardItemOne>() : nullptr;
        if (Image* icon = one ? one->img.TryGet() : nullptr) icon->GetNode().SetLocalScale({kMedalIconScale, kMedalIconScale, 1.f});
    }
}

} // namespace brindle
