// The toolkit's parts built from a template: fields by name, enums by name, and references to
// nodes and components inside the template.
#include "UiTestKit.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

using namespace brindle;
using namespace brindle::uitest;

TEST_F(UiFixture, UiTemplateBuildsAScrollingListOfToggles) {
    TemplateLibrary::Instance().AddSource("uitest/Sizes", R"(<Node name="Sizes" rect="true" anchorMin="0,0" anchorMax="0,0" pos="375,800" size="400,600">
  <HitArea/>
  <ScrollRect movement="Clamped" inertia="false" content="Content"/>
  <ToggleGroup/>
  <Node name="Content" rect="true" anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" size="0,0">
    <VerticalLayout paddingTop="20" spacing="-10" controlChildWidth="true" childAlignment="UpperCenter"/>
    <ContentSizeFitter verticalFit="PreferredSize"/>
    <Node name="S" rect="true" size="100,200"><HitArea/><Toggle group="." isOn="true" feedback="Scale"/></Node>
    <Node name="M" rect="true" size="100,200"><HitArea/><Toggle group="."/></Node>
    <Node name="L" rect="true" size="100,200"><HitArea/><Toggle group="."/></Node>
    <Node name="XL" rect="true" size="100,200"><HitArea/><Toggle group="."/></Node>
  </Node>
</Node>)");
    std::vector<TemplateError> errors;
    auto sizes = TemplateLibrary::Instance().Load("uitest/Sizes", errors);
    ASSERT_TRUE(sizes) << (errors.empty() ? "" : errors[0].Text());
    Node& list = sizes->Instantiate(&Root());
    Node& content = *list.Find("Content");
    LayoutGroup::ForceRebuild(list);
    EXPECT_FLOAT_EQ(content.Size().y, 20 + 4 * 200 - 3 * 10);
    EXPECT_FLOAT_EQ(content.Find("M")->Size().x, 400) << "rows fill the list's width";

    // Clamped: dragged 300 up, it stops with its bottom at the list's bottom.
    Press({375, 700});
    DragTo({375, 700}, {375, 1000});
    Release({375, 1000});
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 790 - 600);

    // The rows scrolled with it; a tap on the second one moves the group's choice there.
    auto* small = content.Find("S")->GetComponent<Toggle>();
    auto* medium = content.Find("M")->GetComponent<Toggle>();
    EXPECT_EQ(small->feedback, PressFeedback::Scale);
    const Vec2 mediumOnScreen = Vec2(content.Find("M")->TransformPoint(Vec3(0.f)));
    EXPECT_GT(mediumOnScreen.y, 800 - 300 + 190 - 1);
    Tap(mediumOnScreen);
    EXPECT_FALSE(small->IsOn());
    EXPECT_TRUE(medium->IsOn());
}
