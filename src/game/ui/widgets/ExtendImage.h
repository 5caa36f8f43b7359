// The bordered fill: beside a filled image whose sprite has a nine-slice border, it rebuilds the
// horizontal or vertical fill slice by slice, so that a growing bar cuts its rounded ends rather
// than squeezing them. The fill always grows from the left or from the bottom. Without the clip
// mode, a border, or a horizontal or vertical fill, the image draws as it would alone.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class Image;
class MeshBuffer;

class ExtendImage : public Component {
public:
    bool m_SlicedClipMode = true;
    std::string_view TypeName() const override { return "ExtendImage"; }

    // Rebuilds the image's mesh as the bordered fill; false (mesh untouched) when it does not apply.
    static bool BuildBorderedFill(const Image& image, MeshBuffer& mesh);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_handle = 0;
};

} // namespace brindle
