/*
 * Offers one toggle per configured language and replaces the game's dictionary when another is
 * picked. OnBackToLaunch closes the home form and starts a transition, whose callback runs
 * SwapDictionary; that stores the choice, resets the texts and requests the new dictionary. The
 * load reports back by event, so OnLoadDictionarySuccess finishes the change and closes the
 * dialog. The event subscription lasts from OnOpen to OnClose.
 */
#include "game/core/boot/LanguageDialog.h"

#include "game/core/boot/BuiltinDataComponent.h"
#include "game/core/EventManager.h"
#include "game/core/procedures/DesignDataLoads.h"
#include "game/core/procedures/ProcedureHome.h"
#include "game/tables/Constant.h"
#include "game/tables/config/LocalizationExtension.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/GameFramework.h"
#include "framework/LocalizationComponent.h"
#include "framework/UIComponent.h"

namespace brindle {

BRINDLE_REGISTER_RECORD(LanguageDialog::LanguageData, "LanguageData", [](FieldList<LanguageDialog::LanguageData>& f) {
    f.Add("LanguageType", &LanguageDialog::LanguageData::LanguageType)
        .Add("LanguageName", &LanguageDialog::LanguageData::LanguageName);
});
BRINDLE_REGISTER_COMPONENT(LanguageDialog, "LanguageDialog",
                           [](FieldList<LanguageDialog>& f) { f.Add("languageDatas", &LanguageDialog::languageDatas); });

LanguageDialog::LanguageDialog() {
    HandleClick("CloseBtn", [this](Node*) { Close(); });
}

void LanguageDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    languageButtons.Init(GetRef<Toggle>("Toggle"), GetRef("Layout"), true, true);
}

void LanguageDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    GameFramework& framework = GameFramework::Instance();
    framework.Event().Subscribe(*this, &LanguageDialog::OnLoadDictionarySuccess);
    const Language current = framework.Localization().GetLanguage();
    languageButtons.SetCount(static_cast<int>(languageDatas.size()));
    for (size_t i = 0; i < languageDatas.size(); ++i) {
        Toggle* toggle = languageButtons.GetSlot(static_cast<int>(i));
        if (!toggle) continue;
        const std::optional<Language> language = ParseLanguage(languageDatas[i].LanguageType);
        if (!language) {
            Log::Warning("the language dialog offers '{}', which the game does not know", languageDatas[i].LanguageType);
            // The slot is already counted, so it is hidden rather than skipped over, and slot
            // numbers stay equal to list positions.
            toggle->GetNode().SetActive(false);
            continue;
        }
        // One language is always on, so the current one cannot be chosen again.
        if (Node* layout = GetRef("Layout")) toggle->SetGroup(layout->GetComponent<ToggleGroup>());
        toggle->SetOnNode(toggle->GetNode().FindDeep("Check"));
        // Set silently because a listener from an earlier opening may still be attached until the
        // Clear below; a reported change could then start a language switch merely by opening the
        // dialog.
        toggle->SetIsOnWithoutNotify(*language == current);
        if (Node* text = toggle->GetNode().FindDeep("Text"))
            if (auto* label = text->GetComponent<Label>()) label->SetText(languageDatas[i].LanguageName);
        toggle->onValueChanged.Clear();
        Ref<LanguageDialog> self(*this);
        const Language chosen = *language;
        // Picking Spanish while English is on changes two toggles. The one going off reports false
        // and is ignored, so the change starts once.
        toggle->onValueChanged.Add(*this, [self, chosen](bool on) {
            if (LanguageDialog* dialog = self.TryGet(); dialog && on) dialog->OnBackToLaunch(chosen);
        });
    }
}

void LanguageDialog::OnClose(bool isShutdown, const UserData& userData) {
    GameFramework::Instance().Event().Unsubscribe(*this, &LanguageDialog::OnLoadDictionarySuccess);
    BaseDialog::OnClose(isShutdown, userData);
}

void LanguageDialog::OnBackToLaunch(Language language) {
    // Closed before the swap and opened again after the load, so the home form is not left showing
    // texts of the old language.
    UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), UIFormType::UIHomeForm);
    Ref<LanguageDialog> self(*this);
    UIManager::PerformLeagendTransition("", 0.f, [self, language](const std::string&) {
        if (LanguageDialog* dialog = self.TryGet()) dialog->SwapDictionary(language);
    });
}

void LanguageDialog::SwapDictionary(Language language) {
    GameFramework& framework = GameFramework::Instance();
    // The choice is stored by name, under the key GameBoot::Start also writes, and saved before
    // the load begins, so it does not depend on how the load ends.
    framework.Setting().SetString("Setting.Language", std::string(LanguageName(language)));
    framework.Setting().Save();
    LocalizationComponent& localization = framework.Localization();
    // Must come before the dictionary is emptied, because the built-in texts are read back for the
    // current language. In the other order, a switch from English to Spanish would show English
    // texts while loading.
    localization.SetLanguage(language);
    // Emptied with the built-in texts read again and the line parser put back, so nothing reads
    // as a bare key while the new dictionary loads, nor if it fails to.
    LocalizationExtension::EmptyDictionary(localization, BuiltinDataComponent::DefaultDictionaryText());
    localization.ReadData(DesignDataLoads::DictionaryAssetOf(language), UserData(Ref<LanguageDialog>(*this)));
}

void LanguageDialog::OnLoadDictionarySuccess(const LoadDictionarySuccessEventArgs&) {
    EventManager::Instance().NotifyEvent(Constant::Event::LanguageChangeSuccess, {});
    GameFramework& framework = GameFramework::Instance();
    // In another procedure the home form stays closed, and the change ends with the notification
    // above and the closing below.
    if (framework.Procedure().IsCurrent<ProcedureHome>())
        UIComponentExtend::OpenUIForm(framework.UI(), UIFormType::UIHomeForm, GuiParams::AsUserData(GuiParams::Create()));
    Close();
}

} // namespace brindle
