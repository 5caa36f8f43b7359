/*
 * Shows one dictionary text on the Label found on the component's own node. OnCreate fetches the
 * label, OnStart subscribes to the language change event and fills the label for the first time,
 * and OnDestroy unsubscribes. Setting a new key or changing the language leads to RefreshText,
 * which takes the finished text from GetLocalization and writes it.
 */
#include "game/tables/config/LocalizationForUndeal.h"

#include "game/core/EventManager.h"
#include "game/tables/Constant.h"

#include "framework/GameFramework.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_RECORD(LocalizationForUndeal::StrReplace, "LocalizationStrReplace",
                        [](FieldList<LocalizationForUndeal::StrReplace>& f) {
                            f.Add("holder", &LocalizationForUndeal::StrReplace::holder)
                                .Add("placement", &LocalizationForUndeal::StrReplace::placement);
                        });
BRINDLE_REGISTER_COMPONENT(LocalizationForUndeal, "LocalizationForUndeal", [](FieldList<LocalizationForUndeal>& f) {
    f.Add("localizationKey", &LocalizationForUndeal::localizationKey)
        .Add("replaceList", &LocalizationForUndeal::replaceList)
        .Add("appendSignal", &LocalizationForUndeal::appendSignal);
});

namespace {

void ReplaceAll(std::string& text, std::string_view holder, std::string_view placement) {
    // An empty holder is found at every position, so without this return the loop below would
    // never end.
    if (holder.empty()) return;
    // The search resumes behind the inserted placement, so a placement that contains its holder
    // ends too: "a" replaced by "aa" turns "a" into "aa" once.
    for (size_t at = text.find(holder); at != std::string::npos; at = text.find(holder, at + placement.size()))
        text.replace(at, holder.size(), placement);
}

} // namespace

void LocalizationForUndeal::OnCreate() { m_label = Ref<Label>(GetNode().GetComponent<Label>()); }

void LocalizationForUndeal::OnStart() {
    EventManager::Instance().AddEventListener(Constant::Event::LanguageChangeSuccess,
                                              EventDelegate::Bind(*this, &LocalizationForUndeal::OnLanguageChanged));
    m_hasListenEvent = true;
    RefreshText();
}

// The flag is set only in OnStart, so an object destroyed before it started removes nothing. The
// delegate is bound to the same object and method as the one added there.
void LocalizationForUndeal::OnDestroy() {
    if (!m_hasListenEvent) return;
    EventManager::Instance().RemoveEventListener(Constant::Event::LanguageChangeSuccess,
                                                 EventDelegate::Bind(*this, &LocalizationForUndeal::OnLanguageChanged));
    m_hasListenEvent = false;
}

void LocalizationForUndeal::OnLanguageChanged(const EventArgs&) { RefreshText(); }

// A key set before OnStart is kept and shown by the refresh there. An empty key leaves the
// previous text on the label.
void LocalizationForUndeal::SetLocalizationKey(std::string key) {
    localizationKey = std::move(key);
    RefreshText();
}

std::optional<std::string> LocalizationForUndeal::GetLocalization(std::string_view key) const {
    if (key.empty()) return std::nullopt;
    std::string text = GameFramework::Instance().Localization().GetString(key);
    // Each replacement works on the result of the ones before it: with A to B and then B to C, the
    // text "A" ends as "C".
    for (const StrReplace& replace : replaceList) ReplaceAll(text, replace.holder, replace.placement);
    if (!appendSignal.empty()) text += appendSignal;
    return text;
}

void LocalizationForUndeal::RefreshText() {
    const std::optional<std::string> text = GetLocalization(localizationKey);
    if (!text) return;
    if (Label* label = m_label.TryGet()) label->SetText(*text);
}

} // namespace brindle
