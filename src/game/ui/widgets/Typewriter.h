// Reveals rich text on a label one character per INTERVAL, keeping the rest laid out but fully
// transparent so lines do not re-wrap while characters appear. Colour tags are shown whole with
// the character before them; a jump can take the reveal straight to the next line break.
#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class Label;

class Typewriter : public Component {
public:
    static constexpr float INTERVAL = 0.016f;
    int index = 0;   // characters (code points) revealed; kept between calls unless reset

    void ShowText(std::string text, std::function<void()> endAction, bool anim, bool anim2NextBr = false);
    void ClearText();

    // Removes every rich-text tag but keeps "<br>" (a literal "[br]" also comes out as "<br>").
    static std::string TrimTag(const std::string& str);
    // Start positions (code points) of keyWord in text, searching on just after each match.
    static std::vector<int> GetMatchList(const std::string& text, const std::string& keyWord);

    std::string_view TypeName() const override { return "Typewriter"; }

private:
    Label* TextComponent() const;
};

} // namespace brindle
