#include "game/services/webview/FeedbackCenter.h"

#include "game/competitions/inbox/CorePlayerCenter.h"
#include "game/core/WebPages.h"
#include "game/core/boot/GameEntry.h"
#include "game/services/webview/WebViewManager.h"

#include "framework/Language.h"
#include "framework/LocalizationComponent.h"

#include "engine/object/Fields.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(FeedbackCenter, "FeedbackCenter", [](FieldList<FeedbackCenter>&) {});

std::vector<CorePlayerMsgData> FeedbackCenter::ListFor(std::vector<CorePlayerMsgData> messages) {
    CorePlayerMsgData welcome;
    welcome.type = CorePlayerMsg::TYPE_WELCOME;
    messages.push_back(std::move(welcome));
    return messages;
}

std::string FeedbackCenter::FeedbackPage(std::string_view language) {
    return WebPages::Page(kFeedbackPath) + "?lang=" + std::string(language);
}

FeedbackCenter::FeedbackCenter() {
    HandleClick("ContactBtn", [](Node*) {
        WebViewManager::Instance().OpenWebView(FeedbackPage(LanguageName(GameEntry::Localization().GetLanguage())));
    });
    HandleClick("CloseBtn", [this](Node*) {
        Close();
        CorePlayerMsg::Refetch();
    });
}

void FeedbackCenter::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    const std::vector<CorePlayerMsgData> list = ListFor(CorePlayerMsg::Messages());
    if (CorePlayerMsgList* msgList = GetRef<CorePlayerMsgList>("MsgList")) msgList->UpdateList(list);
    std::vector<CorePlayerMsgAction> reads;
    for (const CorePlayerMsgData& message : list) reads.push_back({message.id, CorePlayerMsg::ACTION_READ});
    CorePlayerMsg::Report(reads);
}

} // namespace brindle
