// The one reminder manager of the game, reached as Notification31Manager::Instance().
#pragma once

#include "game/services/notifications/AndroidNotification31Manager.h"

namespace brindle {

class Notification31Manager final : public AndroidNotification31Manager {
public:
    static constexpr std::string_view kNodeName = "Notification31Manager";
    std::string_view TypeName() const override { return "Notification31Manager"; }
};

} // namespace brindle
