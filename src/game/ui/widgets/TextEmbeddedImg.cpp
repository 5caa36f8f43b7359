/*
 * Replaces placeholders in a string with spaces and lays an image node over each run. SetText
 * clears the old pictures, works out text and positions through Place, and starts a routine that
 * sets the label and adds the images a frame later, when character positions can be read. The
 * node's children belong to this component: both OnStart and SetText destroy them all, whatever
 * made them.
 */
#include "game/ui/widgets/TextEmbeddedImg.h"

#include "engine/core/StableSort.h"
#include "engine/core/Utf8.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(TextEmbeddedImg, "TextEmbeddedImg", [](FieldList<TextEmbeddedImg>& f) {
    f.Add("size", &TextEmbeddedImg::size).Add("offset", &TextEmbeddedImg::offset).Add("imageCharLength", &TextEmbeddedImg::imageCharLength);
});

std::pair<std::string, std::vector<TextEmbeddedImg::PosStringTuple>> TextEmbeddedImg::Place(const std::string& s, const ImageList& dict,
                                                                                              int blankLength) {
    const std::string blank(static_cast<size_t>(std::max(blankLength, 0)), ' ');
    std::string text = s;
    std::vector<PosStringTuple> placements;
    for (const auto& [key, path] : dict) {
        const std::string placeholder = "{" + key + "}";
        const size_t first = s.find(placeholder);
        if (first == std::string::npos) break;   // no further keys are handled
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + blank.size()))
            text.replace(at, placeholder.size(), blank);
        // The index is counted in the untouched input, since earlier keys have already changed the
        // working text. It counts code points, not bytes, to match the label's character list.
        placements.push_back({static_cast<int>(Utf8::CodePointCount(std::string_view(s).substr(0, first))), placeholder, path});
    }
    StableSort(placements.begin(), placements.end(), [](const auto& a, const auto& b) { return a.pos < b.pos; });
    // Each position moves by the length change of the placeholders before it, which is why they
    // are sorted first. In "a{x}b{y}" with four blanks the positions start as 1 and 5; {x} grows
    // from 3 to 4 characters, so {y} ends at 6.
    int shift = 0;
    for (auto& p : placements) {
        p.pos += shift;
        shift += static_cast<int>(blank.size()) - static_cast<int>(Utf8::CodePointCount(p.key));
    }
    return {text, placements};
}

namespace {
// Text and placements are taken by value because the routine runs on after SetText has returned.
Routine PlaceImages(TextEmbeddedImg* self, Label* label, std::string text, std::vector<TextEmbeddedImg::PosStringTuple> placements) {
    label->SetText(text);
    co_await NextFrame();
    const std::vector<CharacterInfo>& chars = label->Characters();
    const int laidOut = label->VisibleCharacterCount();
    for (const auto& p : placements) {
        // Placements are in ascending order, so once one lies past the visible text the rest do
        // too.
        if (p.pos >= laidOut || p.pos >= static_cast<int>(chars.size())) break;
        const CharacterInfo& c = chars[static_cast<size_t>(p.pos)];
        const float width = c.corners[3].x - c.corners[0].x;
        // Half the run's width from the first space's left edge: spaces 10 wide and
        // imageCharLength 4 put the centre 20 to the right. This relies on the spaces being
        // equally wide and on one line.
        const float x = c.corners[0].x + width * static_cast<float>(self->imageCharLength) * 0.5f + self->offset.x;
        const float y = std::floor(self->offset.y + (c.corners[0].y + c.corners[1].y) * 0.5f);
        Node& node = self->GetNode().AddChild("EmbeddedImg");
        node.SetRect(true);
        node.SetLocalPosition({x, y, 0.f});
        node.SetSizeDelta(self->size);
        node.SetLocalScale(Vec3(1.f));
        Image& image = node.AddComponent<Image>();
        image.SetRaycastTarget(false);
        if (Sprites::Exists(p.resPath)) image.SetSprite(Sprites::Find(p.resPath));
    }
}
} // namespace

void TextEmbeddedImg::OnStart() { GetNode().DestroyChildren(true); }

void TextEmbeddedImg::SetText(const std::string& s, ImageList dict) {
    m_imgDict = std::move(dict);
    GetNode().DestroyChildren(true);
    Label* label = GetNode().GetComponent<Label>();
    if (!label) return;
    // Without a label the old pictures are still removed, but nothing new is placed.
    auto [text, placements] = Place(s, m_imgDict, imageCharLength);
    ReplaceRoutine("place", PlaceImages(this, label, std::move(text), std::move(placements)));
}

} // namespace brindle
