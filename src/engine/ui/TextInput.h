// A one-line text field: a string model with a caret counted in code points. A click focuses it;
// while focused it takes the frame's typed text and the editing keys (Backspace, Delete, Left,
// Right, Home, End), Enter submits and Escape or a press elsewhere ends editing. The text shows
// in a label, as typed (its rich text is switched off, so typed tags stay text), and goes to a
// display callback with the caret, for whatever draws the caret.
#pragma once

#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <string_view>

namespace brindle {

class Label;

class TextInput : public Selectable, public IPointerClickHandler {
public:
    using Display = std::function<void(const std::string& text, int caret, bool focused)>;

    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onSubmit;
    CallbackList<const std::string&> onEndEdit;

    // Most code points the field holds (0: no limit).
    int characterLimit = 0;

    const std::string& Text() const { return m_text; }
    // Replaces the text (invalid UTF-8 and control characters dropped, cut to the limit) and puts
    // the caret at its end.
    void SetText(std::string_view text, bool notify = true);
    int Length() const;   // code points
    int Caret() const { return m_caret; }
    void SetCaret(int codePoint);

    bool IsFocused() const { return m_focused; }
    void Focus();
    void Unfocus();

    void SetDisplay(Display display);
    void SetLabel(Label* label);

    void OnPointerClick(PointerEventData& e) override;
    std::string_view TypeName() const override { return "TextInput"; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    BRINDLE_FIELDS(TextInput);
    void Insert(std::string_view typed);
    void EraseBefore();
    void EraseAfter();
    void Changed();
    void Show();
    bool PressLandedElsewhere() const;

    std::string m_text;
    int m_caret = 0;
    bool m_focused = false;
    uint64_t m_focusFrame = 0;
    Display m_display;
    Ref<Label> m_label;
};

} // namespace brindle
