// The splash picture of the launcher scene; it reports the logo page as opened when it starts.
#pragma once
#include "engine/scene/Component.h"

namespace brindle {

class SplashPage : public Component {
protected:
    void OnStart() override;
};

} // namespace brindle
