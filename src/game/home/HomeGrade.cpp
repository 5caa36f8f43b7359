/*
 * Reads grade rows from GradeManager and experience from the user's model, holding no state of its
 * own, so each call reflects the present values.
 */
#include "game/home/HomeGrade.h"

#include "game/liveops/GradeManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/rows/DRGradeInfo.h"

#include <algorithm>

namespace brindle {

std::shared_ptr<const DRGradeInfo> HomeGrade::Current() { return GradeManager::Instance().GetCurGradeInfo(); }
std::shared_ptr<const DRGradeInfo> HomeGrade::Next() { return GradeManager::Instance().GetNextGradeInfo(); }

int HomeGrade::Experience() {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->Model().Exp : 0;
}

// With 30 experience and a need of 120 this gives 0.25; 150 of 120 is clamped to 1. A need of zero
// or less counts as full, which also avoids the division by zero.
float HomeGrade::Fraction() {
    const auto next = Next();
    if (!next || next->Exp() <= 0) return 1.f;
    return std::clamp(static_cast<float>(Experience()) / static_cast<float>(next->Exp()), 0.f, 1.f);
}

} // namespace brindle
