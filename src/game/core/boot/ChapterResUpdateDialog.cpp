/*
 * Shows one dialog for three cases and carries out what its confirm button means in each. OnOpen
 * copies the caller's parameters into members and picks the texts and picture by type;
 * OnClick_Confirm later works from those members. For a new chapter it hands over the section,
 * stops the automatic download and switches the current procedure, which takes over from there.
 * For a new version it opens the store page, and for the to-be-continued case it just closes.
 */
#include "game/core/boot/ChapterResUpdateDialog.h"

#include "game/core/AssetUtility.h"
#include "game/core/boot/ResAutoDownloadManager.h"
#include "game/core/boot/ResUpdateManager.h"
#include "game/core/boot/UpdateResourceForm.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/core/procedures/UpdateChainProcedures.h"
#include "game/tables/config/LocalizationUtils.h"

#include "engine/net/Http.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ChapterResUpdateDialog, "ChapterResUpdateDialog", [](FieldList<ChapterResUpdateDialog>&) {});

namespace {

// This string and the next are passed both as the key and as the fallback text, so they must match
// the built-in dictionary's keys letter for letter. With one letter changed, a Spanish player
// would no longer get the Spanish wording from it.
constexpr std::string_view kUpgrade = "Upgrade";
constexpr std::string_view kOutOfDate = "The version is out of date. Please go to your app store to download the newest version";

// A layout without a label under this tag is accepted: the text is dropped and the dialog still
// opens.
void SetText(ChapterResUpdateDialog& dialog, const char* tag, const std::string& text) {
    if (Label* label = dialog.GetRef<Label>(tag)) label->SetText(text);
}

} // namespace

ChapterResUpdateDialog::ChapterResUpdateDialog() {
    HandleClick("Confirm", [this](Node*) { OnClick_Confirm(); });
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
}

void ChapterResUpdateDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const GuiParamsRef& params = Params();
    // Opened without parameters, the dialog is a new-chapter one with no section, both flags off
    // and the close button showing.
    m_type = params ? static_cast<DialogType>(params->GetIntParams("DialogType")) : DialogType::NewChapter;
    m_section = params ? params->GetAnyParams<std::shared_ptr<ChangeSectionData>>("SectionModel") : nullptr;
    m_isNextStage = params && params->GetBoolParams("IsNextStage");
    m_userUpgrade = params && params->GetBoolParams("UserUpgrade");
    if (Node* close = GetRef("CloseBtn")) close->SetActive(!(params && params->GetBoolParams("HideCloseBtn")));

    // The texts and the picture of each kind; a new version's texts are the code's own.
    struct Look {
        std::string title, message, confirm;
        const char* image;
    };
    const Look look = m_type == DialogType::NewChapter ? Look{LocalizationUtils::GetString(1, ""), LocalizationUtils::GetString(22, ""),
                                                              LocalizationUtils::GetString(3, ""), "UIArt/Sprites/ResUpdate/img_newchapter"}
                      : m_type == DialogType::ToBeContinue
                          ? Look{LocalizationUtils::GetString(276, ""), LocalizationUtils::GetString(2, ""),
                                 LocalizationUtils::GetString(52, ""), "UIArt/Sprites/ResUpdate/img_toBeContinue"}
                          : Look{LocalizationUtils::GetString(kUpgrade, kUpgrade), LocalizationUtils::GetString(kOutOfDate, kOutOfDate),
                                 LocalizationUtils::GetString(kUpgrade, kUpgrade), "UIArt/Sprites/ResUpdate/img_newUpdate"};
    SetText(*this, "Title", look.title);
    SetText(*this, "Message", look.message);
    SetText(*this, "ConfirmText", look.confirm);
    const std::string image = look.image;
    if (Image* logo = GetRef<Image>("Logo"))
        if (SpritePtr sprite = AssetUtility::LoadSpriteSync(image, Vec2{0.5f, 0.5f})) logo->SetSprite(std::move(sprite));
}

void ChapterResUpdateDialog::OnClick_Confirm() {
    switch (m_type) {
    case DialogType::NewChapter: {
        // The retry runs this whole method again, so a press while still offline only asks once
        // more, and nothing is stopped or switched before the network is back. The retry holds a
        // Ref because the dialog may be gone by the time it runs.
        if (!Http::IsReachable()) {
            // The dialog stays; the window in front of it asks again.
            OpenRetryDialog([self = Ref<ChapterResUpdateDialog>(*this)] {
                if (ChapterResUpdateDialog* dialog = self.TryGet()) dialog->OnClick_Confirm();
            }, 2);
            return;
        }
        ResUpdateManager& update = ResUpdateManager::Instance();
        // Without a section, the manager's SectionModel and its flag stay as they are.
        if (m_section) {
            update.SectionModel = m_section;
            update.HasSectionModel = true;
        }
        ResAutoDownloadManager::StopDownload();
        if (ProcedureBase* current = ProcedureBase::Current()) {
            // m_userUpgrade counts only together with m_isNextStage: both set checks all
            // resources, the next stage alone takes the plain resource check, and otherwise the
            // flow goes back to the version check.
            if (m_isNextStage) {
                if (m_userUpgrade) current->SwitchCheckAllResources(BootType::NextStage);
                else current->SwitchCheckResources(BootType::NextStage);
            } else {
                current->SwitchCheckVersion();
            }
        }
        Close();
        break;
    }
    case DialogType::NewUpdate:
        JumpToGPStore();
        Close();
        break;
    case DialogType::ToBeContinue: Close(); break;
    }
}

void ChapterResUpdateDialog::OnClick_CloseBtn() { Close(); }

} // namespace brindle
