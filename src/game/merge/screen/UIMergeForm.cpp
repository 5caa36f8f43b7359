#include "game/merge/screen/UIMergeForm.h"

#include "game/home/HomeTopBar.h"
#include "game/merge/board/MergeGame.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIMergeForm, "UIMergeForm", [](FieldList<UIMergeForm>&) {});

namespace {
const Vec2 kSpeedPackPlace{-295.f, 600.f};
}

HomeTopBar* UIMergeForm::HomeTopBar() const { return GetRef<class HomeTopBar>("TopBar"); }

void UIMergeForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    if (Node* pack = GetRef("SpeedPack")) pack->SetAnchoredPosition(kSpeedPackPlace);
    if (MergeGame* game = MergeGame::Instance()) game->UIForm = Ref<UIMergeForm>(*this);
}

} // namespace brindle
