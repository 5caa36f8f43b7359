// The language dialog (form 10050): one toggle per offered language, the current one on. Turning
// another on closes home, and under the story transition stores the choice, swaps the dictionary
// and, once the new one has loaded, announces the change and opens home again in that language.
// The offered languages are form data, listed in the template.
#pragma once
#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include "framework/FrameworkEvents.h"
#include "framework/Language.h"

#include <string>
#include <vector>

namespace brindle {

class Toggle;

class LanguageDialog : public BaseDialog {
public:
    // One offered language: its name as the game stores it, and the text its toggle shows.
    struct LanguageData {
        std::string LanguageType;
        std::string LanguageName;
    };
    std::vector<LanguageData> languageDatas;

    LanguageDialog();

    // The switch to a language; runs the store and the dictionary swap under the transition.
    void OnBackToLaunch(Language language);
    const SlotList<Toggle>& LanguageButtons() const { return languageButtons; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnLoadDictionarySuccess(const LoadDictionarySuccessEventArgs& e);
    // Stores the choice and reads the new dictionary: the transition's covered moment.
    void SwapDictionary(Language language);

    SlotList<Toggle> languageButtons;
};

} // namespace brindle
