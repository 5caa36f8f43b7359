#include "game/home/HomeGrade.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRGradeInfo.h"

#include <algorithm>

namespace brindle {

namespace {

int SavedGrade() {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->Model().Grade : 0;
}

} // namespace

// PENDING(liveops): GradeManager.GetCurGradeInfo, GetNextGradeInfo and the experience, once the
// grade feature lands; these read the same rows and saved fields.
std::shared_ptr<const DRGradeInfo> HomeGrade::Current() { return DataTables::Main().GetDataRow<DRGradeInfo>(SavedGrade()); }
std::shared_ptr<const DRGradeInfo> HomeGrade::Next() { return DataTables::Main().GetDataRow<DRGradeInfo>(SavedGrade() + 1); }

int HomeGrade::Experience() {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->Model().Exp : 0;
}

float HomeGrade::Fraction() {
    const auto next = Next();
    if (!next || next->Exp() <= 0) return 1.f;
    return std::clamp(static_cast<float>(Experience()) / static_cast<float>(next->Exp()), 0.f, 1.f);
}

} // namespace brindle
