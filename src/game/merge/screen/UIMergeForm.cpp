#include "game/merge/screen/UIMergeForm.h"

#include "game/home/HomeTopBar.h"
#include "game/merge/board/MergeGame.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIMergeForm, "UIMergeForm", [](FieldList<UIMergeForm>&) {});

namespace {
// (-295, 600) from the centre of the 1624-high design canvas, held from the top edge so that a
// short screen does not slide the offer under the top bar, where no tap reaches it.
constexpr float kDesignHalfHeight = 812.f;
const Vec2 kSpeedPackPlace{-295.f, 600.f - kDesignHalfHeight};
const Vec2 kTopCentre{0.5f, 1.f};
}

HomeTopBar* UIMergeForm::HomeTopBar() const { return GetRef<class HomeTopBar>("TopBar"); }

void UIMergeForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    if (Node* pack = GetRef("SpeedPack")) {
        pack->SetAnchors(kTopCentre, kTopCentre);
        pack->SetAnchoredPosition(kSpeedPackPlace);
    }
    if (MergeGame* game = MergeGame::Instance()) game->UIForm = Ref<UIMergeForm>(*this);
}

} // namespace brindle
