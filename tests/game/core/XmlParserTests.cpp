// The asset table's XML reader, quirks included: what it keeps, what it skips, where it fails.
#include "game/core/XMLParser.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// The text of attribute `key` on the first <a> element, "<bool>" for a bare attribute, "<none>".
std::string AttributeOfA(std::string_view xml, std::string_view key) {
    const auto root = XMLParser().Parse(xml);
    const auto list = root->GetNodeList("a");
    // A missing list and an empty one give the same answer, so "<no a>" covers input where no
    // element ended up under the plain name "a", as when a tab or a slash became part of the tag
    // name.
    if (!list || list->Empty()) return "<no a>";
    const XMLValue* v = (*list)[0]->GetObject(key);
    // A null pointer means the key is absent. It must stay apart from a key stored with empty
    // text, which comes back as "", because the cases below check both outcomes.
    if (!v) return "<none>";
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    if (std::holds_alternative<bool>(*v)) return "<bool>";
    return "<list>";
}

// One row of the table: `xml` is parsed, `key` is looked up on its first <a>, and `what` names the
// row when the result differs from `expected`.
struct AttrCase {
    const char* what;
    const char* xml;
    const char* key;
    const char* expected;
};

const AttrCase kAttrCases[] = {
    {"double quotes", R"(<a x="1"/>)", "x", "1"},
    {"apostrophes", "<a x='1'/>", "x", "1"},
    {"either quote closes", R"(<a x="1'2"/>)", "x", "1"},
    {"unquoted value is empty", "<a x=1 y=\"2\"/>", "x", ""},
    {"attribute after unquoted one still read", "<a x=1 y=\"2\"/>", "y", "2"},
    {"bare attribute before />", "<a flag/>", "flag", "<bool>"},
    {"bare attribute before > is empty text", "<a flag></a>", "flag", ""},
    {"entities are not decoded", R"(<a x="&amp;"/>)", "x", "&amp;"},
    {"a line break joins the next name", "<a x=\"1\"\ny=\"2\"/>", "y", "<none>"},
    {"the name carries the line break", "<a x=\"1\"\ny=\"2\"/>", "\ny", "2"},
    {"a tab is part of the tag name", "<a\tx=\"1\"/>", "x", "<no a>"},
    {"declaration skipped", R"(<?xml version="1.0"?><a x="1"/>)", "x", "1"},
    {"doctype skipped to the next -->", R"(<!DOCTYPE a><a x="1"/>-->)", "x", "<no a>"},
    {"comment skipped", R"(<!-- <a x="2"/> --><a x="1"/>)", "x", "1"},
    {"_text is the last run inside", "<a>one<b />two</a>", "_text", "two"},
    {"a name ending in / opens an element", "<a>one<b/>two</a>", "_text", "one"},
    {"CDATA kept as text", "<a><![CDATA[<b>]]></a>", "_text", "<b>"},
    {"self-closing without space is part of the name", "<a/>", "_name", "<no a>"},
};

TEST(CoreXmlParser, ReadsAttributesAndTextWithTheTableQuirks) {
    // EXPECT instead of ASSERT lets the remaining rows run after a mismatch, so one changed quirk
    // shows up together with the others it touches.
    for (const AttrCase& c : kAttrCases) EXPECT_EQ(AttributeOfA(c.xml, c.key), c.expected) << c.what;
}

TEST(CoreXmlParser, BuildsListsPerTagInDocumentOrder) {
    const auto root = XMLParser().Parse(R"(<T><I id="1"/><J /><I id="2"/></T>)");
    const auto table = root->GetNodeList("T");
    ASSERT_TRUE(table && table->Count() == 1);
    // Children are grouped by tag, so the <J /> between the two items neither splits the list nor
    // takes a place in it: index 1 is the item with id 2.
    const auto items = (*table)[0]->GetNodeList("I");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->Count(), 2u);
    EXPECT_EQ(*(*items)[0]->GetValue("id"), "1");
    EXPECT_EQ(*(*items)[1]->GetValue("id"), "2");
    EXPECT_EQ(*(*items)[1]->GetValue("_name"), "I");
    // An element with no text inside still has a "_text" entry holding an empty string, so it can
    // be dereferenced without a null check.
    EXPECT_EQ(*(*items)[1]->GetValue("_text"), "");
    // The closing name is not compared with the opening one.
    const auto loose = XMLParser().Parse("<a><b></c><d /></a>");
    EXPECT_TRUE(loose->GetNodeList("a"));
    // The </c> closes <b>, which leaves <d /> a child of <a>. The root has no "d" entry at all,
    // and a tag that never occurred gives a null list, not an empty one.
    EXPECT_EQ(loose->GetNodeList("d"), nullptr);
}

TEST(CoreXmlParser, EmptyTextGivesARootWithOnlyItsText) {
    const auto root = XMLParser().Parse("");
    EXPECT_EQ(root->KeyCount(), 1u);
    EXPECT_EQ(*root->GetValue("_text"), "");
}

TEST(CoreXmlParser, FailsOnAnExtraClosingTagOrAChildNamedLikeAnAttribute) {
    EXPECT_THROW(XMLParser().Parse("<a></a></a>"), XmlError);
    // Attributes and child lists share one set of keys in a node. The text stored under "b"
    // already holds the place that the list for the child <b /> needs, so parsing throws.
    EXPECT_THROW(XMLParser().Parse(R"(<a b="1"><b /></a>)"), XmlError);
    XMLNodeList empty;
    EXPECT_THROW(empty.Pop(), XmlError);
}

} // namespace
