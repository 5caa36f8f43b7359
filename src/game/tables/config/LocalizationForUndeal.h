// Puts a dictionary text on the label of its node, with placeholders replaced and a suffix
// appended, and shows it again when the language changes. Key, replacements and suffix are set
// in templates or through SetLocalizationKey.
#pragma once
#include "engine/scene/Component.h"
#include "engine/object/Fields.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class Label;

class LocalizationForUndeal : public Component {
public:
    struct StrReplace {
        std::string holder;      // text to find
        std::string placement;   // text put in its place
    };

    std::string localizationKey;
    std::vector<StrReplace> replaceList;
    std::string appendSignal;

    void SetLocalizationKey(std::string key);
    // Writes the text to the label; a label is left as it is when there is no text.
    void RefreshText();
    // None for an empty key; else the dictionary text ("<NoKey>" and the key when missing), each
    // replacement applied in list order to every occurrence, then the suffix.
    std::optional<std::string> GetLocalization(std::string_view key) const;
    bool HasListenEvent() const { return m_hasListenEvent; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged(const std::vector<std::any>& args);

    Ref<Label> m_label;
    bool m_hasListenEvent = false;
};

} // namespace brindle
