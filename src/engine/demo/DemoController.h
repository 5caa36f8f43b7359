// Runs the engine's demonstration scene (templates/DemoScene.xml): it counts the coins up, keeps
// the star pulsing and answers the buttons. "Go!" adds coins with a bouncing counter; "Style"
// shakes the star and shows a note over "Go!" until the note is tapped. Its labels find inline
// pictures by the content's names: <sprite name=X> is the emoji X, <sprite=N> the Nth icon of
// the demo sheet. The play scripts and the engine's tests drive it.
#pragma once

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace brindle {

class Button;
class Label;
class Node;

class DemoController : public Component {
public:
    static constexpr std::string_view kSceneName = "EngineDemo";
    static constexpr std::string_view kTemplate = "engine/DemoScene";
    static constexpr int kStartCoins = 250;
    static constexpr int kCoinsPerTap = 120;

    // Registers the scene "EngineDemo" with the world: a copy of the demo template. Without a
    // default font it loads the game's font from the asset package first.
    static void Register();

    int Coins() const { return m_coins; }
    // The number the counter shows now (it runs behind Coins() while it counts).
    int ShownCoins() const { return m_shown; }
    int Taps() const { return m_taps; }

    std::string_view TypeName() const override { return "DemoController"; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    BRINDLE_FIELDS(DemoController);

    void Collect();
    void Restyle();
    void CloseNote();
    void CountTo(int coins, float seconds);
    void ShowCoins(int value);

    Ref<Label> m_counter;
    Ref<Node> m_coin;
    Ref<Node> m_star;
    Ref<Label> m_status;
    Ref<Button> m_go;
    Ref<Button> m_style;
    Ref<Button> m_cover;

    int m_coins = 0;
    int m_shown = 0;
    int m_taps = 0;
};

} // namespace brindle
