// One tab button of the home screen: which page it selects, its icon, caption and red dot. The
// dot of the album tab tells of albums with something to claim, that of the discover tab of a
// mode newly unlocked; it refreshes whenever the profile, the tasks or the badges change.
#pragma once

#include "game/core/EventManager.h"

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace brindle {

class Image;
class Label;

class HomeTab : public Component {
public:
    static constexpr const char* kAlbumSeenPref = "HomeTabAlbumRedot";

    std::string_view TypeName() const override { return "HomeTab"; }

    // The tab value this button selects (100, none, until the template sets it).
    int32_t index = 100;
    Ref<Image> img;
    Ref<Label> text;
    Ref<Node> reddot;

    void OnTabFocus();
    void RefreshTabRedDot(const EventArgs& args = {});

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace brindle
