/*
 * Reads the text in one left-to-right pass, a character at a time with up to two of lookahead, and
 * builds the node tree as it goes. Flags in a state record say what the current character belongs
 * to, and the loop tests them in a fixed order, so an earlier test hides the later ones. An
 * opening tag makes a node, files it in its parent's list and descends into it; a closing tag
 * climbs back. The typed getters then read the finished tree.
 */
#include "game/core/XMLParser.h"

namespace brindle {

int XMLNodeList::Push(std::shared_ptr<XMLNode> item) {
    m_items.push_back(std::move(item));
    return static_cast<int>(m_items.size());
}

std::shared_ptr<XMLNode> XMLNodeList::Pop() {
    if (m_items.empty()) throw XmlError("pop from an empty node list");
    std::shared_ptr<XMLNode> last = std::move(m_items.back());
    m_items.pop_back();
    return last;
}

// The pointer leads into the node's own map: it dies with the node, and a later Set on the same
// key changes what it shows.
const XMLValue* XMLNode::GetObject(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}
std::shared_ptr<XMLNodeList> XMLNode::GetNodeList(std::string_view key) const {
    const XMLValue* v = GetObject(key);
    const auto* list = v ? std::get_if<std::shared_ptr<XMLNodeList>>(v) : nullptr;
    return list ? *list : nullptr;
}
std::shared_ptr<XMLNode> XMLNode::GetNode(std::string_view key) const {
    const XMLValue* v = GetObject(key);
    const auto* node = v ? std::get_if<std::shared_ptr<XMLNode>>(v) : nullptr;
    return node ? *node : nullptr;
}
// A bare attribute is held as true, not as text, so it answers null here; GetObject tells it from
// an absent key.
const std::string* XMLNode::GetValue(std::string_view key) const {
    const XMLValue* v = GetObject(key);
    return v ? std::get_if<std::string>(v) : nullptr;
}

namespace {

// It equals none of the characters a neighbour is compared with, so no mark is recognised across
// either end of the text.
constexpr char kNone = '~';   // what lies before the start and past the end

// The open elements form a stack: current is the innermost and parents holds those around it,
// outermost first. With parents empty, current is the root.
struct ParseState {
    std::shared_ptr<XMLNode> current;
    std::vector<std::shared_ptr<XMLNode>> parents;
    std::string text, tagName, attrName, attrValue;
    bool inInstruction = false, inComment = false, inCData = false, inElement = false;
    bool collectingName = false, collectingAttrName = false, collectingAttrValue = false, quoted = false;

    // Skipping an empty run keeps earlier text: when an element holds x and then a child, x is
    // filed before the child opens, and the empty run after the child does not wipe it.
    void FlushText() {
        if (text.empty()) return;
        current->Set("_text", text);
        text.clear();
    }
    void PopParent() {
        if (parents.empty()) throw XmlError("a closing tag with no element open");
        current = std::move(parents.back());
        parents.pop_back();
    }
    void StoreAttribute(XMLValue value) {
        current->Set(attrName, std::move(value));
        attrName.clear();
        attrValue.clear();
        collectingAttrName = collectingAttrValue = false;
    }
    // The gathered text belongs to the element that is current before the move, so both branches
    // flush it before changing current.
    void CompleteName(char c) {
        if (!tagName.empty() && tagName[0] == '/') {
            FlushText();
            PopParent();   // the closing name is not compared with the opening one
        } else {
            FlushText();
            auto node = std::make_shared<XMLNode>();
            node->Set("_name", tagName);
            node->Set("_text", std::string());
            std::shared_ptr<XMLNodeList> list;
            // A second child with the same tag joins the list the first one made. The parent holds
            // that list by shared pointer, so the push below reaches it without another Set.
            if (const XMLValue* existing = current->GetObject(tagName)) {
                const auto* held = std::get_if<std::shared_ptr<XMLNodeList>>(existing);
                if (!held) throw XmlError("the element <" + tagName + "> has the name of an attribute of its parent");
                list = *held;
            } else {
                list = std::make_shared<XMLNodeList>();
                current->Set(tagName, list);
            }
            list->Push(node);
            parents.push_back(current);
            current = std::move(node);
        }
        tagName.clear();
        collectingName = false;
        // When a space ended the name the tag is still open, and what follows is read as
        // attributes.
        if (c == '>') inElement = false;
    }
};

} // namespace

std::shared_ptr<XMLNode> XMLParser::Parse(std::string_view s) const {
    auto root = std::make_shared<XMLNode>();
    root->Set("_text", std::string());
    ParseState st;
    st.current = root;
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = s[i];
        const char next = i + 1 < n ? s[i + 1] : kNone;
        const char afterNext = i + 2 < n ? s[i + 2] : kNone;
        const char previous = i > 0 ? s[i - 1] : kNone;

        if (st.inInstruction) {
            if (c == '?' && next == '>') { st.inInstruction = false; ++i; }
            continue;
        }
        if (!st.quoted && c == '<' && next == '?') { st.inInstruction = true; continue; }
        if (st.inComment) {
            if (previous == '-' && c == '-' && next == '>') { st.inComment = false; ++i; }
            continue;
        }
        if (!st.quoted && c == '<' && next == '!') {
            // The mark is nine characters long: adding 8 here and 1 in the loop header lands on
            // the first character of the kept text.
            if (i + 9 < n && s.substr(i, 9) == "<![CDATA[") { st.inCData = true; i += 8; }
            else st.inComment = true;
            continue;
        }
        if (st.inCData) {
            if (c == ']' && next == ']' && afterNext == '>') { st.inCData = false; i += 2; }
            else st.text += c;
            continue;
        }
        if (!st.inElement) {
            if (c == '<') { st.inElement = true; st.collectingName = true; }
            else st.text += c;
            continue;
        }
        if (st.collectingName) {
            if (c != ' ' && c != '>') st.tagName += c;
            else st.CompleteName(c);
            continue;
        }
        if (!st.quoted && c == '/' && next == '>') {
            // A closing quote stores the attribute and clears its name, so a name still pending
            // here had no quoted value. That is why an empty quoted value stays empty text while a
            // bare name becomes true.
            if (!st.attrName.empty()) {
                if (st.attrValue.empty()) st.StoreAttribute(true);
                else st.StoreAttribute(st.attrValue);
            }
            st.PopParent();
            st.inElement = false;
            st.collectingAttrName = st.collectingAttrValue = false;
            ++i;
            continue;
        }
        if (!st.quoted && c == '>') {
            if (!st.attrName.empty()) st.StoreAttribute(st.attrValue);
            st.inElement = false;
            st.collectingAttrName = st.collectingAttrValue = false;
            continue;
        }
        if (st.collectingAttrName) {
            if (c == ' ' || c == '=') { st.collectingAttrName = false; st.collectingAttrValue = true; }
            else st.attrName += c;
            continue;
        }
        if (st.collectingAttrValue) {
            if (c == '"' || c == '\'') {
                if (!st.quoted) st.quoted = true;
                else { st.quoted = false; st.StoreAttribute(st.attrValue); }
            } else if (st.quoted) {
                st.attrValue += c;
            } else if (c == ' ') {
                st.StoreAttribute(st.attrValue);
            }
            continue;
        }
        if (c == ' ') continue;
        // For id="7", i starts the name here, d joins it, = switches to the value, the first quote
        // opens it, 7 is collected and the second quote stores it.
        st.attrName = std::string(1, c);
        st.collectingAttrName = true;
    }
    return root;
}

} // namespace brindle
