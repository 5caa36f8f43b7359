/*
 * Reveals text on a label from a routine, with index as the progress that outlives each call.
 * ShowText stops the running reveal, then shows the text at once, reveals it from the start, or
 * goes on from index towards the next line break. Each step writes the whole text again, split at
 * index, and the end action runs once index has reached the length.
 */
#include "game/ui/widgets/Typewriter.h"

#include "engine/core/Utf8.h"
#include "engine/object/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <regex>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(Typewriter, "Typewriter", [](FieldList<Typewriter>&) {});

namespace {

constexpr const char* kRoutine = "reveal";

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as it would match at every position.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

bool StartsAt(const std::string& text, size_t byte, std::string_view prefix) {
    return text.compare(byte, prefix.size(), prefix) == 0;
}

struct Reveal {
    std::string text;
    int length = 0;   // code points
    std::vector<int> breaks;
};

Routine RevealRoutine(Typewriter* self, Label* label, Reveal r, std::function<void()> endAction, bool jump) {
    if (jump) r.breaks = Typewriter::GetMatchList(r.text, "\n");
    else label->SetText({});
    co_await Wait(Typewriter::INTERVAL);
    for (;;) {
        // The jump is made on the first pass only. With breaks at 4 and 9 and index at 4 it goes
        // to 9; with no break further on, index stays for that pass.
        if (jump && !r.breaks.empty()) {
            for (int b : r.breaks)
                if (b > self->index) {
                    self->index = b;
                    break;
                }
            jump = false;
        } else {
            ++self->index;
        }
        if (self->index < r.length) {
            const size_t byte = Utf8::ByteOffset(r.text, static_cast<size_t>(self->index));
            // A colour tag that begins at the new index is stepped over in one go: in
            // "ab<color=#ff0000>c" index 2 becomes 17. A tag with no '>' ends the reveal.
            if (StartsAt(r.text, byte, "<color=#")) {
                const size_t close = r.text.find('>', byte);
                self->index = close == std::string::npos ? r.length
                                                         : static_cast<int>(Utf8::CodePointCount(std::string_view(r.text).substr(0, close + 1)));
            } else if (StartsAt(r.text, byte, "</color>")) {
                self->index += 8;
            }
        }
        if (self->index >= r.length) {
            label->SetText(r.text + "<color=#00000000></color>");
        } else {
            // index counts code points but substr takes bytes, and a character such as "é" is two
            // bytes in UTF-8.
            const size_t byte = Utf8::ByteOffset(r.text, static_cast<size_t>(self->index));
            // Tags are taken out of the hidden rest, since a colour tag inside it would make its
            // characters visible early.
            label->SetText(r.text.substr(0, byte) + "<color=#00000000>" + Typewriter::TrimTag(r.text.substr(byte)) + "</color>");
        }
        co_await Wait(Typewriter::INTERVAL);
        // Tested after the wait, so the full text stands for one INTERVAL before the end action.
        if (self->index >= r.length) {
            if (endAction) endAction();
            co_return;
        }
    }
}

} // namespace

Label* Typewriter::TextComponent() const { return GetNode().GetComponent<Label>(); }

void Typewriter::ShowText(std::string text, std::function<void()> endAction, bool anim, bool anim2NextBr) {
    StopRoutines(kRoutine);
    Label* label = TextComponent();
    if (!label) return;
    Reveal r;
    r.text = ReplaceAll(std::move(text), "<br>", "\n");
    r.length = static_cast<int>(Utf8::CodePointCount(r.text));
    if (anim2NextBr) {
        // index is not reset here, so the jump starts from where the last reveal got to.
        StartRoutine(RevealRoutine(this, label, std::move(r), std::move(endAction), true), kRoutine);
    } else if (!anim) {
        index = 0;
        label->SetText(r.text);
        if (endAction) endAction();
    } else {
        index = 0;
        StartRoutine(RevealRoutine(this, label, std::move(r), std::move(endAction), false), kRoutine);
    }
}

void Typewriter::ClearText() {
    index = 0;
    if (Label* label = TextComponent()) label->SetText({});
}

std::string Typewriter::TrimTag(const std::string& str) {
    static const std::regex tag("<[a-zA-Z/].*?>");
    // The pattern would match "<br>" too, so it is set aside as "[br]": "<b>Hi</b><br>" gives
    // "Hi<br>". A '<' followed by a space or digit is no tag and stays.
    const std::string kept = ReplaceAll(str, "<br>", "[br]");
    return ReplaceAll(std::regex_replace(kept, tag, ""), "[br]", "<br>");
}

std::vector<int> Typewriter::GetMatchList(const std::string& text, const std::string& keyWord) {
    std::vector<int> found;
    if (keyWord.empty()) return found;
    // Matches may overlap: "aa" in "aaa" is found at 0 and 1.
    for (size_t at = text.find(keyWord); at != std::string::npos; at = text.find(keyWord, at + 1))
        found.push_back(static_cast<int>(Utf8::CodePointCount(std::string_view(text).substr(0, at))));
    return found;
}

} // namespace brindle
