/*
 * Edits a UTF-8 string through a caret that counts code points, converting to byte offsets just
 * where the string is cut or extended. Text from code and from typing is cleaned and held to the
 * limit before it is stored. While focused, Update first checks whether editing must end, then
 * applies typed text and keys. Edits store the text and caret, notify the listeners, and then
 * refresh the label and display through Show.
 */
#include "engine/ui/TextInput.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"

#include <utf8.h>

#include <algorithm>

namespace brindle {

void TextInput::Describe(FieldList<TextInput>& f) {
    DescribeSelectable(f);
    f.Add("characterLimit", &TextInput::characterLimit).Add("text", &TextInput::m_text).Add("label", &TextInput::m_label);
}

BRINDLE_REGISTER_COMPONENT(TextInput, "TextInput");

namespace {

// Valid UTF-8 (broken sequences become U+FFFD) with control characters removed.
std::string Clean(std::string_view text) {
    std::string valid;
    // Repair comes first because utf8::next throws on a broken sequence.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), 0xFFFDu);
    std::string out;
    auto it = valid.begin();
    while (it != valid.end()) {
        const auto start = it;
        const uint32_t cp = utf8::next(it, valid.end());
        // Tested on code points, not bytes, since bytes 0x80 to 0x9F also occur inside valid
        // characters. Tabs and line breaks are dropped too, so "a", tab, "b" becomes "ab".
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) continue;
        out.append(start, it);
    }
    return out;
}

int CodePoints(std::string_view s) { return static_cast<int>(utf8::distance(s.begin(), s.end())); }

// Byte offset of a code point index (clamped to the end).
size_t ByteAt(const std::string& s, int codePoint) {
    // Walks from the start because characters differ in size: in "aéb" index 2 is byte 3.
    auto it = s.begin();
    for (int i = 0; i < codePoint && it != s.end(); ++i) utf8::next(it, s.end());
    return static_cast<size_t>(it - s.begin());
}

// The first `count` code points of s.
std::string_view Head(std::string_view s, int count) {
    auto it = s.begin();
    for (int i = 0; i < count && it != s.end(); ++i) utf8::next(it, s.end());
    return s.substr(0, static_cast<size_t>(it - s.begin()));
}

} // namespace

int TextInput::Length() const { return CodePoints(m_text); }

void TextInput::SetText(std::string_view text, bool notify) {
    std::string clean = Clean(text);
    // Head returns a view into clean, so it is copied to a new string before clean is overwritten.
    if (characterLimit > 0 && CodePoints(clean) > characterLimit) clean = std::string(Head(clean, characterLimit));
    const bool changed = clean != m_text;
    m_text = std::move(clean);
    m_caret = Length();
    // The caret already fits the new text when listeners run. Show comes after them, so a text set
    // again by a listener is the one displayed.
    if (changed && notify) onValueChanged.Invoke(m_text);
    Show();
}

void TextInput::SetCaret(int codePoint) {
    m_caret = std::clamp(codePoint, 0, Length());
    Show();
}

void TextInput::Focus() {
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    // Lets Update skip the text typed during this same frame.
    m_focusFrame = Clock::Instance().FrameCount();
    m_caret = Length();
    Show();
}

void TextInput::Unfocus() {
    if (!m_focused) return;
    // Cleared before the callback, so a listener that calls Unfocus returns at once and onEndEdit
    // is not raised twice for one edit.
    m_focused = false;
    Show();
    onEndEdit.Invoke(m_text);
}

void TextInput::SetDisplay(Display display) {
    m_display = std::move(display);
    Show();
}

void TextInput::OnPointerClick(PointerEventData& e) { Focus(); }

void TextInput::OnEnable() {
    Selectable::OnEnable();
    // A text read from a template is cleaned and cut like one set from code.
    if (Label* label = m_label.TryGet()) label->SetRichTextEnabled(false);
    SetText(std::string(m_text), false);
}

void TextInput::SetLabel(Label* label) {
    m_label = Ref<Label>(label);
    if (label) label->SetRichTextEnabled(false);
    Show();
}

void TextInput::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

bool TextInput::PressLandedElsewhere() const {
    const Input& input = Input::Instance();
    if (!input.PointerDown()) return false;
    const auto hits = EventSystem::Instance().RaycastAll(input.PointerPosition());
    // A press that hits nothing ends editing as well; one on a child node, such as a label inside
    // the field, does not.
    if (hits.empty()) return true;
    const Node* hit = hits.front().node.TryGet();
    return !hit || (hit != &GetNode() && !hit->IsChildOf(GetNode()));
}

void TextInput::Update() {
    Selectable::Update();
    if (!m_focused) return;
    if (!IsInteractable() || PressLandedElsewhere()) {
        Unfocus();
        return;
    }
    const Input& input = Input::Instance();
    // Text typed in the frame that focused the field was meant for what had focus before.
    if (m_focusFrame != Clock::Instance().FrameCount() && !input.TypedText().empty()) Insert(input.TypedText());
    // Keys act after the typed text: "ab" and Backspace in one frame leave "a".
    if (input.KeyDown(Key::Backspace)) EraseBefore();
    if (input.KeyDown(Key::Delete)) EraseAfter();
    if (input.KeyDown(Key::Left)) SetCaret(m_caret - 1);
    if (input.KeyDown(Key::Right)) SetCaret(m_caret + 1);
    if (input.KeyDown(Key::Home)) SetCaret(0);
    if (input.KeyDown(Key::End)) SetCaret(Length());
    if (input.KeyDown(Key::Enter)) {
        // Submit listeners run while the field is still focused; onEndEdit follows from Unfocus.
        onSubmit.Invoke(m_text);
        Unfocus();
    } else if (input.KeyDown(Key::Escape)) {
        Unfocus();
    }
}

void TextInput::Insert(std::string_view typed) {
    std::string clean = Clean(typed);
    // With a limit of 10 and 8 held, 5 typed characters are cut to 2. The floor of 0 covers a text
    // already longer than a limit lowered later.
    if (characterLimit > 0) clean = std::string(Head(clean, std::max(0, characterLimit - Length())));
    if (clean.empty()) return;
    m_text.insert(ByteAt(m_text, m_caret), clean);
    m_caret += CodePoints(clean);
    Changed();
}

void TextInput::EraseBefore() {
    if (m_caret == 0) return;
    const size_t from = ByteAt(m_text, m_caret - 1);
    // Removes a whole character, whatever its size: in "aé" with the caret at 2, from is 1 and two
    // bytes go.
    m_text.erase(from, ByteAt(m_text, m_caret) - from);
    --m_caret;
    Changed();
}

void TextInput::EraseAfter() {
    if (m_caret >= Length()) return;
    // The caret stays put, as the following character moves up to it.
    const size_t from = ByteAt(m_text, m_caret);
    m_text.erase(from, ByteAt(m_text, m_caret + 1) - from);
    Changed();
}

void TextInput::Changed() {
    onValueChanged.Invoke(m_text);
    Show();
}

void TextInput::Show() {
    if (Label* label = m_label.TryGet(); label && label->Text() != m_text) label->SetText(m_text);
    // Called even when the text is unchanged, because the caret or the focus may have changed
    // alone.
    if (m_display) Guarded("text input display", [&] { m_display(m_text, m_caret, m_focused); });
}

} // namespace brindle
