// Cloning a live subtree copies every registered component's fields and remaps references that
// point inside the copied subtree, while references to the outside stay.
#include "DataTestTypes.h"

#include "engine/object/Clone.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

TEST(DataClone, InnerReferencesFollowTheCopyAndOuterOnesStay) {
    Node& outside = World::Instance().Launcher().CreateRoot("DataCloneOutside");
    Node& source = World::Instance().Launcher().CreateRoot("DataCloneSource");
    Node& body = source.AddChild("Body");
    Node& icon = body.AddChild("Icon");
    icon.SetActive(false);
    auto& badge = icon.AddComponent<DataBadge>();
    badge.level = 3;

    auto& panel = source.AddComponent<DataPanel>();
    panel.title = "Shop";
    panel.mood = Mood::Grumpy;
    panel.limit = 2.5f;
    // The references cover three cases: a node, a component on a node, and nodes inside a list of
    // records. Body and Icon lie in the copied subtree, while the anchor for gems lies outside it.
    panel.target = Ref<Node>(icon);
    panel.badge = Ref<DataBadge>(badge);
    panel.slots = {{"coins", 5, Ref<Node>(body)}, {"gems", 1, Ref<Node>(outside)}};
    // The list holds base pointers, so the clone has to create a new object of the derived type
    // for each entry; the casts below check the type.
    auto flash = std::make_unique<DataFlash>();
    flash->color = Color::FromRgb(0xFF0000);
    panel.effects.push_back(std::move(flash));
    panel.effects.push_back(std::make_unique<DataShake>());

    // The copy is placed under the very node that the gems slot refers to. That node is not part
    // of the source subtree, so the reference must still stay as it is.
    Node& copy = Instantiate(source, &outside);
    ASSERT_EQ(copy.Parent(), &outside);
    auto* copied = copy.GetComponent<DataPanel>();
    ASSERT_NE(copied, nullptr);
    Node* copiedIcon = copy.Find("Body/Icon");
    ASSERT_NE(copiedIcon, nullptr);
    EXPECT_NE(copiedIcon, &icon);
    EXPECT_FALSE(copiedIcon->ActiveSelf());

    EXPECT_EQ(copied->title, "Shop");
    // This member is not a registered field, and the source's title was still empty when its panel
    // was added. "Shop" can therefore only come from the copy's own create hook, run after its
    // fields were filled.
    EXPECT_EQ(copied->titleAtCreate, "Shop");
    EXPECT_EQ(copied->mood, Mood::Grumpy);
    EXPECT_EQ(copied->limit, 2.5f);
    EXPECT_EQ(copied->target.TryGet(), copiedIcon);
    EXPECT_EQ(copied->badge.TryGet(), copiedIcon->GetComponent<DataBadge>());
    EXPECT_EQ(copiedIcon->GetComponent<DataBadge>()->level, 3);
    ASSERT_EQ(copied->slots.size(), 2u);
    EXPECT_EQ(copied->slots[0].anchor.TryGet(), copy.Find("Body"));
    EXPECT_EQ(copied->slots[1].anchor.TryGet(), &outside);
    ASSERT_EQ(copied->effects.size(), 2u);
    auto* copiedFlash = dynamic_cast<DataFlash*>(copied->effects[0].get());
    ASSERT_NE(copiedFlash, nullptr);
    EXPECT_EQ(copiedFlash->color, Color::FromRgb(0xFF0000));
    // A different address shows that the copy owns its own effect and does not share the source's.
    EXPECT_NE(copiedFlash, panel.effects[0].get());
    EXPECT_NE(dynamic_cast<DataShake*>(copied->effects[1].get()), nullptr);

    // The source is untouched and still points at its own nodes.
    EXPECT_EQ(panel.target.TryGet(), &icon);

    // The copy is a child of this node and goes with it, so it needs no call of its own.
    outside.DestroyImmediate();
    source.DestroyImmediate();
}

TEST(DataClone, DestroyedPartsAreNotCopied) {
    Node& source = World::Instance().Launcher().CreateRoot("DataCloneDying");
    source.AddChild("Gone").DestroyImmediate();
    source.AddChild("Kept");
    // Destroy is used here, not DestroyImmediate, and no frame runs before the copy. The clone
    // must skip a component that is only marked as dying.
    source.AddComponent<DataBadge>().Destroy();
    Node& copy = Instantiate(source, nullptr);
    // With no parent given, the copy lands in the scene of its source.
    EXPECT_EQ(copy.GetScene(), source.GetScene());
    EXPECT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.ComponentCount(), 0u);
    copy.DestroyImmediate();
    source.DestroyImmediate();
}

} // namespace
} // namespace brindle::test
