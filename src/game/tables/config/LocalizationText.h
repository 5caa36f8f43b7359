// A label that shows the dictionary text of its key whenever its text is read, so it follows a
// change of language without listening for it. Sits beside the Label it drives.
#pragma once
#include "engine/scene/Component.h"
#include "engine/object/Fields.h"

#include <string>

namespace brindle {

class Label;

class LocalizationText : public Component {
public:
    std::string keyString;
    bool isOpenLocalize = true;

    // With localizing on and a key, the label first takes the key's dictionary text ("<NoKey>"
    // and the key when missing); then the label's text is returned.
    std::string Text();
    // An equal text changes nothing; an empty one clears the label.
    void SetText(std::string text);

    // A newly made plain text label's look: grey, 160 x 30, on the UI layer.
    static void InitValue(Label& label);

protected:
    void OnCreate() override;

private:
    Ref<Label> m_label;
};

} // namespace brindle
