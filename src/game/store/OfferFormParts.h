// Small setters the offer dialogs use on their tagged controls: a missing tag or component is
// left alone, so a template without an optional part still opens.
#pragma once

#include "game/ui/GuiForm.h"

#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <string>

namespace brindle::OfferForm {

inline void SetText(const GuiForm& form, const std::string& tag, std::string text) {
    if (auto* label = form.GetRef<Label>(tag)) label->SetText(std::move(text));
}

inline void Show(const GuiForm& form, const std::string& tag, bool on) {
    if (Node* node = form.GetRef(tag)) node->SetActive(on);
}

// The picture by its sprite name; false (and the template's picture kept) when there is none.
inline bool SetSprite(const GuiForm& form, const std::string& tag, const std::string& sprite) {
    auto* image = form.GetRef<Image>(tag);
    if (!image || !Sprites::Exists(sprite)) return false;
    image->SetSprite(Sprites::Find(sprite));
    return true;
}

inline void SetFill(const GuiForm& form, const std::string& tag, float amount) {
    if (auto* image = form.GetRef<Image>(tag)) image->SetFillAmount(amount);
}

inline void SetColor(const GuiForm& form, const std::string& tag, const Color& color) {
    if (auto* label = form.GetRef<Label>(tag)) label->SetColor(color);
}

} // namespace brindle::OfferForm
