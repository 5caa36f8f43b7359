// The makeover screen's automatic-dressing switch, and the time bar of timed paint targets.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <functional>

namespace brindle {

class Image;

class HeroAutoDress : public Component {
public:
    std::string_view TypeName() const override { return "HeroAutoDress"; }
    Ref<Node> btnOn;
    Ref<Node> btnOff;
    std::function<void(bool)> OnChangeListener;

    // Flips and saves the setting, stops a running tool (event 607), then tells the listener.
    void ToggleAutoDress();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState(bool on);
};

class HeroDressProgress : public Component {
public:
    std::string_view TypeName() const override { return "HeroDressProgress"; }
    Ref<Image> progress;
};

} // namespace brindle
