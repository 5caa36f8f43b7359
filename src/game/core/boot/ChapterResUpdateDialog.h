// The chapter update dialog (form 10200): the task list opens it for a chapter whose packs are not
// on the device yet, the settings dialog for a new version or an app upgrade. Confirm starts the
// download behind the update form (or opens the store page); offline it keeps a retry window in
// front of itself until the network is back.
#pragma once
#include "game/ui/BaseDialog.h"

#include <memory>

namespace brindle {

struct ChangeSectionData;

class ChapterResUpdateDialog : public BaseDialog {
public:
    enum class DialogType { NewChapter = 0, NewUpdate = 1, ToBeContinue = 2 };

    ChapterResUpdateDialog();
    DialogType Type() const { return m_type; }
    void OnClick_Confirm();
    void OnClick_CloseBtn();

protected:
    void OnOpen(const UserData& userData) override;

private:
    DialogType m_type = DialogType::NewChapter;
    std::shared_ptr<ChangeSectionData> m_section;
    bool m_isNextStage = false;
    bool m_userUpgrade = false;
};

} // namespace brindle
