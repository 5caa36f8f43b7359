/*
 * Opens a toast form with its settings as user data, fills the description cell on opening and
 * closes after the delay.
 */
#include "game/competitions/MedalToast.h"

#include "game/competitions/MedalDescCell.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(MedalToast, "MedalToast", [](FieldList<MedalToast>& f) { f.Add("cell", &MedalToast::cell); });

void MedalToast::Show(int medalId, float delay, float offsetY) {
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), FormId, UserData(Data{medalId, delay, offsetY}));
}

void MedalToast::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    Data data;
    // The cast yields null for data of another type, and the defaults then stay in force.
    if (const Data* given = std::any_cast<Data>(&userData)) data = *given;
    if (MedalDescCell* desc = cell.TryGet()) {
        desc->SetData(ItemData(data.medalId, 1), -1);
        Node& node = desc->GetNode();
        const Vec2 at = node.AnchoredPosition();
        // Only the height is replaced; the horizontal place comes from the layout.
        node.SetAnchoredPosition({at.x, data.offsetY});
    }
    ReplaceRoutine("dismiss", Dismiss(data.delay));
}

// The delay is taken by value, so the suspended routine keeps its own copy after OnOpen has
// returned.
Routine MedalToast::Dismiss(float delay) {
    co_await Wait(delay);
    Close();
}

} // namespace brindle
