// Keeps a button from being tapped twice in quick succession: after a click it stays
// non-interactable for `interval` seconds of game time.
#pragma once
#include "engine/scene/Component.h"

namespace brindle {

class Button;

class ForbidQuickClick : public Component {
public:
    float interval = 1.f;
    bool isClick = false;
    float tempTime = 0.f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    Button* m_button = nullptr;
};

} // namespace brindle
