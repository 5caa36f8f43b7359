#include "game/merge/screen/UIMergeForm.h"

#include "game/home/HomeTopBar.h"
#include "game/merge/board/MergeGame.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIMergeForm, "UIMergeForm", [](FieldList<UIMergeForm>&) {});

namespace {
// In the top bar's row, right of the player's picture and over the counter's awning, held from
// the top edge: lower it would cover the first order's customer, higher the counters.
const Vec2 kSpeedPackPlace{-150.f, -158.f};
constexpr float kSpeedPackScale = 0.85f;
const Vec2 kTopCentre{0.5f, 1.f};
}

HomeTopBar* UIMergeForm::HomeTopBar() const { return GetRef<class HomeTopBar>("TopBar"); }

void UIMergeForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    if (Node* pack = GetRef("SpeedPack")) {
        pack->SetAnchors(kTopCentre, kTopCentre);
        pack->SetAnchoredPosition(kSpeedPackPlace);
        pack->SetLocalScale({kSpeedPackScale, kSpeedPackScale, 1.f});
    }
    if (MergeGame* game = MergeGame::Instance()) game->UIForm = Ref<UIMergeForm>(*this);
}

} // namespace brindle
