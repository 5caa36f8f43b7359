#include "game/ui/UIGalleryForm.h"

#include "game/ui/SoundExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"

#include <limits>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIGalleryForm, "UIGalleryForm", [](FieldList<UIGalleryForm>&) {});

UIGalleryForm::UIGalleryForm() {
    HandleClick("Toast", [](Node*) { UIManager::Toast("Your shop is saved"); });
    HandleClick("Booster", [](Node*) { UIManager::Toast2(ToastStyle::Booster, "Hammer ready: tap a piece"); });
    HandleClick("Dialog", [](Node*) {
        GuiParamsRef bag = GuiParams::Create();
        bag->AddValue("Title", "Leave the level?")
            .AddValue("Desc", "You will lose the boosters you used on this try.")
            .AddValue("LeftText", "Leave")
            .AddValue("RightText", "Keep playing")
            .AddValue("leftBtnAltasName", "btn_red_102");
        bag->AddDelegage("LeftBtnCB", [](const std::vector<std::any>&) {});
        bag->AddDelegage("RightBtnCB", [](const std::vector<std::any>&) {});
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::CommonActionDialog, GuiParams::AsUserData(bag));
    });
    HandleClick("Story", [](Node*) { UIManager::PerformLeagendTransition("", 0.5f, [](const std::string&) {}); });
    HandleClick("Merge", [](Node*) { UIManager::PerformMergeTransition("", 0.5f, [](const std::string&) {}); });
    HandleClick("Activity", [](Node*) { UIManager::PerformActivityTransition("", 0.5f, [](const std::string&) {}); });
    HandleClick("Loading", [](Node*) {
        UIManager::ShowLoading(false, std::numeric_limits<float>::max(), [] { UIManager::Toast("Could not reach the shop"); });
        UIManager::CloseLoading();
    });
    HandleClick("Music", [](Node*) {
        SoundComponent& sound = GameFramework::Instance().Sound();
        SoundExtension::Mute(sound, "Music", !SoundExtension::IsMuted(sound, "Music"));
    });
    HandleClick("Coins", [](Node*) { SoundExtension::PlaySound(GameFramework::Instance().Sound(), 2021); });
}

} // namespace brindle
