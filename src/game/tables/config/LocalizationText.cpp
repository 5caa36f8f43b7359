/*
 * Ties a Label to a dictionary key by looking the key up again on each call of Text, while SetText
 * writes to the label directly. Both do without the label when it is absent.
 */
#include "game/tables/config/LocalizationText.h"

#include "framework/GameFramework.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LocalizationText, "LocalizationText", [](FieldList<LocalizationText>& f) {
    f.Add("keyString", &LocalizationText::keyString).Add("isOpenLocalize", &LocalizationText::isOpenLocalize);
});

namespace {
constexpr float kGreyChannel = 50.f / 255.f;
constexpr Vec2 kInitialSize{160.f, 30.f};
} // namespace

void LocalizationText::OnCreate() { m_label = Ref<Label>(GetNode().GetComponent<Label>()); }

// Despite being a read, this can change the label. With localizing on and a key set, it overwrites
// what SetText wrote before. Without a label the result is empty.
std::string LocalizationText::Text() {
    Label* label = m_label.TryGet();
    if (!label) return {};
    if (isOpenLocalize && !keyString.empty()) {
        std::string text = GameFramework::Instance().Localization().GetString(keyString);
        // The label is written only when the text differs, so repeated reads do not set it again.
        if (text != label->Text()) label->SetText(std::move(text));
    }
    return label->Text();
}

void LocalizationText::SetText(std::string text) {
    Label* label = m_label.TryGet();
    if (!label || label->Text() == text) return;
    label->SetText(std::move(text));
}

void LocalizationText::InitValue(Label& label) {
    label.SetColor(Color{kGreyChannel, kGreyChannel, kGreyChannel, 1.f});
    label.GetNode().SetSizeDelta(kInitialSize);
    label.GetNode().SetLayer(Layer::UI);
}

} // namespace brindle
