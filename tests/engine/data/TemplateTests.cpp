// Templates build node trees from XML: components by name, references by path, nested kit parts
// with parameters and styles, and errors that name file and line.
#include "DataTestTypes.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

// Feeds XML strings to the shared TemplateLibrary and checks the node trees, or the errors, that
// come back. A test registers text with AddSource, passes the same name to Load, then reads the
// template's Prototype or makes live copies with Instantiate. The library is a singleton, so the
// fixture clears it and sets the text resolver around every test, keeping sources and words from
// leaking into the next one.
class DataTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        TemplateLibrary::Instance().Clear();
        // A stub that makes resolving visible: the attribute "@7" arrives here as key 7 and comes
        // out as "text 7".
        TemplateLibrary::Instance().SetTextResolver([](std::string_view key) { return "text " + std::string(key); });
    }
    void TearDown() override {
        TemplateLibrary::Instance().Clear();
        TemplateLibrary::Instance().SetTextResolver(nullptr);
    }
    std::vector<TemplateError> errors;
};

TEST_F(DataTemplate, BuildsComponentsListsAndReferencesThenInstantiatesWithRemappedRefs) {
    // The panel names Body/Icon before the Body element appears, so references can be bound only
    // once the whole tree has been built.
    TemplateLibrary::Instance().AddSource("shop", R"(<Node name="Shop" layer="UI" anchorMin="0,0" anchorMax="1,1">
  <DataPanel title="@7" count="3" mood="Eager" tint="#FFC23CFF" offset="1,2,3" sprite="General/btn"
             target="Body/Icon" badge="Body/Icon">
    <slots><Slot item="coins" count="5" anchor="Body"/></slots>
    <effects><Shake strength="2"/><Flash color="#FF0000FF"/></effects>
  </DataPanel>
  <Node name="Body" pos="10,-20" size="300,400" active="false">
    <Node name="Icon" tag="Badge"><DataBadge level="4"/></Node>
  </Node>
</Node>)");
    auto shop = TemplateLibrary::Instance().Load("shop", errors);
    ASSERT_TRUE(shop) << (errors.empty() ? "" : errors[0].Text());

    Node& root = World::Instance().Launcher().CreateRoot("DataTemplateRoot");
    root.SetRect(true);
    Node& copy = shop->Instantiate(&root);
    auto* panel = copy.GetComponent<DataPanel>();
    ASSERT_NE(panel, nullptr);
    Node* icon = copy.Find("Body/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(panel->title, "text 7");
    // Must already hold the resolved words, not "@7": the text has to be resolved before this
    // field is filled.
    EXPECT_EQ(panel->titleAtCreate, "text 7");
    EXPECT_EQ(panel->count, 3);
    EXPECT_EQ(panel->mood, Mood::Eager);
    EXPECT_EQ(panel->tint.ToHex(), "#FFC23CFF");
    EXPECT_EQ(panel->offset, Vec3(1, 2, 3));
    EXPECT_EQ(panel->sprite.path, "General/btn");
    // Compared by address with the copy's own Icon; a reference left pointing into the prototype
    // would fail here.
    EXPECT_EQ(panel->target.TryGet(), icon);
    // The same path as target, but this field wants a component, so it binds to the DataBadge on
    // Icon instead of the node.
    EXPECT_EQ(panel->badge.TryGet(), icon->GetComponent<DataBadge>());
    EXPECT_EQ(icon->GetComponent<DataBadge>()->level, 4);
    ASSERT_EQ(panel->slots.size(), 1u);
    EXPECT_EQ(panel->slots[0].anchor.TryGet(), copy.Find("Body"));
    ASSERT_EQ(panel->effects.size(), 2u);
    // The effects keep document order, Shake first; the reference cast throws if the element has
    // another type.
    EXPECT_EQ(dynamic_cast<DataShake&>(*panel->effects[0]).strength, 2.f);
    EXPECT_EQ(icon->Tag(), "Badge");
    // Only the root sets a layer in the XML, so Icon gets UI from its ancestor.
    EXPECT_EQ(icon->GetLayer(), Layer::UI);
    EXPECT_FALSE(copy.Find("Body")->ActiveSelf());
    EXPECT_EQ(copy.Find("Body")->AnchoredPosition(), Vec2(10, -20));
    EXPECT_TRUE(copy.IsRect());

    // The prototype's references stay on the prototype.
    EXPECT_EQ(shop->Prototype().GetComponent<DataPanel>()->target.TryGet(), shop->Prototype().Find("Body/Icon"));
    root.DestroyImmediate();
}

// Three layers supply a parameter, the later winning: count goes from 1 (Param default) to 9
// (style) to 2 (Use attribute). Cancel has neither style nor overrides and shows the bare
// defaults.
TEST_F(DataTemplate, NestedPartsTakeStyleThenOverridesAndNodeAttributes) {
    auto& library = TemplateLibrary::Instance();
    library.AddSource("kit/Button", R"(<Node name="Button" size="200,80">
  <Param name="text" value="OK"/>
  <Param name="tint" value="#FFFFFFFF"/>
  <Param name="count" value="1"/>
  <DataPanel title="$text" tint="$tint" count="$count" target="Label"/>
  <Node name="Label"/>
</Node>)");
    library.AddSource("kit/styles", R"(<Styles>
  <Style name="go" template="kit/Button" tint="#00FF00FF" count="9"/>
</Styles>)");
    // Loaded before the dialog, whose style="go" must be known by then; an unknown style makes
    // Load fail.
    ASSERT_TRUE(library.LoadStyles("kit/styles", errors));
    library.AddSource("dialog", R"(<Node name="Dialog">
  <Use template="kit/Button" name="Confirm" style="go" count="2" text="@22" pos="0,-300"/>
  <Use template="kit/Button" name="Cancel"/>
</Node>)");
    auto dialog = library.Load("dialog", errors);
    ASSERT_TRUE(dialog) << (errors.empty() ? "" : errors[0].Text());

    const Node& proto = dialog->Prototype();
    const Node* confirm = proto.Find("Confirm");
    const Node* cancel = proto.Find("Cancel");
    ASSERT_TRUE(confirm && cancel);
    const auto* go = confirm->GetComponent<DataPanel>();
    EXPECT_EQ(go->title, "@22");   // the prototype keeps the key; each copy resolves it
    EXPECT_EQ(go->tint.ToHex(), "#00FF00FF");   // from the style
    EXPECT_EQ(go->count, 2);                     // the Use attribute beats the style
    // The path "Label" is read from the part's own root, so Confirm and Cancel each bind to their
    // own Label.
    EXPECT_EQ(go->target.TryGet(), confirm->Find("Label"));
    EXPECT_EQ(confirm->AnchoredPosition(), Vec2(0, -300));
    // Use gives pos but no size, so the part's own 200,80 stays.
    EXPECT_EQ(confirm->SizeDelta(), Vec2(200, 80));
    const auto* plain = cancel->GetComponent<DataPanel>();
    EXPECT_EQ(plain->title, "OK");
    EXPECT_EQ(plain->tint.ToHex(), "#FFFFFFFF");
    EXPECT_EQ(plain->target.TryGet(), cancel->Find("Label"));

    // A change of language shows in the next copy.
    Node& first = dialog->Instantiate(nullptr);
    EXPECT_EQ(first.Find("Confirm")->GetComponent<DataPanel>()->titleAtCreate, "text 22");
    library.SetTextResolver([](std::string_view key) { return "texto " + std::string(key); });
    Node& second = dialog->Instantiate(nullptr);
    EXPECT_EQ(second.Find("Confirm")->GetComponent<DataPanel>()->title, "texto 22");
    // Text is resolved once per copy: swapping the resolver leaves copies made earlier as they
    // were.
    EXPECT_EQ(first.Find("Confirm")->GetComponent<DataPanel>()->title, "text 22");
    first.DestroyImmediate();
    second.DestroyImmediate();
}

TEST_F(DataTemplate, ErrorsNameFileAndLine) {
    auto& library = TemplateLibrary::Instance();
    library.AddSource("kit/Tag", R"(<Node><Param name="text"/><DataPanel title="$text"/></Node>)");
    struct Case { const char* name; const char* xml; int line; const char* says; };
    const Case kCases[] = {
        {"dangling", "<Node>\n  <Node name=\"Body\"/>\n  <DataPanel target=\"Body/Icon\"/>\n</Node>", 3, "Body/Icon"},
        {"no component there", "<Node>\n  <Node name=\"Body\"/>\n\n  <DataPanel badge=\"Body\"/>\n</Node>", 4, "badge"},
        {"unknown field", "<Node>\n<DataBadge level=\"1\" colour=\"red\"/>\n</Node>", 2, "colour"},
        {"bad value", "<Node>\n\n<DataBadge level=\"lots\"/>\n</Node>", 3, "level"},
        {"unknown type", "<Node>\n<Sparkle/>\n</Node>", 2, "Sparkle"},
        {"unknown layer", "<Node layer=\"Ceiling\"/>", 1, "Ceiling"},
        {"missing part", "<Node>\n<Use template=\"kit/Nothing\"/>\n</Node>", 2, "kit/Nothing"},
        {"unknown parameter", "<Node>\n<Use template=\"kit/Tag\" colour=\"red\"/>\n</Node>", 2, "kit/Tag"},
        {"unknown style", "<Node>\n\n<Use template=\"kit/Tag\" style=\"loud\"/>\n</Node>", 3, "loud"},
        {"malformed", "<Node>\n<Node name=\"a\">\n</Node>", 3, "xml"},
    };
    for (const Case& c : kCases) {
        library.AddSource(c.name, c.xml);
        // Without this, errors from an earlier case could satisfy the checks below.
        errors.clear();
        EXPECT_FALSE(library.Load(c.name, errors)) << c.name;
        ASSERT_FALSE(errors.empty()) << c.name;
        bool found = false;
        for (const TemplateError& e : errors)
            found |= e.file == std::string(c.name) + ".xml" && e.line == c.line;
        EXPECT_TRUE(found) << c.name << ": " << errors[0].Text();
        bool says = false;
        // Any error of the case may carry the words, not necessarily the one that matched the
        // line.
        for (const TemplateError& e : errors) says |= e.message.find(c.says) != std::string::npos;
        // Malformed XML is held only to its file and line, leaving the wording of the message
        // free.
        EXPECT_TRUE(says || std::string(c.says) == "xml") << c.name << ": " << errors[0].Text();
    }
}

} // namespace
} // namespace brindle::test
