/*
 * Sends form requests to the UI, or to an installed opener when there is one, and answers which
 * scene is current. Two function-level statics hold the replacements, and while both are empty the
 * real UI and procedure are used.
 */
#include "game/competitions/MatchForms.h"

#include "framework/GameFramework.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/ui/UIComponentExtend.h"

namespace brindle::MatchForms {

namespace {
Opener& Installed() {
    static Opener opener;
    return opener;
}
std::string& SceneForTests() {
    static std::string scene;
    return scene;
}
} // namespace

void Open(int formId, GuiParamsRef bag) {
    if (Installed()) return Installed()(formId, std::move(bag));
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), formId, bag ? GuiParams::AsUserData(std::move(bag)) : UserData{});
}

bool IsOpen(int formId) {
    // An opener keeps no record of forms, so each form counts as closed while one is installed,
    // and Close does nothing.
    if (Installed()) return false;
    return UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), formId);
}

void Close(int formId) {
    if (Installed()) return;
    UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), formId);
}

void SetOpener(Opener opener) { Installed() = std::move(opener); }

void SetSceneForTests(std::string configName) { SceneForTests() = std::move(configName); }

bool SceneIs(std::string_view configName) {
    if (!SceneForTests().empty()) return SceneForTests() == configName;
    const ProcedureBase* current = ProcedureBase::Current();
    // Without a current procedure the answer is false; a name without a configured number compares
    // as -1.
    return current && current->CurrentSceneId == GameEntry::Config().GetInt(configName, -1);
}

} // namespace brindle::MatchForms
