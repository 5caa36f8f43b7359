// Puts small pictures into a label at placeholders made of a key between "{" and "}": each
// placeholder becomes a run of spaces and a picture is centred over it once the text is laid out.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace brindle {

class TextEmbeddedImg : public Component {
public:
    struct PosStringTuple {
        int pos = 0;          // code point index of the placeholder in the final text
        std::string key;      // the placeholder with its braces
        std::string resPath;  // the picture's sprite name
    };
    using ImageList = std::vector<std::pair<std::string, std::string>>;   // key -> sprite, in order

    Vec2 size{40.f, 40.f};
    Vec2 offset{0.f};
    int imageCharLength = 4;

    void SetText(const std::string& s, ImageList dict);
    // The text with placeholders replaced, and the placements, as the routine computes them.
    static std::pair<std::string, std::vector<PosStringTuple>> Place(const std::string& s, const ImageList& dict, int blankLength);
    std::string_view TypeName() const override { return "TextEmbeddedImg"; }

protected:
    void OnStart() override;

private:
    ImageList m_imgDict;
};

} // namespace brindle
