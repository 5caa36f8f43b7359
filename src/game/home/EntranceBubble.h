// The speech bubble beside an entrance that points at what waits inside: its picture follows the
// kind of activity.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace brindle {

class DRActivityInfo;
class Image;

class EntranceBubble : public Component {
public:
    std::string_view TypeName() const override { return "EntranceBubble"; }

    Ref<Image> m_bubble;

    // Chooses the picture for the row's activity type; other types keep the picture there.
    void SetData(const DRActivityInfo& info);
};

} // namespace brindle
