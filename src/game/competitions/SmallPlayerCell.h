// One small racer or actor figure: an avatar in a coloured frame with a name, a score and a place
// badge. The race forms move its marker along their track; the Winner Share screens show crowds
// of them with random looks.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class SmallPlayerCell : public Component {
public:
    static constexpr int kFrameLooks = 8;
    static constexpr float kHideSeconds = 0.3f;

    std::string_view TypeName() const override { return "SmallPlayerCell"; }
    void SetData(int icon, const std::string& name);
    // Full opacity, a random avatar and a random frame colour.
    void SetRndData();
    void DoHide();
    void SetScore(int score);
    // Shows the place badge with the colours of that place, or hides it.
    void SetRank(int place);
    // The part that moves along a race track: the star of the star hunt, the figure of the carpet.
    Node* Marker() const;
    void SetFrame(int look);
};

} // namespace brindle
