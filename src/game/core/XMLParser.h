// The small XML reader behind the asset table. It reads exactly the shape the table generator
// writes (one element per line, attributes separated by single spaces, values in quotes) and
// nothing more: a tab or line break inside a tag becomes part of a name, "=" and the opening
// quote must follow the attribute name directly, values hold no quote character, and entities
// such as "&amp;" stay as written. "<?...?>" is skipped whole, and any other "<!" construct
// (a DOCTYPE included) is skipped up to the next "-->"; "<![CDATA[...]]>" is kept as text.
//
// A parse gives a root node whose keys are the top-level tag names, each a list of the elements
// with that tag in document order. An element's keys share one space: "_name", "_text" (the last
// non-empty run of text directly inside it), its attributes (text, or true for a bare attribute
// before "/>"), and one list per child tag.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brindle {

class XMLNode;

class XMLNodeList {
public:
    // Appends and answers the new count.
    int Push(std::shared_ptr<XMLNode> item);
    // Removes and answers the last node; an empty list fails.
    std::shared_ptr<XMLNode> Pop();
    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const std::shared_ptr<XMLNode>& operator[](size_t index) const { return m_items.at(index); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::shared_ptr<XMLNode>> m_items;
};

using XMLValue = std::variant<std::string, bool, std::shared_ptr<XMLNodeList>, std::shared_ptr<XMLNode>>;

class XMLNode {
public:
    // Each takes a key, not a path; null when the key holds something else or nothing.
    std::shared_ptr<XMLNodeList> GetNodeList(std::string_view key) const;
    std::shared_ptr<XMLNode> GetNode(std::string_view key) const;
    const std::string* GetValue(std::string_view key) const;
    const XMLValue* GetObject(std::string_view key) const;

    void Set(std::string key, XMLValue value) { m_values[std::move(key)] = std::move(value); }
    size_t KeyCount() const { return m_values.size(); }

private:
    std::map<std::string, XMLValue, std::less<>> m_values;
};

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XMLParser {
public:
    // Fails with XmlError on a closing tag with nothing open, or a child tag that names an
    // attribute already set on its parent.
    std::shared_ptr<XMLNode> Parse(std::string_view content) const;
    std::string ProcessAttributName(std::string attname) const { return attname; }
};

} // namespace brindle
