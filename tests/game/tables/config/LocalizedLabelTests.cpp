// A localized label's text: placeholders replaced in list order (each pair working on the result
// of the one before), the suffix last, and "<NoKey>" with the key for a missing entry.
#include "game/tables/config/LocalizationForUndeal.h"

#include "game/core/EventManager.h"
#include "game/tables/Constant.h"

#include "framework/GameFramework.h"

#include "engine/text/Label.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

TEST(LocalizedLabel, ReplacementsApplyInOrderThenTheSuffix) {
    LocalizationComponent& dictionary = GameFramework::Instance().Localization();
    ASSERT_TRUE(dictionary.AddRawString("310", "Reach level {0} to unlock {0}"));
    Node& node = World::Instance().Launcher().CreateRoot("label");
    auto& label = node.AddComponent<LocalizationForUndeal>();

    label.replaceList = {{"{0}", "{1}"}};
    label.appendSignal = "!";
    EXPECT_EQ(label.GetLocalization("310"), "Reach level {1} to unlock {1}!");

    label.replaceList = {{"{0}", "[n]"}, {"[n]", "12"}};
    EXPECT_EQ(label.GetLocalization("310"), "Reach level 12 to unlock 12!") << "the second pair works on the first's result";

    label.replaceList.clear();
    label.appendSignal.clear();
    EXPECT_EQ(label.GetLocalization("311"), "<NoKey>311");
    EXPECT_EQ(label.GetLocalization(""), std::nullopt);

    dictionary.RemoveRawString("310");
    node.Destroy();
    World::Instance().EndFrame();
}

// From its start the label listens for the language change and shows its key's new text; once
// destroyed it listens no more.
TEST(LocalizedLabel, ALanguageChangeRedrawsTheLabelUntilItIsDestroyed) {
    LocalizationComponent& dictionary = GameFramework::Instance().Localization();
    ASSERT_TRUE(dictionary.AddRawString("320", "Play"));
    Node& node = World::Instance().Launcher().CreateRoot("label");
    Label& text = node.AddComponent<Label>();
    auto& label = node.AddComponent<LocalizationForUndeal>();
    label.localizationKey = "320";
    World::Instance().UpdatePhase();
    EXPECT_TRUE(label.HasListenEvent());
    EXPECT_EQ(text.Text(), "Play");

    dictionary.RemoveRawString("320");
    ASSERT_TRUE(dictionary.AddRawString("320", "Jugar"));
    EventManager::Instance().NotifyEvent(Constant::Event::LanguageChangeSuccess, {});
    EXPECT_EQ(text.Text(), "Jugar");

    node.Destroy();
    EXPECT_FALSE(label.HasListenEvent()) << "the listener goes with the label";
    World::Instance().EndFrame();
    // Nobody is left to hear it: the event reaches no freed label (the sanitizer build would see it).
    EventManager::Instance().NotifyEvent(Constant::Event::LanguageChangeSuccess, {});
    dictionary.RemoveRawString("320");
}

} // namespace
