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

constexpr std::string_view kUpgrade = "Upgrade";
constexpr std::string_view kOutOfDate = "The version is out of date. Please go to your app store to download the newest version";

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
    m_type = params ? static_cast<DialogType>(params->GetIntParams("DialogType")) : DialogType::NewChapter;
    m_section = params ? params->GetAnyParams<std::shared_ptr<ChangeSectionData>>("SectionModel") : nullptr;
    m_isNextStage = params && params->GetBoolParams("IsNextStage");
    m_userUpgrade = params && params->GetBoolParams("UserUpgrade");
    if (Node* close = GetRef("CloseBtn")) close->SetActive(!(params && params->GetBoolParams("HideCloseBtn")));

    std::string image;
    switch (m_type) {
    case DialogType::NewChapter:
        SetText(*this, "Title", LocalizationUtils::GetString(1, ""));
        SetText(*this, "Message", LocalizationUtils::GetString(22, ""));
        SetText(*this, "ConfirmText", LocalizationUtils::GetString(3, ""));
        image = "UIArt/Sprites/ResUpdate/img_newchapter";
        break;
    case DialogType::ToBeContinue:
        SetText(*this, "Title", LocalizationUtils::GetString(276, ""));
        SetText(*this, "Message", LocalizationUtils::GetString(2, ""));
        SetText(*this, "ConfirmText", LocalizationUtils::GetString(52, ""));
        image = "UIArt/Sprites/ResUpdate/img_toBeContinue";
        break;
    default:
        SetText(*this, "Title", LocalizationUtils::GetString(kUpgrade, kUpgrade));
        SetText(*this, "Message", LocalizationUtils::GetString(kOutOfDate, kOutOfDate));
        SetText(*this, "ConfirmText", LocalizationUtils::GetString(kUpgrade, kUpgrade));
        image = "UIArt/Sprites/ResUpdate/img_newUpdate";
        break;
    }
    if (Image* logo = GetRef<Image>("Logo"))
        if (SpritePtr sprite = AssetUtility::LoadSpriteSync(image, Vec2{0.5f, 0.5f})) logo->SetSprite(std::move(sprite));
}

void ChapterResUpdateDialog::OnClick_Confirm() {
    switch (m_type) {
    case DialogType::NewChapter: {
        if (!Http::IsReachable()) {
            // The dialog stays; the window in front of it asks again.
            OpenRetryDialog([self = Ref<ChapterResUpdateDialog>(*this)] {
                if (ChapterResUpdateDialog* dialog = self.TryGet()) dialog->OnClick_Confirm();
            }, 2);
            return;
        }
        ResUpdateManager& update = ResUpdateManager::Instance();
        if (m_section) {
            update.SectionModel = m_section;
            update.HasSectionModel = true;
        }
        ResAutoDownloadManager::StopDownload();
        if (ProcedureBase* current = ProcedureBase::Current()) {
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
