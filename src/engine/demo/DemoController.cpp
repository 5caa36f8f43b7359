/*
 * Builds the demo scene from a template copy and runs its coin counter, tweens and buttons.
 * OnCreate gives the labels their picture lookup; OnStart connects the buttons and starts the
 * first count. The total in m_coins changes at once, while m_shown follows through CountTo and
 * ShowCoins. Tweens are given this component as owner, and ids or targets let a repeated tap find
 * the one still running.
 */
#include "engine/demo/DemoController.h"

#include "engine/asset/Assets.h"
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

#include <array>
#include <string>
#include <vector>

namespace brindle {

namespace {

// The icon sheet <sprite=N> picks from, in index order.
constexpr std::array<std::string_view, 4> kIconSheet = {"Demo/coin", "Demo/gem", "Demo/star", "Demo/heart"};
constexpr const char* kFontPath = "Fonts/Nunito_800ExtraBold.ttf";

SpritePtr FindInlineSprite(const InlineSpriteRef& ref) {
    // A non-negative index wins over the name; one past the sheet, 4 or more, gives no sprite.
    if (ref.index >= 0) {
        if (static_cast<size_t>(ref.index) >= kIconSheet.size()) return nullptr;
        return Sprites::Find(kIconSheet[static_cast<size_t>(ref.index)]);
    }
    return Sprites::Find("emoji:" + ref.name);
}

// Coins as the counter shows them: "2,480".
std::string CoinText(int value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that a comma never shifts a position still to come: "1234567" gets
    // one at 4, then at 1, giving "1,234,567". Three digits start at 0 and get none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

} // namespace

void DemoController::Describe(FieldList<DemoController>& f) {
    f.Add("counter", &DemoController::m_counter)
        .Add("coin", &DemoController::m_coin)
        .Add("star", &DemoController::m_star)
        .Add("status", &DemoController::m_status)
        .Add("go", &DemoController::m_go)
        .Add("style", &DemoController::m_style)
        .Add("cover", &DemoController::m_cover);
}

BRINDLE_REGISTER_COMPONENT(DemoController, "DemoController");

void DemoController::Register() {
    World::Instance().RegisterScene(std::string(kSceneName), [](Scene& scene) {
        if (!Font::Default()) Font::SetDefault(Font::Load(Assets::Instance().PackageRoot() + "/" + kFontPath));
        auto demo = TemplateLibrary::Instance().Load(kTemplate);
        // Without the template the scene gets no root.
        if (!demo) return;
        // As Template::Instantiate does, but into this scene rather than the launcher.
        auto copy = CloneDetached(demo->Prototype());
        // Texts are resolved on the detached copy, before the scene adopts it and without touching
        // the shared prototype.
        TemplateLibrary::Instance().ResolveTexts(*copy);
        scene.AdoptRoot(std::move(copy));
    });
}

void DemoController::OnCreate() {
    std::vector<Label*> labels;
    GetNode().GetComponentsInChildren<Label>(labels, true);
    for (Label* label : labels) label->SetSpriteLookup(FindInlineSprite);
}

void DemoController::OnStart() {
    // Each reference is tested before use, so a template without one of these parts loses only
    // that part's behaviour.
    if (m_go) m_go->onClick.Add(*this, [this] { Collect(); });
    if (m_style) m_style->onClick.Add(*this, [this] { Restyle(); });
    if (m_cover) m_cover->onClick.Add(*this, [this] { CloseNote(); });
    if (m_star) {
        Tween::Scale(m_star, 1.12f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetOwner(*this);
    }
    // Sets m_shown to 0, the value from which the count to 250 below starts.
    ShowCoins(0);
    m_coins = kStartCoins;
    CountTo(m_coins, 1.2f);
}

void DemoController::Collect() {
    ++m_taps;
    m_coins += kCoinsPerTap;
    CountTo(m_coins, 0.6f);
    if (m_counter) {
        Node& counter = m_counter->GetNode();
        // Finishes the bounce of an earlier tap first, so that quick taps do not add up to an ever
        // larger scale. SetTarget below is what ties the new punch to this node for the next call.
        Tweens::CompleteTarget(counter);
        Tween::Punch(counter, Vec3(0.25f, 0.25f, 0.f), 0.4f, 6, 0.6f).SetTarget(counter).SetOwner(*this);
    }
    if (m_coin) {
        Tweens::CompleteTarget(*m_coin);
        Tween::Punch(m_coin, Vec3(0.f, 0.f, 18.f), 0.4f, 8, 0.8f, TweenChannel::Rotation).SetOwner(*this);
    }
    if (m_status) m_status->SetText(fmt::format("Nice! +{} coins", kCoinsPerTap));
}

void DemoController::Restyle() {
    if (m_star) {
        // Chosen by id rather than by target, so only an earlier shake is finished and the star's
        // endless pulse goes on.
        Tweens::CompleteId("demo-shake");
        Tween::Shake(m_star, 0.5f, Vec3(14.f, 14.f, 0.f), 12, true).SetId("demo-shake").SetOwner(*this);
    }
    if (m_cover) m_cover->GetNode().SetActive(true);
    if (m_status) m_status->SetText("New look saved!");
}

void DemoController::CloseNote() {
    if (m_cover) m_cover->GetNode().SetActive(false);
    if (m_status) m_status->SetText("Tap Go! to collect coins");
}

void DemoController::CountTo(int coins, float seconds) {
    // The old count is stopped where it stands, not completed, so the number never jumps. A tap
    // while 180 is shown on the way to 250 counts on from 180 to 370.
    Tweens::KillId("demo-counter");
    Tween::Count(m_shown, coins, seconds, [this](int value) { ShowCoins(value); })
        .SetEase(Ease::OutCubic)
        .SetId("demo-counter")
        .SetOwner(*this);
}

void DemoController::ShowCoins(int value) {
    // Kept up to date even without a counter label, since CountTo starts from it.
    m_shown = value;
    if (m_counter) m_counter->SetText(CoinText(value));
}

} // namespace brindle
