/*
 * Fills one dialog in either of two ways: from the local proxies for the player's own profile, or
 * from a server reply for someone else's. OnOpen reads the mode and the user id from the
 * parameters before it picks the path, and both paths set the statistics through UpdateStats. For
 * another player that happens only when the reply arrives, by which time the dialog may be gone.
 * An edited name goes the other way, to the user proxy, the SDK and the log.
 */
#include "game/playerdata/forms/UserProfileDialog.h"

#include "game/core/JsonNumbers.h"
#include "game/core/SpriteAtlasManager.h"
#include "game/liveops/GradeManager.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/AsyncImage.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRGradeInfo.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIManager.h"

#include "device/ads/AdService.h"

#include "framework/GameFramework.h"
#include "framework/Language.h"

#include "engine/core/Utf8.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UserProfileDialog, "UserProfileDialog", [](FieldList<UserProfileDialog>& f) {
    f.Add("m_ProfileImg", &UserProfileDialog::m_ProfileImg)
        .Add("m_ProfileImgDefault", &UserProfileDialog::m_ProfileImgDefault)
        .Add("m_ProfileImgBg", &UserProfileDialog::m_ProfileImgBg)
        .Add("m_ProfileImgFg", &UserProfileDialog::m_ProfileImgFg)
        .Add("m_ExpProgress", &UserProfileDialog::m_ExpProgress)
        .Add("m_Level", &UserProfileDialog::m_Level);
});

namespace {

constexpr int kProfileRetries = 5;
constexpr std::string_view kSettingRoute = "dlg/setting";

// Switches the image's whole node, and skips a reference that resolves to nothing.
void Show(Ref<Image>& image, bool shown) {
    if (Image* i = image.TryGet()) i->GetNode().SetActive(shown);
}

} // namespace

UserProfileDialog::UserProfileDialog() {
    HandleClick("CloseBtn", [this](Node*) {
        // Sent before Close, so the event goes out while the dialog has not yet been asked to
        // close.
        PlayerDataLinks::NotifyEvent(Constant::Event::UserProfileClose);
        Close();
    });
    HandleClick("Setting", [](Node*) { RouterManger::Instance().Goto(kSettingRoute); });
    // A tap on the mask hides only the mask; the dialog itself stays open.
    HandleClick("PanelMask", [this](Node*) {
        if (Node* mask = GetRef("PanelMask")) mask->SetActive(false);
    });
}

std::string UserProfileDialog::GetName(const std::string& name) {
    // Counts code points rather than bytes, so a multi-byte letter is not cut in half. The
    // 13-letter "Alexandrina12" becomes "Alexandrina1...", 15 characters with the dots.
    if (Utf8::CodePointCount(name) <= kNameLength) return name;
    return Utf8::Substring(name, 0, kNameLength) + "...";
}

void UserProfileDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Without parameters isSelf is false and the id empty, which leads to BuildOther. Both values
    // must be set before the build step, since BuildOther puts the id into its request.
    isSelf = m_Params && m_Params->GetBoolParams("IsSelf");
    userId = m_Params ? m_Params->GetStringParams("UserId") : std::string();
    if (isSelf && userId.empty()) userId = UserProxy::UserId();
    if (isSelf) BuildSelf();
    else BuildOther();
    // Called once by hand so that the dot is right from the start; the listener added next covers
    // changes while the dialog is open.
    OnUpdateSettingRedotBtn({});
    AddEventListener(Constant::Event::UpdateSettingRedotBtn, &UserProfileDialog::OnUpdateSettingRedotBtn, "profile");
}

void UserProfileDialog::BuildSelf() {
    if (Node* node = GetRef("SelfName")) node->SetActive(true);
    if (Node* node = GetRef("OtherName")) node->SetActive(false);
    if (Node* node = GetRef("Setting")) node->SetActive(true);

    const UserProxy* user = ProxyManager::userProxy();
    const UserModel* model = user ? &user->Model() : nullptr;
    // LegendData may be unset even when the model exists, so both are checked and the count falls
    // back to 0.
    const int episodes = model && model->LegendData ? model->LegendData->PartID : 0;
    const int grade = model ? model->Grade : 0;
    const int orders = ProxyManager::Merge() ? ProxyManager::Merge()->Model().finishOrderCount : 0;
    UpdateStats(episodes, grade, orders);

    // Holds the shortened name, the same text the input field gets. OnNameEditEnd compares against
    // it, so leaving the field untouched does not save "Alexandrina1..." over the longer real
    // name.
    m_UserName = GetName(UserProxy::UserName());
    if (Node* input = GetRef("Name")) {
        if (auto* field = input->GetComponent<TextInput>()) {
            field->SetText(m_UserName);
            field->onEndEdit.Add(*this, [this](const std::string& text) { OnNameEditEnd(text); });
        }
    }
    if (Node* mask = GetRef("PanelMask")) mask->SetActive(false);

    if (Label* level = m_Level.TryGet()) level->SetText(std::to_string(grade));
    if (Image* bar = m_ExpProgress.TryGet()) {
        // At the highest grade no next row exists: the bar shows full.
        const auto next = GradeManager::Instance().GetNextGradeInfo();
        const float exp = model ? static_cast<float>(model->Exp) : 0.f;
        // With 30 experience and 120 needed the bar fills to 0.25; 150 of 120 is capped at 1. A
        // requirement of 0 also shows a full bar and avoids a division by zero.
        bar->SetFillAmount(next && next->Exp() > 0 ? std::min(1.f, exp / static_cast<float>(next->Exp())) : 1.f);
    }

    Show(m_ProfileImgFg, false);
    // The default picture is the starting state, and it remains if neither source below yields an
    // image.
    Show(m_ProfileImgDefault, true);
    Show(m_ProfileImg, false);
    // A chosen avatar takes precedence; the local photo file is looked at only when there is none.
    if (!UserProxy::UserImageRemote.empty()) {
        if (Image* image = m_ProfileImg.TryGet()) {
            image->SetSprite(SpriteAtlasManager::Instance().GetAvatarSprite(UserProxy::UserImageRemote));
            Show(m_ProfileImg, true);
            Show(m_ProfileImgDefault, false);
        }
    } else if (std::error_code ec; std::filesystem::exists(UserProxy::UserImage(), ec)) {
        // The error_code overload of exists makes a file system failure count as "no file" instead
        // of throwing. The default picture stays active in this branch, unlike the avatar branch.
        if (Image* image = m_ProfileImg.TryGet()) {
            Show(m_ProfileImg, true);
            AsyncImage::Instance().LoadLocalImage(UserProxy::UserImageLocal(), *image, Vec2(0.f, 0.f), false);
        }
    }
    GLog::popup_show("feature_show", "profile");
}

void UserProfileDialog::BuildOther() {
    if (Node* node = GetRef("SelfName")) node->SetActive(false);
    if (Node* node = GetRef("OtherName")) node->SetActive(true);
    if (Node* node = GetRef("Setting")) node->SetActive(false);
    if (Node* node = GetRef("PanelMask")) node->SetActive(false);

    // The time limit is the largest float, so in practice the loading form stays until a reply
    // handler closes it. Both the success and the error handler therefore have to call
    // CloseLoading.
    UIManager::ShowLoading(false, std::numeric_limits<float>::max());
    // The reply may come after the dialog was destroyed, so the handler captures this reference
    // instead of a raw pointer and resolves it with TryGet.
    Ref<UserProfileDialog> self(*this);
    // The id comes from a route or the server: a query value, percent-encoded.
    RequestManager::Get(
        std::string(kProfilePath) + RequestManager::Escape(userId),
        [self](const std::string& data) {
            // Comes before all the early returns below, so neither a vanished dialog nor a bad
            // reply leaves the loading form up.
            UIManager::CloseLoading();
            UserProfileDialog* dialog = self.TryGet();
            if (!dialog) return;
            // Parsing with exceptions turned off gives a discarded value for malformed text. That
            // is not an object, so the dialog keeps what it showed before.
            const auto profile = nlohmann::json::parse(data, nullptr, false);
            if (!profile.is_object()) return;
            // A missing key or a value of another type reads as an empty string, where get would
            // throw on a wrong type.
            auto text = [&](const char* key) {
                const auto it = profile.find(key);
                return it != profile.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            // A missing key, or a value WholeNumber yields nothing for, reads as 0.
            auto number = [&](const char* key) {
                const auto it = profile.find(key);
                return it != profile.end() ? WholeNumber<int>(*it).value_or(0) : 0;
            };
            const int grade = number("grade");
            // Another player's name, as the server keeps it: plain text, never markup.
            if (auto* label = dialog->GetRef<Label>("OtherName")) {
                label->SetRichTextEnabled(false);
                label->SetText(GetName(text("nickname")));
            }
            if (Image* image = dialog->m_ProfileImg.TryGet()) {
                image->SetSprite(SpriteAtlasManager::Instance().GetAvatarSprite(text("avatar")));
                Show(dialog->m_ProfileImg, true);
            }
            Show(dialog->m_ProfileImgDefault, false);
            // The level label shows at least 1: a missing grade reads as 0 and appears as "1"
            // here, while UpdateStats below gets the unchanged 0.
            if (Label* level = dialog->m_Level.TryGet()) level->SetText(std::to_string(grade < 2 ? 1 : grade));
            // No experience is read from the reply, so the bar is emptied; likewise the order
            // count below is passed as 0.
            if (Image* bar = dialog->m_ExpProgress.TryGet()) bar->SetFillAmount(0.f);
            Show(dialog->m_ProfileImgFg, false);
            dialog->UpdateStats(number("episode"), grade, 0);
        },
        [](const RequestError&) { UIManager::CloseLoading(); }, kProfileRetries);
}

void UserProfileDialog::OnNameEditEnd(const std::string& userName) {
    // Ending an edit without a change must not save, update the SDK or log anything.
    if (userName == m_UserName) return;
    // Updated along with the proxy, so that ending the edit again with the same text stops at the
    // check above. From here on it holds the text as typed, not shortened by GetName.
    m_UserName = userName;
    UserProxy::SetUserName(userName);
    const std::string lang(LanguageName(GameFramework::Instance().Localization().GetLanguage()));
    LumoSDK::UpdateUserInfo(lang, AdService::Instance().CountryCode(), userName, UserProxy::UserMail(), {});
    GLog::profile_edit(1);
}

void UserProfileDialog::UpdateStats(int episodes, int level, int order) {
    if (auto* label = GetRef<Label>("EpisodesNum")) label->SetText(std::to_string(episodes));
    if (auto* label = GetRef<Label>("GradeNum")) label->SetText(std::to_string(level));
    if (auto* label = GetRef<Label>("OrderNum")) label->SetText(std::to_string(order));
}

void UserProfileDialog::OnUpdateSettingRedotBtn(const EventArgs&) {
    // The event's arguments are not used; the state is read afresh from the common proxy, and
    // without that proxy the dot is hidden.
    const CommonProxy* common = ProxyManager::common();
    if (Node* dot = GetRef("SettingRedDot")) dot->SetActive(common && common->SettingRedPoint());
}

} // namespace brindle
